// Loads each picture once by name. A name the asset path does not hold becomes a placeholder of the
// size listed in assets/placeholders.tsv (name, width, height), or of a default size with one log
// line, so layouts and hit tests behave as with the real art.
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
    // The placeholder size of a name (from the table, or the default).
    Size placeholderSize(const std::string& name);
    static constexpr Size kDefaultPlaceholderSize{100, 100};
    // Forgets the loaded placeholder table (tests that change the asset path).
    void reloadTable();

private:
    TextureCache() = default;
    void loadTable();
    std::map<std::string, RefPtr<Texture>> textures_;
    std::map<std::string, Size> table_;
    bool tableLoaded_ = false;
};

// Draws a placeholder picture: a soft rounded box in a colour derived from the name, with the name.
cairo_surface_t* makePlaceholderSurface(const std::string& name, Size size);

}  // namespace engine
