// Font faces for labels. A TTF face is read from a file on the asset path through FreeType; the
// game's own font files ("GROBOLD.ttf", "SV_Font.ttf", "arial.ttf"), when absent, are drawn with the
// open face the game ships with (Comic Neue); a system face is found by family name through
// fontconfig. When the named file is absent or the family is not installed, fontconfig picks an installed
// face of the same kind and the substitution is logged once per name, so a machine without the game's fonts
// still shows (and measures) its text. Metrics come from unhinted scaled fonts at identity scale, so a layout
// is the same at any zoom and on every run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace engine {

// One resolved face. Copies share the face, so a label keeps its face alive on its own.
struct FontFace {
    std::string request;  // the file or family asked for
    std::string file;     // the file the face came from
    std::string family;   // the family the file names
    bool substituted = false;
    std::shared_ptr<cairo_font_face_t> face;  // shared by the cache and every label that uses it
};

// Vertical metrics of a face at one size, in design units.
struct LineMetrics {
    float ascent = 0, descent = 0, height = 0;
};

// The glyph a character maps to and how far it moves the pen.
struct GlyphMetrics {
    unsigned long index = 0;
    float advance = 0;
};

// A glyph placed at its baseline origin, in a y-down text space.
struct PlacedGlyph {
    unsigned long index = 0;
    double x = 0, y = 0;
};

class Fonts {
public:
    static Fonts& instance();

    // Never null in use: a missing or unreadable font gives a substitute.
    const FontFace& ttf(const std::string& fileName);
    // A family name ("Marker Felt"); a name ending in .ttf or .otf is read from the asset path
    // when it is there.
    const FontFace& system(const std::string& family);

    LineMetrics lineMetrics(const FontFace& face, float size);
    GlyphMetrics glyph(const FontFace& face, float size, char32_t codePoint);

    // Draws glyphs of a face at a size; `textToDevice` maps the y-down text space onto the canvas.
    static void drawGlyphs(cairo_t* cr, const Affine& textToDevice, const FontFace& face, float size,
                           const std::vector<PlacedGlyph>& glyphs, Color3B colour, float alpha);

    // Forgets every face (a later request resolves, and logs, again).
    void clear();

private:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    struct Scaled {
        cairo_scaled_font_t* font = nullptr;
        LineMetrics line;
        std::unordered_map<char32_t, GlyphMetrics> glyphs;
    };
    const FontFace& resolve(const std::string& key, const std::string& name, bool isFile);
    Scaled& scaled(const FontFace& face, float size);

    std::map<std::string, FontFace> faces_;
    std::map<std::pair<cairo_font_face_t*, float>, Scaled> scaled_;
};

// Splits UTF-8 text into code points; a malformed byte counts as one U+FFFD.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(char32_t codePoint);

}  // namespace engine
