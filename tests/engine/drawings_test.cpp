// The game's own drawings: a picture name is a PNG on the asset path, else the SVG drawing its
// table row names (rasterised at the picture's size, with the row's parameters), else a labelled
// box. Broken and hostile drawings become boxes with one line each and read nothing outside.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/drawings.h"
#include "engine/render/texture_cache.h"

using namespace engine;

namespace {

const std::string kArt = std::string(PIMBREL_TEST_DATA) + "/art/";

class DrawingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        FileUtils::instance().addSearchPathFront(kArt);
        TextureCache::instance().reloadTable();
        TextureCache::instance().removeAll();
        Log::clear();
    }
    void TearDown() override {
        FileUtils::instance().resetSearchPaths();
        TextureCache::instance().reloadTable();
        TextureCache::instance().removeAll();
    }
    // 0xAARRGGBB of a pixel, rows from the top.
    static uint32_t pixel(Texture* t, int x, int y) {
        cairo_surface_t* s = t->surface();
        cairo_surface_flush(s);
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
};

size_t logLinesWith(const std::string& text) {
    size_t n = 0;
    for (const LogLine& l : Log::lines())
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

TEST_F(DrawingsTest, APngWinsOverTheDrawingWhichWinsOverTheBox) {
    TextureCache& cache = TextureCache::instance();
    Texture* png = cache.get("real.png");  // a magenta PNG, and a row that would draw a circle
    EXPECT_FALSE(png->isPlaceholder());
    EXPECT_EQ(pixel(png, 0, 0), 0xFFFF00FFu);

    Texture* drawn = cache.get("round.png");
    EXPECT_FALSE(drawn->isPlaceholder());
    EXPECT_EQ(pixel(drawn, 50, 50), 0xFF00FF00u);  // the default body colour

    Texture* box = cache.get("nothing_draws_this.png");
    EXPECT_TRUE(box->isPlaceholder());
    EXPECT_TRUE(cache.isBox("nothing_draws_this.png"));
    EXPECT_FALSE(cache.isBox("round.png"));
    EXPECT_EQ(cache.boxesMade().count("nothing_draws_this.png"), 1u);
    EXPECT_EQ(cache.boxesMade().count("round.png"), 0u);
}

TEST_F(DrawingsTest, ADrawingIsRasterisedAtItsPictureSizeTransparentAroundTheObject) {
    TextureCache& cache = TextureCache::instance();
    Texture* round = cache.get("round.png");
    EXPECT_EQ(round->pixelsWide(), 100);
    EXPECT_EQ(round->pixelsHigh(), 100);
    EXPECT_EQ(pixel(round, 1, 1) >> 24, 0u);  // the corner outside the circle
    // A wider box fits the square drawing in its middle.
    Texture* wide = cache.get("wide.png");
    EXPECT_EQ(wide->pixelsWide(), 200);
    EXPECT_EQ(wide->pixelsHigh(), 100);
    EXPECT_EQ(pixel(wide, 20, 50) >> 24, 0u);
    EXPECT_EQ(pixel(wide, 100, 50), 0xFF00FF00u);
}

TEST_F(DrawingsTest, RowsSetParametersAndRangesDeclareOneRowPerNumber) {
    TextureCache& cache = TextureCache::instance();
    EXPECT_EQ(pixel(cache.get("red_round.png"), 50, 50), 0xFFFF0000u);
    // spot_N (40 x 40) draws a blue spot of radius N*10 units of its 100-unit drawing, so N*4
    // pixels, in the middle of the green body.
    struct Case {
        const char* name;
        int x;
        uint32_t colour;
    } cases[] = {{"spot_1.png", 22, 0xFF0000FFu},
                 {"spot_1.png", 26, 0xFF00FF00u},
                 {"spot_2.png", 26, 0xFF0000FFu},
                 {"spot_2.png", 10, 0xFF00FF00u},
                 {"spot_3.png", 10, 0xFF0000FFu}};
    for (const Case& c : cases) {
        Texture* t = cache.get(c.name);
        ASSERT_FALSE(t->isPlaceholder()) << c.name;
        EXPECT_EQ(pixel(t, c.x, 20), c.colour) << c.name << " at x " << c.x;
    }
    EXPECT_TRUE(cache.get("spot_4.png")->isPlaceholder());
}

TEST_F(DrawingsTest, BrokenAndHostileDrawingsAreBoxesWithOneLineEach) {
    struct Case {
        const char* picture;
        const char* why;
    } cases[] = {
        {"broken.png", "does not parse"},
        {"empty.png", "draws nothing"},
        {"needs_key.png", "parameter colour has no value and no default"},
        {"outside_image.png", "holds <image"},
        {"outside_use.png", "references a file (href)"},
        {"outside_css.png", "references a file (url)"},
        {"entities.png", "holds <!entity"},
        {"script.png", "holds <script"},
        {"no_file.png", "art/test/no_such_drawing.svg is missing"},
    };
    for (const Case& c : cases) {
        Log::clear();
        Texture* t = TextureCache::instance().get(c.picture);
        EXPECT_TRUE(t->isPlaceholder()) << c.picture;
        EXPECT_EQ(logLinesWith(c.why), 1u) << c.picture << " should say: " << c.why;
        // Asked again after the cache is emptied, it is not said twice.
        TextureCache::instance().removeAll();
        TextureCache::instance().get(c.picture);
        EXPECT_EQ(logLinesWith(c.why), 1u) << c.picture;
    }
}

TEST_F(DrawingsTest, TableRowsThatCouldEscapeOrBreakTheDrawingAreRefused) {
    // The table itself is read on the first lookup.
    EXPECT_NE(Drawings::instance().find("round.png"), nullptr);
    EXPECT_EQ(Drawings::instance().find("escape.png"), nullptr);
    EXPECT_EQ(logLinesWith("drawing ../../etc/passwd is not a path inside art/"), 1u);
    EXPECT_EQ(Drawings::instance().find("bad_param.png"), nullptr);
    EXPECT_EQ(logLinesWith("parameter body holds one of"), 1u);
    // The second row for round.png is ignored: the first one (green) stays.
    EXPECT_EQ(logLinesWith("round.png is drawn already at test/pictures.tsv:2"), 1u);
    EXPECT_EQ(pixel(TextureCache::instance().get("round.png"), 50, 50), 0xFF00FF00u);
}

TEST_F(DrawingsTest, OversizedDrawingsAndSizesAreRefused) {
    auto dir = std::filesystem::temp_directory_path() / ("pimbrel_art_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "art" / "big");
    {
        std::ofstream(dir / "art" / "big" / "pictures.tsv") << "picture\tdrawing\tparameters\n"
                                                               "fat.png\tbig/fat\t\n"
                                                               "vast.png\ttest/round\t\n";
        std::ofstream svg(dir / "art" / "big" / "fat.svg");
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">";
        for (int i = 0; i < 6000; ++i)
            svg << "<rect x=\"1\" y=\"1\" width=\"8\" height=\"8\" fill=\"#f00\"/>\n";
        svg << "</svg>";
        std::ofstream(dir / "placeholders.tsv") << "name\twidth\theight\nvast.png\t8000\t8000\n";
    }
    FileUtils::instance().addSearchPathFront(dir.string() + "/");
    TextureCache::instance().reloadTable();
    EXPECT_TRUE(TextureCache::instance().get("fat.png")->isPlaceholder());
    EXPECT_EQ(logLinesWith("art/big/fat.svg is over 256 KiB"), 1u);
    EXPECT_EQ(Drawings::instance().draw("vast.png", {8000, 8000}), nullptr);
    EXPECT_EQ(logLinesWith("its size is outside 1 to 4096"), 1u);
    std::filesystem::remove_all(dir);
}

TEST(DrawingText, ExpandsKeysAndDefaultsAndRefusesWhatIsLeftOpen) {
    std::string out, error;
    DrawingParams params{{"a", "1"}, {"b", "x y"}};
    EXPECT_TRUE(expandDrawing("<{{a}} {{b|z}} {{c|3}}/>", params, out, error));
    EXPECT_EQ(out, "<1 x y 3/>");
    EXPECT_FALSE(expandDrawing("<{{a}", params, out, error));
    EXPECT_EQ(error, "a {{ is never closed");
    EXPECT_FALSE(expandDrawing("{{ a b }}", params, out, error));
    EXPECT_FALSE(expandDrawing("{{d}}", params, out, error));
    // References inside the file are fine; anything else is not.
    EXPECT_TRUE(drawingIsSelfContained("<use href=\"#leaf\"/><rect fill=\"url(#g)\"/>", error));
    EXPECT_FALSE(drawingIsSelfContained("<use xlink:href='leaf.svg#x'/>", error));
    EXPECT_FALSE(drawingIsSelfContained("<rect style=\"fill:url(data:image/png;base64,AAAA)\"/>", error));
}

}  // namespace

// The game's own tables: every row reads, and no picture is drawn by two tables (the second row
// would be ignored, and the picture would look as the first group drew it).
TEST(ShippedDrawings, EveryTableRowReadsAndNoPictureIsDrawnTwice) {
    Log::setQuiet(true);
    FileUtils::instance().resetSearchPaths();
    Drawings::instance().reload();
    Log::clear();
    EXPECT_NE(Drawings::instance().find("level_screen_view1.png"), nullptr);
    for (const LogLine& l : Log::lines())
        ADD_FAILURE() << l.text;
    Drawings::instance().reload();
}
