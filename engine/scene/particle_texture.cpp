#include "engine/scene/particle_texture.h"

#include <cairo.h>
#include <zlib.h>

#include <cstring>

#include "engine/base/ref.h"

namespace engine {

bool decodeBase64(const std::string& text, std::string& out) {
    out.clear();
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0, padding = 0;
    for (unsigned char ch : text) {
        int v;
        if (ch >= 'A' && ch <= 'Z') {
            v = ch - 'A';
        } else if (ch >= 'a' && ch <= 'z') {
            v = ch - 'a' + 26;
        } else if (ch >= '0' && ch <= '9') {
            v = ch - '0' + 52;
        } else if (ch == '+') {
            v = 62;
        } else if (ch == '/') {
            v = 63;
        } else if (ch == '=') {
            ++padding;
            continue;
        } else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') {
            continue;
        } else {
            return false;
        }
        if (padding) return false;  // data after the padding
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<char>((bits >> 16) & 0xFF));
            out.push_back(static_cast<char>((bits >> 8) & 0xFF));
            out.push_back(static_cast<char>(bits & 0xFF));
            bits = 0;
            count = 0;
        }
    }
    if (count == 1) return false;
    if (count == 2) out.push_back(static_cast<char>((bits >> 4) & 0xFF));
    if (count == 3) {
        out.push_back(static_cast<char>((bits >> 10) & 0xFF));
        out.push_back(static_cast<char>((bits >> 2) & 0xFF));
    }
    return !out.empty();
}

bool inflateParticleData(const std::string& data, std::string& out) {
    static const char kPng[] = "\x89PNG";
    if (data.size() >= 4 && std::memcmp(data.data(), kPng, 4) == 0) {
        out = data;
        return true;
    }
    z_stream z{};
    // 15 + 32: a gzip or a zlib header, told apart by zlib itself.
    if (inflateInit2(&z, 15 + 32) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    out.clear();
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - z.avail_out);
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // truncated input
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END && !out.empty();
}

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

}  // namespace

Texture* textureFromEmbeddedData(const std::string& base64, const std::string& name, std::string* error) {
    std::string packed, png;
    if (!decodeBase64(base64, packed)) {
        if (error) *error = "textureImageData is not base64";
        return nullptr;
    }
    if (!inflateParticleData(packed, png)) {
        if (error) *error = "textureImageData does not inflate";
        return nullptr;
    }
    ByteReader reader{&png};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        if (error)
            *error = std::string("textureImageData is not a PNG: ") +
                     cairo_status_to_string(cairo_surface_status(s));
        cairo_surface_destroy(s);
        return nullptr;
    }
    // Pictures are kept as premultiplied ARGB32 everywhere; a grey or RGB PNG loads as another format.
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        s = argb;
    }
    return new Texture(name, s, false);
}

Texture* softDotTexture() {
    static RefPtr<Texture> dot = [] {
        const int n = 32;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
        cairo_t* cr = cairo_create(s);
        cairo_pattern_t* g = cairo_pattern_create_radial(n / 2.0, n / 2.0, 0, n / 2.0, n / 2.0, n / 2.0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        Texture* t = new Texture("particle soft dot", s, true);
        RefPtr<Texture> held(t);
        t->release();
        return held;
    }();
    return dot.get();
}

}  // namespace engine
