// A fresh game for each shell test: game state at its load values, an empty data folder, the
// recording audio and bridge, and the engine harness.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/game_entry.h"
#include "engine/audio/audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/settings.h"
#include "engine/testing/harness.h"
#include "services/game_state.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("pimbrel-shell-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::FileUtils::instance().setWritablePath(dataDir_.string());
        engine::Settings::instance().reload();
        bridge = engine::JavaBridge::installRecorder();
    }
    void TearDown() override {
        engine::JavaBridge::reset();
        std::filesystem::remove_all(dataDir_);
    }

    engine::RecordingAudio& sound() { return *engine::recordingAudio(); }
    // The names of the bridge methods called since the last clear.
    std::vector<std::string> adCalls() const { return bridge->methods(); }
    long adCallCount(const std::string& method) const {
        auto calls = adCalls();
        return std::count(calls.begin(), calls.end(), method);
    }
    void tapNode(const engine::Node* n) { h.tap(engine::test::Harness::worldCentre(n)); }
    engine::Node* picture(const char* name) {
        engine::Node* n = h.findByPicture(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
    std::string runningClass() const { return engine::test::sceneLabel(h.scene()); }

    engine::test::Harness h;
    std::shared_ptr<engine::RecordingJavaBackend> bridge;
    std::filesystem::path dataDir_;
};
