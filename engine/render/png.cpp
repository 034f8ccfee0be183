#include "engine/render/png.h"

#include <cairo.h>
#include <zlib.h>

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

// The bytes of raw image data (filter bytes included) the header's picture needs.
uint64_t rawImageBytes(uint32_t w, uint32_t h, int depth, int colourType, bool interlaced) {
    int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    uint64_t bits = uint64_t(channels) * depth;
    auto rows = [bits](uint64_t pw, uint64_t ph) { return pw && ph ? ph * ((pw * bits + 7) / 8 + 1) : 0; };
    if (!interlaced) return rows(w, h);
    // The seven passes: first column and row, and their steps.
    static const int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    for (const auto& p : kPass) {
        uint64_t pw = w > uint32_t(p[0]) ? (w - p[0] + p[2] - 1) / p[2] : 0;
        uint64_t ph = h > uint32_t(p[1]) ? (h - p[1] + p[3] - 1) / p[3] : 0;
        total += rows(pw, ph);
    }
    return total;
}

// What is wrong with a PNG the decoder refused (its own report is "out of memory" for any damage):
// the chunks are walked, their CRCs checked and the image data inflated and counted. Empty when
// nothing is found.
std::string pngFault(const std::string& b) {
    size_t at = 8;
    int headers = 0;
    bool ended = false;
    std::string idat;
    uint32_t w = 0, h = 0;
    int depth = 8, colourType = 6;
    bool interlaced = false;
    while (!ended) {
        if (b.size() - at < 12)
            return at == b.size() ? "the file ends before its end chunk" : "the file ends inside a chunk";
        uint32_t length = bigEndian32(b, at);
        std::string type = b.substr(at + 4, 4);
        if (length > b.size() - at - 12) return "chunk " + type + " runs past the end of the file";
        uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(b.data() + at + 4), length + 4));
        if (crc != bigEndian32(b, at + 8 + length)) return "a bad CRC in chunk " + type;
        const std::string data = b.substr(at + 8, length);
        if (type == "IHDR") {
            if (++headers > 1) return "two IHDR headers";
            if (length == 13) {
                w = bigEndian32(data, 0);
                h = bigEndian32(data, 4);
                depth = uint8_t(data[8]);
                colourType = uint8_t(data[9]);
                interlaced = data[12] != 0;
            }
        } else if (type == "IDAT") {
            idat += data;
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (idat.empty()) return "no image data (IDAT)";
    uint64_t want = rawImageBytes(w, h, depth, colourType, interlaced);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(idat.data());
    z.avail_in = static_cast<uInt>(idat.size());
    unsigned char out[65536];
    uint64_t got = 0;
    int st = Z_OK;
    while (st == Z_OK && got < want) {
        z.next_out = out;
        z.avail_out = sizeof out;
        st = inflate(&z, Z_NO_FLUSH);
        got += sizeof out - z.avail_out;
        if (st == Z_BUF_ERROR && z.avail_in == 0) break;  // the data stops
    }
    std::string zlibError = st == Z_DATA_ERROR && z.msg ? z.msg : "";
    inflateEnd(&z);
    if (!zlibError.empty()) return "corrupt image data (" + zlibError + ")";
    if (got < want)
        return format("short image data (IDAT): %llu of the %llu bytes the picture needs",
                      static_cast<unsigned long long>(got), static_cast<unsigned long long>(want));
    return {};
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
        if (error) {
            std::string fault = pngFault(bytes);
            *error = fault.empty() ? cairo_status_to_string(cairo_surface_status(s)) : fault;
        }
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
