// The colouring, on a small synthetic figure: an asymmetric stencil (an opaque left half, a right
// half whose alpha sits just above and just at the threshold) and an asymmetric mask, so that
// clipping, cutting and orientation show in single pixels. Strokes as a table, paint outside the
// paintable area, the three saved pictures, Done, the pop, the pencils' flight and the paint sound.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/png.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "rooms/house/activity_color_draw.h"
#include "tests/rooms/common/room_fixture.h"

using namespace engine;

namespace {

// Straight RGBA of one pixel.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};
int distance(Rgba p, Color3B c) {
    return std::max({std::abs(p.r - c.r), std::abs(p.g - c.g), std::abs(p.b - c.b), std::abs(p.a - 255)});
}

// A picture drawn pixel by pixel (x, row from the top) and written as a PNG.
void writePicture(const std::filesystem::path& file, int w, int h,
                  const std::function<Rgba(int, int)>& pixel) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba p = pixel(x, y);
            auto pm = [&](int c) { return uint32_t((c * p.a + 127) / 255); };
            reinterpret_cast<uint32_t*>(data + y * stride)[x] =
                (uint32_t(p.a) << 24) | (pm(p.r) << 16) | (pm(p.g) << 8) | pm(p.b);
        }
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
}

// A saved picture read back: its size and straight pixels (x, row from the top).
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Rgba at(int x, int row) const { return px[size_t(row) * w + x]; }
    // A design point of a full-frame picture (y up).
    Rgba design(int x, int y) const { return at(x, h - 1 - y); }
};
Picture readPicture(const std::filesystem::path& file) {
    Picture p;
    std::string err;
    cairo_surface_t* s = decodePng(FileUtils::readFile(file.string()), &err);
    if (!s) return p;
    p.w = cairo_image_surface_get_width(s);
    p.h = cairo_image_surface_get_height(s);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            uint32_t v = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            Rgba q{int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), int(v >> 24)};
            if (q.a > 0) {
                q.r = std::min(255, (q.r * 255 + q.a / 2) / q.a);
                q.g = std::min(255, (q.g * 255 + q.a / 2) / q.a);
                q.b = std::min(255, (q.b * 255 + q.a / 2) / q.a);
            }
            p.px.push_back(q);
        }
    cairo_surface_destroy(s);
    return p;
}

// The figure: the stencil at (550, 361), 40 x 30, spans x 530..570 and y 346..376; the mask at
// (550, 363), 20 x 14, spans x 540..560 and y 356..370.
constexpr int kStencilW = 40, kStencilH = 30;
constexpr int kMaskW = 20, kMaskH = 14;
constexpr int kMaskLeft = 540, kMaskTop = 370;
constexpr Rgba kGrey{128, 128, 128, 255};

// Mask alpha by pixel (x, row from the top): the left half opaque, the right half half-transparent
// above and empty below.
int maskAlpha(int x, int row) {
    if (x < kMaskW / 2) return 255;
    return row < kMaskH / 2 ? 128 : 0;
}

