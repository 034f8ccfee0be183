/*
 * Turns a picture name into a rasterised cairo surface. draw looks up the picture's row through
 * find, which reads the tables on first use, then takes the SVG text from source, fills in the
 * row's parameters with expandDrawing and hands the result to librsvg. The steps before rendering
 * report failure as false or null plus a reason, and draw logs that reason and remembers the
 * picture as failed. Rows, SVG texts and failures stay in the one shared instance until reload
 * empties them.
 */
#include "engine/render/drawings.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

// Shared by parseParams and expandDrawing, so a key accepted in a table can also be written in a
// placeholder. The cast matters: isalnum is undefined for a negative char.
bool isKeyChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "a=1;b=#fff" into pairs; false for a pair with no key or a value that could break out of an
// attribute.
bool parseParams(const std::string& text, DrawingParams& out, std::string& error) {
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ';')) {
        // Blank items are passed over, so "a=1;;b=2" and a trailing semicolon are both accepted.
        if (item.find_first_not_of(" ") == std::string::npos) continue;
        // Only the first '=' splits, so "a=b=c" gives key a and value "b=c".
        size_t eq = item.find('=');
        std::string key = eq == std::string::npos ? item : item.substr(0, eq);
        // A key of only spaces ends up empty: the first erase gets npos and removes everything,
        // then npos + 1 wraps to 0 in the second.
        key.erase(0, key.find_first_not_of(' '));
        key.erase(key.find_last_not_of(' ') + 1);
        if (eq == std::string::npos || key.empty() || !std::all_of(key.begin(), key.end(), isKeyChar)) {
            error = "parameter \"" + item + "\" is not key=value";
            return false;
        }
        std::string value = item.substr(eq + 1);
        if (value.find_first_of("<>&\"") != std::string::npos) {
            error = "parameter " + key + " holds one of < > & \"";
            return false;
        }
        // A repeated key is kept, but expandDrawing takes the first match, so "a=1;a=2" draws with
        // 1. Spaces around the value stay in it.
        out.emplace_back(key, value);
    }
    return true;
}

// Expects an ARGB32 surface that has been flushed. Each pixel is a native-endian 32-bit word with
// alpha in the top byte, so the shift by 24 leaves alpha alone; the scan stops at the first pixel
// that is not fully transparent.
bool anyPixelDrawn(cairo_surface_t* s) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) {
        // Rows are found by stride, not by width, because cairo may pad them.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) return true;
    }
    return false;
}

}  // namespace

// Works in one pass over svg, copying the text between placeholders and never rescanning what it
// inserts, so a "{{" inside a value stays as it is. When it returns false, out may hold the part
// expanded so far.
bool expandDrawing(const std::string& svg, const DrawingParams& params, std::string& out,
                   std::string& error) {
    out.clear();
    out.reserve(svg.size());
    size_t at = 0;
    while (true) {
        size_t open = svg.find("{{", at);
        if (open == std::string::npos) break;
        size_t close = svg.find("}}", open + 2);
        if (close == std::string::npos) {
            error = "a {{ is never closed";
            return false;
        }
        out.append(svg, at, open - at);
        std::string inner = svg.substr(open + 2, close - open - 2);
        size_t bar = inner.find('|');
        // Without a bar, npos makes this the whole inner text. "{{w|10}}" gives key w and default
        // 10, while "{{w|}}" has an empty default, which counts as a default and inserts nothing.
        std::string key = inner.substr(0, bar);
        if (key.empty() || !std::all_of(key.begin(), key.end(), isKeyChar)) {
            error = "{{" + inner + "}} does not name a parameter";
            return false;
        }
        auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == key; });
        if (it != params.end())
            out += it->second;
        else if (bar != std::string::npos)
            out += inner.substr(bar + 1);
        else {
            error = "parameter " + key + " has no value and no default";
            return false;
        }
        at = close + 2;
    }
    // Copies what follows the last placeholder, or the whole text when there was none.
    out.append(svg, at, std::string::npos);
    return true;
}

