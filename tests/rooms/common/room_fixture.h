// What every room test starts from: a fresh game state, a fresh engine (the harness), the recording
// audio back end and Java bridge, stored settings in a temporary folder of their own, and the
// helpers that drive a room the way a player does: wait for something, tap a node, close a story.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/settings.h"
#include "engine/testing/harness.h"
#include "game_fixture.h"
#include "services/game_state.h"
#include "services/pixel_collision.h"
#include "services/story_view.h"

namespace room_test {

using game_test::TempDir;

class RoomTest : public game_test::GameTest {
protected:
    // Waits until the story on screen can be closed and taps its button.
    bool closeStory() {
        story_view* s = h.findByType<story_view>();
        if (!s) return false;
        if (!waitFor([&] { return s->storyButton()->getOpacity() == 255; })) return false;
        h.tap(centre(s->storyButton()));
        h.frames(1);
        return h.findByType<story_view>() == nullptr;
    }
    size_t countStories() { return h.findAllByType<story_view>().size(); }

    // Taps the coin panel's Next once it has come in, and follows the between-level loader into
    // level `nextLevel`; `opened` gets the label of the scene the loader opens.
    void leaveThroughNext(engine::Sprite* next, int nextLevel, std::string& opened) {
        ASSERT_TRUE(
            waitFor([&] { return next->getNumberOfRunningActions() == 0 && centre(next).y < 768; }, 5));
        tapNode(next);
        EXPECT_EQ(LEVELNO, nextLevel);
        auto label = [&] { return engine::test::sceneLabel(h.scene()); };
        ASSERT_TRUE(waitFor([&] { return label() == "loading_screen_complete"; }, 2));
        ASSERT_TRUE(waitFor([&] { return label() != "loading_screen_complete"; }, 15));
        opened = label();
        EXPECT_EQ(engine::Director::instance().sceneStackSize(), 1u);
    }
    // The balance, in play and stored.
    void expectBalance(int coins) {
        EXPECT_EQ(Total_Coin, coins);
        EXPECT_EQ(storedCoins(), coins);
    }

    // Presses on a node and returns where a move must go so that `follower` lands its centre on
    // `target`: the follower keeps a fixed offset from the finger, which one move shows.
    engine::Vec2 grab(const engine::Node* at, const engine::Node* follower, engine::Vec2 target, int id = 0) {
        engine::Vec2 p = centre(at);
        h.down(id, p);
        engine::Vec2 probe = p + engine::Vec2{1, 1};
        h.move(id, probe);
        return target - (centre(follower) - probe);
    }
    // A point that shows decor item n's own pixels and none of the items tested before it.
    static engine::Vec2 freePixel(const std::function<engine::Sprite*(int)>& item, int n) {
        engine::Sprite* it = item(n);
        engine::Rect box = it->getBoundingBox();
        for (float fy = 0.9f; fy > 0.05f; fy -= 0.1f)
            for (float fx = 0.5f; fx < 0.95f; fx += 0.1f) {
                engine::Vec2 p{box.minX() + box.size.width * fx, box.minY() + box.size.height * fy};
                bool earlier = false;
                for (int m = 1; m < n; ++m)
                    if (PixelCollision::getInstance()->collidesWithPoint(item(m), p)) earlier = true;
                if (!earlier && PixelCollision::getInstance()->collidesWithPoint(it, p)) return p;
            }
        ADD_FAILURE() << "no free pixel on decor item " << n;
        return centre(it);
    }
};

}  // namespace room_test
