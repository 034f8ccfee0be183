#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "shell/exit_popup.h"
#include "shell_fixture.h"

using engine::Director;

namespace {

// A room with a ticking schedule, to see the pause and the resume.
struct TickingRoom : engine::Layer {
    bool init() override {
        if (!Layer::init()) return false;
        schedule([this](float) { ++ticks; }, "tick", 0);
        return true;
    }
    int ticks = 0;
};

}  // namespace

class ExitPopUp : public ShellTest {
protected:
    TickingRoom* room = nullptr;
    Exit_PopUp_Ad_View* popup = nullptr;

    // What the coin panel's Level button does: pause sound and game, add the pop-up.
    void open() {
        engine::audio().pauseAllEffects();
        engine::audio().pauseBackgroundMusic();
        Director::instance().pause();
        popup = Exit_PopUp_Ad_View::create();
        room->addChild(popup, 100);
        h.frames(1);
    }
    void SetUp() override {
        ShellTest::SetUp();
        engine::Scene* s = engine::Scene::create();
        room = engine::createAutoreleased<TickingRoom>();
        s->addChild(room);
        h.boot(s);
        engine::audio().playBackgroundMusic("MM_Bg.mp3", true);
        open_check = 1;
    }
    engine::Node* button(const char* picture) {
        for (engine::Node* n : h.findAllByPicture(picture, popup))
            if (n->getParent() == popup) return n;
        return nullptr;
    }
};

TEST_F(ExitPopUp, NoResumesTheRoomWhereItStoodAndParksThePopUp) {
    open();
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"hideBanner", "showRectangleBanner"}));
    int ticks = room->ticks;
    h.frames(30);
    EXPECT_EQ(room->ticks, ticks);
    bridge->clear();
    // A touch that begins on No acts at once, even if the finger slides away.
    h.down(0, engine::test::Harness::worldCentre(button("exitNo_Button.png")));
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"rectangleBannerHide", "bannerAdTop"}));
    EXPECT_EQ(sound().music().state, engine::MusicState::Playing);
    EXPECT_EQ(button("exitYes_Button.png")->getPosition(), (engine::Vec2{10000, 10000}));
    h.up(0, {0, 0});
    h.frames(10);
    EXPECT_GT(room->ticks, ticks);
    EXPECT_EQ(popup->getParent(), room);
}

TEST_F(ExitPopUp, MoreGamesKeepsThePopUpOpenAndTheGamePaused) {
    open();
    bridge->clear();
    tapNode(button("exitMore_Games_Button.png"));
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"moreApps"}));
    EXPECT_TRUE(Director::instance().isPaused());
}

TEST_F(ExitPopUp, YesLeavesOnlyTheLevelScreenEvenFromAPushedScene) {
    for (bool pushed : {false, true}) {
        SCOPED_TRACE(pushed ? "from a pushed sub-scene" : "from the room");
        if (pushed) {
            engine::Scene* sub = engine::Scene::create();
            room = engine::createAutoreleased<TickingRoom>();
            sub->addChild(room);
            Director::instance().pushScene(sub);
            h.frames(1);
        }
        open();
        bridge->clear();
        tapNode(button("exitYes_Button.png"));
        h.frames(1);
        EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
        EXPECT_EQ(runningClass(), "level_screen");
        EXPECT_FALSE(Director::instance().isPaused());
        auto calls = adCalls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[0], "bannerAdTop");
        EXPECT_EQ(calls[1], "rectangleBannerHide");
        if (!pushed) {
            // Back to a room for the second round.
            engine::Scene* s = engine::Scene::create();
            room = engine::createAutoreleased<TickingRoom>();
            s->addChild(room);
            Director::instance().replaceScene(s);
            h.frames(1);
        }
    }
}
