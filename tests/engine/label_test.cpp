#include "engine/scene/label.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/canvas.h"
#include "engine/render/fonts.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

constexpr int kW = 240, kH = 120;

// A small off-screen frame whose design size equals its pixel size, so design units are pixels.
class Frame {
public:
    Frame() : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH)) {}
    ~Frame() { cairo_surface_destroy(surface_); }
    void draw(Node* root) {
        Canvas canvas(surface_, Size(kW, kH));
        canvas.clear(0, 0, 0, 0);
        canvas.drawTree(root);
    }
    // Pixels with any ink inside a world-space rectangle (y up).
    int ink(Rect world) const {
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        int stride = cairo_image_surface_get_stride(surface_);
        int n = 0;
        for (int y = std::max(0, int(kH - world.maxY())); y < std::min(kH, int(std::ceil(kH - world.minY())));
             ++y) {
            for (int x = std::max(0, int(world.minX())); x < std::min(kW, int(std::ceil(world.maxX())));
                 ++x) {
                uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                n += (px >> 24) > 40;
            }
        }
        return n;
    }
    int inkAll() const { return ink(Rect(0, 0, kW, kH)); }
    // The strongest pixel's colour in a world rectangle: (r, g, b) of the most opaque one.
    Color3B strongest(Rect world) const {
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        int stride = cairo_image_surface_get_stride(surface_);
        uint32_t best = 0;
        for (int y = std::max(0, int(kH - world.maxY())); y < std::min(kH, int(std::ceil(kH - world.minY())));
             ++y) {
            for (int x = std::max(0, int(world.minX())); x < std::min(kW, int(std::ceil(world.maxX())));
                 ++x) {
                uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                if ((px >> 24) > (best >> 24)) best = px;
            }
        }
        return {uint8_t(best >> 16), uint8_t(best >> 8), uint8_t(best)};
    }
    std::vector<unsigned char> bytes() const {
        cairo_surface_flush(surface_);
        const unsigned char* d = cairo_image_surface_get_data(surface_);
        return {d, d + cairo_image_surface_get_stride(surface_) * kH};
    }

private:
    cairo_surface_t* surface_;
};

// A letter's cell in world space.
Rect worldCell(const Label* label, int i) {
    Rect r = label->letterRect(i);
    Vec2 a = label->convertToWorldSpace(r.origin);
    Vec2 b = label->convertToWorldSpace({r.maxX(), r.maxY()});
    return {a, Size(b.x - a.x, b.y - a.y)};
}

Label* placed(const std::string& text, float size = 40) {
    Label* l = Label::createWithSystemFont(text, "DejaVu Sans", size);
    l->setAnchorPoint({0, 0});
    l->setPosition(10, 20);
    return l;
}

class LabelTest : public ::testing::Test {
protected:
    test::Harness harness;  // a fresh engine and log for each test
};

}  // namespace

TEST_F(LabelTest, LengthCountsCharactersNotBytes) {
    struct Case {
        const char* text;
        int length;
    } cases[] = {{"", 0},
                 {"I want to buy oven.", 19},
                 {"h\xC3\xA9llo w\xC3\xB6rld", 11},
                 {"\xE2\x82\xAC 5", 3},
                 {"bad\xFF", 4}};
    for (const Case& c : cases) {
        Label* l = Label::createWithSystemFont(c.text, "DejaVu Sans", 20);
        EXPECT_EQ(l->getStringLength(), c.length) << c.text;
        EXPECT_EQ(l->getString(), c.text);
    }
}

