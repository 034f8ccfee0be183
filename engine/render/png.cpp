#include "engine/render/png.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "engine/base/format.h"

namespace engine {
namespace {

struct ByteReader {
    const std::string* data;
    size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* buf, unsigned int length) {
    auto* r = static_cast<ByteReader*>(closure);
    if (r->data->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(buf, r->data->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

uint32_t bigEndian32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

}  // namespace

cairo_surface_t* decodePng(const std::string& bytes, std::string* error) {
    // The signature, then the header chunk: length, "IHDR", width, height.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        if (error) *error = "not a PNG";
        return nullptr;
    }
    uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > uint32_t(kMaxPictureSide) || h > uint32_t(kMaxPictureSide)) {
        if (error)
            *error = format("a picture of %ux%u, beyond %dx%d", w, h, kMaxPictureSide, kMaxPictureSide);
        return nullptr;
    }
    ByteReader reader{&bytes};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairo_status_to_string(cairo_surface_status(s));
        cairo_surface_destroy(s);
        return nullptr;
    }
    // Grey and RGB pictures load in other formats; drawing has one.
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        s = argb;
    }
    return s;
}

}  // namespace engine
