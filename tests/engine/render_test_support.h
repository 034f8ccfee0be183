// Small pictures and surfaces built in code for the drawing tests: premultiplied ARGB32 words
// (0xAARRGGBB), rows from the top.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace render_test {

// A texture of w x h pixels (rows top down); the caller holds the one reference.
inline engine::RefPtr<engine::Texture> makeTexture(int w, int h, const std::vector<uint32_t>& pixels,
                                                   const std::string& name = "test.png") {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = pixels[static_cast<size_t>(y) * w + x];
    cairo_surface_mark_dirty(s);
    auto* t = new engine::Texture(name, s, false);
    engine::RefPtr<engine::Texture> ref(t);
    t->release();
    return ref;
}

inline engine::RefPtr<engine::Texture> solidTexture(int w, int h, uint32_t pixel) {
    return makeTexture(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, pixel));
}

// An owned ARGB32 surface filled with one pixel value.
struct Surface {
    cairo_surface_t* s;
    Surface(int w, int h, uint32_t fill = 0) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {
        cairo_surface_flush(s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                at(x, y) = fill;
        cairo_surface_mark_dirty(s);
    }
    ~Surface() { cairo_surface_destroy(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    int width() const { return cairo_image_surface_get_width(s); }
    int height() const { return cairo_image_surface_get_height(s); }
    // Pixel in surface rows (y = 0 is the top row).
    uint32_t& at(int x, int y) {
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                           y * cairo_image_surface_get_stride(s))[x];
    }
    uint32_t get(int x, int y) {
        cairo_surface_flush(s);
        return at(x, y);
    }
};

// Largest difference between two pixels over the four channels.
inline int channelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(
            worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

}  // namespace render_test
