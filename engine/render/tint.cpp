#include "engine/render/tint.h"

#include <cairo.h>
#include <cstring>

namespace engine {
namespace {

// x * y / 255 rounded to nearest, exact for 8-bit inputs.
inline uint32_t mul255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

}  // namespace

TintCache& TintCache::instance() {
    static TintCache c;
    return c;
}

TintCache::~TintCache() {
    clear();
}

void tintPixels(uint32_t* pixels, size_t count, Color3B tint) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = pixels[i];
        uint32_t r = mul255((p >> 16) & 0xFF, tint.r);
        uint32_t g = mul255((p >> 8) & 0xFF, tint.g);
        uint32_t b = mul255(p & 0xFF, tint.b);
        pixels[i] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
}

void scaleByOwnAlpha(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = pixels[i];
        uint32_t a = p >> 24;
        pixels[i] = (mul255(a, a) << 24) | (mul255((p >> 16) & 0xFF, a) << 16) |
                    (mul255((p >> 8) & 0xFF, a) << 8) | mul255(p & 0xFF, a);
    }
}

cairo_surface_t* TintCache::get(Texture* texture, Color3B tint, bool alphaScaled) {
    if (!texture || !texture->surface()) return nullptr;
    if (tint == Color3B::white() && !alphaScaled) return texture->surface();
    uint32_t colour = (uint32_t(tint.r) << 16) | (uint32_t(tint.g) << 8) | tint.b;
    Key key{texture, colour, alphaScaled};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUse = ++clock_;
        return it->second.surface;
    }
    if (entries_.size() >= kMaxEntries) {
        auto oldest = entries_.begin();
        for (auto e = entries_.begin(); e != entries_.end(); ++e)
            if (e->second.lastUse < oldest->second.lastUse) oldest = e;
        cairo_surface_destroy(oldest->second.surface);
        entries_.erase(oldest);
    }
    cairo_surface_t* src = texture->surface();
    cairo_surface_flush(src);
    int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(copy);
    const unsigned char* from = cairo_image_surface_get_data(src);
    unsigned char* to = cairo_image_surface_get_data(copy);
    int fromStride = cairo_image_surface_get_stride(src), toStride = cairo_image_surface_get_stride(copy);
    if (from && to) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(to + static_cast<size_t>(y) * toStride);
            std::memcpy(row, from + static_cast<size_t>(y) * fromStride, static_cast<size_t>(w) * 4);
            if (!(tint == Color3B::white())) tintPixels(row, static_cast<size_t>(w), tint);
            if (alphaScaled) scaleByOwnAlpha(row, static_cast<size_t>(w));
        }
    }
    cairo_surface_mark_dirty(copy);
    Entry& e = entries_[key];
    e.texture = texture;
    e.surface = copy;
    e.lastUse = ++clock_;
    return copy;
}

void TintCache::forget(const Texture* texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (std::get<0>(it->first) == texture) {
            cairo_surface_destroy(it->second.surface);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t TintCache::copiesOf(const Texture* texture) const {
    size_t n = 0;
    for (const auto& [key, e] : entries_)
        n += std::get<0>(key) == texture;
    return n;
}

void TintCache::clear() {
    for (auto& [key, e] : entries_)
        cairo_surface_destroy(e.surface);
    entries_.clear();
}

}  // namespace engine
