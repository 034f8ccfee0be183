#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/base/random.h"
#include "engine/platform/file_utils.h"

namespace app {
namespace {

// A whole number of digits only, no sign, no blanks, within [0, max].
bool parseWhole(const char* text, uint64_t max, uint64_t& out) {
    if (!text || *text < '0' || *text > '9') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (errno == ERANGE || *end != '\0' || v > max) return false;
    out = v;
    return true;
}

// WIDTHxHEIGHT, each a whole number from 16 to 8192.
bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t w = 0, h = 0;
    if (!parseWhole(text.substr(0, x).c_str(), kMaxWindowSide, w) ||
        !parseWhole(text.substr(x + 1).c_str(), kMaxWindowSide, h))
        return false;
    if (w < 16 || h < 16) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

const char* usage() {
    return "usage: pimbrel [--headless --script FILE] [--seed N] [--data-dir DIR] [--assets DIR]\n"
           "               [--shot-after SECONDS FILE] [--size WxH]\n"
           "               [--report-missing] [--verbose]\n";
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
        } else if (a == "--report-missing") {
            o.reportMissing = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--script") {
            if (!need(1)) return false;
            o.script = argv[++i];
        } else if (a == "--seed") {
            if (!need(1)) return false;
            if (!parseWhole(argv[++i], UINT64_MAX, o.seed)) {
                error = std::string("--seed takes a whole number from 0 to 18446744073709551615, not '") +
                        argv[i] + "'";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!need(1)) return false;
            o.dataDir = argv[++i];
        } else if (a == "--assets") {
            if (!need(1)) return false;
            o.assetsDir = argv[++i];
            std::error_code ec;
            if (!std::filesystem::is_directory(o.assetsDir, ec)) {
                error = "--assets: no folder " + o.assetsDir;
                return false;
            }
        } else if (a == "--shot-after") {
            if (!need(2)) return false;
            char* end = nullptr;
            const char* seconds = argv[++i];
            o.shotAfter = std::strtod(seconds, &end);
            if (end == seconds || *end || !std::isfinite(o.shotAfter) || o.shotAfter < 0 ||
                o.shotAfter > kMaxSeconds) {
                error =
                    std::string("--shot-after takes a number of seconds from 0 to 1e12 and a file, not '") +
                    seconds + "'";
                return false;
            }
            o.shotFile = argv[++i];
        } else if (a == "--size") {
            if (!need(1)) return false;
            if (!parseSize(argv[++i], o.width, o.height)) {
                error = std::string("--size takes WIDTHxHEIGHT, each from 16 to 8192, not '") + argv[i] + "'";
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