TEST_F(LabelTest, SpacesAndOutOfRangeHaveNoLetter) {
    Label* l = placed("I want to");
    ASSERT_EQ(l->getStringLength(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(l->getLetter(i) == nullptr, i == 1 || i == 6) << i;
    EXPECT_EQ(l->getLetter(-1), nullptr);
    EXPECT_EQ(l->getLetter(9), nullptr);
    // Each letter is a child of the label, over its glyph's cell.
    EXPECT_EQ(l->getChildrenCount(), 7u);
    Sprite* w = l->getLetter(2);
    EXPECT_EQ(w->getParent(), l);
    Rect cell = l->letterRect(2);
    EXPECT_NEAR(w->getPositionX(), cell.midX(), 1e-3);
    EXPECT_GT(cell.minX(), l->letterRect(0).maxX() - 1e-3);
}

TEST_F(LabelTest, RevealedLetterShowsUnderTransparentLabel) {
    Frame frame;
    Label* l = placed("W W");
    l->setColor({177, 60, 19});

    frame.draw(l);
    EXPECT_GT(frame.inkAll(), 50) << "a plain label draws its text";

    l->setOpacity(0);
    frame.draw(l);
    EXPECT_EQ(frame.inkAll(), 0) << "a transparent label draws nothing";

    Sprite* first = l->getLetter(0);
    ASSERT_NE(first, nullptr);
    frame.draw(l);
    EXPECT_EQ(frame.inkAll(), 0) << "letters follow the label until given their own opacity";

    first->setColor({106, 165, 65});
    first->setOpacity(255);
    frame.draw(l);
    EXPECT_GT(frame.ink(worldCell(l, 0)), 50);
    EXPECT_EQ(frame.ink(worldCell(l, 2)), 0) << "the letter not yet revealed stays hidden";
    Color3B c = frame.strongest(worldCell(l, 0));
    EXPECT_GT(c.g, c.r) << "the letter has its own colour";

    first->setVisible(false);
    frame.draw(l);
    EXPECT_EQ(frame.inkAll(), 0);
}

TEST_F(LabelTest, LettersFollowAnOpaqueLabelAndKeepTheirState) {
    Frame frame;
    Label* l = placed("ab");
    Sprite* a = l->getLetter(0);
    frame.draw(l);
    EXPECT_GT(frame.ink(worldCell(l, 0)), 20);
    EXPECT_GT(frame.ink(worldCell(l, 1)), 20);

    a->setOpacity(0);
    l->setString("abc d");
    EXPECT_EQ(l->getLetter(0), a) << "a character that stays a letter keeps its node";
    EXPECT_EQ(l->getLetter(0)->getOpacity(), 0);
    ASSERT_NE(l->getLetter(4), nullptr);
    EXPECT_EQ(l->getLetter(3), nullptr);
    EXPECT_EQ(l->getChildrenCount(), 4u);
    frame.draw(l);
    EXPECT_EQ(frame.ink(worldCell(l, 0)), 0);
    EXPECT_GT(frame.ink(worldCell(l, 4)), 20);
}

TEST_F(LabelTest, WordWrapAddsLinesInsideTheWidth) {
    const char* text = "My pool is full of dry leaves and dirt. Clean it all and refill pool with water.";
    Label* one = Label::createWithTTF(text, "GROBOLD.ttf", 36);
    Label* wrapped = Label::createWithTTF(text, "GROBOLD.ttf", 36, {670, 0});
    Label* boxed = Label::createWithTTF(text, "GROBOLD.ttf", 36, {670, 160});
    EXPECT_EQ(one->getLineCount(), 1);
    EXPECT_GT(one->getContentSize().width, 670);
    EXPECT_GE(wrapped->getLineCount(), 2);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 670);
    EXPECT_NEAR(wrapped->getContentSize().height, one->getContentSize().height * wrapped->getLineCount(),
                1e-3);
    EXPECT_EQ(boxed->getContentSize(), Size(670, 160));
    for (int i = 0; i < wrapped->getStringLength(); ++i) {
        if (!wrapped->getLetter(i)) continue;
        Rect r = wrapped->letterRect(i);
        EXPECT_LE(r.maxX(), 670 + 1e-3) << i;
        EXPECT_GE(r.minX(), 0) << i;
    }
    // Words are not cut: every line but the first starts with a letter that follows a space.
    int lastLineStart = -1;
    for (int i = 1; i < wrapped->getStringLength(); ++i) {
        if (wrapped->letterRect(i).minY() < wrapped->letterRect(i - 1).minY() - 1) {
            EXPECT_EQ(text[i - 1], ' ') << "line broken inside a word at " << i;
            lastLineStart = i;
        }
    }
    EXPECT_GT(lastLineStart, 0);
    // A word wider than the box is cut between letters.
    Label* narrow = Label::createWithSystemFont("Wwwwwwwwww", "DejaVu Sans", 30, {60, 0});
    EXPECT_GE(narrow->getLineCount(), 3);
    // Line breaks always start a line.
    EXPECT_EQ(Label::createWithSystemFont("a\nb\n\nc", "DejaVu Sans", 20)->getLineCount(), 4);
}

TEST_F(LabelTest, AlignmentPlacesTheTextInsideTheBox) {
    Label* measured = Label::createWithSystemFont("Hi", "DejaVu Sans", 30);
    float w = measured->getContentSize().width, h = measured->getContentSize().height;
    struct Case {
        TextHAlignment hAlign;
        TextVAlignment vAlign;
        float x, y;
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 100 - h},
        {TextHAlignment::Center, TextVAlignment::Center, (200 - w) / 2, (100 - h) / 2},
        {TextHAlignment::Right, TextVAlignment::Bottom, 200 - w, 0},
    };
    for (const Case& c : cases) {
        Label* l = Label::createWithSystemFont("Hi", "DejaVu Sans", 30, {200, 100}, c.hAlign, c.vAlign);
        EXPECT_NEAR(l->letterRect(0).minX(), c.x, 1e-3);
        EXPECT_NEAR(l->letterRect(0).minY(), c.y, 1e-3);
    }
}

