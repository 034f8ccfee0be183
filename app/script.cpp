#include "app/script.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "app/options.h"
#include "engine/base/format.h"

namespace app {
namespace {

// Points further out than this are no place on any screen.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxTouchId = 1e6;

struct Syntax {
    ScriptCommand::Kind kind;
    int numbers;
    bool text;  // a trailing word (shot FILE, key [back])
};

const std::map<std::string, Syntax>& syntax() {
    static const std::map<std::string, Syntax> table = {
        {"wait", {ScriptCommand::Wait, 1, false}},   {"frames", {ScriptCommand::Frames, 1, false}},
        {"tap", {ScriptCommand::Tap, 2, false}},     {"down", {ScriptCommand::Down, 3, false}},
        {"move", {ScriptCommand::Move, 3, false}},   {"up", {ScriptCommand::Up, 3, false}},
        {"drag", {ScriptCommand::Drag, 5, false}},   {"key", {ScriptCommand::Key, 0, true}},
        {"shot", {ScriptCommand::Shot, 0, true}},    {"dump", {ScriptCommand::Dump, 0, false}},
        {"state", {ScriptCommand::State, 0, false}},
    };
    return table;
}

bool parseNumber(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && !word.empty() && std::isfinite(out);
}

}  // namespace

bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty()) continue;
        auto it = syntax().find(w[0]);
        auto fail = [&](const std::string& msg) {
            // Echoed to the terminal: a raw byte or an escape sequence of the file is shown, not run.
            error = engine::escapeUnprintable(std::to_string(lineNo) + ": " + msg + ": " + raw);
            return false;
        };
        if (it == syntax().end()) return fail("unknown command '" + w[0] + "'");
        const Syntax& syn = it->second;
        ScriptCommand cmd{syn.kind, lineNo, {}, {}};
        size_t expected = 1 + syn.numbers;
        if (syn.kind == ScriptCommand::Shot) {
            if (w.size() != 2) return fail("shot takes one file name");
            cmd.text = w[1];
        } else if (syn.kind == ScriptCommand::Key) {
            if (w.size() > 2 || (w.size() == 2 && w[1] != "back")) return fail("key takes nothing or 'back'");
            cmd.text = w.size() == 2 ? w[1] : "";
        } else {
            if (w.size() != expected) {
                return fail(w[0] + " takes " + std::to_string(syn.numbers) + " number" +
                            (syn.numbers == 1 ? "" : "s"));
            }
            for (size_t i = 1; i < w.size(); ++i) {
                double v;
                if (!parseNumber(w[i], v)) return fail("not a number: '" + w[i] + "'");
                cmd.numbers.push_back(v);
            }
            bool needsWhole = syn.kind == ScriptCommand::Frames || syn.kind == ScriptCommand::Down ||
                              syn.kind == ScriptCommand::Move || syn.kind == ScriptCommand::Up;
            if (needsWhole && (cmd.numbers[0] < 0 || cmd.numbers[0] != std::floor(cmd.numbers[0]))) {
                return fail("expected a whole number, not '" + w[1] + "'");
            }
            if ((syn.kind == ScriptCommand::Wait && cmd.numbers[0] < 0) ||
                (syn.kind == ScriptCommand::Drag && cmd.numbers[4] < 0)) {
                return fail("a time cannot be negative");
            }
            // Times, counts, finger ids and points the runner can turn into frames and touches.
            bool timed = syn.kind == ScriptCommand::Wait || syn.kind == ScriptCommand::Drag;
            if (timed && cmd.numbers.back() > kMaxSeconds) return fail("a time above 1e12 seconds");
            if (syn.kind == ScriptCommand::Frames && cmd.numbers[0] > kMaxSeconds * 60)
                return fail("a frame count above 6e13");
            bool finger = syn.kind == ScriptCommand::Down || syn.kind == ScriptCommand::Move ||
                          syn.kind == ScriptCommand::Up;
            if (finger && cmd.numbers[0] > kMaxTouchId) return fail("a finger id above 1000000");
            size_t first = finger ? 1 : 0;
            size_t last = syn.kind == ScriptCommand::Drag ? 4 : cmd.numbers.size();
            if (syn.kind == ScriptCommand::Tap || finger || syn.kind == ScriptCommand::Drag) {
                for (size_t i = first; i < last; ++i)
                    if (std::fabs(cmd.numbers[i]) > kMaxCoordinate)
                        return fail("a point beyond 1000000 units");
            }
        }
        out.push_back(std::move(cmd));
    }
    return true;
}

}  // namespace app
