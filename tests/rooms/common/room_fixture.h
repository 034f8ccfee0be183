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
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "game_fixture.h"
#include "services/game_state.h"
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
    // Whether the running scene's layer is a T.
    template <class T>
    bool onTop() const {
        return h.scene() && !h.scene()->getChildren().empty() &&
               dynamic_cast<T*>(h.scene()->getChildren().front());
    }
};

}  // namespace room_test
