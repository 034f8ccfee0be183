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
#include "services/game_state.h"
#include "services/story_view.h"

namespace room_test {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static int n = 0;
        path = std::filesystem::temp_directory_path() /
               ("pimbrel-rooms-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

class RoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        engine::setAudioBackend(nullptr);
        bridge = engine::JavaBridge::installRecorder();
        engine::FileUtils::instance().setWritablePath(dir.path.string());
        engine::Settings::instance().reload();
        engine::Log::setQuiet(true);
    }
    void TearDown() override { engine::JavaBridge::reset(); }

    static engine::RecordingAudio& sound() { return *engine::recordingAudio(); }
    static std::vector<engine::AudioEvent> plays(const std::string& file) {
        std::vector<engine::AudioEvent> out;
        for (const auto& e : sound().callsOf(engine::AudioCall::PlayEffect))
            if (e.file == file) out.push_back(e);
        return out;
    }
    static double now() { return engine::Director::instance().getTime(); }
    static engine::Vec2 centre(const engine::Node* n) { return engine::test::Harness::worldCentre(n); }

    // Steps frames until `done` holds; false after `limit` seconds.
    bool waitFor(const std::function<bool()>& done, double limit = 20) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (done()) return true;
            h.frames(1);
        }
        return done();
    }
    void tapNode(const engine::Node* n) { h.tap(centre(n)); }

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

    TempDir dir;  // outlives the harness, whose reset may still store coins
    engine::test::Harness h;
    std::shared_ptr<engine::RecordingJavaBackend> bridge;
};

}  // namespace room_test
