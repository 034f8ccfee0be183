// The bathroom's own behaviour: its keys, the litter stage, the sprays, each stage's handover, the
// lamp repair popup with the purchase it starts, and the decorate stage's gates and Next button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "tests/rooms/wet/bathroom_player.h"

using namespace engine;

namespace {

constexpr double kTolerance = 0.05;

class Bathroom : public room_test::BathroomPlayer {
protected:
    // Steps until `done` holds and returns the game time it first held (-1 after `limit` seconds).
    double timeWhen(const std::function<bool()>& done, double limit = 8) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (done()) return now();
            h.frames(1);
        }
        return done() ? now() : -1;
    }
    size_t coinSounds() { return plays("ZV_Coin Collect.mp3").size(); }
};

TEST_F(Bathroom, CleaningRepairAndDecorRunToTheNextButton) {
    openRoom();
    playCleaning();
    playLamp();
    payNow();
    for (int i = 0; i < 4; ++i)
        choose(Room::kLamp, 2);
    EXPECT_EQ(b->coins()->nextButton()->getPosition(), Vec2(964, 715));
}

TEST_F(Bathroom, AnyReleasedKeyEndsTheGameEvenMidDrag) {
    for (KeyCode key : {KeyCode::Back, KeyCode::Escape, KeyCode::Enter, KeyCode::Space, KeyCode::Other}) {
        Director::instance().reset();
        openRoom();
        ASSERT_TRUE(binReady());
        h.down(0, at(b->litter(1)));
        ASSERT_FALSE(Director::instance().isEnded());
        h.key(key);
        EXPECT_TRUE(Director::instance().isEnded()) << int(key);
    }
    // Also while the instruction story is still open over the room, long after its keys wake.
    Director::instance().reset();
    LEVELNO = 7;
    h.boot(Room::createScene());
    h.seconds(2);
    ASSERT_NE(h.findByType<story_view>(), nullptr);
    h.key(KeyCode::Back);
    EXPECT_TRUE(Director::instance().isEnded());
}

TEST_F(Bathroom, LitterWaitsForTheBinToLand) {
    LEVELNO = 7;
    h.boot(Room::createScene());
    b = h.findByType<Room>();
    h.seconds(1.6);
    EXPECT_EQ(b->litter(1)->getOpacity(), room::kChoosable);
    EXPECT_EQ(b->litter(5)->getScale(), 0.7f);
    EXPECT_FALSE(played("tools_comes.mp3"));
    h.seconds(0.15);
    EXPECT_EQ(b->litter(1)->getOpacity(), room::kReady);
    EXPECT_TRUE(played("tools_comes.mp3"));
    EXPECT_TRUE(b->arrow(5)->isVisible());
}

TEST_F(Bathroom, TheLastPieceUnderTheFingerIsPicked) {
    openRoom();
    ASSERT_TRUE(binReady());
    b->litter(4)->setPosition(b->litter(2)->getPosition());
    h.down(0, at(b->litter(2)));
    EXPECT_EQ(b->heldPiece(), 4);
    EXPECT_EQ(b->litter(4)->getOpacity(), room::kHeld);
    EXPECT_EQ(b->litter(2)->getOpacity(), room::kReady);
}

TEST_F(Bathroom, AMissedPieceStaysUnderTheFingerAndFliesBackWithItsArrow) {
    openRoom();
    ASSERT_TRUE(binReady());
    Sprite* piece = b->litter(5);
    Vec2 start = piece->getPosition();
    h.down(0, at(piece));
    EXPECT_EQ(piece->getScale(), 0.7f);
    EXPECT_FALSE(b->arrow(5)->isVisible());
    h.move(0, world({600, 500}));
    EXPECT_EQ(piece->getPosition(), Vec2(600, 530));
    EXPECT_EQ(piece->getOpacity(), room::kHeld);
    h.up(0, world({600, 500}));
    h.seconds(0.35);
    EXPECT_EQ(piece->getPosition(), start);
    EXPECT_EQ(piece->getOpacity(), room::kReady);
    EXPECT_TRUE(b->arrow(5)->isVisible());
    EXPECT_TRUE(played("tool_fly_back.mp3"));
}

