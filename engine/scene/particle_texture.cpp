#include "engine/scene/particle_texture.h"

#include <cairo.h>
#include <zlib.h>

#include <cstring>

#include "engine/base/ref.h"
#include "engine/render/png.h"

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
    bool tooLarge = false;
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - z.avail_out);
        if (out.size() > kMaxInflatedBytes) {
            tooLarge = true;
            break;
        }
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // truncated input
    }
    inflateEnd(&z);
    if (tooLarge) out.clear();
    return rc == Z_STREAM_END && !out.empty();
}

Texture* textureFromEmbeddedData(const std::string& base64, const std::string& name, std::string* error) {
    std::string packed, png;
    if (!decodeBase64(base64, packed)) {
        if (error) *error = "textureImageData is not base64";
        return nullptr;
    }
    if (!inflateParticleData(packed, png)) {
        if (error) *error = "textureImageData does not inflate (or inflates beyond 32 MiB)";
        return nullptr;
    }
    std::string why;
    cairo_surface_t* s = decodePng(png, &why);
    if (!s) {
        if (error) *error = "textureImageData is not a usable PNG: " + why;
        return nullptr;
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