// A plain text search on a lower-cased copy, so a banned word refuses the drawing even inside an
// XML comment. source runs it before parameters are filled in, so href="{{x}}" is refused too: its
// first character is a brace, not '#'.
bool drawingIsSelfContained(const std::string& svg, std::string& error) {
    std::string text = lower(svg);
    for (const char* banned : {"<script", "<image", "<foreignobject", "@import", "<!entity", "<!doctype"}) {
        if (text.find(banned) != std::string::npos) {
            error = std::string("it holds ") + banned;
            return false;
        }
    }
    // Every reference must point at an id inside the file.
    for (size_t at = text.find("href"); at != std::string::npos; at = text.find("href", at + 4)) {
        // "href" also matches the end of xlink:href. With no quote after it the word is taken as
        // ordinary text and skipped; with one, the first character inside must be '#', so an empty
        // href is refused as well.
        size_t q = text.find_first_not_of(" \t\r\n=", at + 4);
        if (q == std::string::npos || (text[q] != '"' && text[q] != '\'')) continue;
        size_t v = text.find_first_not_of(" \t\r\n", q + 1);
        if (v == std::string::npos || text[v] != '#') {
            error = "it references a file (href)";
            return false;
        }
    }
    for (size_t at = text.find("url("); at != std::string::npos; at = text.find("url(", at + 4)) {
        // Quotes are optional inside url(), so url(#a) and url('#a') both pass.
        size_t v = text.find_first_not_of(" \t\r\n'\"", at + 4);
        if (v == std::string::npos || text[v] != '#') {
            error = "it references a file (url)";
            return false;
        }
    }
    return true;
}

Drawings& Drawings::instance() {
    static Drawings d;
    return d;
}

// The next find reads the tables again, and pictures that had failed are tried, and may be logged,
// once more. Row pointers handed out by find are invalid after this.
void Drawings::reload() {
    rows_.clear();
    sources_.clear();
    failed_.clear();
    loaded_ = false;
}

void Drawings::load() {
    // Set before the scan and whatever it finds, so an asset path without tables is not searched
    // again on every lookup.
    loaded_ = true;
    namespace fs = std::filesystem;
    std::set<std::string> seenDirs;
    // Folders searched first win: a row in --assets replaces the built-in one for that name.
    for (const std::string& dir : FileUtils::instance().searchPaths()) {
        std::error_code ec;
        fs::path art = fs::path(dir) / "art";
        if (!fs::is_directory(art, ec)) continue;
        // The canonical path makes one folder reached through two search paths count once, so its
        // bad rows are not logged twice.
        std::string key = fs::weakly_canonical(art, ec).string();
        if (!seenDirs.insert(key).second) continue;
        std::vector<fs::path> tables;
        for (fs::recursive_directory_iterator it(art, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) && it->path().filename() == "pictures.tsv")
                tables.push_back(it->path());
        // Directory order is unspecified, and loadTable keeps the first row for a name, so sorting
        // makes the winner the same on every run.
        std::sort(tables.begin(), tables.end());
        std::map<std::string, DrawingRow> here;
        // loadTable writes into rows_, so the rows of earlier folders are set aside meanwhile.
        // That way its duplicate warning fires only within one folder, and overriding a name from
        // an earlier folder stays silent.
        std::swap(here, rows_);
        for (const fs::path& t : tables)
            loadTable(t.string(), fs::relative(t, art, ec).string());
        std::swap(here, rows_);
        rows_.merge(here);  // keeps the rows of folders searched earlier
    }
}

// A bad row is logged with its table and line number and skipped; the rest of the table still
// loads.
void Drawings::loadTable(const std::string& path, const std::string& label) {
    std::istringstream in(FileUtils::readFile(path));
    std::string line;
    int lineNo = 0;
    auto bad = [&](const std::string& why) {
        logTagged(LogPriority::Warn, "engine", "art/%s:%d: %s", label.c_str(), lineNo, why.c_str());
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first line is dropped whatever it holds, so a table without a header loses its first
        // row.
        if (lineNo == 1 || line.empty() || line[0] == '#') continue;  // header
        std::istringstream fields(line);
        std::string picture, drawing, paramText;
        if (!std::getline(fields, picture, '\t') || !std::getline(fields, drawing, '\t') || picture.empty() ||
            drawing.empty()) {
            bad("expected picture, drawing, parameters");
            continue;
        }
        // The third column may be missing; paramText then stays empty and the row has no
        // parameters.
        std::getline(fields, paramText, '\t');
        // source builds the file name from this text. Two dots are refused anywhere, even in a
        // name like "a..b".
        if (drawing.find("..") != std::string::npos || drawing[0] == '/' ||
            drawing.find('\\') != std::string::npos) {
            bad("drawing " + drawing + " is not a path inside art/");
            continue;
        }
        DrawingParams params;
        std::string error;
        if (!parseParams(paramText, params, error)) {
            bad(error);
            continue;
        }
        // One [a-b] in the name declares a row for each number, with $i in the parameters.
        long from = 0, to = 0;
        size_t open = picture.find('['), close = picture.find(']');
        bool range = open != std::string::npos && close != std::string::npos && close > open;
        if (range) {
            std::string bounds = picture.substr(open + 1, close - open - 1);
            char* end = nullptr;
            from = std::strtol(bounds.c_str(), &end, 10);
            // For "3-12" the first strtol stops at '-' and the second must use up the rest. For
            // "5" the first test already fails at the terminator, so end + 1 is never read.
            if (*end != '-' || (to = std::strtol(end + 1, &end, 10), *end != '\0') || from < 0 || to < from ||
                to - from > 999) {
                bad("range [" + bounds + "] is not [a-b] with 0 <= a <= b, at most 1000 names");
                continue;
            }
        }
        // "coin[1-3].png" with "n=$i" becomes coin1.png with n=1, up to coin3.png with n=3.
        // Numbers carry no leading zeros, so [01-03] gives the same names.
        for (long i = from; i <= to; ++i) {
            std::string name = picture;
            DrawingRow row{drawing, params, label + ":" + std::to_string(lineNo)};
            if (range) {
                name = picture.substr(0, open) + std::to_string(i) + picture.substr(close + 1);
                for (auto& [k, v] : row.params)
                    for (size_t at = v.find("$i"); at != std::string::npos; at = v.find("$i", at))
                        v.replace(at, 2, std::to_string(i));
            }
            // emplace leaves an existing row alone, and it then points at that earlier row, whose
            // place goes into the message.
            auto [it, added] = rows_.emplace(name, std::move(row));
            if (!added) bad(name + " is drawn already at " + it->second.where + "; this row is ignored");
        }
    }
}

