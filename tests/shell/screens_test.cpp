#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "shell/level_screen.h"
#include "shell/loading_screen.h"
#include "shell/loading_screen_complete.h"
#include "shell/room_table.h"
#include "shell_fixture.h"

using engine::Director;
using engine::Label;
using engine::ProgressTimer;

namespace {

// A stand-in room for the table, so the screens' openings can be seen.
struct FakeRoom : engine::Layer {
    static engine::Scene* createScene() {
        engine::Scene* s = engine::Scene::create();
        s->addChild(engine::createAutoreleased<FakeRoom>());
        return s;
    }
};

}  // namespace

using LoadingScreen = ShellTest;

TEST_F(LoadingScreen, CountsToOneHundredThenBringsInTheButtons) {
    h.boot(Loading_Screen::createScene());
    auto* screen = h.findByType<Loading_Screen>();
    auto* bar = h.findByType<ProgressTimer>();
    auto* label = h.findByType<Label>();
    engine::Node* play = picture("play_button.png");
    float restingPlayY = 121.200226f;
    int framesAt100 = 0;
    float maxBar = 0;
    double buttonsMoveAt = -1;
    float playStartY = play->getPositionY();
    for (int f = 0; f < 60 * 10; ++f) {
        h.frames(1);
        maxBar = std::max(maxBar, bar->getPercentage());
        if (label->getString() == "100" && label->isVisible()) ++framesAt100;
        if (buttonsMoveAt < 0 && play->getPositionY() != playStartY)
            buttonsMoveAt = Director::instance().getTime();
    }
    EXPECT_EQ(screen->counter(), 100);
    EXPECT_EQ(maxBar, 100);
    EXPECT_EQ(framesAt100, 6);  // one tick of 0.1 s
    EXPECT_NEAR(buttonsMoveAt, 7.6, 0.05);
    EXPECT_NEAR(play->getPositionY(), restingPlayY, 1e-3);
    EXPECT_FALSE(label->isVisible());
}

TEST_F(LoadingScreen, PlayAndMoreGamesEachReactAndATapOnBothDoesBoth) {
    h.boot(Loading_Screen::createScene());
    h.seconds(9);
    engine::Node* play = picture("play_button.png");
    engine::Node* more = picture("button_more_games_.png");
    tapNode(more);
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"moreApps"}));
    bridge->clear();
    more->setPosition(play->getPosition());  // lay More over Play
    tapNode(play);
    // Play first (its title screen is made at once, with its own banner calls), then More.
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"ShowAlertAD", "rectangleBannerHide", "bannerAdTop",
                                                   "bannerHeight", "moreApps"}));
    EXPECT_TRUE(played("button_sound.mp3"));
    h.frames(1);
    EXPECT_EQ(runningClass(), "MainScene");
}

TEST_F(LoadingScreen, AnyKeyReleaseEndsTheGameOnLoadingAndTitle) {
    for (auto make : {&Loading_Screen::createScene, &MainScene::createScene}) {
        Director::instance().reset();
        h.boot(make());
        h.key(engine::KeyCode::Other);
        EXPECT_TRUE(Director::instance().isEnded());
    }
}

using TitleScreen = ShellTest;

TEST_F(TitleScreen, PlayReactsOnceThenOpensTheLevelScreen) {
    h.boot(MainScene::createScene());
    h.seconds(1.5);
    engine::Node* play = picture("play_buttonvyx.png");
    tapNode(play);
    tapNode(play);
    EXPECT_EQ(play->getOpacity(), 254);
    EXPECT_EQ(h.findAllByType<engine::ParticleSystem>().size(), 1u);
    size_t drops = 0;
    for (const auto& e : sound().callsOf(engine::AudioCall::PlayEffect))
        drops += e.file == "drop.mp3";
    EXPECT_EQ(drops, 1u);
    tapNode(picture("more gameswib.png"));
    EXPECT_EQ(adCallCount("moreApps"), 1);
    h.seconds(1);
    EXPECT_EQ(runningClass(), "level_screen");
    EXPECT_EQ(h.sceneChanges().back(), "replace level_screen");
}

