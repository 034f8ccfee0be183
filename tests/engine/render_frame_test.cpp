// The frame's clear: skipped when the first thing drawn covers every pixel with opaque ones, and
// only then. Each frame is drawn over a surface still holding an old red frame and must come out
// as drawn onto a fresh one.
#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <vector>

#include "engine/render/frame.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/testing/harness.h"
#include "tests/engine/render_test_support.h"

using engine::Sprite;
using render_test::Surface;

namespace {

constexpr int kW = 64, kH = 48;
constexpr uint32_t kOpaque = 0xFF3080C0, kOldFrame = 0xFFFF0000;

// Draws the running scene over an old red frame and counts the pixels that differ from the same
// scene drawn onto a fresh surface.
int differingFromAFreshFrame() {
    cairo_surface_t* fresh = engine::drawFrame();
    Surface old(kW, kH, kOldFrame);
    EXPECT_EQ(engine::drawFrame(old.s), old.s);
    cairo_surface_flush(fresh);
    const unsigned char* want = cairo_image_surface_get_data(fresh);
    int stride = cairo_image_surface_get_stride(fresh), differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            differing += old.get(x, y) != reinterpret_cast<const uint32_t*>(want + y * stride)[x];
    cairo_surface_destroy(fresh);
    return differing;
}

void useFrameSize() {
    engine::Director::instance().setWindowSize({kW, kH});
    engine::Director::instance().setDesignResolution({kW, kH});
}

struct ClearCase {
    const char* name;
    int side;    // the picture's width; its height is the frame's or the same (when turned)
    bool holed;  // one pixel of the picture is transparent
    std::function<void(Sprite*)> setUp;
};

TEST(RenderFrame, TheClearIsSkippedOnlyUnderAnOpaquePictureOverTheWholeFrame) {
    const ClearCase cases[] = {
        {"opaque over the whole frame", kW, false, [](Sprite*) {}},
        {"one pixel short on the left", kW, false, [](Sprite* s) { s->setPosition(kW / 2 + 1, kH / 2); }},
        {"a transparent pixel", kW, true, [](Sprite*) {}},
        {"translucent", kW, false, [](Sprite* s) { s->setOpacity(200); }},
        {"added, not blended over", kW, false,
         [](Sprite* s) {
             s->setBlendFunc({engine::BlendFactor::One, engine::BlendFactor::One});
         }},
        {"turned", 2 * kW, false, [](Sprite* s) { s->setRotation(30); }},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::Harness h;
        useFrameSize();
        int height = c.side == kW ? kH : c.side;
        std::vector<uint32_t> pixels(static_cast<size_t>(c.side) * height, kOpaque);
        if (c.holed) pixels[5 * c.side + 5] = 0;
        auto texture = render_test::makeTexture(c.side, height, pixels);
        engine::Scene* scene = engine::Scene::create();
        Sprite* background = Sprite::createWithTexture(texture.get());
        background->setPosition(kW / 2, kH / 2);
        c.setUp(background);
        scene->addChild(background);
        h.boot(scene);
        EXPECT_EQ(differingFromAFreshFrame(), 0);
    }
}

// A render texture's pixels change: a background that was opaque and is now see-through must not
// hide the clear any more.
TEST(RenderFrame, ARenderTextureThatTurnsTranslucentNoLongerSkipsTheClear) {
    engine::test::Harness h;
    useFrameSize();
    engine::RefPtr<engine::RenderTexture> canvas(engine::RenderTexture::create(kW, kH));
    engine::Scene* scene = engine::Scene::create();
    Sprite* background = Sprite::createWithTexture(canvas->getTexture());
    background->setPosition(kW / 2, kH / 2);
    scene->addChild(background);
    h.boot(scene);
    for (float alpha : {1.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        canvas->beginWithClear(0.2f, 0.4f, 0.6f, alpha);
        canvas->end();
        EXPECT_EQ(differingFromAFreshFrame(), 0);
    }
}

}  // namespace
