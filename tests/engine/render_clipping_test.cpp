// Clipping nodes on an 8x8 window: the stencil's alpha against the threshold decides where the
// children show, inverted or not, on screen and inside a render texture alike.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/director.h"
#include "engine/render/frame.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render_test_support.h"

using engine::ClippingNode;
using engine::Director;

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlack = 0xFF000000;

class RenderClipping : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().setWindowSize({8, 8});
        Director::instance().setDesignResolution({8, 8});
        // A 4x4 white stencil at the middle: its left two columns at alpha 0.25, the right two opaque.
        std::vector<uint32_t> px;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                px.push_back(x < 2 ? 0x40404040u : 0xFFFFFFFFu);
        stencilTex_ = render_test::makeTexture(4, 4, px);
    }
    void TearDown() override { Director::instance().reset(); }

    // A clipping node over a full red layer, its stencil the sprite above at (4, 4).
    ClippingNode* makeClip(float threshold, bool inverted) {
        auto* stencil = engine::Sprite::createWithTexture(stencilTex_.get());
        stencil->setPosition(4, 4);
        auto* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->setInverted(inverted);
        clip->addChild(engine::LayerColor::create({255, 0, 0, 255}, 8, 8));
        return clip;
    }

    engine::RefPtr<engine::Texture> stencilTex_;
};

struct ClipCase {
    const char* name;
    float threshold;
    bool inverted;
    float shiftX;                             // the clipping node's x: the stencil moves with it
    std::function<bool(int x, int row)> red;  // surface column and row (row 0 at the top)
};

bool inStencil(int x, int row, int x0, int x1) {
    return x >= x0 && x < x1 && row >= 2 && row < 6;
}

const ClipCase kClipCases[] = {
    {"opaque part only above 0.5", 0.5f, false, 0, [](int x, int r) { return inStencil(x, r, 4, 6); }},
    {"both parts above 0.2", 0.2f, false, 0, [](int x, int r) { return inStencil(x, r, 2, 6); }},
    {"threshold 1 passes any alpha", 1.0f, false, 0, [](int x, int r) { return inStencil(x, r, 2, 6); }},
    {"inverted shows outside", 0.5f, true, 0, [](int x, int r) { return !inStencil(x, r, 4, 6); }},
    {"stencil in the clipping node's space", 0.5f, false, 1,
     [](int x, int r) { return inStencil(x, r, 5, 7); }},
};

TEST_F(RenderClipping, ThresholdInsideOutsideAndInvertedOnScreenAndInARenderTexture) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        Director::instance().reset();
        Director::instance().setWindowSize({8, 8});
        Director::instance().setDesignResolution({8, 8});
        auto* scene = engine::Scene::create();
        ClippingNode* clip = makeClip(c.threshold, c.inverted);
        clip->setPosition(c.shiftX, 0);
        scene->addChild(clip);
        Director::instance().runWithScene(scene);

        cairo_surface_t* frame = engine::drawFrame();
        render_test::Surface screen(8, 8);
        cairo_surface_destroy(screen.s);
        screen.s = frame;

        auto* rt = engine::RenderTexture::create(8, 8);
        rt->beginWithClear(0, 0, 0, 1);
        rt->visitInto(clip);
        rt->end();
        std::vector<uint8_t> back = rt->readPixels(0, 0, 8, 8);

        for (int row = 0; row < 8; ++row)
            for (int x = 0; x < 8; ++x) {
                uint32_t want = c.red(x, row) ? kRed : kBlack;
                EXPECT_EQ(screen.get(x, row), want) << "screen " << x << "," << row;
                const uint8_t* p = &back[((7 - row) * 8 + x) * 4];  // read-back rows run bottom up
                uint32_t got = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
                EXPECT_EQ(got, want) << "render texture " << x << "," << row;
            }
    }
}

