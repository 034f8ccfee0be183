// Tinted copies of pictures. A tint multiplies the picture's colour and keeps its alpha; on
// premultiplied pixels that is an exact per-channel multiply of R, G and B, done once per
// (texture, colour) and kept here, so a tinted sprite costs what a plain one costs. White is the
// picture itself. The same cache keeps the alpha-scaled copies that the SRC_ALPHA blend factors need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class TintCache {
public:
    static TintCache& instance();
    ~TintCache();

    // The texture's surface tinted by `tint` (and, with alphaScaled, every channel multiplied by the
    // pixel's alpha). Owned by the cache; valid until the next call that changes the cache.
    cairo_surface_t* get(Texture* texture, Color3B tint, bool alphaScaled = false);
    // Drops the copies of a texture whose pixels changed (a render texture after drawing).
    void forget(const Texture* texture);
    // How many copies of a texture are kept (each holds a reference to it).
    size_t copiesOf(const Texture* texture) const;
    void clear();
    size_t size() const { return entries_.size(); }

    // Copies kept at most; the least recently used goes first.
    static constexpr size_t kMaxEntries = 128;

private:
    TintCache() = default;
    using Key = std::tuple<const Texture*, uint32_t, bool>;
    struct Entry {
        RefPtr<Texture> texture;  // keeps the key's pointer valid
        cairo_surface_t* surface = nullptr;
        uint64_t lastUse = 0;
    };
    std::map<Key, Entry> entries_;
    uint64_t clock_ = 0;
};

// Multiplies R, G and B of premultiplied ARGB32 pixels by the tint, rounding to nearest.
void tintPixels(uint32_t* pixels, size_t count, Color3B tint);
// Multiplies all four channels of premultiplied ARGB32 pixels by their own alpha.
void scaleByOwnAlpha(uint32_t* pixels, size_t count);

}  // namespace engine
