// The cost of one frame of a busy room: a full-screen background and 40 sprites (8 turning, some
// tinted, some translucent), a wrapped label and a particle system at 1024x768, the update (Director::step)
// plus the drawing into a surface kept from frame to frame. Reports the median and the 90th percentile of the
// frame times.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/render/frame.h"
#include "engine/render/texture.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace engine;

namespace {

// A picture made in code: a soft disc over a gradient, so sprites have real alpha edges.
Texture* makePicture(int w, int h, bool opaque, double hue) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.9, 0.6 + 0.3 * hue, 0.4);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.5, 0.9 - 0.5 * hue);
    cairo_set_source(cr, g);
    if (opaque) {
        cairo_paint(cr);
    } else {
        cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 1, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return new Texture(opaque ? "bench_bg.png" : "bench_item.png", s, false);
}

void BM_Frame(benchmark::State& state) {
    Log::setQuiet(true);
    Director& d = Director::instance();
    d.reset();
    d.setWindowSize({1024, 768});
    d.setDesignResolution({1024, 768});

    RefPtr<Texture> bg(makePicture(1024, 768, true, 0));
    bg->release();
    std::vector<RefPtr<Texture>> items;
    for (int i = 0; i < 5; ++i) {
        int side = 64 + 24 * i;
        items.emplace_back(makePicture(side, side, false, i / 4.0));
        items.back()->release();
    }

    Scene* scene = Scene::create();
    Sprite* back = Sprite::createWithTexture(bg.get());
    back->setPosition(512, 384);
    scene->addChild(back, -1);
    for (int i = 0; i < 40; ++i) {
        Sprite* s = Sprite::createWithTexture(items[i % items.size()].get());
        s->setPosition(60 + static_cast<float>(i % 8) * 125, 80 + static_cast<float>(i / 8) * 150);
        if (i % 5 == 0) s->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
        if (i % 3 == 0) s->setColor({255, static_cast<uint8_t>(120 + i), 90});
        if (i % 7 == 0) s->setOpacity(180);
        if (i % 11 == 0) s->setScale(1.25f);
        scene->addChild(s, i % 3);
    }
    Label* label = Label::createWithTTF("Oh! The kitchen is all messed up! Lets sort everything.",
                                        "SV_Font.ttf", 30, {670, 160});
    label->setPosition(507, 60);
    scene->addChild(label, 5);
    // An endless emitter (the default burst, made to keep emitting), as a stage handover shows.
    ParticleSystem* sparkle = ParticleSystem::create("bench_sparkle.plist");
    sparkle->setDuration(-1);
    sparkle->resetSystem();
    sparkle->setPosition(700, 400);
    scene->addChild(sparkle, 6);
    d.runWithScene(scene);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    for (int i = 0; i < 60; ++i)
        d.step(1 / 60.f);  // the emitter fills up
    drawFrame(target);     // warm the tint cache

    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        d.step(1 / 60.f);
        drawFrame(target);
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    }
    state.counters["particles"] = static_cast<double>(sparkle->getParticleCount());
    cairo_surface_destroy(target);
    d.reset();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->Iterations(600);

// The colouring screen's cost: a full-screen paint canvas (a render texture) seen through a clipping
// node whose stencil is an irregular picture, with an alpha threshold.
void BM_ClippedPaintCanvas(benchmark::State& state) {
    Log::setQuiet(true);
    Director& d = Director::instance();
    d.reset();
    RefPtr<Texture> bg(makePicture(1024, 768, true, 0));
    bg->release();
    RefPtr<Texture> shape(makePicture(520, 480, false, 0.5));
    shape->release();
    Scene* scene = Scene::create();
    Sprite* back = Sprite::createWithTexture(bg.get());
    back->setPosition(512, 384);
    scene->addChild(back);
    Sprite* stencil = Sprite::createWithTexture(shape.get());
    stencil->setPosition(550, 361);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.2f);
    scene->addChild(clip);
    RenderTexture* canvas = RenderTexture::create(1024, 768);
    canvas->setPosition(512, 384);
    canvas->visitInto(back);
    clip->addChild(canvas);
    d.runWithScene(scene);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        d.step(1 / 60.f);
        drawFrame(target);
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) state.counters["median_ms"] = ms[ms.size() / 2];
    cairo_surface_destroy(target);
    d.reset();
}
BENCHMARK(BM_ClippedPaintCanvas)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