class ColourDrawTest : public room_test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        writePictures();
        FileUtils::instance().addSearchPathFront(assets.path.string() + "/");
        TextureCache::instance().removeAll();
    }
    // The synthetic figure and a small white stamp, in place of the game's own pictures.
    virtual void writePictures() {
        auto at = [&](const char* name) { return assets.path / name; };
        auto clear = [](int, int) { return Rgba{}; };
        writePicture(at("AR_Bg.png"), 1024, 768, [](int, int) { return kGrey; });
        for (const char* name : {"AR_Popup.png", "AR_White_Sticker.png", "AR_Skin_Color.png"})
            writePicture(at(name), 2, 2, clear);
        writePicture(at("AR_Black_Outline.png"), kStencilW, kStencilH, clear);
        // Left half opaque white; the right half at alpha 52 above (passes 0.2) and 51 below (does not).
        writePicture(at("AR_White_Color.png"), kStencilW, kStencilH, [](int x, int row) {
            int a = x < kStencilW / 2 ? 255 : (row < kStencilH / 2 ? 52 : 51);
            return Rgba{255, 255, 255, a};
        });
        writePicture(at("AR_Black_Ref_Cut.png"), kMaskW, kMaskH, [](int x, int row) {
            return Rgba{0, 0, 0, maskAlpha(x, row)};
        });
        writePicture(at("A_dummy_dot.png"), 2, 2, [](int, int) { return Rgba{255, 255, 255, 255}; });
    }
    void TearDown() override {
        FileUtils::instance().resetSearchPaths();
        TextureCache::instance().removeAll();
        RoomTest::TearDown();
    }
    // The colouring pushed over a plain scene, as the room pushes it.
    void open() {
        if (!h.scene()) h.boot(Scene::createWithLayer<Layer>());
        Scene* s = Activity_Color_Draw::createScene();
        ASSERT_NE(s, nullptr);
        Director::instance().pushScene(s);
        h.frames(1);
        c = h.findByType<Activity_Color_Draw>();
        ASSERT_NE(c, nullptr);
    }
    void pick(int k) {
        tapNode(c->pencil(k));
        ASSERT_EQ(c->selectedColour(), k);
    }
    // One stroke from `from` to `to`.
    void stroke(Vec2 from, Vec2 to) {
        h.down(0, from);
        h.move(0, to);
        h.up(0, to);
    }
    // What the screen shows in a rectangle of design points (rows from the bottom).
    std::vector<Rgba> onScreen(int x, int y, int w, int h_) {
        RefPtr<RenderTexture> rt(RenderTexture::create(1024, 768));
        rt->visitInto(h.scene());
        std::vector<uint8_t> p = rt->readPixels(x, y, w, h_);
        RenderTexture::unpremultiply(p.data(), w * h_);
        std::vector<Rgba> out;
        for (size_t i = 0; i + 3 < p.size(); i += 4)
            out.push_back({p[i], p[i + 1], p[i + 2], p[i + 3]});
        return out;
    }
    Rgba onScreen(int x, int y) { return onScreen(x, y, 1, 1)[0]; }
    std::filesystem::path saved(const char* name) const { return dir.path / name; }

    room_test::TempDir assets;
    Activity_Color_Draw* c = nullptr;
};

// The opening: the ball rolls and turns once in 4 s, its sound starting 0.5 s in on the skin; each
// pencil flies in 0.2 s after the one above with its entry sound, pulses once and waits.
TEST_F(ColourDrawTest, BallRollsAndPencilsFlyInOnTheirTimeline) {
    open();
    double t0 = now();
    h.seconds(0.45);
    EXPECT_TRUE(plays("QY_Ball_Move_Sound.mp3").empty());
    h.seconds(0.1);
    ASSERT_EQ(plays("QY_Ball_Move_Sound.mp3").size(), 1u);
    EXPECT_NEAR(plays("QY_Ball_Move_Sound.mp3")[0].time - t0, 0.5, 0.02);
    EXPECT_EQ(c->skin()->getNumberOfRunningActions(), 1u) << "the sound action lasts 4 s";
    h.seconds(2);
    auto entries = plays("Entry_SFX.mp3");
    ASSERT_EQ(entries.size(), size_t(Activity_Color_Draw::kPencils));
    for (int k = 1; k <= Activity_Color_Draw::kPencils; ++k)
        EXPECT_NEAR(entries[k - 1].time - t0, 0.2 * k, 0.02) << "pencil " << k;
    h.seconds(0.3);  // 2.85 s: every pencil has landed and pulsed
    for (int k = 1; k <= Activity_Color_Draw::kPencils; ++k) {
        EXPECT_EQ(c->pencil(k)->getNumberOfRunningActions(), 0u) << k;
        EXPECT_EQ(c->pencil(k)->getScale(), 1) << k;
    }
    EXPECT_GT(c->ball()->getNumberOfRunningActions(), 0u);
    h.seconds(1.3);
    EXPECT_EQ(c->ball()->getPosition(), (Vec2{438, 254}));
    EXPECT_FLOAT_EQ(c->ball()->getRotation(), 360);
    EXPECT_EQ(c->skin()->getNumberOfRunningActions(), 1u);
    h.seconds(0.4);  // 4.55 s: the ball's 4-s sound has run out
    EXPECT_EQ(c->skin()->getNumberOfRunningActions(), 0u);
}

