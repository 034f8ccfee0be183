#include "engine/render/texture.h"

#include <cairo.h>

#include <cstdint>

namespace engine {

Texture::Texture(std::string name, cairo_surface_t* surface, bool placeholder)
    : name_(std::move(name)), surface_(surface), placeholder_(placeholder) {
    if (surface_) {
        size_ = {static_cast<float>(cairo_image_surface_get_width(surface_)),
                 static_cast<float>(cairo_image_surface_get_height(surface_))};
    }
}

bool Texture::isOpaque() const {
    if (opaque_ == Unknown) {
        opaque_ = Translucent;
        if (surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS) {
            cairo_format_t format = cairo_image_surface_get_format(surface_);
            if (format == CAIRO_FORMAT_RGB24) {
                opaque_ = Opaque;
            } else if (format == CAIRO_FORMAT_ARGB32) {
                cairo_surface_flush(surface_);
                const unsigned char* data = cairo_image_surface_get_data(surface_);
                int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
                int stride = cairo_image_surface_get_stride(surface_);
                bool all = data != nullptr;
                for (int y = 0; y < h && all; ++y) {
                    const auto* row =
                        reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
                    for (int x = 0; x < w && all; ++x)
                        all = (row[x] >> 24) == 0xFF;
                }
                if (all) opaque_ = Opaque;
            }
        }
    }
    return opaque_ == Opaque;
}

Texture::~Texture() {
    if (surface_) cairo_surface_destroy(surface_);
}

}  // namespace engine
