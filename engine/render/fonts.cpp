#include "engine/render/fonts.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

const cairo_user_data_key_t kFreeTypeFaceKey{};

// One FreeType library for the whole program; it stays open until exit because cairo may release
// the last face only then.
FT_Library freeType() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            logTagged(LogPriority::Error, "engine",
                      "cannot start FreeType; text falls back to cairo's own fonts");
            l = nullptr;
        }
        return l;
    }();
    return lib;
}

void doneFreeTypeFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

// Unhinted outlines and metrics, greyscale antialiasing: the same pixels and advances everywhere.
const cairo_font_options_t* fontOptions() {
    static cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        return o;
    }();
    return options;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool hasFontExtension(const std::string& name) {
    std::string l = lower(name);
    auto endsWith = [&](const char* ext) {
        size_t n = std::char_traits<char>::length(ext);
        return l.size() > n && l.compare(l.size() - n, n, ext) == 0;
    };
    return endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc");
}

// "fonts/GROBOLD.ttf" -> "GROBOLD": the family a font file most likely holds.
std::string familyFromFileName(const std::string& name) {
    std::string base =
        name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    size_t dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

// The faces the game's font files are drawn with when the files themselves are not on the asset
// path: Comic Neue, an open face made for early readers (Debian's fonts-comic-neue), bold where the
// game's own face is a heavy one.
struct ShippedFont {
    const char* file;
    const char* family;
    bool bold;
};
constexpr ShippedFont kShippedFonts[] = {
    {"GROBOLD.ttf", "Comic Neue", true},
    {"SV_Font.ttf", "Comic Neue", true},
    {"arial.ttf", "Comic Neue", false},
};

const ShippedFont* shippedFont(const std::string& name) {
    for (const ShippedFont& f : kShippedFonts)
        if (name == f.file) return &f;
    return nullptr;
}

std::shared_ptr<cairo_font_face_t> share(cairo_font_face_t* f) {
    return std::shared_ptr<cairo_font_face_t>(f, cairo_font_face_destroy);
}

bool loadFile(const std::string& path, int index, FontFace& out) {
    FT_Library lib = freeType();
    if (!lib) return false;
    FT_Face ft = nullptr;
    if (FT_New_Face(lib, path.c_str(), index, &ft) != 0) return false;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (cairo_font_face_set_user_data(face, &kFreeTypeFaceKey, ft, doneFreeTypeFace) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ft);
        return false;
    }
    out.face = share(face);
    out.file = path;
    out.family = ft->family_name ? ft->family_name : familyFromFileName(path);
    if (ft->style_name && std::string(ft->style_name) != "Regular" && std::string(ft->style_name) != "Book")
        out.family += std::string(" ") + ft->style_name;
    return true;
}

struct Match {
    std::string file;
    int index = 0;
    bool exactFamily = false;
};

// Asks fontconfig for the installed face closest to a family (bold when asked), and whether it is
// that family itself rather than a stand-in.
Match matchFamily(const std::string& family, bool bold) {
    Match m;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return m;
    std::string wanted = family.empty() ? "sans-serif" : family;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
    if (bold) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return m;
    FcChar8* file = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
        m.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found, FC_INDEX, 0, &m.index);
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (name && lower(reinterpret_cast<const char*>(name)) == lower(wanted)) m.exactFamily = true;
    }
    FcPatternDestroy(found);
    return m;
}

}  // namespace

Fonts& Fonts::instance() {
    static Fonts fonts;
    return fonts;
}

Fonts::~Fonts() {
    clear();
}

void Fonts::clear() {
    for (auto& [key, s] : scaled_)
        cairo_scaled_font_destroy(s.font);
    scaled_.clear();
    faces_.clear();
}

const FontFace& Fonts::ttf(const std::string& fileName) {
    return resolve("file:" + fileName, fileName, true);
}

const FontFace& Fonts::system(const std::string& family) {
    return resolve("family:" + family, family, false);
}

