// One whole frame: the running scene drawn onto a surface of the window's size.
#pragma once

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Draws the running scene (black where nothing is drawn) onto `target`, an ARGB32 surface of the
// window's size, or onto a new one when target is null. Returns the surface drawn on, which the
// caller owns: a target in an error state is destroyed and replaced by a new one of its size, so a
// caller that keeps its surface writes `surface = drawFrame(surface)`.
cairo_surface_t* drawFrame(cairo_surface_t* target = nullptr);
// Writes a surface as PNG, replacing the file; false (and a log line) on failure.
bool writePng(cairo_surface_t* surface, const std::string& path);

}  // namespace engine