TEST_F(ColourDrawTest, StrokesStampOneUnitApartFromTheCurrentPoint) {
    const struct {
        float d;
        int stamps;
    } rows[] = {{1.0f, 0}, {1.5f, 1}, {10.5f, 10}};
    for (const auto& r : rows) {
        open();
        h.seconds(2.4);
        pick(3);
        Vec2 from{532, 352};
        Vec2 to = from + Vec2{r.d, 0};
        stroke(from, to);
        ASSERT_EQ(int(c->stamps().size()), r.stamps) << "d " << r.d;
        for (int i = 0; i < r.stamps; ++i) {
            EXPECT_NEAR(c->stamps()[i]->getPositionX(), to.x - i, 1e-3) << "d " << r.d << " stamp " << i;
            EXPECT_FLOAT_EQ(c->stamps()[i]->getPositionY(), to.y);
            EXPECT_EQ(c->stamps()[i]->getColor(), Activity_Color_Draw::Colour(3));
        }
        Director::instance().popScene();
        h.frames(1);
    }
}

// Paint shows only where the stencil's alpha byte is above 51, on screen and in the snapshot.
TEST_F(ColourDrawTest, PaintOutsideThePaintableAreaStaysHidden) {
    open();
    h.seconds(2.4);
    pick(2);
    const struct {
        Vec2 at;
        bool shows;
        const char* where;
    } rows[] = {
        {{533, 352}, true, "opaque left half"},
        {{556, 370}, true, "alpha 52"},
        {{556, 350}, false, "alpha 51"},
        {{600, 361}, false, "outside the stencil"},
    };
    for (const auto& r : rows)
        stroke(r.at, r.at + Vec2{10.5f, 0});
    tapNode(c->doneButton());
    Picture snap = readPicture(saved("Sorvel1.png"));
    ASSERT_EQ(snap.w, 1024);
    for (const auto& r : rows) {
        // A pixel the stroke's stamps cover whole.
        int x = int(r.at.x) + 3, y = int(r.at.y) - 1;
        Color3B blue = Activity_Color_Draw::Colour(2);
        EXPECT_EQ(distance(onScreen(x, y), blue) <= 2, r.shows) << r.where << " on screen";
        EXPECT_EQ(distance(snap.design(x, y), blue) <= 2, r.shows) << r.where << " in the snapshot";
    }
}

TEST_F(ColourDrawTest, DoneSavesThreeUprightPicturesCutToTheMask) {
    open();
    h.seconds(2.4);
    pick(5);
    // A stroke across the mask's upper rows, then Done.
    stroke({545, 366}, {556.5f, 366});
    tapNode(c->doneButton());
    Picture snap = readPicture(saved("Sorvel1.png"));
    Picture cut = readPicture(saved("Sorvel2.png"));
    Picture again = readPicture(saved("Sorvel3.png"));
    ASSERT_EQ(std::make_pair(snap.w, snap.h), std::make_pair(1024, 768));
    ASSERT_EQ(std::make_pair(cut.w, cut.h), std::make_pair(kMaskW, kMaskH));
    ASSERT_EQ(std::make_pair(again.w, again.h), std::make_pair(kMaskW, kMaskH));
    int painted = 0;
    for (int row = 0; row < kMaskH; ++row)
        for (int x = 0; x < kMaskW; ++x) {
            Rgba p = cut.at(x, row);
            // The mask's alpha, and where it shows, the snapshot's colour at the same place.
            EXPECT_NEAR(p.a, maskAlpha(x, row), 1) << x << "," << row;
            if (p.a > 0) {
                Rgba s = snap.at(kMaskLeft + x, 768 - kMaskTop + row);
                EXPECT_NEAR(p.r, s.r, 2) << x << "," << row;
                EXPECT_NEAR(p.g, s.g, 2) << x << "," << row;
                EXPECT_NEAR(p.b, s.b, 2) << x << "," << row;
                if (distance(s, Activity_Color_Draw::Colour(5)) <= 2) ++painted;
            }
            Rgba q = again.at(x, row);
            EXPECT_NEAR(q.a, p.a, 1);
            if (q.a > 0 && p.a > 0) {
                EXPECT_NEAR(q.r, p.r, 1);
                EXPECT_NEAR(q.g, p.g, 1);
                EXPECT_NEAR(q.b, p.b, 1);
            }
        }
    EXPECT_GT(painted, 0);  // the stroke is in the cut picture
    // The cut picture is in the layer below everything, unseen.
    ASSERT_NE(c->maskedSprite(), nullptr);
    EXPECT_EQ(c->maskedSprite()->getLocalZOrder(), -5);
}

