// Tablecloth needle repair, pushed over a plain scene the way the kitchen pushes it: seven stitches
// with their timing and sounds, the pop 2 s after the last, a release before the seam, the hand hint,
// no stitch after the last, and fingers other than the holding one.
#include <gtest/gtest.h>

#include "game_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/settings.h"
#include "engine/testing/harness.h"
#include "rooms/kitchen/niddle_repair.h"
#include "services/game_state.h"
#include "services/hand_indication.h"

using namespace engine;
using engine::test::Harness;

namespace {

using N = Kitchen_Niddle_Repair;

// Far from the seam: a finger here keeps the needle's tip off it.
constexpr Vec2 kAway{1000, 40};

class NiddleRepairTest : public game_test::GameTest {
protected:
    // A plain scene with the repair pushed over it; waits until the needle is home.
    N* start() {
        h.boot(Scene::create());
        Director::instance().pushScene(N::createScene());
        h.frames(1);
        N* layer = h.findByType<N>();
        EXPECT_NE(layer, nullptr);
        h.seconds(1.1);
        return layer;
    }

    static std::vector<double> playTimes(const std::string& file) {
        std::vector<double> out;
        for (const auto& e : plays(file))
            out.push_back(e.time);
        return out;
    }

    // Grabs the needle with finger `id` and slides it towards the seam until a stitch starts (or
    // the seam's centre is reached). True when a stitch started.
    bool sew(N* layer, int id = 0) {
        Vec2 from = Harness::worldCentre(layer->needle());
        Vec2 to = Harness::worldCentre(layer->seam());
        h.down(id, from);
        for (int i = 1; i <= 20 && layer->needle()->getTag() != N::kTagSewing; ++i)
            h.move(id, from + (to - from) * (i / 20.0f));
        return layer->needle()->getTag() == N::kTagSewing;
    }
};

TEST_F(NiddleRepairTest, SevenStitchesThenPraiseAndPop) {
    N* layer = start();
    Sprite* needle = layer->needle();
    Vec2 home = needle->getPosition();
    for (int n = 2; n <= N::kLastStitch; ++n) {
        SCOPED_TRACE("stitch " + std::to_string(n));
        ASSERT_TRUE(sew(layer));
        double t0 = now();
        EXPECT_FALSE(layer->isHeld());
        EXPECT_EQ(layer->stitchCounter(), n);
        // The finger no longer moves the needle while it sews.
        Vec2 sewing = needle->getPosition();
        h.move(0, kAway);
        EXPECT_NE(needle->getPosition(), kAway);
        EXPECT_LT((needle->getPosition() - sewing).length(), 5.0f);
        h.up(0, kAway);
        h.seconds(t0 + 1.55 - now());
        EXPECT_EQ(layer->seam()->pictureName(), "KV_Stich_Anim_" + std::to_string(n - 1) + ".png");
        h.seconds(0.1);
        EXPECT_EQ(layer->seam()->pictureName(), "KV_Stich_Anim_" + std::to_string(n) + ".png");
        EXPECT_EQ(needle->getTag(), N::kTagSewing);
        h.seconds(t0 + 1.85 - now());
        EXPECT_EQ(needle->getPosition(), home);
        // Four stitch sounds, one every 0.4 s of the stitch.
        std::vector<double> sounds;
        for (double t : playTimes("QZ_Stich_Sound.mp3"))
            if (t >= t0 - 0.001) sounds.push_back(t - t0);
        ASSERT_EQ(sounds.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(sounds[i], 0.4 * (i + 1), 0.035);
        if (n < N::kLastStitch) {
            EXPECT_EQ(needle->getTag(), N::kTagReady);
        }
    }
    double done = now();
    EXPECT_EQ(needle->getTag(), N::kTagFinished);
    h.seconds(0.15);
    EXPECT_EQ(playTimes("tool_complete.mp3").size(), 1u);
    h.seconds(done + 1.9 - now());
    EXPECT_EQ(test::sceneLabel(h.scene()), "Kitchen_Niddle_Repair");
    h.seconds(0.2);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    EXPECT_EQ(h.sceneChanges(), (std::vector<std::string>{"run Scene", "push Kitchen_Niddle_Repair",
                                                          "pop Kitchen_Niddle_Repair"}));
    // The repair pays nothing.
    EXPECT_EQ(Total_Coin, 500);
}

TEST_F(NiddleRepairTest, ReleaseBeforeTheSeamJumpsHomeWithoutAStitch) {
    N* layer = start();
    Sprite* needle = layer->needle();
    Vec2 home = needle->getPosition();
    h.down(0, Harness::worldCentre(needle));
    h.move(0, kAway);
    EXPECT_TRUE(layer->isHeld());
    h.up(0, kAway);
    EXPECT_EQ(needle->getPosition(), home);  // at once, no glide
    EXPECT_FALSE(layer->isHeld());
    EXPECT_EQ(needle->getTag(), N::kTagReady);
    EXPECT_EQ(layer->stitchCounter(), 1);
    EXPECT_EQ(layer->seam()->pictureName(), "KV_Stich_Anim_1.png");
    EXPECT_TRUE(playTimes("QZ_Stich_Sound.mp3").empty());
}

TEST_F(NiddleRepairTest, HandHintStopsAtTheFirstGrabForGood) {
    N* layer = start();
    Sprite* hand = layer->hand()->hand();
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
    h.down(0, Harness::worldCentre(layer->needle()));
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    h.up(0, Harness::worldCentre(layer->needle()));
    ASSERT_TRUE(sew(layer));
    h.up(0, kAway);
    h.seconds(3);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

TEST_F(NiddleRepairTest, NoStitchAfterTheLast) {
    N* layer = start();
    for (int n = 2; n <= N::kLastStitch; ++n) {
        ASSERT_TRUE(sew(layer));
        h.up(0, kAway);
        h.seconds(1.9);
    }
    ASSERT_EQ(layer->needle()->getTag(), N::kTagFinished);
    size_t taps = playTimes("tapbutton.mp3").size();
    EXPECT_FALSE(sew(layer));
    h.up(0, kAway);
    EXPECT_EQ(playTimes("tapbutton.mp3").size(), taps);
    EXPECT_FALSE(layer->isHeld());
    EXPECT_EQ(layer->seam()->pictureName(), "KV_Stich_Anim_8.png");
    EXPECT_EQ(playTimes("QZ_Stich_Sound.mp3").size(), 28u);
}

TEST_F(NiddleRepairTest, OnlyTheHoldingFingerMovesOrDropsTheNeedle) {
    N* layer = start();
    Sprite* needle = layer->needle();
    Vec2 home = needle->getPosition();
    h.down(0, Harness::worldCentre(needle));
    h.move(0, kAway);
    // A second finger: its moves do not carry the needle, its release does not drop it.
    h.down(1, {100, 100});
    h.move(1, Harness::worldCentre(layer->seam()));
    h.up(1, Harness::worldCentre(layer->seam()));
    EXPECT_TRUE(layer->isHeld());
    EXPECT_EQ(needle->getTag(), N::kTagReady);
    EXPECT_NE(needle->getPosition(), home);
    // A cancelled touch lets go of it like a release, and the next grab sews.
    h.cancel(0, kAway);
    EXPECT_FALSE(layer->isHeld());
    EXPECT_EQ(needle->getPosition(), home);
    EXPECT_TRUE(sew(layer, 2));
    h.up(2, kAway);
}

}  // namespace
