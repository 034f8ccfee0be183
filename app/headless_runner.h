// The headless runner: plays a script of input against the game on a virtual clock of exact
// 1/60 s frames and prints what happens, one event a line, each starting with the game time.
#pragma once

#include <iosfwd>

#include "app/options.h"

namespace app {

// Runs `o.script` (and honours --shot-after) and returns the exit status: 0 after the last line,
// 2 on a bad script line. Output goes to `out` (standard output by default).
int runHeadless(const Options& o);
int runHeadless(const Options& o, std::ostream& out);

}  // namespace app
