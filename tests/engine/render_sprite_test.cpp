// Sprites drawn on tiny surfaces: every blend pair against the GL-style formula on premultiplied
// pixels, tint, opacity, flips, sampling, and the quad clip that keeps every operator inside the
// sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/blend_plan.h"
#include "engine/render/canvas.h"
#include "engine/render/tint.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render_test_support.h"

using engine::BlendFunc;
using engine::Canvas;
using engine::Sprite;
using F = engine::BlendFactor;
using render_test::Surface;

namespace {

// Draws `sprite` alone onto the surface, whose design frame is its pixel size.
void drawOnto(Surface& surface, Sprite* sprite) {
    Canvas canvas(surface.s, engine::Size(surface.width(), surface.height()));
    sprite->visit(canvas, canvas.designToPixels());
}

Sprite* spriteOf(engine::Texture* t) {
    return Sprite::createWithTexture(t);
}

struct BlendCase {
    BlendFunc func;
    uint32_t src, dst;
    int opacity;
    uint32_t expected;  // src * Fs + dst * Fd with src scaled by the opacity, rounded
};

const BlendCase kBlendCases[] = {
    {{F::One, F::OneMinusSrcAlpha}, 0x80800000, 0xC0004000, 255, 0xE0802000},
    {{F::One, F::OneMinusSrcAlpha}, 0x80800000, 0xC0004000, 128, 0xD0403000},
    {{F::One, F::OneMinusSrcAlpha}, 0xFF2040FF, 0x80402010, 255, 0xFF2040FF},
    {{F::One, F::OneMinusSrcAlpha}, 0xFF2040FF, 0x80402010, 51, 0x993A2640},
    {{F::SrcAlpha, F::OneMinusSrcAlpha}, 0x80800000, 0xC0004000, 255, 0xA0402000},
    {{F::SrcAlpha, F::OneMinusSrcAlpha}, 0x80800000, 0xC0004000, 128, 0xA0103000},
    {{F::SrcAlpha, F::OneMinusSrcAlpha}, 0xFF2040FF, 0x80402010, 255, 0xFF2040FF},
    {{F::SrcAlpha, F::OneMinusSrcAlpha}, 0xFF2040FF, 0x80402010, 51, 0x71341C17},
    {{F::One, F::One}, 0x80800000, 0xC0004000, 255, 0xFF804000},
    {{F::One, F::One}, 0x80800000, 0xC0004000, 128, 0xFF404000},
    {{F::One, F::One}, 0xFF2040FF, 0x80402010, 255, 0xFF6060FF},
    {{F::One, F::One}, 0xFF2040FF, 0x80402010, 51, 0xB3462D43},
    {{F::One, F::Zero}, 0x80800000, 0xC0004000, 255, 0x80800000},
    {{F::One, F::Zero}, 0x80800000, 0xC0004000, 128, 0x40400000},
    {{F::One, F::Zero}, 0xFF2040FF, 0x80402010, 255, 0xFF2040FF},
    {{F::One, F::Zero}, 0xFF2040FF, 0x80402010, 51, 0x33060D33},
    {{F::DstAlpha, F::Zero}, 0x80800000, 0xC0004000, 255, 0x60600000},
    {{F::DstAlpha, F::Zero}, 0x80800000, 0xC0004000, 128, 0x30300000},
    {{F::DstAlpha, F::Zero}, 0xFF2040FF, 0x80402010, 255, 0x80102080},
    {{F::DstAlpha, F::Zero}, 0xFF2040FF, 0x80402010, 51, 0x1A03061A},
    {{F::Zero, F::OneMinusSrcAlpha}, 0x80800000, 0xC0004000, 255, 0x60002000},
    {{F::Zero, F::OneMinusSrcAlpha}, 0x80800000, 0xC0004000, 128, 0x90003000},
    {{F::Zero, F::OneMinusSrcAlpha}, 0xFF2040FF, 0x80402010, 255, 0x00000000},
    {{F::Zero, F::OneMinusSrcAlpha}, 0xFF2040FF, 0x80402010, 51, 0x66331A0D},
    {{F::Zero, F::SrcAlpha}, 0x80800000, 0xC0004000, 255, 0x60002000},
    {{F::Zero, F::SrcAlpha}, 0x80800000, 0xC0004000, 128, 0x30001000},
    {{F::Zero, F::SrcAlpha}, 0xFF2040FF, 0x80402010, 255, 0x80402010},
    {{F::Zero, F::SrcAlpha}, 0xFF2040FF, 0x80402010, 51, 0x1A0D0603},
    {{F::OneMinusDstAlpha, F::Zero}, 0x80800000, 0xC0004000, 255, 0x20200000},
    {{F::OneMinusDstAlpha, F::Zero}, 0x80800000, 0xC0004000, 128, 0x10100000},
    {{F::OneMinusDstAlpha, F::Zero}, 0xFF2040FF, 0x80402010, 255, 0x7F10207F},
    {{F::OneMinusDstAlpha, F::Zero}, 0xFF2040FF, 0x80402010, 51, 0x19030619},
    {{F::DstAlpha, F::OneMinusSrcAlpha}, 0x80800000, 0xC0004000, 255, 0xC0602000},
    {{F::DstAlpha, F::OneMinusSrcAlpha}, 0x80800000, 0xC0004000, 128, 0xC0303000},
    {{F::DstAlpha, F::OneMinusSrcAlpha}, 0xFF2040FF, 0x80402010, 255, 0x80102080},
    {{F::DstAlpha, F::OneMinusSrcAlpha}, 0xFF2040FF, 0x80402010, 51, 0x80362026},
    {{F::OneMinusDstAlpha, F::SrcAlpha}, 0x80800000, 0xC0004000, 255, 0x80202000},
    {{F::OneMinusDstAlpha, F::SrcAlpha}, 0x80800000, 0xC0004000, 128, 0x40101000},
    {{F::OneMinusDstAlpha, F::SrcAlpha}, 0xFF2040FF, 0x80402010, 255, 0xFF50408F},
    {{F::OneMinusDstAlpha, F::SrcAlpha}, 0xFF2040FF, 0x80402010, 51, 0x33100D1D},
    {{F::OneMinusDstAlpha, F::One}, 0x80800000, 0xC0004000, 255, 0xE0204000},
    {{F::OneMinusDstAlpha, F::One}, 0x80800000, 0xC0004000, 128, 0xD0104000},
    {{F::OneMinusDstAlpha, F::One}, 0xFF2040FF, 0x80402010, 255, 0xFF50408F},
    {{F::OneMinusDstAlpha, F::One}, 0xFF2040FF, 0x80402010, 51, 0x99432629},
    {{F::OneMinusDstAlpha, F::OneMinusSrcAlpha}, 0x80800000, 0xC0004000, 255, 0x7F202000},
    {{F::OneMinusDstAlpha, F::OneMinusSrcAlpha}, 0x80800000, 0xC0004000, 128, 0x9F103000},
    {{F::OneMinusDstAlpha, F::OneMinusSrcAlpha}, 0xFF2040FF, 0x80402010, 255, 0x7F10207F},
    {{F::OneMinusDstAlpha, F::OneMinusSrcAlpha}, 0xFF2040FF, 0x80402010, 51, 0x80362026},
    {{F::SrcAlpha, F::One}, 0x80800000, 0xC0004000, 255, 0xFF404000},
    {{F::SrcAlpha, F::One}, 0x80800000, 0xC0004000, 128, 0xD0104000},
    {{F::SrcAlpha, F::One}, 0xFF2040FF, 0x80402010, 255, 0xFF6060FF},
    {{F::SrcAlpha, F::One}, 0xFF2040FF, 0x80402010, 51, 0x8A41231A},
    {{F::SrcAlpha, F::Zero}, 0x80800000, 0xC0004000, 255, 0x40400000},
    {{F::SrcAlpha, F::Zero}, 0x80800000, 0xC0004000, 128, 0x10100000},
    {{F::SrcAlpha, F::Zero}, 0xFF2040FF, 0x80402010, 255, 0xFF2040FF},
    {{F::SrcAlpha, F::Zero}, 0xFF2040FF, 0x80402010, 51, 0x0A01030A},
    {{F::Zero, F::Zero}, 0x80800000, 0xC0004000, 255, 0x00000000},
    {{F::Zero, F::Zero}, 0x80800000, 0xC0004000, 128, 0x00000000},
    {{F::Zero, F::Zero}, 0xFF2040FF, 0x80402010, 255, 0x00000000},
    {{F::Zero, F::Zero}, 0xFF2040FF, 0x80402010, 51, 0x00000000},
    {{F::Zero, F::One}, 0x80800000, 0xC0004000, 255, 0xC0004000},
    {{F::Zero, F::One}, 0x80800000, 0xC0004000, 128, 0xC0004000},
    {{F::Zero, F::One}, 0xFF2040FF, 0x80402010, 255, 0x80402010},
    {{F::Zero, F::One}, 0xFF2040FF, 0x80402010, 51, 0x80402010},
};

// Sprites made by create() are autoreleased; the pool is drained after each test.
class RenderSprite : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::instance().drain(); }
};

