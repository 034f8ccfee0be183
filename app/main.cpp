#include <cstdio>

#include "app/headless_runner.h"
#include "app/options.h"

int main(int argc, char** argv) {
    app::Options o;
    std::string error;
    if (!app::parseOptions(argc, argv, o, error)) {
        if (!error.empty()) std::fprintf(stderr, "pimbrel: %s\n", error.c_str());
        std::fputs(app::usage(), stderr);
        return error.empty() ? 0 : 2;
    }
    app::applyCommonOptions(o);
    if (o.headless) return app::runHeadless(o);
    std::fputs("pimbrel: the window is not built yet; use --headless\n", stderr);
    return 1;
}
