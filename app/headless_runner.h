// The headless runner: plays a script of input against the game on a virtual clock and prints what
// happens, one event a line.
#pragma once

#include <iosfwd>
#include <string>

#include "app/options.h"

namespace app {

// Runs `o.script` (and honours --shot-after); returns the exit status: 0 after the last line, 2 on
// a bad script line.
int runHeadless(const Options& o);

}  // namespace app
