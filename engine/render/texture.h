// A picture in memory: a premultiplied ARGB32 cairo surface, loaded from a PNG on the asset path or
// made as a placeholder when the file is missing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Texture : public Ref {
public:
    // Takes ownership of the surface.
    Texture(std::string name, cairo_surface_t* surface, bool placeholder);
    ~Texture() override;
    const std::string& getName() const { return name_; }
    Size getContentSize() const { return size_; }
    int pixelsWide() const { return static_cast<int>(size_.width); }
    int pixelsHigh() const { return static_cast<int>(size_.height); }
    bool isPlaceholder() const { return placeholder_; }
    cairo_surface_t* surface() const { return surface_; }
    // True when every pixel is opaque; worked out on the first asking and kept.
    bool isOpaque() const;
    // The pixels were drawn on (a render texture): opacity is worked out again when next asked.
    void pixelsChanged() { opaque_ = Unknown; }

private:
    std::string name_;
    cairo_surface_t* surface_;
    Size size_;
    bool placeholder_;
    enum Opacity : uint8_t { Unknown, Opaque, Translucent };
    mutable Opacity opaque_ = Unknown;
};

}  // namespace engine
