// The pimbrel binary: the game in a desktop window, or headless under a script.
#include <cstdio>
#include <string>

#include "app/desktop_window.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "engine/base/log.h"

#ifdef __SANITIZE_ADDRESS__
// Sanitizer builds: fontconfig's caches and D-Bus's connection data are never freed by design, so
// the leak check at exit must not count them against the game.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::parseOptions(argc, argv, options, error)) {
        if (error.empty()) {
            std::fputs(app::usage(), stdout);
            return 0;
        }
        std::fprintf(stderr, "pimbrel: %s\n%s", error.c_str(), app::usage());
        return 2;
    }
    app::applyCommonOptions(options);
    // Nothing in the program reads the log back; keeping it would grow with every line.
    engine::Log::setRecording(false);
    if (options.headless) return app::runHeadless(options);
    return app::runWindow(options);
}
