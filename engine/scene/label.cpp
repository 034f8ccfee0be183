#include "engine/scene/label.h"

#include <algorithm>
#include <limits>

#include "engine/render/canvas.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

bool isBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x3000;
}

// The label's content space is y up; text is laid out y down from the box's top edge.
Affine textSpace(const Affine& toCanvas, float boxHeight) {
    return toCanvas * Affine{1, 0, 0, -1, 0, boxHeight};
}

}  // namespace

// ---- letters -----------------------------------------------------------------------------------

void LabelLetter::setOpacity(uint8_t o) {
    ownOpacity_ = true;
    Node::setOpacity(o);
}

void LabelLetter::setColor(Color3B c) {
    ownColor_ = true;
    Node::setColor(c);
}

uint8_t LabelLetter::drawnOpacity() const {
    return ownOpacity_ || !owner_ ? getOpacity() : owner_->getOpacity();
}

Color3B LabelLetter::drawnColor() const {
    return ownColor_ || !owner_ ? getColor() : owner_->getTextColor();
}

void LabelLetter::draw(Canvas& canvas, const Affine& toCanvas) {
    uint8_t o = drawnOpacity();
    if (o == 0) return;
    Fonts::drawGlyphs(canvas.context(), textSpace(toCanvas, getContentSize().height), font_, size_,
                      {{glyph_, 0, ascent_}}, drawnColor(), o / 255.f);
}

// ---- the label ---------------------------------------------------------------------------------

Label::Label() = default;

Label::~Label() {
    for (auto& l : letters_)
        if (l) l->owner_ = nullptr;
}

Label* Label::create() {
    Label* l = createAutoreleased<Label>();
    if (l) l->initWith("", Fonts::instance().system(""), 12, {}, TextHAlignment::Left, TextVAlignment::Top);
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size, Size dimensions,
                            TextHAlignment h, TextVAlignment v) {
    Label* l = createAutoreleased<Label>();
    if (l) l->initWith(text, Fonts::instance().ttf(fontFile), size, dimensions, h, v);
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& family, float size,
                                   Size dimensions, TextHAlignment h, TextVAlignment v) {
    Label* l = createAutoreleased<Label>();
    if (l) l->initWith(text, Fonts::instance().system(family), size, dimensions, h, v);
    return l;
}

bool Label::initWith(const std::string& text, const FontFace& font, float size, Size dimensions,
                     TextHAlignment h, TextVAlignment v) {
    text_ = text;
    font_ = font;
    size_ = size > 0 ? size : 12;
    dimensions_ = {std::max(0.f, dimensions.width), std::max(0.f, dimensions.height)};
    hAlign_ = h;
    vAlign_ = v;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setTTFFont(const std::string& fontFile) {
    font_ = Fonts::instance().ttf(fontFile);
    relayout();
}

void Label::setSystemFontName(const std::string& family) {
    font_ = Fonts::instance().system(family);
    relayout();
}

void Label::setFontSize(float size) {
    if (size <= 0 || size == size_) return;
    size_ = size;
    relayout();
}

void Label::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    for (auto& l : letters_)
        if (l && !l->ownOpacity_) l->Node::setOpacity(o);
}

void Label::setColor(Color3B c) {
    Node::setColor(c);
    textColor_ = c;
    for (auto& l : letters_)
        if (l && !l->ownColor_) l->Node::setColor(c);
}

void Label::setTextColor(Color4B c) {
    setColor(Color3B{c.r, c.g, c.b});
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {std::max(0.f, width), std::max(0.f, height)};
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    relayout();
}

void Label::relayout() {
    Fonts& fonts = Fonts::instance();
    codes_ = decodeUtf8(text_);
    metrics_ = fonts.lineMetrics(font_, size_);
    chars_.assign(codes_.size(), Char{});
    GlyphMetrics space = fonts.glyph(font_, size_, ' ');
    for (size_t i = 0; i < codes_.size(); ++i) {
        char32_t c = codes_[i];
        chars_[i].code = c;
        if (c == '\n' || c == '\r') continue;  // no width, no glyph
        chars_[i].glyph = c == '\t' ? space : fonts.glyph(font_, size_, c);
    }
    wrap();
    textHeight_ = static_cast<float>(lines_.size()) * metrics_.height;
    float widest = 0;
    for (const Line& l : lines_)
        widest = std::max(widest, l.width);
    setContentSize({dimensions_.width > 0 ? dimensions_.width : widest,
                    dimensions_.height > 0 ? dimensions_.height : textHeight_});
    if (lettersMade_) updateLetters();
}