TEST_F(ColourDrawTest, DoneBeforeAnyPencilSavesTheUnpaintedPictureAndPopsOnceAfterASecond) {
    open();
    size_t depth = Director::instance().sceneStackSize();
    tapNode(c->doneButton());
    Picture snap = readPicture(saved("Sorvel1.png"));
    ASSERT_EQ(snap.w, 1024);
    // The paintable area is the stencil's white.
    Rgba white = snap.design(535, 352);
    EXPECT_GE(std::min({white.r, white.g, white.b}), 250);
    std::filesystem::remove(saved("Sorvel1.png"));
    h.seconds(0.5);
    tapNode(c->doneButton());  // busy: ignored
    EXPECT_FALSE(std::filesystem::exists(saved("Sorvel1.png")));
    EXPECT_EQ(plays("tapbutton.mp3").size(), 1u);
    h.seconds(0.4);
    EXPECT_EQ(Director::instance().sceneStackSize(), depth);
    h.seconds(0.2);
    EXPECT_EQ(Director::instance().sceneStackSize(), depth - 1);
}

TEST_F(ColourDrawTest, PickingEarlyLeavesTheOtherPencilsFlyingIn) {
    open();
    h.seconds(0.95);  // pencil 1 has landed; 4 is in flight and 5 to 8 wait off the screen
    pick(1);
    h.seconds(2.0);
    for (int k = 1; k <= Activity_Color_Draw::kPencils; ++k)
        EXPECT_LT(c->pencil(k)->getPosition().distance(Activity_Color_Draw::Pencil_Place(k)), 0.01f) << k;
    for (int k = 2; k <= Activity_Color_Draw::kPencils; ++k) {
        pick(k);
        EXPECT_EQ(c->pencil(k - 1)->getNumberOfRunningActions(), 0u) << k;
        EXPECT_EQ(c->pencil(k - 1)->getScale(), 1) << k;
    }
    // The pulsing one cannot be picked again.
    size_t taps = plays("tapbutton.mp3").size();
    tapNode(c->pencil(8));
    EXPECT_EQ(plays("tapbutton.mp3").size(), taps);
}

TEST_F(ColourDrawTest, PaintSoundInsideTheOutlineOncePerGuardStoppedOnLift) {
    open();
    h.seconds(2.4);
    pick(4);
    Vec2 in{540, 360};
    h.down(0, {650, 360});
    h.move(0, {660, 360});  // outside the outline's box
    EXPECT_TRUE(plays("AR_color_paint.mp3").empty());
    h.move(0, in);
    h.move(0, in + Vec2{3, 0});
    EXPECT_EQ(plays("AR_color_paint.mp3").size(), 1u);
    h.seconds(0.9);
    h.move(0, in);
    EXPECT_EQ(plays("AR_color_paint.mp3").size(), 2u);
    h.up(0, in);
    auto stops = sound().callsOf(AudioCall::StopEffect);
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(c->popupFrame()->getNumberOfRunningActions(), 0u);
    // A new touch starts the sound again at once; a cancelled touch ends it like a lift.
    h.down(0, in);
    h.move(0, in + Vec2{3, 0});
    EXPECT_EQ(plays("AR_color_paint.mp3").size(), 3u);
    size_t stopped = sound().callsOf(AudioCall::StopEffect).size();
    h.cancel(0, in);
    EXPECT_EQ(sound().callsOf(AudioCall::StopEffect).size(), stopped + 1);
    EXPECT_EQ(c->popupFrame()->getNumberOfRunningActions(), 0u);
}

