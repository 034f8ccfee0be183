#include "engine/scene/skeleton_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/log.h"

namespace engine {
namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Sizes and places of an atlas are pixels of a page no larger than a picture can be.
constexpr float kMaxAtlasValue = 100000;

// "12, 34" -> {12, 34}; missing or unreadable numbers are 0, numbers beyond kMaxAtlasValue (or not
// finite) are clamped and counted in `clamped`.
std::vector<float> numbers(const std::string& value, int& clamped) {
    std::vector<float> out;
    std::stringstream ss(value);
    std::string part;
    while (std::getline(ss, part, ',')) {
        float v = std::strtof(trim(part).c_str(), nullptr);
        float c = std::isfinite(v) ? std::clamp(v, -kMaxAtlasValue, kMaxAtlasValue) : 0.f;
        clamped += c != v;
        out.push_back(c);
    }
    return out;
}

float at(const std::vector<float>& v, size_t i) {
    return i < v.size() ? v[i] : 0.f;
}

}  // namespace

std::unique_ptr<SkeletonAtlas> SkeletonAtlas::parse(const std::string& text, std::string* error) {
    auto atlas = std::make_unique<SkeletonAtlas>();
    std::stringstream in(text);
    std::string raw;
    bool expectPage = true;
    SkeletonAtlasRegion* region = nullptr;
    // Whether a region's orig line was given; without one the untrimmed size is the packed size.
    std::vector<bool> hasOrig;
    int clamped = 0;
    while (std::getline(in, raw)) {
        std::string line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            region = nullptr;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (expectPage) {
                atlas->pages.push_back({line, 0, 0});
                expectPage = false;
                region = nullptr;
            } else if (!atlas->pages.empty()) {
                atlas->regions.push_back({});
                hasOrig.push_back(false);
                region = &atlas->regions.back();
                region->name = line;
                region->page = static_cast<int>(atlas->pages.size()) - 1;
            }
            continue;
        }
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        if (atlas->pages.empty()) continue;
        expectPage = false;
        if (!region) {
            if (key == "size") {
                auto v = numbers(value, clamped);
                atlas->pages.back().width = at(v, 0);
                atlas->pages.back().height = at(v, 1);
            } else if (key == "filter") {
                // "min, mag" (a single value names both).
                size_t comma = value.find(',');
                atlas->pages.back().nearest =
                    trim(comma == std::string::npos ? value : value.substr(comma + 1)) == "Nearest";
            }
            continue;  // format, repeat, pma, scale: the cairo path needs none of them
        }
        auto v = numbers(value, clamped);
        if (key == "rotate") {
            region->rotated = value == "true" || value == "90";
        } else if (key == "xy") {
            region->x = at(v, 0);
            region->y = at(v, 1);
        } else if (key == "size") {
            region->width = at(v, 0);
            region->height = at(v, 1);
        } else if (key == "bounds") {
            region->x = at(v, 0);
            region->y = at(v, 1);
            region->width = at(v, 2);
            region->height = at(v, 3);
        } else if (key == "orig") {
            region->origWidth = at(v, 0);
            region->origHeight = at(v, 1);
            hasOrig.back() = true;
        } else if (key == "offset") {
            region->offsetX = at(v, 0);
            region->offsetY = at(v, 1);
        } else if (key == "offsets") {
            region->offsetX = at(v, 0);
            region->offsetY = at(v, 1);
            region->origWidth = at(v, 2);
            region->origHeight = at(v, 3);
            hasOrig.back() = true;
        } else if (key == "index") {
            region->index = static_cast<int>(at(v, 0));
        }
    }
    if (atlas->pages.empty()) {
        if (error) *error = "no page in the atlas";
        return nullptr;
    }
    if (clamped > 0)
        logTagged(LogPriority::Warn, "engine",
                  "skeleton atlas: %d number%s beyond %g (or not finite) clamped", clamped,
                  clamped == 1 ? "" : "s", kMaxAtlasValue);
    for (size_t i = 0; i < atlas->regions.size(); ++i) {
        if (hasOrig[i]) continue;
        atlas->regions[i].origWidth = atlas->regions[i].width;
        atlas->regions[i].origHeight = atlas->regions[i].height;
    }
    // A region of negative size has no picture on its page; it is kept, so that its attachments
    // show as boxes where the figure's part is, but with no size.
    std::string negative;
    int negatives = 0;
    for (auto& r : atlas->regions) {
        if (r.width >= 0 && r.height >= 0 && r.origWidth >= 0 && r.origHeight >= 0) continue;
        negative += (negatives++ ? ", " : "") + r.name;
        r.width = r.height = r.origWidth = r.origHeight = 0;
    }
    if (negatives > 0)
        logTagged(LogPriority::Warn, "engine", "skeleton atlas: region%s %s %s a negative size; drawn as %s",
                  negatives == 1 ? "" : "s", negative.c_str(), negatives == 1 ? "has" : "have",
                  negatives == 1 ? "a box" : "boxes");
    return atlas;
}

const SkeletonAtlasRegion* SkeletonAtlas::findRegion(const std::string& name) const {
    for (const auto& r : regions)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace engine
