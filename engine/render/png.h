// PNG pictures read into the one pixel format drawing uses (premultiplied ARGB32), with a bound on
// their size checked before anything is decoded: a small file can claim a picture of gigabytes.
#pragma once

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// The largest picture read, in either direction.
inline constexpr int kMaxPictureSide = 8192;

// Decodes PNG bytes. Null with a one-line reason when they are not a PNG or the picture is larger
// than kMaxPictureSide in either direction.
cairo_surface_t* decodePng(const std::string& bytes, std::string* error);

}  // namespace engine
