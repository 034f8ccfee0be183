// The coin panel: rewards and spending coin by coin, nothing lost when a scene ends mid-flight, the
// net balance the shops test, the counter after a pushed scene, and the top bar's buttons.
#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/core/director.h"
#include "services_test_support.h"
#include "shell/exit_popup.h"

using namespace engine;
using services_test::ServicesTest;
using services_test::TestRoom;

namespace {

class CoinPanelTest : public ServicesTest {};

constexpr Vec2 kBasket{468.25f, 171.01f};

TEST_F(CoinPanelTest, RewardLandsCoinByCoinAndStoresEachStep) {
    TestRoom* room = bootRoom();
    double t0 = now();
    room->coins->Coin_Add({300, 200});
    EXPECT_EQ(coin_panal::Net_Total_Coin(), 520);  // owed at once, though nothing has landed

    struct Step {
        double at;
        int balance;
        int stored;  // -1: nothing stored yet
    };
    // Coins land at 0.6 s and 0.9 s; look just before and just after each (one frame either side).
    for (Step s : {Step{0.58, 500, -1}, Step{0.62, 510, 510}, Step{0.88, 510, 510}, Step{0.92, 520, 520}}) {
        h.seconds(t0 + s.at - now());
        EXPECT_EQ(Total_Coin, s.balance) << "at " << s.at;
        EXPECT_EQ(storedCoins(), s.stored) << "at " << s.at;
        EXPECT_EQ(room->coins->counter()->getString(), std::to_string(s.balance));
    }
    // Each coin's sound starts as that coin starts to move, at 0.3 s and 0.6 s.
    auto sounds = plays("ZV_Coin Collect.mp3");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NEAR(sounds[0].time - t0, 0.3, 1.5 / 60);
    EXPECT_NEAR(sounds[1].time - t0, 0.6, 1.5 / 60);
    EXPECT_FALSE(sounds[0].loop);
    EXPECT_EQ(coin_panal::Net_Total_Coin(), 520);
    EXPECT_EQ(room->coins->coinsInFlight(), 0);
    EXPECT_TRUE(Log::has("Total_Coin---520"));
}

TEST_F(CoinPanelTest, RewardCoinsShowOnlyInFlightAndLandJustLeftOfTheCounter) {
    TestRoom* room = bootRoom();
    const Vec2 from{300, 200};
    double t0 = now();
    room->coins->Coin_Add(from);
    Sprite* coins[] = {room->coins->coin(0), room->coins->coin(1)};
    struct Step {
        double at;
        bool shown[2];
        bool atStart[2];
    };
    // Coin i waits hidden where it starts, shows for its flight from (i + 1) * 0.3 s, hides on landing.
    const Step steps[] = {
        {0.25, {false, false}, {true, true}},   {0.45, {true, false}, {false, true}},
        {0.55, {true, false}, {false, true}},   {0.75, {false, true}, {false, false}},
        {0.95, {false, false}, {false, false}},
    };
    for (const Step& s : steps) {
        h.seconds(t0 + s.at - now());
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(coins[i]->isVisible(), s.shown[i]) << "coin " << i << " at " << s.at;
            EXPECT_EQ(coins[i]->getPosition() == from, s.atStart[i]) << "coin " << i << " at " << s.at;
        }
    }
    Rect panel = room->coins->panelSprite()->getBoundingBox();
    float counterX = h.worldCentre(room->coins->counter()).x;
    Vec2 landed = coins[0]->getPosition();
    EXPECT_TRUE(panel.containsPoint(landed)) << "on the panel picture";
    EXPECT_LT(landed.x, counterX) << "left of the counter";
    EXPECT_EQ(room->coins->coin(0)->getPosition(), room->coins->coin(1)->getPosition());
}

