// The headless script language: one command a line, design coordinates, '#' starts a comment.
#pragma once

#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    enum Kind { Wait, Frames, Tap, Down, Move, Up, Drag, Key, Shot, Dump, State } kind;
    int line = 0;
    std::vector<double> numbers;  // the command's numeric arguments in order
    std::string text;             // shot FILE; key "back" or ""
};

// Parses a whole script; on the first bad line sets `error` to "LINE: message" and returns false.
bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace app
