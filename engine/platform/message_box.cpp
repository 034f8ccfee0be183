#include "engine/platform/message_box.h"

#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/render/canvas.h"

namespace engine {
namespace {

struct BoxState {
    std::vector<MessageBox::Box> shown;
    std::deque<MessageBox::Box> open;
    RefPtr<TouchListener> listener;
};

BoxState& state() {
    static BoxState s;
    return s;
}

// The panel's look, in design units.
constexpr double kTitleSize = 28;
constexpr double kMessageSize = 22;
constexpr double kLineGap = 6;
constexpr double kPadding = 28;
constexpr double kRadius = 18;
constexpr double kMinWidth = 320;
constexpr double kMaxTextWidth = 600;
constexpr size_t kMaxLines = 8;

// Cairo puts the whole context in an error state on text that is not UTF-8, so bad bytes (and
// control characters) become '?'.
std::string printable(const std::string& in) {
    std::string out;
    for (size_t i = 0; i < in.size();) {
        auto c = static_cast<unsigned char>(in[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = n > 0 && i + n <= in.size();
        for (size_t k = 1; ok && k < n; ++k)
            ok = (static_cast<unsigned char>(in[i + k]) & 0xC0) == 0x80;
        if (ok && n == 2) ok = c >= 0xC2;
        if (ok && n == 3) {
            auto c1 = static_cast<unsigned char>(in[i + 1]);
            ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
        }
        if (ok && n == 4) {
            auto c1 = static_cast<unsigned char>(in[i + 1]);
            ok = c <= 0xF4 && !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
        }
        if (!ok) {
            out += '?';
            ++i;
        } else if (n == 1 && (c < 0x20 || c == 0x7F) && c != '\n') {
            out += '?';
            ++i;
        } else {
            out.append(in, i, n);
            i += n;
        }
    }
    return out;
}

double textWidth(cairo_t* cr, const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

// Breaks the message into lines no wider than `maxWidth` at spaces and at its own line breaks; a
// word wider than a line stands alone. Past kMaxLines the last line ends with "...".
std::vector<std::string> wrap(cairo_t* cr, const std::string& text, double maxWidth) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && textWidth(cr, candidate) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line);
    }
    if (lines.size() > kMaxLines) {
        lines.resize(kMaxLines);
        lines.back() += "...";
    }
    return lines;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    const double kQuarter = 1.5707963267948966;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kQuarter);
    cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

void centredText(cairo_t* cr, const std::string& s, double baseline) {
    cairo_move_to(cr, -textWidth(cr, s) / 2, baseline);
    cairo_show_text(cr, s.c_str());
}

}  // namespace

void MessageBox::ensureListening() {
    BoxState& s = state();
    if (!s.listener) {
        s.listener = TouchListener::create();
        s.listener->setSwallowTouches(true);
        s.listener->onTouchBegan = [](Touch*) { return isOpen(); };
        s.listener->onTouchEnded = [](Touch*) { dismiss(); };
    }
    EventDispatcher& events = Director::instance().eventDispatcher();
    if (!events.hasListener(s.listener.get()))
        events.addListenerWithFixedPriority(s.listener.get(), kTouchPriority);
}

void MessageBox::show(const std::string& message, const std::string& title) {
    BoxState& s = state();
    s.shown.push_back({message, title});
    s.open.push_back({message, title});
    logTagged(LogPriority::Info, "engine", "message box: %s: %s", title.c_str(), message.c_str());
    ensureListening();
}

const std::vector<MessageBox::Box>& MessageBox::shown() {
    return state().shown;
}
void MessageBox::clear() {
    state().shown.clear();
}
bool MessageBox::isOpen() {
    return !state().open.empty();
}
size_t MessageBox::openCount() {
    return state().open.size();
}
const MessageBox::Box* MessageBox::current() {
    return isOpen() ? &state().open.front() : nullptr;
}

void MessageBox::dismiss() {
    BoxState& s = state();
    if (s.open.empty()) return;
    s.open.pop_front();
    // The last box gone: touches go back to the game. Removing a listener the dispatcher no longer
    // holds (after its reset) is harmless.
    if (s.open.empty() && s.listener) Director::instance().eventDispatcher().removeListener(s.listener.get());
}

void MessageBox::reset() {
    BoxState& s = state();
    s.open.clear();
    s.shown.clear();
    if (s.listener) Director::instance().eventDispatcher().removeListener(s.listener.get());
    s.listener = RefPtr<TouchListener>();
}

void MessageBox::drawOverlay(Canvas& canvas) {
    const Box* box = current();
    if (!box) return;
    ensureListening();
    cairo_t* cr = canvas.context();
    const Affine& m = canvas.designToPixels();
    Size design = Director::instance().getDesignResolution();
    Vec2 centre = m.apply({design.width / 2, design.height / 2});

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Design units from here on, origin at the frame's centre, y running the way text is laid out
    // (down the screen; a canvas whose rows run bottom up flips it back).
    if (m.a == 0 || m.d == 0) {
        cairo_restore(cr);
        return;
    }
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, m.a, -m.d);

    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kTitleSize);
    const std::string title = printable(box->title);
    double width = textWidth(cr, title);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kMessageSize);
    std::vector<std::string> lines = wrap(cr, printable(box->message), kMaxTextWidth);
    for (const auto& l : lines)
        width = std::max(width, textWidth(cr, l));
    width = std::max(kMinWidth, std::min(width, kMaxTextWidth) + 2 * kPadding);
    double height = 2 * kPadding + kTitleSize + kLineGap * 2 +
                    static_cast<double>(lines.size()) * (kMessageSize + kLineGap);

    roundedRect(cr, -width / 2, -height / 2, width, height, kRadius);
    cairo_set_source_rgba(cr, 0.98, 0.97, 0.93, 0.96);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.25, 0.22, 0.2, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    double y = -height / 2 + kPadding + kTitleSize;
    cairo_set_source_rgba(cr, 0.15, 0.12, 0.1, 1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kTitleSize);
    centredText(cr, title, y);
    y += kLineGap * 2;
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kMessageSize);
    for (const auto& l : lines) {
        y += kMessageSize + kLineGap;
        centredText(cr, l, y - kLineGap);
    }
    cairo_restore(cr);
}

}  // namespace engine