TEST_F(Bathroom, SpraysInAnyOrderEndTheCleanerStageOnce) {
    const std::vector<int> orders[] = {{4, 3, 2, 1}, {2, 4, 1, 3}};
    for (const auto& order : orders) {
        Director::instance().reset();
        resetGameState();
        openRoom();
        playLitter();
        playWipe(Room::kMop, {-25, -180});
        playWipe(Room::kBrush, {-60, -50});
        ASSERT_TRUE(toolLanded(b->cleaner()));
        size_t coins = coinSounds();
        for (size_t n = 0; n < order.size(); ++n) {
            sprayStain(order[n]);
            double sprayed = now();
            if (n + 1 < order.size()) {
                // Pickable again as it starts back home, at 3 s rather than when it lands.
                EXPECT_NEAR(timeWhen([&] { return b->cleaner()->getOpacity() == room::kReady; }) - sprayed,
                            3.0, kTolerance);
                EXPECT_GT(b->cleaner()->getPosition().distance(b->homePoint()), 1.0f);
            }
        }
        h.seconds(7);
        EXPECT_EQ(b->cleaner()->getOpacity(), room::kDone);
        EXPECT_EQ(coinSounds() - coins, 2u);  // one reward of two coins
        EXPECT_LT(b->wipeTool(Room::kDuster)->getPosition().distance({253.30f, 54.00f}), 0.01f);
    }
}

TEST_F(Bathroom, EachStageHandsOverOnceOnItsOwnTimeline) {
    openRoom();
    struct Stage {
        std::function<void()> play;
        double coinsAt;       // the coin reward, from the completing move
        Sprite* next;         // the tool that comes next (null: the lamp is armed)
        double nextStartsAt;  // when it starts to fly in
        float bar;            // the bar as the stage ends (-1: no bar)
    };
    auto wipe = [this](int tool, Vec2 marker) { return [this, tool, marker] { playWipe(tool, marker); }; };
    const std::vector<Stage> stages = {
        {[&] { playLitter(); }, 1.0, b->wipeTool(Room::kMop), 3.0, -1},
        {wipe(Room::kMop, {-25, -180}), 1.2, b->wipeTool(Room::kBrush), 2.9, 98.4f},
        {wipe(Room::kBrush, {-60, -50}), 1.5, b->cleaner(), 3.2, 100},
        {[&] { playSprays(); }, 4.0, b->wipeTool(Room::kDuster), 5.6, -1},
        {wipe(Room::kDuster, {10, 50}), 1.5, b->wipeTool(Room::kSpider), 3.2, 100},
        {wipe(Room::kSpider, {90, 90}), 1.5, nullptr, 3.2, 100},
    };
    for (size_t s = 0; s < stages.size(); ++s) {
        const Stage& st = stages[s];
        size_t coins = coinSounds();
        Vec2 parked = st.next ? st.next->getPosition() : Vec2{};
        st.play();
        // The completing move came one frame before the release.
        double done = now() - 2 * engine::test::kFrame;
        if (st.bar >= 0) {
            EXPECT_NEAR(b->bar()->getPercentage(), st.bar, 0.01f) << "stage " << s + 1;
        }
        double coinAt = timeWhen([&] { return coinSounds() > coins; }) - 0.3;
        EXPECT_NEAR(coinAt - done, st.coinsAt, kTolerance) << "stage " << s + 1;
        double nextAt = st.next ? timeWhen([&] { return st.next->getPosition() != parked; })
                                : timeWhen([&] { return b->lampMarker()->getOpacity() == room::kReady; });
        EXPECT_NEAR(nextAt - done, st.nextStartsAt, kTolerance) << "stage " << s + 1;
        h.seconds(1.05);
        EXPECT_EQ(coinSounds() - coins, 2u) << "stage " << s + 1;
        if (st.next) {
            EXPECT_EQ(st.next->getPosition(), parked + Vec2(1000, 0)) << "stage " << s + 1;
        }
    }
}

TEST_F(Bathroom, TheLampTakesNoTapBeforeItIsArmedAndOpensOnce) {
    openRoom();
    ASSERT_TRUE(binReady());
    h.tap(at(b->decorItem(Room::kLamp)));
    EXPECT_FALSE(b->popupOpened());
    EXPECT_EQ(b->popupLayer()->getPosition(), Vec2(1200, 0));
    playCleaning();
    ASSERT_TRUE(waitFor([&] { return b->lampMarker()->getOpacity() == room::kReady; }, 5));
    h.tap(at(b->lampMarker()));
    EXPECT_TRUE(b->popupOpened());
    h.seconds(0.5);
    h.tap(at(b->lampMarker()));
    h.seconds(2);
    EXPECT_EQ(plays("pop_up_open.mp3").size(), 1u);
    EXPECT_EQ(b->popupLayer()->getScale(), 1.0f);
    EXPECT_EQ(b->popupBackdrop()->getOpacity(), 255);
}

