// The game's own particle effects (assets/particles/) and their drawn pictures
// (assets/art/effects/): every effect file the game names loads as written, with its picture,
// and runs. With PIMBREL_EFFECT_SHEET=FILE.png set, the test also draws each one at its busiest
// into a contact sheet, for looking at them.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "engine/render/frame.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/particle_texture.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Every effect file the rooms, the shell and the services create.
const char* const kEffects[] = {
    "BAckgrpund_1.plist",
    "BAckgrpund_3.plist",
    "Back_Level_Button.plist",
    "DustParticle.plist",
    "FINAL_DONUT_MAIN.plist",
    "L1_Dust.plist",
    "Perfume.plist",
    "QZ_Purilo_drop_part.plist",
    "Tamor_Detergent_Bubble.plist",
    "Water_Mob_Particle.plist",
    "XK_Spider_Dirt.plist",
    "YP_Dust_Particle.plist",
    "ZUF_LEVEL.plist",
    "activitySelection.plist",
    "bg_sparkle.plist",
    "bubblesSoap 4.plist",
    "doneParticles.plist",
    "flour.plist",
    "fullscreen_star.plist",
    "netParticle.plist",
    "powernew.plist",
    "spraynew.plist",
    "toolComplete.plist",
    "toolsParticle_1.plist",
    "toolsParticle_2.plist",
    "toolsParticle_3.plist",
    "toolsParticle_4.plist",
};

class MadeEffects : public ::testing::Test {
protected:
    void SetUp() override {
        ParticleSystem::clearCache();
        TextureCache::instance().reloadTable();
    }
    void TearDown() override { ParticleSystem::clearCache(); }
    test::Harness h_;  // resets the engine, the log and the random seed
};

}  // namespace

TEST_F(MadeEffects, EachLoadsAsWrittenWithItsDrawnPictureAndRuns) {
    const char* sheetFile = std::getenv("PIMBREL_EFFECT_SHEET");
    cairo_surface_t* sheet =
        sheetFile ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 6 * 340, 5 * 260) : nullptr;
    int i = 0;
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        Log::clear();
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        h_.boot(scene);
        ParticleSystem* ps = ParticleSystem::create(name);
        ASSERT_NE(ps, nullptr);
        ps->setPosition({512, 384});
        layer->addChild(ps);
        // No "not found", "clamped", "not an effect file" or missing-picture line; the picture is
        // our drawing, not the soft dot and not a labelled box.
        EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;
        Texture* t = ps->getTexture();
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t, softDotTexture());
        EXPECT_FALSE(t->isPlaceholder());
        EXPECT_TRUE(ps->isActive());
        // Running, it shows particles; the busiest moment of the first two seconds is drawn.
        size_t busiest = 0;
        int busiestFrame = 0;
        for (int f = 1; f <= 120; ++f) {
            h_.frames(1);
            if (ps->getParticleCount() > busiest) {
                busiest = ps->getParticleCount();
                busiestFrame = f;
            }
        }
        EXPECT_GT(busiest, 0u);
        EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;
        if (sheet) {
            // A mid-tone wall behind, as in most rooms.
            Scene* again = Scene::create();
            Layer* l2 = LayerColor::create({176, 150, 120, 255});
            again->addChild(l2);
            h_.boot(again);
            ParticleSystem* p2 = ParticleSystem::create(name);
            p2->setPosition({512, 384});
            l2->addChild(p2);
            h_.frames(busiestFrame);
            cairo_surface_t* frame = drawFrame();
            cairo_t* cr = cairo_create(sheet);
            cairo_translate(cr, (i % 6) * 340, (i / 6) * 260);
            cairo_rectangle(cr, 0, 0, 340, 260);
            cairo_clip(cr);
            cairo_scale(cr, 340.0 / 1024 * 3, 260.0 / 768 * 3);
            cairo_set_source_surface(cr, frame, -512 + 512 / 3.0, -384 + 384 / 3.0);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_destroy(frame);
        }
        ++i;
    }
    if (sheet) {
        writePng(sheet, sheetFile);
        cairo_surface_destroy(sheet);
    }
}
