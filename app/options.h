// The command line of the pimbrel binary.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// The longest stretch of game time the command line and scripts accept (about 30 000 years).
inline constexpr double kMaxSeconds = 1e12;

// The largest window side, in pixels, on the command line and when the window is resized: a frame
// is drawn at the window's size, four bytes a pixel.
inline constexpr int kMaxWindowSide = 8192;

struct Options {
    bool headless = false;
    std::string script;     // --script FILE (headless)
    uint64_t seed = 1;      // --seed N
    std::string dataDir;    // --data-dir DIR: where settings and saved pictures go
    std::string assetsDir;  // --assets DIR: searched before the built-in assets
    double shotAfter = -1;  // --shot-after SECONDS FILE: save a frame then and quit
    std::string shotFile;
    int width = 1024, height = 768;  // --size WxH: the window's size in pixels
    bool reportMissing = false;      // --report-missing: list what is still drawn as a box or silent
    bool verbose = false;            // --verbose: the window's terminal shows every log line
};

// Parses argv; on a bad argument writes a message to `error` and returns false.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usage();

// Applies the options every mode shares: seed, asset folder, data folder.
void applyCommonOptions(const Options& o);

}  // namespace app