class RenderBlend : public ::testing::TestWithParam<BlendCase> {
protected:
    void TearDown() override { engine::AutoreleasePool::instance().drain(); }
};

TEST_P(RenderBlend, MatchesTheFactorFormulaInsideAndTouchesNothingOutside) {
    const BlendCase& c = GetParam();
    auto tex = render_test::solidTexture(2, 2, c.src);
    Surface surface(4, 4, c.dst);
    Sprite* s = spriteOf(tex.get());
    s->setPosition(2, 2);
    s->setOpacity(static_cast<uint8_t>(c.opacity));
    s->setBlendFunc(c.func);
    drawOnto(surface, s);
    SCOPED_TRACE(engine::describeBlend(c.func) + " opacity " + std::to_string(c.opacity));
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}})
        EXPECT_LE(render_test::channelDistance(surface.get(x, y), c.expected), 1)
            << std::hex << surface.get(x, y) << " expected " << c.expected;
    for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {0, 3}, {3, 3}, {0, 1}, {3, 2}, {1, 0}, {2, 3}})
        EXPECT_EQ(surface.get(x, y), c.dst) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Render, RenderBlend, ::testing::ValuesIn(kBlendCases));

TEST_F(RenderSprite, PairWithoutAnExactOperatorIsRefusedOnceAndNotDrawn) {
    engine::Log::setQuiet(true);
    engine::Log::clear();
    auto tex = render_test::solidTexture(2, 2, 0xFFFF0000);
    Surface surface(4, 4, 0xFF00FF00);
    Sprite* s = spriteOf(tex.get());
    s->setPosition(2, 2);
    s->setBlendFunc({F::DstColor, F::Zero});
    EXPECT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_TRUE(engine::Log::has("(DST_COLOR, ZERO)", true));
    drawOnto(surface, s);
    drawOnto(surface, s);
    EXPECT_EQ(engine::Log::lines().size(), 1u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(surface.get(x, y), 0xFF00FF00u);
    engine::Log::setQuiet(false);
}

TEST_F(RenderSprite, TintMultipliesColourAndKeepsAlpha) {
    auto tex = render_test::solidTexture(2, 2, 0x80804020);
    struct {
        engine::Color3B tint;
        uint32_t expected;
    } cases[] = {
        {{128, 255, 0}, 0x80404000},
        {{255, 255, 255}, 0x80804020},
        {{0, 0, 0}, 0x80000000},
        {{255, 128, 64}, 0x80802008},
    };
    for (auto& c : cases) {
        Surface surface(2, 2, 0);
        Sprite* s = spriteOf(tex.get());
        s->setPosition(1, 1);
        s->setColor(c.tint);
        drawOnto(surface, s);
        EXPECT_EQ(surface.get(0, 0), c.expected)
            << int(c.tint.r) << "," << int(c.tint.g) << "," << int(c.tint.b);
    }
    // White is the picture itself: no copy is made.
    EXPECT_EQ(engine::TintCache::instance().get(tex.get(), engine::Color3B::white()), tex->surface());
}

TEST_F(RenderSprite, TintedCopyFollowsTheColourOfEachDraw) {
    auto tex = render_test::solidTexture(1, 1, 0xFFFFFFFF);
    Sprite* s = spriteOf(tex.get());
    s->setPosition(0.5f, 0.5f);
    for (engine::Color3B c :
         {engine::Color3B{255, 0, 0}, engine::Color3B{0, 255, 0}, engine::Color3B{255, 0, 0}}) {
        Surface surface(1, 1, 0);
        s->setColor(c);
        drawOnto(surface, s);
        EXPECT_EQ(surface.get(0, 0), 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
    }
}

TEST_F(RenderSprite, OpacityIsTheNodesOwnAndNotInherited) {
    auto tex = render_test::solidTexture(1, 1, 0xFFFF0000);
    Surface surface(2, 1, 0);
    Sprite* parent = spriteOf(tex.get());
    parent->setPosition(0.5f, 0.5f);
    parent->setOpacity(0x80);
    Sprite* child = spriteOf(tex.get());
    child->setPosition(1.5f, 0.5f);  // the parent's lower-left corner is at (0, 0)
    parent->addChild(child);
    drawOnto(surface, parent);
    EXPECT_EQ(surface.get(0, 0), 0x80800000u);
    EXPECT_EQ(surface.get(1, 0), 0xFFFF0000u);
}

TEST_F(RenderSprite, FlipsMirrorThePicture) {
    // Top row: A B; bottom row: C D.
    const uint32_t A = 0xFFFF0000, B = 0xFF00FF00, C = 0xFF0000FF, D = 0xFFFFFFFF;
    auto tex = render_test::makeTexture(2, 2, {A, B, C, D});
    struct {
        bool fx, fy;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {false, false, A, B, C, D},
        {true, false, B, A, D, C},
        {false, true, C, D, A, B},
        {true, true, D, C, B, A},
    };
    for (auto& c : cases) {
        Surface surface(2, 2, 0);
        Sprite* s = spriteOf(tex.get());
        s->setPosition(1, 1);
        s->setFlippedX(c.fx);
        s->setFlippedY(c.fy);
        drawOnto(surface, s);
        SCOPED_TRACE(std::to_string(c.fx) + std::to_string(c.fy));
        EXPECT_EQ(surface.get(0, 0), c.topLeft);
        EXPECT_EQ(surface.get(1, 0), c.topRight);
        EXPECT_EQ(surface.get(0, 1), c.bottomLeft);
        EXPECT_EQ(surface.get(1, 1), c.bottomRight);
    }
}

TEST_F(RenderSprite, AliasedSamplingKeepsTexelsAndSmoothBlendsThem) {
    auto tex = render_test::makeTexture(2, 1, {0xFFFF0000, 0xFF0000FF});
    for (bool aliased : {true, false}) {
        Surface surface(8, 1, 0);
        Sprite* s = spriteOf(tex.get());
        s->setAnchorPoint({0, 0});
        s->setScale(4, 1);
        s->setAliased(aliased);
        drawOnto(surface, s);
        EXPECT_EQ(surface.get(0, 0), 0xFFFF0000u);
        EXPECT_EQ(surface.get(7, 0), 0xFF0000FFu);
        if (aliased) {
            EXPECT_EQ(surface.get(3, 0), 0xFFFF0000u);
            EXPECT_EQ(surface.get(4, 0), 0xFF0000FFu);
        } else {
            uint32_t mid = surface.get(3, 0);
            EXPECT_GT((mid >> 16) & 0xFF, 0u);
            EXPECT_GT(mid & 0xFF, 0u);
        }
    }
}

TEST_F(RenderSprite, ATexelForPixelPictureLandsOnWholePixels) {
    // Red | blue at a fraction of a pixel: each texel fills one pixel, none is blurred into its
    // neighbour, and no pixel beside the picture is touched. Scaled, it is smoothed as before.
    auto tex = render_test::makeTexture(2, 1, {0xFFFF0000, 0xFF0000FF});
    const float offsets[] = {0.3f, 0.45f, 0.7f};
    for (float dx : offsets) {
        SCOPED_TRACE(dx);
        Surface surface(5, 1, 0);
        Sprite* s = spriteOf(tex.get());
        s->setAnchorPoint({0, 0});
        s->setPosition(1 + dx, 0);
        drawOnto(surface, s);
        int left = dx < 0.5f ? 1 : 2;
        EXPECT_EQ(surface.get(left, 0), 0xFFFF0000u);
        EXPECT_EQ(surface.get(left + 1, 0), 0xFF0000FFu);
        EXPECT_EQ(surface.get(left - 1, 0), 0u);
        EXPECT_EQ(surface.get(left + 2, 0), 0u);
    }
    Surface surface(8, 1, 0);
    Sprite* s = spriteOf(tex.get());
    s->setAnchorPoint({0, 0});
    s->setScale(3, 1);
    s->setPosition(0.5f, 0);
    drawOnto(surface, s);
    uint32_t mid = surface.get(3, 0);
    EXPECT_GT((mid >> 16) & 0xFF, 0u);
    EXPECT_GT(mid & 0xFF, 0u);
}

// The quad of a rotated sprite in surface pixels, and whether a pixel lies wholly outside it.
struct Quad {
    engine::Vec2 p[4];
    bool contains(engine::Vec2 q) const {
        int sign = 0;
        for (int i = 0; i < 4; ++i) {
            engine::Vec2 a = p[i], b = p[(i + 1) % 4];
            float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
            if (s != 0 && sign != 0 && s != sign) return false;
            if (s != 0) sign = s;
        }
        return true;
    }
    bool pixelTouches(int x, int y) const {
        // A pixel is touched when any of its corners or its centre is in the quad, or a quad corner
        // lies in the pixel.
        for (float dx : {0.f, 0.5f, 1.f})
            for (float dy : {0.f, 0.5f, 1.f})
                if (contains({x + dx, y + dy})) return true;
        for (auto c : p)
            if (c.x >= x && c.x <= x + 1 && c.y >= y && c.y <= y + 1) return true;
        return false;
    }
};

TEST_F(RenderSprite, RotatedSpriteChangesNoPixelOutsideItsQuadUnderAnyOperator) {
    const BlendFunc pairs[] = {
        {F::One, F::OneMinusSrcAlpha},
        {F::SrcAlpha, F::OneMinusSrcAlpha},
        {F::One, F::One},
        {F::One, F::Zero},
        {F::DstAlpha, F::Zero},
        {F::Zero, F::OneMinusSrcAlpha},
        {F::Zero, F::SrcAlpha},
        {F::OneMinusDstAlpha, F::Zero},
        {F::DstAlpha, F::OneMinusSrcAlpha},
        {F::OneMinusDstAlpha, F::SrcAlpha},
        {F::OneMinusDstAlpha, F::One},
        {F::OneMinusDstAlpha, F::OneMinusSrcAlpha},
        {F::SrcAlpha, F::One},
        {F::SrcAlpha, F::Zero},
        {F::Zero, F::Zero},
    };
    // A picture with a transparent border, so operators that act on transparent source pixels
    // (IN, SOURCE, CLEAR) show whether they stay inside.
    std::vector<uint32_t> px(36, 0);
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 5; ++x)
            px[y * 6 + x] = 0xC0806040;
    auto tex = render_test::makeTexture(6, 6, px);
    const uint32_t dst = 0xC0102040;  // translucent, so every operator changes the inside
    for (const BlendFunc& f : pairs) {
        for (uint8_t opacity : {uint8_t(255), uint8_t(100)}) {
            Surface surface(16, 16, dst);
            Sprite* s = spriteOf(tex.get());
            s->setPosition(8, 8);
            s->setRotation(30);
            s->setScale(1.5f);
            s->setOpacity(opacity);
            s->setBlendFunc(f);
            drawOnto(surface, s);
            Canvas probe(surface.s, engine::Size(16, 16));
            engine::Affine toPixels = probe.designToPixels() * s->getNodeToParentTransform();
            Quad q{{toPixels.apply({0, 0}), toPixels.apply({6, 0}), toPixels.apply({6, 6}),
                    toPixels.apply({0, 6})}};
            int changedOutside = 0, changedInside = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    bool changed = surface.get(x, y) != dst;
                    if (q.pixelTouches(x, y))
                        changedInside += changed;
                    else
                        changedOutside += changed;
                }
            EXPECT_EQ(changedOutside, 0) << engine::describeBlend(f) << " opacity " << int(opacity);
            EXPECT_GT(changedInside, 0) << engine::describeBlend(f);
        }
    }
}