TEST_F(Bathroom, TheCrackedBulbWaitsForThePopupToOpenAndDropsOnce) {
    openRoom();
    playCleaning();
    ASSERT_TRUE(waitFor([&] { return b->lampMarker()->getOpacity() == room::kReady; }, 5));
    h.tap(at(b->lampMarker()));
    double tapped = now() - 2 * engine::test::kFrame;
    h.seconds(1.6);
    h.tap(at(b->crackedBulb()));
    EXPECT_EQ(b->crackedBulb()->getOpacity(), room::kInactive);
    EXPECT_NEAR(timeWhen([&] { return b->crackedBulb()->getOpacity() == room::kReady; }) - tapped, 1.7,
                kTolerance);
    h.tap(at(b->crackedBulb()));
    EXPECT_EQ(b->crackedBulb()->getOpacity(), room::kHeld);
    h.tap(at(b->crackedBulb()));
    EXPECT_EQ(plays("bulb.mp3").size(), 1u);
}

TEST_F(Bathroom, EachPraiseSoundsItsVoiceAndChangeSoundInItsStepsOrder) {
    // The first praise voice and "Change_Sound.mp3" played since `from`, in their order.
    auto praiseSince = [this](size_t from) {
        std::vector<std::string> out;
        auto calls = sound().callsOf(AudioCall::PlayEffect);
        for (size_t i = from; i < calls.size() && out.size() < 2; ++i) {
            bool voice = false;
            for (int v = 0; v < 10; ++v)
                voice = voice || calls[i].file == Hand_Indication::Praise_Voice(v);
            if (voice || calls[i].file == "Change_Sound.mp3") out.push_back(calls[i].file);
        }
        return out;
    };
    auto mark = [this] { return sound().callsOf(AudioCall::PlayEffect).size(); };
    struct Case {
        const char* step;
        std::function<size_t()> play;  // plays up to the praise; returns where to look from
        bool voiceFirst;
    };
    openRoom();
    ASSERT_TRUE(binReady());
    const std::vector<Case> cases = {
        {"litter in the bin",
         [&] {
             size_t from = mark();
             dropLitter(1);
             h.seconds(0.8);
             return from;
         },
         false},
        {"a stain sprayed",
         [&] {
             for (int k = 2; k <= Room::kLitter; ++k)
                 dropLitter(k);
             playWipe(Room::kMop, {-25, -180});
             playWipe(Room::kBrush, {-60, -50});
             EXPECT_TRUE(toolLanded(b->cleaner()));
             size_t from = mark();
             sprayStain(1);
             h.seconds(2.5);
             return from;
         },
         true},
        {"the cracked bulb fallen",
         [&] {
             playSprays({2, 3, 4});
             playWipe(Room::kDuster, {10, 50});
             playWipe(Room::kSpider, {90, 90});
             EXPECT_TRUE(waitFor([&] { return b->lampMarker()->getOpacity() == room::kReady; }, 5));
             h.tap(at(b->lampMarker()));
             EXPECT_TRUE(waitFor([&] { return b->crackedBulb()->getOpacity() == room::kReady; }, 3));
             size_t from = mark();
             h.tap(at(b->crackedBulb()));
             h.seconds(1.5);
             return from;
         },
         true},
        {"the new bulb in its socket",
         [&] {
             EXPECT_TRUE(waitFor([&] { return b->repairBulb()->getNumberOfRunningActions() == 0; }, 3));
             h.down(0, at(b->bulbPanel()));
             size_t from = mark();
             h.move(0, world(b->lampMarker()->getPosition()));
             return from;
         },
         false},
    };
    for (const Case& c : cases) {
        size_t from = c.play();
        ASSERT_FALSE(HasFatalFailure()) << c.step;
        auto got = praiseSince(from);
        ASSERT_EQ(got.size(), 2u) << c.step;
        EXPECT_EQ(got[0] != "Change_Sound.mp3", c.voiceFirst) << c.step;
    }
}

