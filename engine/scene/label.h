// A text node: one string in a TTF or system font at a size and colour, laid out in lines (word
// wrapped inside fixed dimensions) and aligned horizontally and vertically. Each character can be
// reached as its own letter node, so the game can type a sentence by hiding the label and revealing
// letters one by one with their own colour and opacity.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/fonts.h"
#include "engine/scene/sprite.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label;

// One character of a label, a child of it placed over the glyph's cell (advance x line height).
// Until its opacity or colour is set it follows the label's; once set, its own values are drawn,
// even while the label itself is transparent.
class LabelLetter : public Sprite {
public:
    void setOpacity(uint8_t o) override;
    void setColor(Color3B c) override;
    bool hasOwnOpacity() const { return ownOpacity_; }
    bool hasOwnColor() const { return ownColor_; }
    // The opacity and colour the glyph is drawn with.
    uint8_t drawnOpacity() const;
    Color3B drawnColor() const;
    void draw(Canvas& canvas, const Affine& toCanvas) override;

private:
    friend class Label;
    Label* owner_ = nullptr;
    FontFace font_;
    float size_ = 0;
    unsigned long glyph_ = 0;
    float ascent_ = 0;
    bool ownOpacity_ = false;
    bool ownColor_ = false;
};

class Label : public Node {
public:
    // `dimensions` of 0 x 0 measure the text; a width wraps the words inside it, a height fixes the
    // box (a width with height 0 grows the box to the lines).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                Size dimensions = {}, TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top);
    static Label* createWithSystemFont(const std::string& text, const std::string& family, float size,
                                       Size dimensions = {}, TextHAlignment h = TextHAlignment::Left,
                                       TextVAlignment v = TextVAlignment::Top);
    static Label* create();
    Label();
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Characters, not bytes.
    int getStringLength() const { return static_cast<int>(chars_.size()); }
    int getLineCount() const { return static_cast<int>(lines_.size()); }

    void setTTFFont(const std::string& fontFile);
    void setSystemFontName(const std::string& family);
    const FontFace& getFontFace() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return size_; }

    // Letters that have no opacity of their own follow the label's.
    void setOpacity(uint8_t o) override;
    // The text colour; setColor and setTextColor both set it.
    void setColor(Color3B c) override;
    void setTextColor(Color4B c);
    Color3B getTextColor() const { return textColor_; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // Letter i (in characters), made on first request together with all the others; null for a
    // space or line break and outside the string. From then on the text is drawn letter by letter.
    Sprite* getLetter(int index);
    bool hasLetters() const { return lettersMade_; }

    // Where character i's cell lies in the label's content space (y up).
    Rect letterRect(int index) const;

    void draw(Canvas& canvas, const Affine& toCanvas) override;
    std::string pictureName() const override { return {}; }

private:
    struct Char {
        char32_t code = 0;
        GlyphMetrics glyph;
        int line = 0;
        float penX = 0;  // from the start of its line
    };
    struct Line {
        int first = 0, end = 0;  // characters [first, end)
        float width = 0;         // without trailing spaces
    };
    bool initWith(const std::string& text, const FontFace& font, float size, Size dimensions,
                  TextHAlignment h, TextVAlignment v);
    void relayout();
    void wrap();
    float lineLeft(const Line& line) const;
    float lineTop(int line) const;  // from the box's top, y down
    void updateLetters();

    std::string text_;
    std::u32string codes_;
    FontFace font_;
    float size_ = 12;
    Color3B textColor_ = Color3B::white();
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;

    LineMetrics metrics_;
    std::vector<Char> chars_;
    std::vector<Line> lines_;
    float textHeight_ = 0;

    bool lettersMade_ = false;
    std::vector<RefPtr<LabelLetter>> letters_;  // by character; empty where there is no letter
};

}  // namespace engine
