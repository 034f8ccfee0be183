// The game's own drawings: SVG files under assets/art/, each drawn once, and the tables
// (assets/art/<group>/pictures.tsv) that say which picture names each one draws and with which
// parameters. A drawing is rasterised by librsvg the first time its picture is loaded; the texture
// cache keeps the result like any picture. assets/art/README.md describes the format and the style.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

using DrawingParams = std::vector<std::pair<std::string, std::string>>;

struct DrawingRow {
    std::string drawing;  // path below assets/art/, without ".svg"
    DrawingParams params;
    std::string where;  // "table:line", for messages
};

// The SVG text with every {{key}} and {{key|default}} replaced; false (with the reason) when a key
// has neither a value nor a default, or a brace is left open.
bool expandDrawing(const std::string& svg, const DrawingParams& params, std::string& out, std::string& error);
// False (with the reason) for a drawing that could run or read anything outside itself.
bool drawingIsSelfContained(const std::string& svg, std::string& error);

class Drawings {
public:
    static Drawings& instance();

    // The row for a picture name, or null when no table draws it.
    const DrawingRow* find(const std::string& picture);
    // The picture drawn at `size` pixels, or null (logged once per picture) when it has no row or
    // its drawing cannot be drawn.
    cairo_surface_t* draw(const std::string& picture, Size size);
    // Forgets the tables and the drawings read (tests that change the asset path).
    void reload();

    static constexpr size_t kMaxDrawingBytes = 256 * 1024;
    static constexpr int kMaxSide = 4096;

private:
    Drawings() = default;
    void load();
    void loadTable(const std::string& path, const std::string& label);
    const std::string* source(const std::string& drawing, std::string& error);

    std::map<std::string, DrawingRow> rows_;
    std::map<std::string, std::string> sources_;  // drawing path -> SVG text
    std::set<std::string> failed_;                // pictures whose drawing failed, said once
    bool loaded_ = false;
};

}  // namespace engine