const DrawingRow* Drawings::find(const std::string& picture) {
    if (!loaded_) load();
    auto it = rows_.find(picture);
    return it == rows_.end() ? nullptr : &it->second;
}

// Only text that passed every check is cached; a failure is worked out again if another picture
// uses the same drawing. Map entries do not move, so the pointer holds until reload.
const std::string* Drawings::source(const std::string& drawing, std::string& error) {
    auto it = sources_.find(drawing);
    if (it != sources_.end()) return &it->second;
    std::string path = FileUtils::instance().fullPathForFilename("art/" + drawing + ".svg");
    if (path.empty()) {
        error = "art/" + drawing + ".svg is missing";
        return nullptr;
    }
    std::error_code ec;
    // The size is checked before reading, so an oversized file is never loaded.
    auto bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes > kMaxDrawingBytes) {
        error = ec ? "art/" + drawing + ".svg cannot be read" : "art/" + drawing + ".svg is over 256 KiB";
        return nullptr;
    }
    bool ok = false;
    std::string text = FileUtils::readFile(path, &ok);
    if (!ok || text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "art/" + drawing + ".svg is empty or cannot be read";
        return nullptr;
    }
    if (!drawingIsSelfContained(text, error)) {
        error = "art/" + drawing + ".svg is refused: " + error;
        return nullptr;
    }
    return &sources_.emplace(drawing, std::move(text)).first->second;
}

// The caller owns the returned surface and must destroy it; nothing here keeps a copy.
cairo_surface_t* Drawings::draw(const std::string& picture, Size size) {
    const DrawingRow* row = find(picture);
    // A name without a row gives null without a log line. A picture that failed once is not tried
    // again at any size until reload.
    if (!row || failed_.count(picture)) return nullptr;
    std::string error;
    cairo_surface_t* result = nullptr;
    int w = static_cast<int>(std::lround(size.width)), h = static_cast<int>(std::lround(size.height));
    std::string svg;
    const std::string* text = nullptr;
    if (!(w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide))
        error = "its size is outside 1 to " + std::to_string(kMaxSide);
    else if ((text = source(row->drawing, error)) && expandDrawing(*text, row->params, svg, error)) {
        GError* gerror = nullptr;
        RsvgHandle* handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
        if (handle) {
            result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            cairo_t* cr = cairo_create(result);
            RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
            bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
            cairo_destroy(cr);
            // Pending drawing must reach the pixel memory before anyPixelDrawn reads it directly.
            cairo_surface_flush(result);
            g_object_unref(handle);
            // A blank result counts as a failure too, so the caller gets null rather than an
            // invisible picture.
            if (!drawn || !anyPixelDrawn(result)) {
                if (!gerror) error = "it draws nothing";
                cairo_surface_destroy(result);
                result = nullptr;
            }
        }
        if (gerror) {
            error = std::string("it does not parse: ") + gerror->message;
            g_error_free(gerror);
        }
    }
    if (!result && failed_.insert(picture).second)
        logTagged(LogPriority::Warn, "engine",
                  "cannot draw %s from art/%s.svg (%s): %s; drawing a placeholder", picture.c_str(),
                  row->drawing.c_str(), row->where.c_str(), error.c_str());
    return result;
}

}  // namespace engine