using LevelScreen = ShellTest;

TEST_F(LevelScreen, APictureSetsTheLevelAndOpensItsRoomOnce) {
    RoomFactory saved = roomForLevel(3);
    setRoomForLevel(3, &FakeRoom::createScene);
    h.boot(level_screen::createScene());
    EXPECT_EQ(MoneyStoryVar, 0);
    bridge->clear();
    engine::Node* third = picture("level_screen_view3.png");
    // Two fingers on the picture in one frame still open one room.
    auto& d = Director::instance();
    engine::Vec2 at = engine::test::Harness::worldCentre(third);
    d.queueTouch(engine::TouchPhase::Began, 0, d.designToView(at));
    d.queueTouch(engine::TouchPhase::Began, 1, d.designToView(at));
    h.frames(2);
    EXPECT_EQ(LEVELNO, 3);
    EXPECT_EQ(adCallCount("interstitialAd"), 1);
    EXPECT_EQ(runningClass(), "FakeRoom");
    EXPECT_EQ(std::count(h.sceneChanges().begin(), h.sceneChanges().end(), "replace FakeRoom"), 1);
    setRoomForLevel(3, saved);
}

TEST_F(LevelScreen, ARoomNotBuiltYetLogsAndStays) {
    RoomFactory saved = roomForLevel(8);
    setRoomForLevel(8, nullptr);
    h.boot(level_screen::createScene());
    tapNode(picture("level_screen_view8.png"));
    h.frames(1);
    EXPECT_EQ(LEVELNO, 8);
    EXPECT_TRUE(engine::Log::has("level 8: SwimmingPool is not built yet"));
    EXPECT_EQ(runningClass(), "level_screen");
    setRoomForLevel(8, saved);
}

TEST_F(LevelScreen, HomeAndAnyKeyGoBackToTheTitle) {
    h.boot(level_screen::createScene());
    tapNode(picture("homewibnew.png"));
    h.frames(1);
    EXPECT_EQ(runningClass(), "MainScene");
    EXPECT_TRUE(played("Button_Drop_Sound.mp3"));
    Director::instance().replaceScene(level_screen::createScene());
    h.frames(1);
    h.key(engine::KeyCode::Back);
    h.frames(1);
    EXPECT_EQ(runningClass(), "MainScene");
}

using Loader = ShellTest;

TEST_F(Loader, FillsWithPaddedPercentThenOpensTheRoomOnce) {
    RoomFactory saved = roomForLevel(2);
    setRoomForLevel(2, &FakeRoom::createScene);
    LEVELNO = 2;
    MoneyStoryVar = 1;
    h.boot(loading_screen_complete::createScene());
    EXPECT_EQ(MoneyStoryVar, 0);
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"hideBanner", "showRectangleBanner"}));
    EXPECT_EQ(bridge->calls()[1].args, (std::vector<int>{4}));
    auto* label = h.findByType<Label>();
    EXPECT_EQ(label->getString(), "0%");
    h.seconds(0.85);
    EXPECT_EQ(label->getString(), "  1%");
    bridge->clear();
    h.seconds(10.5);
    EXPECT_EQ(runningClass(), "FakeRoom");
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"rectangleBannerHide", "interstitialAd", "bannerAdTop"}));
    EXPECT_EQ(std::count(h.sceneChanges().begin(), h.sceneChanges().end(), "replace FakeRoom"), 1);
    setRoomForLevel(2, saved);
}

TEST_F(Loader, LevelZeroStaysWithAFullBarAndNoAdCalls) {
    LEVELNO = 0;
    h.boot(loading_screen_complete::createScene());
    bridge->clear();
    h.seconds(12);
    EXPECT_EQ(runningClass(), "loading_screen_complete");
    EXPECT_EQ(h.findByType<ProgressTimer>()->getPercentage(), 100);
    EXPECT_TRUE(adCalls().empty());
    h.key(engine::KeyCode::Back);  // no key listener here
    EXPECT_FALSE(Director::instance().isEnded());
}
