// A record of what a played level did, for checking that a change to the code that plays the rooms
// leaves every level as it was. Switched on by PIMBREL_TRACE_DIR (scripts/trace-levels sets it);
// without it nothing is recorded. Each level's file, level<N>.trace, holds one line per event, in
// order, each with the game time and frame: the log lines, the audio calls, the scene changes (with
// the new scene's node tree), the bridge calls, and at the level's end the coins and the running
// scene's node tree. Two records of the same play compare line for line with `diff -r`.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_event.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/settings.h"
#include "engine/testing/harness.h"
#include "engine/testing/scene_dump.h"
#include "services/game_state.h"

namespace room_test {

class LevelTrace {
public:
    // Starts recording when PIMBREL_TRACE_DIR names a folder; `bridge` is the test's recorder.
    explicit LevelTrace(std::shared_ptr<engine::RecordingJavaBackend> bridge) : bridge_(std::move(bridge)) {
        const char* dir = std::getenv("PIMBREL_TRACE_DIR");
        if (!dir || !*dir) return;
        dir_ = dir;
        engine::Log::setSink([this](const engine::LogLine& l) { line("log " + l.tag + ": " + l.text); });
        auto harness = engine::Director::instance().onSceneChange;
        engine::Director::instance().onSceneChange = [this, harness](engine::SceneChange kind,
                                                                     engine::Scene* s) {
            if (harness) harness(kind, s);
            static const char* names[] = {"run", "replace", "push", "pop", "pop-to-root"};
            line(std::string("scene ") + names[static_cast<int>(kind)] + " " + engine::test::sceneLabel(s));
            tree(s);
        };
    }
    ~LevelTrace() {
        if (on()) engine::Log::setSink(nullptr);
    }
    LevelTrace(const LevelTrace&) = delete;
    LevelTrace& operator=(const LevelTrace&) = delete;

    bool on() const { return !dir_.empty(); }

    // Closes level `level`'s record: what the audio and the bridge saw since the last close, the
    // coins, and the running scene; then writes the file.
    void endLevel(int level) {
        if (!on()) return;
        line("coins Total_Coin=" + std::to_string(Total_Coin) +
             " stored=" + std::to_string(engine::Settings::instance().getInt(kKeyTotalGameCoin, -1)));
        tree(engine::Director::instance().getRunningScene());
        std::ostringstream out;
        out << text_.str();
        if (engine::RecordingAudio* a = engine::recordingAudio()) {
            const auto& calls = a->calls();
            for (size_t i = audioSeen_; i < calls.size(); ++i) {
                char t[32];
                std::snprintf(t, sizeof t, "%.4f", calls[i].time);
                out << t << " audio " << engine::describe(calls[i]) << "\n";
            }
            audioSeen_ = calls.size();
        }
        if (bridge_) {
            const auto& calls = bridge_->calls();
            for (size_t i = bridgeSeen_; i < calls.size(); ++i)
                out << "bridge " << calls[i].classPath << " " << calls[i].describe() << "\n";
            bridgeSeen_ = calls.size();
        }
        std::ofstream(dir_ + "/level" + std::to_string(level) + ".trace") << out.str();
        text_.str("");
    }

private:
    void line(const std::string& s) {
        const engine::Director& d = engine::Director::instance();
        char t[48];
        std::snprintf(t, sizeof t, "%.4f f%llu ", d.getTime(), d.getFrameCount());
        text_ << t << s << "\n";
    }
    void tree(const engine::Node* n) {
        if (n) text_ << engine::dumpTree(n);
    }

    std::shared_ptr<engine::RecordingJavaBackend> bridge_;
    std::string dir_;
    std::ostringstream text_;
    size_t audioSeen_ = 0;
    size_t bridgeSeen_ = 0;
};

}  // namespace room_test
