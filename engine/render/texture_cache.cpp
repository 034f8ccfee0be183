#include "engine/render/texture_cache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/drawings.h"
#include "engine/render/png.h"
#include "engine/render/tint.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache c;
    return c;
}

void TextureCache::reloadTable() {
    table_.clear();
    tableLoaded_ = false;
    Drawings::instance().reload();
}

bool TextureCache::isBox(const std::string& name) const {
    auto it = textures_.find(name);
    return it != textures_.end() && it->second->isPlaceholder();
}

void TextureCache::loadTable() {
    tableLoaded_ = true;
    std::string path = FileUtils::instance().fullPathForFilename("placeholders.tsv");
    if (path.empty()) {
        logTagged(LogPriority::Warn, "engine", "placeholders.tsv not found on the asset path");
        return;
    }
    std::istringstream in(FileUtils::readFile(path));
    std::string line;
    int lineNo = 0;
    // A stand-in is made at its full size and kept for good: a table asking for pictures of
    // thousands of pixels a side would take gigabytes. The game's largest picture is the frame.
    constexpr float kMostSide = 2048;
    int capped = 0;
    std::string firstCapped;
    while (std::getline(in, line)) {
        ++lineNo;
        if (lineNo == 1 || line.empty() || line[0] == '#') continue;  // header
        std::istringstream fields(line);
        std::string name, w, h;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, w, '\t') ||
            !std::getline(fields, h, '\t')) {
            logTagged(LogPriority::Warn, "engine", "placeholders.tsv:%d: expected name, width, height",
                      lineNo);
            continue;
        }
        char* endW = nullptr;
        char* endH = nullptr;
        float fw = std::strtof(w.c_str(), &endW);
        float fh = std::strtof(h.c_str(), &endH);
        if (endW == w.c_str() || endH == h.c_str() || !(fw > 0) || !(fh > 0) || !std::isfinite(fw) ||
            !std::isfinite(fh)) {
            logTagged(LogPriority::Warn, "engine", "placeholders.tsv:%d: bad size for %s", lineNo,
                      name.c_str());
            continue;
        }
        if (fw > kMostSide || fh > kMostSide) {
            if (capped++ == 0) firstCapped = format("%s, %gx%g", name.c_str(), fw, fh);
            fw = std::min(fw, kMostSide);
            fh = std::min(fh, kMostSide);
        }
        table_[name] = {fw, fh};
    }
    if (capped > 0)
        logTagged(LogPriority::Warn, "engine",
                  "placeholders.tsv: %d size%s beyond %gx%g (the first %s) made no larger than that", capped,
                  capped == 1 ? "" : "s", kMostSide, kMostSide, firstCapped.c_str());
}

Size TextureCache::placeholderSize(const std::string& name) {
    if (!tableLoaded_) loadTable();
    auto it = table_.find(name);
    if (it != table_.end()) return it->second;
    logTagged(LogPriority::Warn, "engine", "no placeholder size for %s; using %gx%g", name.c_str(),
              kDefaultPlaceholderSize.width, kDefaultPlaceholderSize.height);
    table_[name] = kDefaultPlaceholderSize;  // say it once
    return kDefaultPlaceholderSize;
}

Texture* TextureCache::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.get();
    cairo_surface_t* surface = nullptr;
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (!path.empty()) {
        bool read = false;
        std::string bytes = FileUtils::readFile(path, &read);
        std::string error = "cannot be read";
        if (read) surface = decodePng(bytes, &error);
        if (!surface)
            logTagged(LogPriority::Warn, "engine", "cannot read picture %s: %s; drawing a placeholder",
                      path.c_str(), error.c_str());
    }
    if (!surface) surface = Drawings::instance().draw(name, placeholderSize(name));
    bool placeholder = surface == nullptr;
    if (placeholder) {
        surface = makePlaceholderSurface(name, placeholderSize(name));
        ++boxes_[name];
    }
    auto* t = new Texture(name, surface, placeholder);
    textures_[name] = RefPtr<Texture>(t);
    t->release();
    return t;
}

size_t TextureCache::releaseUnused() {
    TintCache& tints = TintCache::instance();
    size_t released = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Texture* t = it->second.get();
        // The cache's own reference, and one for each tinted copy.
        if (t->referenceCount() > 1 + tints.copiesOf(t)) {
            ++it;
            continue;
        }
        tints.forget(t);
        it = textures_.erase(it);
        ++released;
    }
    return released;
}

void TextureCache::removeAll() {
    textures_.clear();
    // Tinted copies hold their pictures too; drop them so the pictures go now.
    TintCache::instance().clear();
}

}  // namespace engine
