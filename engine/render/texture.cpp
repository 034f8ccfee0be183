#include "engine/render/texture.h"

#include <cairo.h>

namespace engine {

Texture::Texture(std::string name, cairo_surface_t* surface, bool placeholder)
    : name_(std::move(name)), surface_(surface), placeholder_(placeholder) {
    if (surface_) {
        size_ = {static_cast<float>(cairo_image_surface_get_width(surface_)),
                 static_cast<float>(cairo_image_surface_get_height(surface_))};
    }
}

Texture::~Texture() {
    if (surface_) cairo_surface_destroy(surface_);
}

}  // namespace engine