TEST_F(Bathroom, AReleasedRepairBulbGoesBackToItsPanel) {
    openRoom();
    playCleaning();
    openLampToTheNewBulb();
    h.down(0, at(b->bulbPanel()));
    EXPECT_TRUE(b->repairBulb()->isVisible());
    EXPECT_EQ(b->bulbPanel()->getOpacity(), 0);
    h.move(0, world({800, 300}));
    h.up(0, world({800, 300}));
    size_t backs = plays("tool_fly_back.mp3").size();
    h.seconds(0.55);
    EXPECT_EQ(b->repairBulb()->getPosition(), Vec2(522.816895f, 138.000214f));
    EXPECT_FALSE(b->repairBulb()->isVisible());
    EXPECT_EQ(b->repairBulb()->getOpacity(), room::kReady);
    EXPECT_EQ(b->bulbPanel()->getOpacity(), 255);
    EXPECT_EQ(plays("tool_fly_back.mp3").size(), backs + 1);
    EXPECT_TRUE(b->demoHand()->isVisible());
    h.down(0, at(b->bulbPanel()));
    EXPECT_EQ(b->repairBulb()->getOpacity(), room::kHeld);
}

TEST_F(Bathroom, TheBulbInItsSocketSetsBothPurchaseFlagsBeforeTheMoneyStory) {
    openRoom();
    playCleaning();
    playLamp();
    double dropped = now() - 2 * engine::test::kFrame;
    EXPECT_EQ(MoneyStoryVar, 1);
    EXPECT_EQ(b->decorItem(Room::kLamp)->pictureName(), "Finallamp.png");
    double told = timeWhen([&] { return h.findByType<story_view>() != nullptr; });
    EXPECT_NEAR(told - dropped, 4.0, kTolerance);
    EXPECT_TRUE(is_purchse_screen_open);
    EXPECT_TRUE(is_shoping_screen_open);
    EXPECT_EQ(h.findByType<story_view>()->wishPictureName(), "J_BATH_buy_5.png");
    EXPECT_NEAR(timeWhen([&] { return b->paymentWaiting(); }) - dropped, 5.0, kTolerance);
    EXPECT_EQ(b->popupLayer()->getScale(), 0.0f);
    EXPECT_EQ(b->popupBackdrop()->getOpacity(), 0);
}

