#include "app/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/random.h"
#include "engine/platform/file_utils.h"

namespace app {

const char* usage() {
    return "usage: pimbrel [--headless --script FILE] [--seed N] [--data-dir DIR] [--assets DIR]\n"
           "               [--shot-after SECONDS FILE] [--size WxH]\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto need = [&](int n) {
            if (i + n >= argc) {
                error = a + " needs " + std::to_string(n) + " value" + (n > 1 ? "s" : "");
                return false;
            }
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!need(1)) return false;
            o.script = argv[++i];
        } else if (a == "--seed") {
            if (!need(1)) return false;
            char* end = nullptr;
            o.seed = std::strtoull(argv[++i], &end, 10);
            if (!end || *end) {
                error = "--seed takes a whole number";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!need(1)) return false;
            o.dataDir = argv[++i];
        } else if (a == "--assets") {
            if (!need(1)) return false;
            o.assetsDir = argv[++i];
        } else if (a == "--shot-after") {
            if (!need(2)) return false;
            char* end = nullptr;
            o.shotAfter = std::strtod(argv[++i], &end);
            if (!end || *end || o.shotAfter < 0) {
                error = "--shot-after takes a number of seconds and a file";
                return false;
            }
            o.shotFile = argv[++i];
        } else if (a == "--size") {
            if (!need(1)) return false;
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 16 || o.height < 16 ||
                o.width > 8192 || o.height > 8192) {
                error = "--size takes WIDTHxHEIGHT";
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            error = "";
            return false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    if (o.headless && o.script.empty() && o.shotAfter < 0) {
        error = "--headless needs --script FILE or --shot-after SECONDS FILE";
        return false;
    }
    return true;
}

void applyCommonOptions(const Options& o) {
    engine::Random::seed(o.seed);
    if (!o.assetsDir.empty()) engine::FileUtils::instance().addSearchPathFront(o.assetsDir);
    if (!o.dataDir.empty()) engine::FileUtils::instance().setWritablePath(o.dataDir);
}

}  // namespace app
