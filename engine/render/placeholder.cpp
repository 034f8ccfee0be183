#include <cairo.h>

#include <cmath>
#include <string>

#include "engine/base/geometry.h"
#include "engine/render/texture_cache.h"

namespace engine {

cairo_surface_t* makePlaceholderSurface(const std::string& name, Size size) {
    int w = std::max(1, static_cast<int>(std::lround(size.width)));
    int h = std::max(1, static_cast<int>(std::lround(size.height)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // The colour comes from the name (FNV-1a), soft and light; red stays above zero everywhere so a
    // hit test reading "red > 0" finds every opaque pixel.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    double r = 0.45 + ((hash >> 0) & 0xFF) / 255.0 * 0.5;
    double g = 0.35 + ((hash >> 8) & 0xFF) / 255.0 * 0.55;
    double b = 0.35 + ((hash >> 16) & 0xFF) / 255.0 * 0.55;
    cairo_t* cr = cairo_create(s);
    double radius = std::min(std::min(w, h) * 0.2, 24.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w - radius, radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, w - radius, h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, radius, h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, radius, radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, r, g, b, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, std::min(w, h) * 0.03));
    cairo_set_source_rgba(cr, r * 0.6 + 0.1, g * 0.6, b * 0.6, 1.0);
    cairo_stroke(cr);
    // The name, shrunk to fit the width.
    std::string label = name;
    size_t dot = label.rfind('.');
    if (dot != std::string::npos) label = label.substr(0, dot);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    double fontSize = std::min(18.0, h * 0.3);
    cairo_set_font_size(cr, fontSize);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, label.c_str(), &ext);
    if (ext.width > w * 0.9 && ext.width > 0) {
        fontSize *= w * 0.9 / ext.width;
        cairo_set_font_size(cr, fontSize);
        cairo_text_extents(cr, label.c_str(), &ext);
    }
    if (fontSize >= 4) {
        cairo_set_source_rgba(cr, 0.25, 0.1, 0.1, 0.9);
        cairo_move_to(cr, (w - ext.width) / 2 - ext.x_bearing, (h - ext.height) / 2 - ext.y_bearing);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

}  // namespace engine