TEST_F(CoinPanelTest, SpendingTakesTheWholeAmountEvenBeyondTwentyCoins) {
    struct Case {
        int amount;
        size_t coinsFlown;
        int spent;
        double lastLanding;
    };
    const Case cases[] = {
        {200, 20, 200, 6.3}, {5, 0, 0, 0}, {155, 15, 150, 4.8}, {250, 20, 250, 6.3}, {10, 1, 10, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        resetGameState();
        Settings::instance().remove(kKeyTotalGameCoin);
        TestRoom* room = bootRoom();
        sound().clearCalls();
        double t0 = now();
        room->coins->Coin_Reduce(kBasket, c.amount);
        EXPECT_EQ(coin_panal::Net_Total_Coin(), 500 - c.spent);
        if (c.coinsFlown > 0) {
            h.seconds(t0 + c.lastLanding - 0.05 - now());
            EXPECT_GT(Total_Coin, 500 - c.spent) << "the last coin has not landed yet";
        }
        h.seconds(t0 + c.lastLanding + 0.05 - now());
        EXPECT_EQ(Total_Coin, 500 - c.spent);
        EXPECT_EQ(storedCoins(), c.coinsFlown ? 500 - c.spent : -1);
        EXPECT_EQ(plays("Coin collect.mp3").size(), c.coinsFlown);
        // Every coin flown ends at the basket, hidden.
        for (size_t i = 0; i < c.coinsFlown; ++i) {
            EXPECT_EQ(room->coins->coin(static_cast<int>(i))->getPosition(), kBasket) << i;
            EXPECT_FALSE(room->coins->coin(static_cast<int>(i))->isVisible()) << i;
        }
    }
}

TEST_F(CoinPanelTest, TwoQuickPurchasesCannotSpendTheSameCoins) {
    TestRoom* room = bootRoom();
    Total_Coin = 300;
    // A shop's coin test against the net balance: the second 200 is refused while the first flies.
    auto buy = [&](int price) {
        if (coin_panal::Net_Total_Coin() < price) return false;
        room->coins->Coin_Reduce(kBasket, price);
        return true;
    };
    EXPECT_TRUE(buy(200));
    h.seconds(1.0);
    EXPECT_GT(Total_Coin, 200);  // still counting down
    EXPECT_FALSE(buy(200));
    EXPECT_TRUE(buy(100));
    h.seconds(7);
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_EQ(storedCoins(), 0);
}

TEST_F(CoinPanelTest, EndingTheSceneMidFlightAppliesTheRestAtOnce) {
    // Replace: a shop's spend cut short by its own Next.
    TestRoom* room = bootRoom();
    room->coins->Coin_Reduce(kBasket, 200);
    h.seconds(1.0);
    ASSERT_GT(Total_Coin, 300);
    Director::instance().replaceScene(Scene::create());
    h.frames(1);
    EXPECT_EQ(Total_Coin, 300);
    EXPECT_EQ(storedCoins(), 300);
    EXPECT_EQ(coin_panal::Net_Total_Coin(), 300);

    // Pop: a sub-scene's reward that the pop cuts short; the room below keeps its own balance view.
    TestRoom* sub = nullptr;
    Scene* subScene = TestRoom::createScene();
    sub = static_cast<TestRoom*>(subScene->getChildren().front());
    Director::instance().pushScene(subScene);
    h.frames(1);
    sub->coins->Coin_Add({100, 100});
    h.seconds(0.7);
    EXPECT_EQ(Total_Coin, 310);
    Director::instance().popScene();
    h.frames(1);
    EXPECT_EQ(Total_Coin, 320);
    EXPECT_EQ(storedCoins(), 320);
}

TEST_F(CoinPanelTest, CoveredFlightsWaitAndTheCounterRefreshesAfterThePop) {
    TestRoom* room = bootRoom();
    room->coins->Coin_Add({100, 100});
    h.seconds(0.7);  // one coin landed, one still to come
    ASSERT_EQ(Total_Coin, 510);

    Scene* subScene = TestRoom::createScene();
    auto* sub = static_cast<TestRoom*>(subScene->getChildren().front());
    Director::instance().pushScene(subScene);
    h.frames(1);
    sub->coins->Coin_Add({100, 100});
    h.seconds(2);
    EXPECT_EQ(Total_Coin, 530);  // the covered room's coin is paused, not lost
    EXPECT_EQ(coin_panal::Net_Total_Coin(), 540);
    EXPECT_EQ(room->coins->counter()->getString(), "510");

    Director::instance().popScene();
    h.frames(1);
    EXPECT_EQ(room->coins->counter()->getString(), "530");
    h.seconds(1);
    EXPECT_EQ(Total_Coin, 540);
    EXPECT_EQ(room->coins->counter()->getString(), "540");
}

TEST_F(CoinPanelTest, NextIsOutOfReachUntilEnteredThenAdvancesTheLevelOnce) {
    TestRoom* room = bootRoom();
    LEVELNO = 2;
    Vec2 next = h.worldCentre(room->coins->nextButton());
    EXPECT_GT(next.y, 768);  // above the screen: no tap can reach it
    room->coins->Enter_Next_Btn();
    room->coins->Enter_Next_Btn();
    next = h.worldCentre(room->coins->nextButton());

    // Two fingers on Next in one frame must not skip a level.
    Director& d = Director::instance();
    d.queueTouch(TouchPhase::Began, 1, d.designToView(next));
    d.queueTouch(TouchPhase::Began, 2, d.designToView(next));
    h.frames(1);
    d.queueTouch(TouchPhase::Ended, 1, d.designToView(next));
    d.queueTouch(TouchPhase::Ended, 2, d.designToView(next));
    h.frames(1);

    EXPECT_EQ(LEVELNO, 3);
    EXPECT_EQ(plays("tapbutton.mp3").size(), 1u);
    ASSERT_FALSE(h.sceneChanges().empty());
    EXPECT_EQ(h.sceneChanges().back(), "replace loading_screen_complete");
}

// Two fingers on Next and Level in one frame: the first button wins and the other does nothing, so
// the game is never left paused under the loader. A scene replaced by other means while the exit
// pop-up is open takes the pop-up along, and the panel resumes the game and the sound.
TEST_F(CoinPanelTest, OneButtonWinsPerFrameAndTheGameIsNeverLeftPaused) {
    struct Case {
        const char* name;
        bool nextFirst;
        bool replaceUnderPopUp;  // a button of the room's own replaces the scene as the pop-up opens
        int level;               // LEVELNO afterwards
        bool paused;             // with the exit pop-up still open over the room
    };
    const Case cases[] = {
        {"Next, then Level", true, false, 3, false},
        {"Level, then Next", false, false, 2, true},
        {"Level, then the room replaces itself", false, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameState();
        Director::instance().reset();
        TestRoom* room = bootRoom();
        LEVELNO = 2;
        room->coins->Enter_Next_Btn();
        engine::audio().playBackgroundMusic("MM_Bg.mp3", true);
        sound().clearCalls();
        Director& d = Director::instance();
        Vec2 next = d.designToView(h.worldCentre(room->coins->nextButton()));
        Vec2 level = d.designToView(h.worldCentre(room->coins->levelButton()));
        d.queueTouch(TouchPhase::Began, 1, c.nextFirst ? next : level);
        d.queueTouch(TouchPhase::Began, 2, c.nextFirst ? level : next);
        h.frames(1);
        if (c.replaceUnderPopUp) d.replaceScene(Scene::create());
        d.queueTouch(TouchPhase::Ended, 1, c.nextFirst ? next : level);
        d.queueTouch(TouchPhase::Ended, 2, c.nextFirst ? level : next);
        h.frames(3);

        EXPECT_EQ(LEVELNO, c.level);
        EXPECT_EQ(plays("tapbutton.mp3").size(), 1u);
        EXPECT_EQ(d.isPaused(), c.paused);
        EXPECT_EQ(h.findByType<Exit_PopUp_Ad_View>() != nullptr, c.paused);
        if (!c.paused) {
            EXPECT_EQ(sound().music().state, MusicState::Playing);
        }
    }
}

TEST_F(CoinPanelTest, PanelTapsAlsoReachTheRoom) {
    TestRoom* room = bootRoom();
    room->coins->Enter_Next_Btn();
    Vec2 more = h.worldCentre(room->coins->moreButton());
    h.tap(more);
    EXPECT_EQ(bridge->methods(), std::vector<std::string>{"moreApps"});
    ASSERT_EQ(room->touches.size(), 1u);
    EXPECT_EQ(room->touches[0], more);
    EXPECT_EQ(room->coins->lastTouch(), more);
}

TEST_F(CoinPanelTest, LevelPausesTheGameUnderTheExitPopUp) {
    TestRoom* room = bootRoom();
    h.tap(h.worldCentre(room->coins->levelButton()));

    auto taps = plays("tapbutton.mp3");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(sound().effectState(taps[0].id), EffectState::Paused);  // frozen with everything else
    EXPECT_TRUE(Director::instance().isPaused());
    auto popUps = h.findAllByType<Exit_PopUp_Ad_View>();
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_EQ(popUps[0]->getParent(), room->coins);
    EXPECT_EQ(popUps[0]->getLocalZOrder(), 100);
    EXPECT_EQ(room->touches.size(), 1u);
}

TEST_F(CoinPanelTest, LevelWithTheGuardClosedOrTheButtonBusyOpensNothing) {
    struct Case {
        const char* name;
        int openCheck;
        bool busy;
        size_t tapSounds;
    };
    for (const Case& c : {Case{"guard closed", 1, false, 1}, Case{"button busy", 0, true, 0}}) {
        SCOPED_TRACE(c.name);
        resetGameState();
        open_check = c.openCheck;
        TestRoom* room = bootRoom();
        sound().clearCalls();
        if (c.busy) room->coins->levelButton()->runAction(DelayTime::create(5));
        h.tap(h.worldCentre(room->coins->levelButton()));
        EXPECT_EQ(plays("tapbutton.mp3").size(), c.tapSounds);
        EXPECT_FALSE(Director::instance().isPaused());
        EXPECT_EQ(h.findByType<Exit_PopUp_Ad_View>(), nullptr);
        EXPECT_EQ(room->touches.size(), 1u);
    }
}

TEST_F(CoinPanelTest, BackKeyOnlyStartsTheBusyTimerOnceKeysAreOn) {
    TestRoom* room = bootRoom();
    h.key();
    EXPECT_EQ(room->coins->busyTimer()->getNumberOfRunningActions(), 0u);
    h.seconds(1.5);
    h.key();
    EXPECT_EQ(room->coins->busyTimer()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(Total_Coin, 500);
    EXPECT_EQ(h.sceneChanges().size(), 1u);
}

}  // namespace
