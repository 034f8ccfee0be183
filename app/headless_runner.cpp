#include "app/headless_runner.h"

#include <cmath>
#include <iostream>

#include "app/game_entry.h"
#include "app/script.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/java_bridge.h"
#include "engine/render/frame.h"
#include "engine/render/texture_cache.h"
#include "engine/testing/harness.h"
#include "engine/testing/scene_dump.h"
#include "services/game_state.h"

#include <cairo.h>

namespace app {
namespace {

class Runner {
public:
    explicit Runner(std::ostream& out) : out_(out) {}

    std::string stamp() const { return engine::format("[%.3f] ", engine::Director::instance().getTime()); }

    void hookOutput() {
        engine::Log::setSink([this](const engine::LogLine& l) {
            // The bridge's own call lines are printed as bridge events instead.
            if (l.tag != "java" || l.priority != engine::LogPriority::Debug)
                out_ << stamp() << "log: " << l.text << std::endl;
        });
        engine::audio().setObserver(
            [this](const engine::AudioEvent& e) { out_ << stamp() << engine::describe(e) << std::endl; });
        engine::JavaBridge::setObserver([this](const engine::JavaCall& c) {
            out_ << stamp() << "bridge: " << c.describe() << std::endl;
        });
        engine::Director::instance().onSceneChange = [this](engine::SceneChange kind, engine::Scene* s) {
            static const char* names[] = {"run", "replace", "push", "pop", "pop-to-root"};
            out_ << stamp() << "scene: " << names[static_cast<int>(kind)] << " "
                 << engine::test::sceneLabel(s) << std::endl;
        };
    }

    void frames(long n) {
        for (long i = 0; i < n && !engine::Director::instance().isEnded(); ++i)
            engine::Director::instance().step(engine::test::kFrame);
    }

    void touch(engine::TouchPhase phase, int id, double x, double y) {
        engine::Director& d = engine::Director::instance();
        d.queueTouch(phase, id, d.designToView({static_cast<float>(x), static_cast<float>(y)}));
        frames(1);
    }

    bool shot(const std::string& file) {
        cairo_surface_t* s = engine::drawFrame();
        bool ok = engine::writePng(s, file);
        cairo_surface_destroy(s);
        // The name comes from the script: shown, never run by the terminal.
        if (ok)
            out_ << stamp() << "shot: " << engine::escapeUnprintable(file) << std::endl;
        else
            std::cerr << "pimbrel: cannot write the picture " << engine::escapeUnprintable(file) << "\n";
        return ok;
    }

    // Runs one command; false when it could not do what it asks.
    bool run(const ScriptCommand& c) {
        using K = ScriptCommand::Kind;
        const auto& n = c.numbers;
        switch (c.kind) {
            case K::Wait:
                frames(std::lround(n[0] * 60.0));
                break;
            case K::Frames:
                frames(static_cast<long>(n[0]));
                break;
            case K::Tap:
                touch(engine::TouchPhase::Began, 0, n[0], n[1]);
                touch(engine::TouchPhase::Ended, 0, n[0], n[1]);
                break;
            case K::Down:
                touch(engine::TouchPhase::Began, static_cast<int>(n[0]), n[1], n[2]);
                break;
            case K::Move:
                touch(engine::TouchPhase::Moved, static_cast<int>(n[0]), n[1], n[2]);
                break;
            case K::Up:
                touch(engine::TouchPhase::Ended, static_cast<int>(n[0]), n[1], n[2]);
                break;
            case K::Drag: {
                touch(engine::TouchPhase::Began, 0, n[0], n[1]);
                long steps = std::max(1L, std::lround(n[4] * 60.0));
                for (long i = 1; i <= steps; ++i) {
                    double t = static_cast<double>(i) / steps;
                    touch(engine::TouchPhase::Moved, 0, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
                }
                touch(engine::TouchPhase::Ended, 0, n[2], n[3]);
                break;
            }
            case K::Key:
                engine::Director::instance().queueKey(
                    false, c.text == "back" ? engine::KeyCode::Back : engine::KeyCode::Other);
                frames(1);
                break;
            case K::Shot:
                return shot(c.text);
            case K::Dump:
                out_ << engine::test::Harness::dumpRunning() << std::flush;
                break;
            case K::State:
                for (const auto& [name, value] : gameStateLines())
                    out_ << name << "=" << value << "\n";
                out_ << std::flush;
                break;
        }
        return true;
    }

private:
    std::ostream& out_;
};

// What the run met that has no art yet: pictures drawn as labelled boxes and sounds with no file.
void reportMissing(std::ostream& out) {
    auto list = [&out](const char* what, const std::map<std::string, int>& names) {
        out << "missing " << what << ": " << names.size() << "\n";
        for (const auto& [name, count] : names)
            out << "  " << name << " x" << count << "\n";
    };
    list("pictures (drawn as boxes)", engine::TextureCache::instance().boxesMade());
    list("sounds (no file)", engine::audio().missingSounds());
}

}  // namespace

int runHeadless(const Options& o) {
    return runHeadless(o, std::cout);
}

int runHeadless(const Options& o, std::ostream& out) {
    std::vector<ScriptCommand> script;
    if (!o.script.empty()) {
        bool ok = false;
        std::string source = engine::FileUtils::readFile(o.script, &ok);
        if (!ok) {
            std::cerr << "pimbrel: cannot read script " << o.script << "\n";
            return 2;
        }
        std::string error;
        if (!parseScript(source, script, error)) {
            std::cerr << o.script << ":" << error << "\n";
            return 2;
        }
    }
    Runner runner(out);
    runner.hookOutput();
    engine::Director& d = engine::Director::instance();
    d.setWindowSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    launchGame();
    int status = 0;
    for (size_t i = 0; i < script.size(); ++i) {
        if (d.isEnded()) {
            std::cerr << "pimbrel: the game ended before line " << script[i].line << " of " << o.script
                      << "; " << script.size() - i << " command"
                      << (script.size() - i == 1 ? " was" : "s were") << " not run\n";
            status = 3;
            break;
        }
        if (!runner.run(script[i])) status = 1;
    }
    if (o.shotAfter >= 0) {
        while (d.getTime() < o.shotAfter - 1e-9 && !d.isEnded())
            runner.frames(1);
        if (!runner.shot(o.shotFile)) status = 1;
    }
    if (o.reportMissing) reportMissing(out);
    out.flush();
    engine::Log::setSink(nullptr);
    engine::audio().setObserver(nullptr);
    engine::JavaBridge::setObserver(nullptr);
    d.reset();
    return status;
}

}  // namespace app