TEST_F(RenderClipping, ChildrenBlendWithWhatIsBelowTheClippingNode) {
    // An eraser (ZERO, ONE_MINUS_SRC_ALPHA) inside the clip erases the picture under the clipping
    // node, but only where the stencil passes.
    auto* rt = engine::RenderTexture::create(8, 8);
    ClippingNode* clip = makeClip(0.5f, false);
    clip->removeAllChildren();
    auto eraserTex = render_test::solidTexture(8, 8, 0xFFFFFFFF);
    auto* eraser = engine::Sprite::createWithTexture(eraserTex.get());
    eraser->setPosition(4, 4);
    eraser->setBlendFunc({engine::BlendFactor::Zero, engine::BlendFactor::OneMinusSrcAlpha});
    clip->addChild(eraser);
    rt->beginWithClear(0, 0, 1, 1);
    rt->visitInto(clip);
    rt->end();
    std::vector<uint8_t> back = rt->readPixels(0, 0, 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool erased = x >= 4 && x < 6 && y >= 2 && y < 6;
            EXPECT_EQ(back[(y * 8 + x) * 4 + 3], erased ? 0 : 255) << x << "," << y;
        }
}

TEST_F(RenderClipping, WithoutStencilNothingShowsUnlessInverted) {
    for (bool inverted : {false, true}) {
        auto* clip = ClippingNode::create();
        clip->setInverted(inverted);
        clip->addChild(engine::LayerColor::create({255, 0, 0, 255}, 8, 8));
        auto* rt = engine::RenderTexture::create(8, 8);
        rt->beginWithClear(0, 0, 0, 1);
        rt->visitInto(clip);
        rt->end();
        EXPECT_EQ(rt->readPixels(3, 3, 1, 1)[0], inverted ? 255 : 0);
    }
}

// The mask is worked out only around the stencil's own picture; a turned, scaled stencil (or one
// whose child draws beyond its picture) still lets through exactly the pixels it passes.
TEST_F(RenderClipping, TurnedAndScaledStencilsPassExactlyWhereTheyDraw) {
    Director::instance().setWindowSize({32, 32});
    Director::instance().setDesignResolution({32, 32});
    const struct {
        const char* name;
        float rotation, scale;
        bool child;
    } rows[] = {{"turned", 30, 2.5f, false}, {"scaled", 0, 3.5f, false}, {"with a child", 15, 1.5f, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto place = [&](engine::Sprite* s) {
            s->setPosition(15.5f, 16.25f);
            s->setRotation(r.rotation);
            s->setScale(r.scale);
            if (r.child) {
                auto* far = engine::Sprite::createWithTexture(stencilTex_.get());
                far->setPosition(-3, -3);
                s->addChild(far);
            }
        };
        // Where the stencil alone draws an alpha above 0.2.
        engine::RefPtr<engine::Sprite> alone(engine::Sprite::createWithTexture(stencilTex_.get()));
        place(alone.get());
        engine::RefPtr<engine::RenderTexture> ref(engine::RenderTexture::create(32, 32));
        ref->visitInto(alone.get());
        std::vector<uint8_t> want = ref->readPixels(0, 0, 32, 32);

        auto* stencil = engine::Sprite::createWithTexture(stencilTex_.get());
        place(stencil);
        engine::RefPtr<ClippingNode> clip(ClippingNode::create(stencil));
        clip->setAlphaThreshold(0.2f);
        clip->addChild(engine::LayerColor::create({255, 0, 0, 255}, 32, 32));
        engine::RefPtr<engine::RenderTexture> got(engine::RenderTexture::create(32, 32));
        got->visitInto(clip.get());
        std::vector<uint8_t> px = got->readPixels(0, 0, 32, 32);
        int passing = 0;
        for (int i = 0; i < 32 * 32; ++i) {
            bool passes = ClippingNode::passes(want[i * 4 + 3], 0.2f);
            passing += passes;
            EXPECT_EQ(px[i * 4] == 255 && px[i * 4 + 3] == 255, passes)
                << "pixel " << i % 32 << "," << i / 32;
        }
        EXPECT_GT(passing, 0);
    }
}

}  // namespace
