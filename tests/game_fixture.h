// What every game test starts from: the game-wide state at its load values, a fresh engine (the
// harness), silence on a fresh recording audio back end, a recording Java bridge, and stored settings
// in a temporary folder of their own; plus the helpers that look at what a player would hear and see.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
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
#include "shell/scene_links.h"

namespace game_test {

// A writable folder that goes away with the test.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static int n = 0;
        path = std::filesystem::temp_directory_path() /
               ("pimbrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        linkScenes();
        engine::setAudioBackend(nullptr);
        bridge = engine::JavaBridge::installRecorder();
        engine::FileUtils::instance().setWritablePath(dir.path.string());
        engine::Settings::instance().reload();
        engine::Log::setQuiet(true);
    }
    void TearDown() override { engine::JavaBridge::reset(); }

    static engine::RecordingAudio& sound() { return *engine::recordingAudio(); }
    // Plays of one file so far, with their times.
    static std::vector<engine::AudioEvent> plays(const std::string& file) {
        std::vector<engine::AudioEvent> out;
        for (const auto& e : sound().callsOf(engine::AudioCall::PlayEffect))
            if (e.file == file) out.push_back(e);
        return out;
    }
    static bool played(const std::string& file) { return !plays(file).empty(); }
    static int storedCoins() { return engine::Settings::instance().getInt(kKeyTotalGameCoin, -1); }
    static double now() { return engine::Director::instance().getTime(); }
    static engine::Vec2 centre(const engine::Node* n) { return engine::test::Harness::worldCentre(n); }

    // The bridge methods called since the last clear, and how often one was.
    std::vector<std::string> adCalls() const { return bridge->methods(); }
    long adCallCount(const std::string& method) const {
        auto calls = adCalls();
        return std::count(calls.begin(), calls.end(), method);
    }
    std::string runningClass() const { return engine::test::sceneLabel(h.scene()); }

    // Steps frames until `done` holds; false after `limit` seconds.
    bool waitFor(const std::function<bool()>& done, double limit = 20) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (done()) return true;
            h.frames(1);
        }
        return done();
    }
    void tapNode(const engine::Node* n) { h.tap(centre(n)); }

    TempDir dir;  // declared first: it outlives the harness, whose reset may still store coins
    engine::test::Harness h;
    std::shared_ptr<engine::RecordingJavaBackend> bridge;
};

}  // namespace game_test