// Greedy word wrap: a word that does not fit moves to the next line with the spaces before it left
// behind on the line it leaves; a word wider than the box is cut between characters. Line breaks in
// the text always start a new line.
void Label::wrap() {
    lines_.clear();
    if (chars_.empty()) return;
    const float maxWidth = dimensions_.width > 0 ? dimensions_.width : std::numeric_limits<float>::infinity();
    const int n = static_cast<int>(chars_.size());
    auto finish = [&](int first, int end) {
        Line line{first, end, 0};
        for (int j = end - 1; j >= first; --j) {
            if (!isBlank(chars_[j].code)) {
                line.width = chars_[j].penX + chars_[j].glyph.advance;
                break;
            }
        }
        lines_.push_back(line);
    };
    int first = 0;
    int wordStart = -1;  // where the current line may be broken: the start of its latest word
    float pen = 0;
    for (int i = 0; i < n; ++i) {
        Char& c = chars_[i];
        if (c.code == '\n') {
            c.line = static_cast<int>(lines_.size());
            c.penX = pen;
            finish(first, i + 1);
            first = i + 1;
            wordStart = -1;
            pen = 0;
            continue;
        }
        bool blank = isBlank(c.code);
        if (!blank && i > first && pen + c.glyph.advance > maxWidth) {
            int next = wordStart > first ? wordStart : i;
            finish(first, next);
            first = next;
            wordStart = -1;
            pen = 0;
            for (int j = first; j < i; ++j) {
                chars_[j].line = static_cast<int>(lines_.size());
                chars_[j].penX = pen;
                pen += chars_[j].glyph.advance;
            }
        }
        if (!blank && i > first && isBlank(chars_[i - 1].code)) wordStart = i;
        c.line = static_cast<int>(lines_.size());
        c.penX = pen;
        pen += c.glyph.advance;
    }
    if (first < n) finish(first, n);
}

float Label::lineLeft(const Line& line) const {
    float box = getContentSize().width;
    switch (hAlign_) {
        case TextHAlignment::Left:
            return 0;
        case TextHAlignment::Center:
            return (box - line.width) * 0.5f;
        case TextHAlignment::Right:
            return box - line.width;
    }
    return 0;
}

float Label::lineTop(int line) const {
    float box = getContentSize().height;
    float offset = 0;
    switch (vAlign_) {
        case TextVAlignment::Top:
            offset = 0;
            break;
        case TextVAlignment::Center:
            offset = (box - textHeight_) * 0.5f;
            break;
        case TextVAlignment::Bottom:
            offset = box - textHeight_;
            break;
    }
    return offset + static_cast<float>(line) * metrics_.height;
}

Rect Label::letterRect(int index) const {
    if (index < 0 || index >= static_cast<int>(chars_.size())) return {};
    const Char& c = chars_[index];
    float x = lineLeft(lines_[c.line]) + c.penX;
    float bottom = getContentSize().height - lineTop(c.line) - metrics_.height;
    return {x, bottom, c.glyph.advance, metrics_.height};
}

Sprite* Label::getLetter(int index) {
    if (!lettersMade_) {
        lettersMade_ = true;
        updateLetters();
    }
    if (index < 0 || index >= static_cast<int>(letters_.size())) return nullptr;
    return letters_[index].get();
}

// Keeps one letter node per visible character. A character that stays a letter keeps its node (and
// the opacity and colour the game gave it) when the text or layout changes.
void Label::updateLetters() {
    for (size_t i = chars_.size(); i < letters_.size(); ++i)
        if (letters_[i]) removeChild(letters_[i].get());
    letters_.resize(chars_.size());
    for (size_t i = 0; i < chars_.size(); ++i) {
        RefPtr<LabelLetter>& slot = letters_[i];
        if (isBlank(chars_[i].code)) {
            if (slot) removeChild(slot.get());
            slot = RefPtr<LabelLetter>();
            continue;
        }
        if (!slot) {
            LabelLetter* letter = createAutoreleased<LabelLetter>();
            if (!letter) continue;
            letter->owner_ = this;
            letter->Node::setOpacity(getOpacity());
            letter->Node::setColor(textColor_);
            addChild(letter);
            slot = letter;
        }
        LabelLetter* l = slot.get();
        Rect r = letterRect(static_cast<int>(i));
        l->font_ = font_;
        l->size_ = size_;
        l->glyph_ = chars_[i].glyph.index;
        l->ascent_ = metrics_.ascent;
        l->setContentSize(r.size);
        l->setAnchorPoint({0.5f, 0.5f});
        l->setPosition(r.midX(), r.midY());
    }
}

void Label::draw(Canvas& canvas, const Affine& toCanvas) {
    if (lettersMade_) return;  // the letters draw themselves
    std::vector<PlacedGlyph> glyphs;
    glyphs.reserve(chars_.size());
    for (const Char& c : chars_) {
        if (isBlank(c.code)) continue;
        glyphs.push_back(
            {c.glyph.index, lineLeft(lines_[c.line]) + c.penX, lineTop(c.line) + metrics_.ascent});
    }
    Fonts::drawGlyphs(canvas.context(), textSpace(toCanvas, getContentSize().height), font_, size_, glyphs,
                      textColor_, getOpacity() / 255.f);
}

}  // namespace engine
