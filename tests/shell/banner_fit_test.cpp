#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "services/view_scale.h"
#include "shell/level_screen.h"
#include "shell/room_table.h"
#include "shell_fixture.h"

using engine::Director;

class BannerFit : public ShellTest {
protected:
    engine::Layer* layer = nullptr;
    void SetUp() override {
        ShellTest::SetUp();
        Device_Resosultion_Height = 768;
        engine::Scene* s = engine::Scene::create();
        layer = engine::Layer::create();
        s->addChild(layer);
        h.boot(s);
    }
};

TEST_F(BannerFit, SqueezesOnceBelowAGoodHeight) {
    bridge->setAnswer("bannerHeight", "96");
    viewScale(layer);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.875f);
    EXPECT_EQ(layer->getAnchorPoint(), (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(layer->getBoundingBox().minY(), 0);  // the bottom stays, the top comes down
    bridge->setAnswer("bannerHeight", "200");
    h.seconds(3);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.875f);
}

TEST_F(BannerFit, UntrustworthyHeightsNeverSqueezeAndTheFitTriesAgain) {
    const char* answers[] = {"", "abc", "0", "-40", "768", "5000", "nan", "99999999999999"};
    viewScale(layer);
    for (const char* a : answers) {
        SCOPED_TRACE(a);
        bridge->setAnswer("bannerHeight", a);
        h.seconds(1);
        EXPECT_EQ(layer->getScaleY(), 1.0f);
    }
    bridge->setAnswer("bannerHeight", "  48px");  // read as a leading number
    h.seconds(1);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1 - 48.0f / 768);
}

TEST_F(BannerFit, RestartsStoppedMusicAtItsOwnVolumes) {
    viewScale(layer);
    EXPECT_EQ(sound().music().file, "MM_Bg.mp3");
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(engine::audio().getEffectsVolume(), 1.2f);
    engine::audio().stopBackgroundMusic();
    h.seconds(1.05);
    EXPECT_EQ(sound().music().state, engine::MusicState::Playing);
}

TEST_F(BannerFit, TapsStillHitPicturesInASqueezedScreen) {
    struct FakeRoom : engine::Layer {};
    static bool opened;
    opened = false;
    RoomFactory saved = roomForLevel(5);
    setRoomForLevel(5, [] {
        opened = true;
        engine::Scene* s = engine::Scene::create();
        s->addChild(engine::Layer::create());
        return s;
    });
    bridge->setAnswer("bannerHeight", "192");
    Director::instance().replaceScene(level_screen::createScene());
    h.frames(1);
    auto* screen = h.findByType<level_screen>();
    ASSERT_FLOAT_EQ(screen->getScaleY(), 0.75f);
    engine::Node* fifth = h.findByPicture("level_screen_view5.png");
    tapNode(fifth);  // its centre on screen, through the squeeze
    EXPECT_TRUE(opened);
    EXPECT_EQ(LEVELNO, 5);
    setRoomForLevel(5, saved);
}