TEST_F(LabelTest, LayoutAndPixelsAreDeterministic) {
    Frame a, b;
    Label* l1 = placed("Total 120", 30);
    Label* l2 = placed("Total 120", 30);
    EXPECT_EQ(l1->getContentSize(), l2->getContentSize());
    a.draw(l1);
    b.draw(l2);
    EXPECT_EQ(a.bytes(), b.bytes());
    // Drawn with letters, the text lands on the same pixels.
    l2->getLetter(0);
    b.draw(l2);
    EXPECT_EQ(a.ink(Rect(0, 0, kW, kH)), b.ink(Rect(0, 0, kW, kH)));
}

TEST_F(LabelTest, MissingFontsAreSubstitutedAndLoggedOnce) {
    auto mentions = [](const std::string& name) {
        int n = 0;
        for (const LogLine& line : Log::lines())
            n += line.text.find(name) != std::string::npos;
        return n;
    };
    Log::clear();
    Label* a = Label::createWithTTF("Hello", "NoSuchFont_LabelTest.ttf", 30);
    Label* b = Label::createWithTTF("Hello again", "NoSuchFont_LabelTest.ttf", 30);
    EXPECT_EQ(mentions("NoSuchFont_LabelTest.ttf"), 1);
    EXPECT_TRUE(a->getFontFace().substituted);
    EXPECT_GT(a->getContentSize().width, 0);
    EXPECT_GT(b->getContentSize().height, 0);

    Label::createWithSystemFont("x", "No Such Family LabelTest", 20);
    Label::createWithSystemFont("y", "No Such Family LabelTest", 24);
    EXPECT_EQ(mentions("No Such Family LabelTest"), 1);

    Log::clear();
    Label* installed = Label::createWithSystemFont("x", "DejaVu Sans", 20);
    EXPECT_FALSE(installed->getFontFace().substituted);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(LabelTest, GameFontFilesAreDrawnWithTheShippedFaceUnlessTheFileIsThere) {
    struct Case {
        const char* file;
        const char* family;
    } cases[] = {
        {"GROBOLD.ttf", "Comic Neue Bold"}, {"SV_Font.ttf", "Comic Neue Bold"}, {"arial.ttf", "Comic Neue"}};
    Log::clear();
    for (const Case& c : cases) {
        const FontFace& face = Label::createWithTTF("Play", c.file, 30)->getFontFace();
        EXPECT_EQ(face.family, c.family) << c.file;
        EXPECT_FALSE(face.substituted) << c.file;
    }
    EXPECT_TRUE(Log::lines().empty()) << "a shipped face is not a substitution";

    // The real file on the asset path still wins.
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("label_font_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", dir / "arial.ttf",
                  fs::copy_options::overwrite_existing);
    FileUtils::instance().addSearchPathFront(dir.string());
    Fonts::instance().clear();
    EXPECT_EQ(Label::createWithTTF("Play", "arial.ttf", 30)->getFontFace().family, "DejaVu Serif");
    FileUtils::instance().resetSearchPaths();
    Fonts::instance().clear();
    fs::remove_all(dir);
}

TEST_F(LabelTest, FontFileOnTheAssetPathIsUsedAndACorruptOneSubstituted) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("label_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", dir / "story.ttf",
                  fs::copy_options::overwrite_existing);
    std::ofstream(dir / "broken.ttf") << "not a font";
    FileUtils::instance().addSearchPathFront(dir.string());

    Log::clear();
    Label* good = Label::createWithTTF("Abc", "story.ttf", 30);
    EXPECT_FALSE(good->getFontFace().substituted);
    EXPECT_EQ(good->getFontFace().family, "DejaVu Serif");
    Label* bad = Label::createWithTTF("Abc", "broken.ttf", 30);
    EXPECT_TRUE(bad->getFontFace().substituted);
    EXPECT_TRUE(Log::has("cannot read font", true));
    EXPECT_GT(bad->getContentSize().width, 0);
    // A "system font" named by a file on the asset path reads that file.
    EXPECT_FALSE(Label::createWithSystemFont("Abc", "story.ttf", 30)->getFontFace().substituted);

    FileUtils::instance().resetSearchPaths();
    Fonts::instance().clear();
    fs::remove_all(dir);
}
