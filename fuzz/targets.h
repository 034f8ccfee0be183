// The parsers that read files from outside the game, each behind one entry point that takes raw
// bytes: the fuzzers call them with generated inputs, and the test run replays the inputs that
// once broke them (tests/data/fuzz/<target>/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A particle effect file: parsed, made into a system, run for a few frames and drawn.
void particlePlist(const uint8_t* data, size_t size);
// A skeleton: its JSON, a NUL byte, then its atlas; parsed, posed over its animations and drawn.
void skeleton(const uint8_t* data, size_t size);
// The stored settings file: loaded, read, changed and saved again.
void settings(const uint8_t* data, size_t size);
// A headless script: parsed only (running one takes game time, not parsing time).
void script(const uint8_t* data, size_t size);

// A folder of this process's own for the files the entry points write.
const std::string& scratchFolder();

}  // namespace fuzz
