// Render textures: rows kept bottom up (a sprite on the texture is upside down unless flipped),
// read-back of premultiplied bytes through any transform, the colour-write mask, and PNG saves that
// load back as the same upright picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/canvas.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render_test_support.h"

using engine::RenderTexture;
using engine::Sprite;
using render_test::Surface;

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::Log::setQuiet(true);
        engine::Log::clear();
        // Each test process has a folder of its own: ctest runs the tests side by side.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("pimbrel-render-texture-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        saved_ = engine::FileUtils::instance().getWritablePath();
        engine::FileUtils::instance().setWritablePath(dir_.string());
        // Top row red, bottom row blue.
        picture_ = render_test::makeTexture(4, 2, {kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue});
    }
    void TearDown() override {
        engine::FileUtils::instance().setWritablePath(saved_);
        std::filesystem::remove_all(dir_);
        engine::Log::setQuiet(false);
        engine::Director::instance().reset();
    }
    // The picture drawn into a new 4x2 render texture.
    RenderTexture* filled() {
        auto* rt = RenderTexture::create(4, 2);
        auto* s = Sprite::createWithTexture(picture_.get());
        s->setPosition(2, 1);
        rt->beginWithClear(0, 0, 0, 0);
        rt->visitInto(s);
        rt->end();
        return rt;
    }
    static uint32_t word(const std::vector<uint8_t>& rgba, size_t i) {
        return (uint32_t(rgba[i * 4 + 3]) << 24) | (uint32_t(rgba[i * 4]) << 16) |
               (uint32_t(rgba[i * 4 + 1]) << 8) | rgba[i * 4 + 2];
    }
    std::filesystem::path dir_;
    std::string saved_;
    engine::RefPtr<engine::Texture> picture_;
};

TEST_F(RenderTextureTest, RowsRunBottomUpSoSpritesOnTheTextureNeedAFlip) {
    RenderTexture* rt = filled();
    // Read-back has its origin at the lower left, like the window.
    std::vector<uint8_t> px = rt->readPixels(0, 0, 4, 2);
    EXPECT_EQ(word(px, 0), kBlue);
    EXPECT_EQ(word(px, 4), kRed);
    struct {
        Sprite* sprite;
        uint32_t top;
    } cases[] = {
        {Sprite::createWithTexture(rt->getTexture()), kBlue},  // upside down
        {rt->getSprite(), kRed},                               // flipped: upright
    };
    for (auto& c : cases) {
        Surface out(4, 2);
        engine::Canvas canvas(out.s, engine::Size(4, 2));
        c.sprite->setPosition(2, 1);
        c.sprite->visit(canvas, canvas.designToPixels());
        EXPECT_EQ(out.get(0, 0), c.top);
    }
    // The render texture itself shows upright, centred on its position.
    Surface out(4, 2);
    {
        engine::Canvas canvas(out.s, engine::Size(4, 2));
        rt->setPosition(2, 1);
        rt->visit(canvas, canvas.designToPixels());
    }
    EXPECT_EQ(out.get(1, 0), kRed);
    EXPECT_EQ(out.get(1, 1), kBlue);
}

TEST_F(RenderTextureTest, SaveThenLoadGivesTheSamePixelsUpright) {
    RenderTexture* rt = RenderTexture::create(3, 2);
    // Opaque, translucent and empty pixels whose premultiplied values survive the PNG's straight
    // colour.
    auto tex = render_test::makeTexture(3, 2, {kRed, 0x80400000, 0, 0x80808080, kBlue, 0xFF123456});
    auto* s = Sprite::createWithTexture(tex.get());
    s->setPosition(1.5f, 1);
    s->setAliased(true);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitInto(s);
    rt->end();
    ASSERT_TRUE(rt->saveToFile("pic.png"));
    ASSERT_TRUE(rt->saveToFile("pic.png"));  // replaces
    cairo_surface_t* loaded = cairo_image_surface_create_from_png((dir_ / "pic.png").c_str());
    ASSERT_EQ(cairo_surface_status(loaded), CAIRO_STATUS_SUCCESS);
    Surface back(1, 1);
    cairo_surface_destroy(back.s);
    back.s = loaded;
    const uint32_t want[6] = {kRed, 0x80400000, 0, 0x80808080, kBlue, 0xFF123456};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back.get(i % 3, i / 3), want[i]) << i;

    ASSERT_TRUE(rt->saveToFile("opaque.png", false));
    cairo_surface_t* opaque = cairo_image_surface_create_from_png((dir_ / "opaque.png").c_str());
    EXPECT_EQ(cairo_image_surface_get_format(opaque), CAIRO_FORMAT_RGB24);
    cairo_surface_destroy(opaque);
}

