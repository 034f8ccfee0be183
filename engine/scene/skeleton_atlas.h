// A texture atlas text file as skeleton exporters write it: pages (a picture file and its
// size/format/filter/repeat lines) each followed by named regions (rotate, xy, size, orig, offset,
// index; the newer bounds/offsets lines are read too). A region tells where a part's picture sits on
// its page and how to put back the whitespace the packer trimmed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

struct SkeletonAtlasPage {
    std::string picture;  // the page picture's file name as the atlas writes it
    float width = 0, height = 0;
    bool nearest = false;  // the magnification filter is "Nearest": drawn without smoothing
};

struct SkeletonAtlasRegion {
    std::string name;
    int page = 0;
    // On the page, in pixels from its top-left corner. width x height is the packed picture upright;
    // a rotated region occupies height x width on the page, stored turned 90 degrees
    // counter-clockwise as the page picture is seen.
    float x = 0, y = 0, width = 0, height = 0;
    bool rotated = false;
    // The untrimmed picture's size, and where the packed picture sits in it (from its lower left).
    float origWidth = 0, origHeight = 0, offsetX = 0, offsetY = 0;
    int index = -1;
};

class SkeletonAtlas {
public:
    // Null with a one-line reason in `error` when the text holds no page.
    static std::unique_ptr<SkeletonAtlas> parse(const std::string& text, std::string* error);

    const SkeletonAtlasRegion* findRegion(const std::string& name) const;

    std::vector<SkeletonAtlasPage> pages;
    std::vector<SkeletonAtlasRegion> regions;
};

}  // namespace engine