TEST_F(ColourDrawTest, FailedSaveIsLoggedOnceAndLeavesNoPosterPicture) {
    // An earlier run's picture, and a folder in the way of the second picture.
    writePicture(saved("Sorvel3.png"), 4, 4, [](int, int) { return Rgba{0, 255, 0, 255}; });
    std::filesystem::create_directories(saved("Sorvel2.png") / "in-the-way");
    open();
    Log::clear();
    tapNode(c->doneButton());
    EXPECT_FALSE(std::filesystem::exists(saved("Sorvel3.png")));
    int said = 0;
    for (const LogLine& l : Log::lines())
        if (l.text.find("could not be saved") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
}

// The game's own figure: what the child sees as white is exactly what takes paint. The whole figure
// is painted blue with a wide stamp; a pixel that was white must turn blue, and a pixel that turns
// blue must have been white (the outline, the skin, the ball and the card around stay as they were).
class ColourDrawnFigureTest : public ColourDrawTest {
protected:
    void writePictures() override {
        writePicture(assets.path / "A_dummy_dot.png", 24, 24, [](int, int) {
            return Rgba{255, 255, 255, 255};
        });
    }
};

TEST_F(ColourDrawnFigureTest, TheWhiteAreaIsWherePaintShows) {
    open();
    h.seconds(4.5);  // the pencils have landed and the ball has rolled to its place
    // The stencil's box, less the Done button's corner over the card.
    const int left = 310, bottom = 51, w = 480, hgt = 620;
    Rect done = c->doneButton()->getBoundingBox();
    auto counted = [&](int x, int y) { return !done.containsPoint(Vec2{float(x), float(y)}); };
    std::vector<Rgba> before = onScreen(left, bottom, w, hgt);
    pick(2);
    for (int y = bottom; y <= bottom + hgt; y += 16) {
        h.down(0, {float(left), float(y)});
        for (int x = left; x <= left + w; x += 8)
            h.move(0, {float(x), float(y)});
        h.up(0, {float(left + w), float(y)});
    }
    std::vector<Rgba> after = onScreen(left, bottom, w, hgt);
    Color3B blue = Activity_Color_Draw::Colour(2);
    auto isWhite = [](Rgba p) { return std::min({p.r, p.g, p.b}) >= 250; };
    // Blue, give or take the outline's soft edge.
    auto isBlue = [&](Rgba p) {
        return std::abs(p.r - blue.r) <= 12 && std::abs(p.g - blue.g) <= 12 && std::abs(p.b - blue.b) <= 12;
    };
    int white = 0, whiteLeft = 0, paintedElsewhere = 0;
    for (int row = 0; row < hgt; ++row)
        for (int col = 0; col < w; ++col) {
            if (!counted(left + col, bottom + row)) continue;
            Rgba b = before[size_t(row * w + col)], a = after[size_t(row * w + col)];
            if (isWhite(b)) {
                ++white;
                if (!isBlue(a)) ++whiteLeft;
            } else if (isBlue(a)) {
                ++paintedElsewhere;
            }
        }
    EXPECT_GT(white, w * hgt / 8) << "the figure offers a good deal to paint";
    EXPECT_EQ(whiteLeft, 0) << "white pixels that paint does not reach";
    // Only a thin seam along the outline's inner edge may take paint without having shown white.
    EXPECT_LT(paintedElsewhere, white / 100) << "painted pixels that were not white";
}

}  // namespace