const FontFace& Fonts::resolve(const std::string& key, const std::string& name, bool isFile) {
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;

    FontFace f;
    f.request = name;
    bool wantFile = isFile || hasFontExtension(name);
    if (wantFile) {
        std::string path = FileUtils::instance().fullPathForFilename(name);
        if (!path.empty()) {
            if (loadFile(path, 0, f)) return faces_[key] = f;
            logTagged(LogPriority::Warn, "engine", "cannot read font %s", path.c_str());
        }
    }

    // One of the game's own files is drawn with the face it ships with, when that is installed.
    if (const ShippedFont* shipped = wantFile ? shippedFont(name) : nullptr) {
        Match m = matchFamily(shipped->family, shipped->bold);
        if (m.exactFamily && loadFile(m.file, m.index, f)) return faces_[key] = f;
        logTagged(LogPriority::Warn, "engine", "font family %s for %s is not installed", shipped->family,
                  name.c_str());
    }

    // A stand-in of the same kind: the family the file is named after (fontconfig knows the usual
    // aliases), bold when the name says so.
    std::string family = wantFile ? familyFromFileName(name) : name;
    bool bold = lower(name).find("bold") != std::string::npos;
    Match m = matchFamily(family, bold);
    bool loaded = !m.file.empty() && loadFile(m.file, m.index, f);
    if (!loaded) {
        f.face = share(cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                                  bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL));
        f.file.clear();
        f.family = "sans-serif";
    }
    f.substituted = wantFile || !m.exactFamily;
    if (f.substituted && !name.empty()) {
        logTagged(LogPriority::Warn, "engine", "%s %s not found; using %s",
                  wantFile ? "font file" : "font family", name.c_str(), f.family.c_str());
    }
    return faces_[key] = f;
}

Fonts::Scaled& Fonts::scaled(const FontFace& face, float size) {
    auto key = std::make_pair(face.face.get(), size);
    auto it = scaled_.find(key);
    if (it != scaled_.end()) return it->second;
    Scaled s;
    cairo_matrix_t fontMatrix, ctm;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&ctm);
    s.font = cairo_scaled_font_create(face.face.get(), &fontMatrix, &ctm, fontOptions());
    cairo_font_extents_t e;
    cairo_scaled_font_extents(s.font, &e);
    if (cairo_scaled_font_status(s.font) == CAIRO_STATUS_SUCCESS) {
        s.line = {static_cast<float>(e.ascent), static_cast<float>(e.descent), static_cast<float>(e.height)};
    } else {
        s.line = {size * 0.8f, size * 0.2f, size * 1.2f};
    }
    return scaled_[key] = std::move(s);
}

LineMetrics Fonts::lineMetrics(const FontFace& face, float size) {
    if (!face.face || size <= 0) return {};
    return scaled(face, size).line;
}

GlyphMetrics Fonts::glyph(const FontFace& face, float size, char32_t codePoint) {
    if (!face.face || size <= 0) return {};
    Scaled& s = scaled(face, size);
    auto it = s.glyphs.find(codePoint);
    if (it != s.glyphs.end()) return it->second;
    GlyphMetrics g;
    std::string utf8 = encodeUtf8(codePoint);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(s.font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0) {
        cairo_text_extents_t te;
        cairo_scaled_font_glyph_extents(s.font, glyphs, 1, &te);
        g.index = glyphs[0].index;
        g.advance = static_cast<float>(te.x_advance);
    }
    cairo_glyph_free(glyphs);
    return s.glyphs[codePoint] = g;
}

void Fonts::drawGlyphs(cairo_t* cr, const Affine& textToDevice, const FontFace& face, float size,
                       const std::vector<PlacedGlyph>& glyphs, Color3B colour, float alpha) {
    if (!face.face || glyphs.empty() || size <= 0 || alpha <= 0) return;
    std::vector<cairo_glyph_t> out;
    out.reserve(glyphs.size());
    for (const PlacedGlyph& g : glyphs)
        out.push_back({g.index, g.x, g.y});
    cairo_save(cr);
    cairo_matrix_t m{textToDevice.a, textToDevice.b,  textToDevice.c,
                     textToDevice.d, textToDevice.tx, textToDevice.ty};
    cairo_set_matrix(cr, &m);
    cairo_set_font_face(cr, face.face.get());
    cairo_set_font_size(cr, size);
    cairo_set_font_options(cr, fontOptions());
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, std::min(1.f, alpha));
    cairo_show_glyphs(cr, out.data(), static_cast<int>(out.size()));
    cairo_restore(cr);
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0, n = text.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < n) {
        unsigned char c = byte(i);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            ok = i + k < n && (byte(i + k) & 0xC0) == 0x80;
            if (ok) cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are malformed too.
        static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(cp);
            i += extra + 1;
        } else {
            out.push_back(0xFFFD);
            i += 1;
        }
    }
    return out;
}

std::string encodeUtf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace engine