// Distance from a point to the quad's outline (0 inside).
float outsideBy(const Quad& q, engine::Vec2 c) {
    if (q.contains(c)) return 0;
    float best = 1e9f;
    for (int i = 0; i < 4; ++i) {
        engine::Vec2 a = q.p[i], b = q.p[(i + 1) % 4];
        engine::Vec2 ab = b - a, ac = c - a;
        float t = std::clamp((ab.x * ac.x + ab.y * ac.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
        best = std::min(best, c.distance(a + ab * t));
    }
    return best;
}

// A picture opaque to its very edge, turned and blended over (the drawing that may skip its clip),
// enlarged or not: nothing changes beyond the one pixel that its smoothed edge crosses.
TEST_F(RenderSprite, TurnedOpaquePictureBlendedOverStaysWithinItsEdgePixel) {
    struct Case {
        float rotation, scale;
    };
    const Case cases[] = {{30, 1}, {30, 1.5f}, {2, 2}, {30, 4}, {-0.3f, 6}, {45, 0.5f}};
    auto tex = render_test::solidTexture(6, 6, 0xFFC08040);
    const uint32_t dst = 0xFF102040;
    for (const Case& c : cases) {
        Surface surface(48, 48, dst);
        Sprite* s = spriteOf(tex.get());
        s->setPosition(24, 24);
        s->setRotation(c.rotation);
        s->setScale(c.scale);
        drawOnto(surface, s);
        Canvas probe(surface.s, engine::Size(48, 48));
        engine::Affine toPixels = probe.designToPixels() * s->getNodeToParentTransform();
        Quad q{
            {toPixels.apply({0, 0}), toPixels.apply({6, 0}), toPixels.apply({6, 6}), toPixels.apply({0, 6})}};
        int changedBeyond = 0, fullInside = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                // A pixel's centre more than 1 + half its diagonal away: no point of it is within
                // one pixel of the quad.
                float away = outsideBy(q, {x + 0.5f, y + 0.5f});
                uint32_t got = surface.get(x, y);
                if (away > 1.71f && got != dst) ++changedBeyond;
                if (away == 0 && got == 0xFFC08040) ++fullInside;
            }
        EXPECT_EQ(changedBeyond, 0) << "rotation " << c.rotation << " scale " << c.scale;
        EXPECT_GT(fullInside, 0) << "rotation " << c.rotation << " scale " << c.scale;
    }
}

}  // namespace

namespace {

// A sprite raised by its global z draws over everything of the tree, whatever its local order;
// without it, the later sibling of higher local z covers it.
TEST_F(RenderSprite, AGlobalZRaisesItOverTheWholeTree) {
    struct Case {
        float globalZ;
        uint32_t expected;
    };
    const Case cases[] = {{0, 0xFF0000FF}, {10, 0xFFFF0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.globalZ);
        Surface surface(4, 4);
        auto red = render_test::solidTexture(4, 4, 0xFFFF0000);
        auto blue = render_test::solidTexture(4, 4, 0xFF0000FF);
        engine::RefPtr<engine::Node> root(engine::Node::create());
        engine::Node* inner = engine::Node::create();
        root->addChild(inner, 0);
        Sprite* raised = spriteOf(red.get());
        raised->setPosition(2, 2);
        raised->setGlobalZOrder(c.globalZ);
        inner->addChild(raised, 0);
        Sprite* cover = spriteOf(blue.get());
        cover->setPosition(2, 2);
        root->addChild(cover, 5);
        Canvas canvas(surface.s, engine::Size(4, 4));
        canvas.drawTree(root.get());
        EXPECT_EQ(surface.get(1, 1), c.expected);
    }
}

}  // namespace
