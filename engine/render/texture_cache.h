// Loads each picture once by name: a PNG of that name on the asset path, else the game's own drawing
// of it (engine/render/drawings.h), else a placeholder (a labelled box) of the size listed in
// assets/placeholders.tsv (name, width, height), or of a default size with one log line, so layouts
// and hit tests behave as with the real art. Drawings are made at that size too.
#pragma once

#include <map>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();
    // Never null: a missing or unreadable picture yields its placeholder.
    Texture* get(const std::string& name);
    void removeAll();
    // Drops every picture nothing holds but this cache (with its tinted copies), and returns how
    // many went. The scene manager calls it as a scene goes, so a room's own pictures go with it
    // while those still on screen (the ones every scene shares) stay loaded.
    size_t releaseUnused();
    // How many pictures are loaded.
    size_t size() const { return textures_.size(); }
    // The placeholder size of a name (from the table, or the default).
    Size placeholderSize(const std::string& name);
    static constexpr Size kDefaultPlaceholderSize{100, 100};
    // Forgets the loaded placeholder and drawing tables (tests that change the asset path).
    void reloadTable();
    // True when the loaded picture of that name is a labelled box.
    bool isBox(const std::string& name) const;
    // Every name drawn as a labelled box so far, with how often one was made.
    const std::map<std::string, int>& boxesMade() const { return boxes_; }

private:
    TextureCache() = default;
    void loadTable();
    std::map<std::string, RefPtr<Texture>> textures_;
    std::map<std::string, Size> table_;
    std::map<std::string, int> boxes_;
    bool tableLoaded_ = false;
};

// Draws a placeholder picture: a soft rounded box in a colour derived from the name, with the name.
cairo_surface_t* makePlaceholderSurface(const std::string& name, Size size);

}  // namespace engine