TEST_F(Bathroom, ThePaymentShowsEveryShelfItemAndOpensTheDecorHalfASecondLater) {
    openRoom();
    playCleaning();
    playLamp();
    ASSERT_TRUE(waitFor([&] { return b->paymentWaiting(); }, 8));
    Log::clear();
    h.frames(30);
    // Every frame of the wait says so and changes nothing.
    EXPECT_EQ(Log::count("Updaye Callll"), 30u);
    EXPECT_FALSE(b->shelfItem(1)->isVisible());
    is_payment_done = true;
    h.frames(1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(b->shelfItem(i)->isVisible()) << "item " << i;
    EXPECT_FALSE(is_payment_done);
    EXPECT_FALSE(b->paymentWaiting());
    Log::clear();
    h.seconds(0.45);
    EXPECT_EQ(b->decorItem(Room::kMirror)->getOpacity(), room::kInactive);
    h.seconds(0.1);
    for (int d = Room::kLamp; d <= Room::kFrame; ++d) {
        EXPECT_EQ(b->decorItem(d)->getOpacity(), room::kChoosable) << "item " << d;
        EXPECT_TRUE(b->arrow(d)->isVisible()) << "item " << d;
    }
    EXPECT_EQ(Log::count("Updaye Callll"), 0u) << "the wait has ended";
}

class BathroomDecor : public Bathroom {
protected:
    void SetUp() override {
        Bathroom::SetUp();
        openRoom();
        playCleaning();
        playLamp();
        payNow();
    }
};

TEST_F(BathroomDecor, ThumbsWaitForTheFifthAndItemsReopenAfterTheChoiceIsShown) {
    struct Case {
        int item;
        double reopensAt;  // from the tap on a thumb
    };
    for (const Case& c : {Case{Room::kLamp, 2.1}, Case{Room::kMirror, 2.3}, Case{Room::kHanky, 2.3},
                          Case{Room::kFrame, 2.3}}) {
        ASSERT_TRUE(waitFor([&] { return b->decorItem(c.item)->getOpacity() == room::kChoosable; }, 5));
        h.tap(at(b->decorItem(c.item)));
        double opened = now() - 2 * engine::test::kFrame;
        EXPECT_EQ(b->decorItem(c.item)->getOpacity(), room::kLocked);
        EXPECT_NEAR(timeWhen([&] { return !b->decor().locked(); }) - opened, 1.1, kTolerance) << c.item;
        Sprite* thumb = b->decor().thumb(c.item, 2);
        h.tap(at(thumb));
        double chose = now() - 2 * engine::test::kFrame;
        EXPECT_EQ(thumb->getOpacity(), room::kHeld) << c.item;
        EXPECT_NEAR(timeWhen([&] { return b->decorItem(c.item)->getOpacity() == room::kChoosable; }) - chose,
                    c.reopensAt, kTolerance)
            << c.item;
        EXPECT_FALSE(b->arrow(c.item)->isVisible());
    }
}

TEST_F(BathroomDecor, ATapBeforeTheFifthThumbArrivesChoosesNothing) {
    h.tap(at(b->decorItem(Room::kHanky)));
    h.seconds(0.9);
    Sprite* first = b->decor().thumb(Room::kHanky, 1);
    h.tap(at(first));
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(b->decor().choices(), 0);
    EXPECT_TRUE(b->decor().locked());
}

TEST_F(BathroomDecor, TheFourthChoiceBringsNextOnceWhateverTheItems) {
    using Seq = std::vector<std::pair<int, int>>;
    const Seq sequences[] = {
        {{Room::kLamp, 1}, {Room::kLamp, 1}, {Room::kLamp, 1}, {Room::kLamp, 1}, {Room::kLamp, 3}},
        {{Room::kMirror, 2}, {Room::kHanky, 5}, {Room::kFrame, 1}, {Room::kLamp, 4}, {Room::kHanky, 2}},
        {{Room::kFrame, 3}, {Room::kFrame, 4}, {Room::kMirror, 1}, {Room::kFrame, 3}, {Room::kLamp, 2}},
    };
    const Vec2 parked{964, 1500}, shown{964, 715}, movedAway{964, 2000};
    bool first = true;
    for (const Seq& seq : sequences) {
        if (!first) {
            Director::instance().reset();
            resetGameState();
            openRoom();
            playCleaning();
            playLamp();
            payNow();
        }
        first = false;
        for (size_t n = 0; n < seq.size(); ++n) {
            choose(seq[n].first, seq[n].second);
            if (n + 1 < 4) {
                EXPECT_EQ(b->coins()->nextButton()->getPosition(), parked) << n + 1;
            }
            if (n + 1 == 4) {
                EXPECT_EQ(b->coins()->nextButton()->getPosition(), shown);
                b->coins()->nextButton()->setPosition(movedAway);  // a second call would bring it back
            }
            if (n + 1 > 4) {
                EXPECT_EQ(b->coins()->nextButton()->getPosition(), movedAway) << n + 1;
            }
        }
        EXPECT_EQ(b->decor().choices(), int(seq.size()));
    }
}

TEST_F(BathroomDecor, TheTapHintShowsOnEachPanelsFirstOpeningOnly) {
    h.tap(at(b->decorItem(Room::kMirror)));
    ASSERT_TRUE(waitFor([&] { return !b->decor().locked(); }, 3));
    EXPECT_TRUE(b->tapHand()->isVisible());
    EXPECT_EQ(b->tapHand()->getPosition(), Vec2(204.62f, 450.00f));
    h.tap(at(b->decor().thumb(Room::kMirror, 1)));
    EXPECT_FALSE(b->tapHand()->isVisible());
    choose(Room::kMirror, 2);
    EXPECT_FALSE(b->tapHand()->isVisible());
    ASSERT_TRUE(waitFor([&] { return b->decorItem(Room::kMirror)->getOpacity() == room::kChoosable; }, 5));
    EXPECT_EQ(b->decorItem(Room::kMirror)->pictureName(), "J_BATH1_mirror_use_2.png");
    // The mirror's thumbs rest at their start point, the frame's at the frame.
    EXPECT_EQ(b->decor().thumb(Room::kMirror, 3)->getPosition(), Vec2(102.76f, 463.20f));
    choose(Room::kFrame, 5);
    ASSERT_TRUE(waitFor([&] { return b->decorItem(Room::kFrame)->getOpacity() == room::kChoosable; }, 5));
    EXPECT_EQ(b->decor().thumb(Room::kFrame, 3)->getPosition(), b->decorItem(Room::kFrame)->getPosition());
}

}  // namespace