TEST_F(RenderTextureTest, ASaveReplacesTheEarlierPictureWholeAndLeavesNoTemporary) {
    RenderTexture* rt = filled();
    ASSERT_TRUE(rt->saveToFile("pic.png"));
    // A reader that opened the earlier picture (another copy of the game on this folder) still
    // reads that picture whole while the new one is written; written in place, it would not.
    std::filesystem::create_hard_link(dir_ / "pic.png", dir_ / "reader.png");
    std::string before = engine::FileUtils::readFile((dir_ / "pic.png").string());
    auto* other = RenderTexture::create(40, 30);
    other->beginWithClear(0, 1, 0, 1);
    other->end();
    ASSERT_TRUE(other->saveToFile("pic.png"));
    EXPECT_EQ(engine::FileUtils::readFile((dir_ / "reader.png").string()), before);
    cairo_surface_t* now = cairo_image_surface_create_from_png((dir_ / "pic.png").c_str());
    EXPECT_EQ(cairo_image_surface_get_width(now), 40);
    cairo_surface_destroy(now);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"pic.png", "reader.png"}));
}

TEST_F(RenderTextureTest, BadNamesAndFailedSavesAreLoggedNotFatal) {
    RenderTexture* rt = filled();
    for (const char* name : {"a/b.png", "../up.png", "", "..png"}) {
        engine::Log::clear();
        EXPECT_FALSE(rt->saveToFile(name)) << name;
        EXPECT_EQ(engine::Log::lines().size(), 1u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / ".." / "up.png"));
    engine::FileUtils::instance().setWritablePath("/proc/no-such-place");
    engine::Log::clear();
    EXPECT_FALSE(rt->saveToFile("x.png"));
    EXPECT_GE(engine::Log::lines().size(), 1u);
}

TEST_F(RenderTextureTest, ReadBackFollowsScaleRotationAndASqueezedParent) {
    // A 64x64 target; the picture's left half red, right half blue, scaled, turned a quarter and
    // inside a parent squeezed vertically.
    auto tex = render_test::makeTexture(4, 2, {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue});
    auto* parent = engine::Node::create();
    parent->setPosition(30, 34);
    parent->setScale(1.5f, 0.5f);
    auto* s = Sprite::createWithTexture(tex.get());
    s->setPosition(4, -6);
    s->setScale(4);
    s->setRotation(90);
    s->setAliased(true);
    parent->addChild(s);
    auto* rt = RenderTexture::create(64, 64);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitInto(parent);
    rt->end();
    struct {
        engine::Vec2 local;
        uint32_t want;
    } cases[] = {{{0.5f, 1}, kRed},     {{1.5f, 0.5f}, kRed}, {{2.5f, 1}, kBlue},
                 {{3.5f, 1.5f}, kBlue}, {{-1, 1}, 0},         {{5, 1}, 0}};
    for (auto& c : cases) {
        engine::Vec2 w = s->convertToWorldSpace(c.local);
        std::vector<uint8_t> px =
            rt->readPixels(static_cast<int>(std::floor(w.x)), static_cast<int>(std::floor(w.y)), 1, 1);
        EXPECT_EQ(word(px, 0), c.want) << c.local.x << "," << c.local.y;
    }
}

TEST_F(RenderTextureTest, ColourMaskKeepsTheChannelsItExcludes) {
    auto tex = render_test::solidTexture(1, 1, 0xFF80C0FF);
    struct {
        bool r, g, b, a;
        uint32_t want;
    } cases[] = {
        {true, true, true, true, 0xFF80C0FF},
        {true, false, false, true, 0xFF800000},
        {false, false, false, true, 0xFF000000},
        {true, true, true, false, 0x00000000},  // colour capped by the kept alpha of 0
    };
    for (auto& c : cases) {
        auto* rt = RenderTexture::create(1, 1);
        auto* s = Sprite::createWithTexture(tex.get());
        s->setPosition(0.5f, 0.5f);
        rt->beginWithClear(0, 0, 0, 0);
        rt->setColorMask(c.r, c.g, c.b, c.a);
        rt->visitInto(s);
        rt->setColorMask(true, true, true, true);
        rt->end();
        EXPECT_EQ(word(rt->readPixels(0, 0, 1, 1), 0), c.want);
    }
}

TEST_F(RenderTextureTest, UnpremultiplyGivesStraightColour) {
    uint8_t px[] = {0x40, 0x20, 0x00, 0x80, 0x10, 0x10, 0x10, 0x00, 0xFF, 0x00, 0x7F, 0xFF};
    RenderTexture::unpremultiply(px, 3);
    const uint8_t want[] = {0x80, 0x40, 0x00, 0x80, 0, 0, 0, 0, 0xFF, 0x00, 0x7F, 0xFF};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(px[i], want[i]) << i;
}

TEST_F(RenderTextureTest, BadSizeGivesNull) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    EXPECT_TRUE(engine::Log::has("bad size", true));
}

}  // namespace

namespace {

// A writable folder given from the working directory is held whole, so a picture saved there loads
// back through the texture cache at its own size (not a stand-in of a missing picture).
TEST_F(RenderTextureTest, PictureSavedInAWritableFolderGivenRelativelyLoadsBack) {
    std::filesystem::create_directories(dir_);
    std::string relative = std::filesystem::relative(dir_).string();
    ASSERT_NE(relative.front(), '/');
    engine::FileUtils::instance().setWritablePath(relative);
    ASSERT_TRUE(filled()->saveToFile("back.png"));
    engine::Texture* t =
        engine::TextureCache::instance().get(engine::FileUtils::instance().getWritablePath() + "back.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize().width, 4);
    EXPECT_EQ(t->getContentSize().height, 2);
}

}  // namespace
