// The kitchen, level 1, played headless the way a player plays it: the stages in their order with
// the coins of each handover, the sorting and needle scenes pushed and popped with the kitchen's
// sequence resuming, the fridge panel's re-ordering, the payment wait, the oven and the decorate
// stage's pixel taps; and the kitchen's guards against double picks, stray fingers and cancels.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/director.h"
#include "rooms/kitchen/kitchen_cleaning.h"
#include "services/coin_panel.h"
#include "services/pixel_collision.h"
#include "shell/room_table.h"
#include "tests/rooms/kitchen/kitchen_player.h"

using namespace engine;
using room_test::RoomTest;

namespace {

// Each play helper carries the kitchen from the end of one stage to the point where the next can
// start, so they work only in stage order after start(). Their ASSERTs leave just the helper they
// stand in; a test that must not go on with a half-played kitchen checks HasFatalFailure() itself.
class KitchenTest : public room_test::KitchenPlayer {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        LEVELNO = 1;
    }

    // Works for the first kitchen of a test and for later ones: with a scene already running it
    // replaces that scene and gives the director two frames to make the change. k is overwritten,
    // so node pointers taken from an earlier kitchen must not be used afterwards. Returns null
    // when no kitchen is found, which start() turns into a fatal failure.
    Kitchen_Cleaning* boot() {
        Scene* s = Kitchen_Cleaning::createScene();
        if (h.scene()) {
            Director::instance().replaceScene(s);
            h.frames(2);
        } else {
            h.boot(s);
        }
        k = h.findByType<Kitchen_Cleaning>();
        return k;
    }
    // Boots the kitchen and closes its instruction story.
    void start() {
        ASSERT_NE(boot(), nullptr);
        ASSERT_TRUE(closeStory());
    }
    // Lets every coin in flight land.
    void settle() { h.seconds(1.5); }

    // Sorting is entered and popped without its rewards being earned, so the balance stays at 500
    // here. The helper ends when the cloth, thumb 2, stands in its slot, which is where
    // playCloth() takes over.
    void playTable() {
        tapNode(k->thumb(1));
        ASSERT_EQ(h.sceneChanges().back(), "push Kitchen_Fruit_Collect");
        popSubScene();
        ASSERT_TRUE(kitchenOnTop());
        ASSERT_TRUE(waitFor([&] { return atHome(2); }));
    }
    // Ends with the money story still open; playPayment() closes it, while the payment wait test
    // leaves it up on purpose.
    void playTablecloth() {
        tapNode(k->decorItem(1));
        ASSERT_TRUE(waitFor([&] { return h.sceneChanges().back() == "push Kitchen_Niddle_Repair"; }, 2));
        popSubScene();
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 3));
    }
    // The money story's button starts the payment; the payment is simulated by its flag.
    void playPayment() {
        ASSERT_TRUE(closeStory());
        h.frames(2);
        // The helper works whether or not closing the story pushed the payment scene; the stage
        // test is the one that insists on the push, through its scene list. The flag is set before
        // the pop, so the kitchen finds the payment done as soon as it runs again.
        bool pushed = h.sceneChanges().back() == "push Money_Give";
        is_payment_done = true;
        if (pushed) popSubScene();
        ASSERT_TRUE(waitFor([&] { return atHome(5); }, 3));
    }
    void playOven() {
        tapNode(k->thumb(5));
        h.frames(2);
        if (!kitchenOnTop()) popSubScene();
        ASSERT_TRUE(waitFor([&] { return k->decorItem(4)->getTag() == room::kTagFree; }, 3));
        h.seconds(0.6);
    }
    // Taps a solid pixel of the item, since its transparent parts do not answer. The 1.6 s let the
    // variant thumbs finish flying in, as a tap on one in flight changes nothing, and the 0.7 s
    // let the panel close, so that calls can follow one another.
    void chooseVariant(int item, int variant) {
        h.tap(k->convertToWorldSpace(pixelOf(item)));
        ASSERT_EQ(k->decor().openItem(), item);
        h.seconds(1.6);
        tapNode(k->decor().changeThumb(variant));
        h.seconds(0.7);
    }
    void playToDecorate() {
        start();
        playTable();
        playCloth();
        playScrewdriver();
        playFridge();
        playTablecloth();
        playPayment();
        playOven();
    }
};

TEST_F(KitchenTest, StagesRunInOrderFromStoryToNextAndPayAtEachHandover) {
    ASSERT_NE(boot(), nullptr);
    EXPECT_TRUE(Log::has("A1111111"));
    EXPECT_EQ(MoneyStoryVar, 0);
    EXPECT_EQ(Hand_Kitchen_Cleaning, k->hand());
    EXPECT_EQ(coin_Kitchen_Cleaning, k->coins());
    EXPECT_EQ(Pix_Kitchen_Activity, PixelCollision::getInstance());
    EXPECT_EQ(Total_Coin, 500);
    ASSERT_TRUE(closeStory());

    // The balance is the running total once the stage's coins have landed, not the amount that the
    // stage pays.
    struct Stage {
        const char* name;
        std::function<void()> play;
        int balance;
    };
    // With 20 coins a reward, the cloth pays two (500 to 540) and the screwdriver, fridge,
    // tablecloth and payment one each, up to 620. The table and the oven add nothing, because
    // their sub-scenes are popped without their own rewards being earned.
    const Stage stages[] = {
        {"fruit table", [&] { playTable(); }, 500},
        {"cloth", [&] { playCloth(); }, 540},
        {"screwdriver", [&] { playScrewdriver(); }, 560},
        {"fridge", [&] { playFridge(); }, 580},
        {"tablecloth", [&] { playTablecloth(); }, 600},
        {"payment", [&] { playPayment(); }, 620},
        {"oven", [&] { playOven(); }, 620},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.name);
        s.play();
        // A failed ASSERT in a play helper returns from that helper only. Without this check the
        // next stage would start on a kitchen that is not ready for it and bury the first failure
        // under others.
        if (HasFatalFailure()) return;
        settle();
        EXPECT_EQ(Total_Coin, s.balance);
        // Skips the fruit table, after which nothing has been paid yet. For the other stages the
        // total must also be in the settings; the default of -1 makes a missing key fail.
        if (s.balance != 500) {
            EXPECT_EQ(Settings::instance().getInt(kKeyTotalGameCoin, -1), s.balance);
        }
    }

    const std::vector<std::string> flow = {
        "run Kitchen_Cleaning",
        "push Kitchen_Fruit_Collect",
        "pop Kitchen_Fruit_Collect",
        "push Kitchen_Niddle_Repair",
        "pop Kitchen_Niddle_Repair",
        "push Money_Give",
        "pop Money_Give",
        "push Kitchen_Cake_Making",
        "pop Kitchen_Cake_Making",
    };
    // The whole list is compared, so an extra, missing or swapped scene change in any stage fails
    // here.
    EXPECT_EQ(h.sceneChanges(), flow);
    // The loop number serves as both item and variant: item 1 gets variant 1, item 2 variant 2,
    // and so on. The level may count as done only after the fourth item.
    for (int item = 1; item <= 4; ++item) {
        chooseVariant(item, item);
        EXPECT_EQ(k->levelDone(), item == 4);
    }
    EXPECT_EQ(k->decorItem(1)->pictureName(), "KV_FV_Change_Use_1_1.png");
    // Item 2 is a basket drawn in two parts, so variant 2 must change its front picture as well.
    EXPECT_EQ(k->basketFront(1)->pictureName(), "KV_FV_Change_Use_2_2_2.png");
    h.seconds(1.5);
    EXPECT_EQ(plays("cheer.mp3").size(), 1u);
    // The coin panel's Next button leads on to level 2.
    ASSERT_TRUE(waitFor([&] { return k->coins()->nextButton()->getNumberOfRunningActions() == 0; }, 3));
    tapNode(k->coins()->nextButton());
    h.frames(3);
    EXPECT_EQ(LEVELNO, 2);
}

// The kitchen pushes a sub-scene from the middle of a sequence whose remaining steps come 0.1 s
// later. Each sub-scene is kept up far longer than that, so a kitchen that went on running
// underneath would show its changes too early.
TEST_F(KitchenTest, SubScenesPauseTheKitchenAndItsSequenceResumesOnTheirPop) {
    start();
    tapNode(k->thumb(1));
    tapNode(k->thumb(1));  // a second tap on the table pushes nothing more
    EXPECT_EQ(std::count(h.sceneChanges().begin(), h.sceneChanges().end(), "push Kitchen_Fruit_Collect"), 1);
    h.seconds(2);
    EXPECT_TRUE(k->thumb(1)->isVisible()) << "the table waits under the sorting scene";
    EXPECT_FALSE(k->basketFill(1)->isVisible());
    popSubScene();
    EXPECT_TRUE(k->thumb(1)->isVisible()) << "the table goes only after the rest of its 0.1 s";
    EXPECT_FALSE(k->basketFill(1)->isVisible());
    // 0.15 s is just enough for the 0.1 s left in the sequence, which starts to count down only
    // after the pop.
    h.seconds(0.15);
    EXPECT_FALSE(k->thumb(1)->isVisible());
    EXPECT_TRUE(k->basketFill(1)->isVisible());
    EXPECT_TRUE(k->basketFill(2)->isVisible());
    EXPECT_EQ(k->decorItem(2)->getScale(), 1);
    EXPECT_FLOAT_EQ(k->decorItem(5)->getScale(), 0.8f);
    EXPECT_TRUE(waitFor([&] { return atHome(2); }, 2.5));

    playCloth();
    playScrewdriver();
    EXPECT_FALSE(k->dripParticle()->isVisible());
    playFridge();
    tapNode(k->decorItem(1));
    h.seconds(0.3);
    EXPECT_EQ(h.sceneChanges().back(), "push Kitchen_Niddle_Repair");
    // The 3 s would be ample for both the mended picture and the money story, so their absence
    // shows that the sequence is standing still.
    h.seconds(3);
    EXPECT_EQ(k->decorItem(1)->pictureName(), "KV_FV_Change_Use_1_0_1.png") << "still torn under the repair";
    EXPECT_EQ(countStories(), 0u);
    popSubScene();
    h.seconds(0.15);
    EXPECT_EQ(k->decorItem(1)->pictureName(), "KV_FV_Change_Use_1_0.png");
    h.seconds(1);
    EXPECT_EQ(MoneyStoryVar, 1);
    EXPECT_TRUE(is_purchse_screen_open);
    EXPECT_FALSE(is_shoping_screen_open);
    EXPECT_EQ(countStories(), 1u);
}

// The kitchen polls the payment flag once a frame and logs a line each time, so the number of log
// lines tells whether the wait is still running.
TEST_F(KitchenTest, PaymentWaitLogsEveryFrameUntilThePaymentThenRevealsTheOvenOnce) {
    start();
    playTable();
    playCloth();
    playScrewdriver();
    playFridge();
    playTablecloth();
    h.seconds(1.1);
    Log::clear();
    h.frames(10);
    EXPECT_EQ(Log::count("Updaye Callll"), 10u);
    EXPECT_LT(k->thumb(5)->getPositionX(), 0);
    // The money story has not been closed here: the flag alone ends the wait. Within one frame the
    // kitchen must take the flag back to false and have the oven tool in its slot, so a later
    // payment wait cannot be ended by a stale flag.
    is_payment_done = true;
    h.frames(1);
    EXPECT_FALSE(is_payment_done);
    EXPECT_TRUE(atHome(5));
    Log::clear();
    h.frames(10);
    EXPECT_EQ(Log::count("Updaye Callll"), 0u);
}

TEST_F(KitchenTest, ClothRubsOncePerMoveWithTheRubSoundGuardedAndReleaseKeepsTheLevel) {
    start();
    playTable();
    // The result is the point where the finger must be for the hit marker, not the finger itself,
    // to lie on the stain.
    Vec2 to = grab(k->thumb(2), k->hitMarker(), centre(k->dirt()));
    EXPECT_EQ(k->stageNumber(), 2);
    EXPECT_TRUE(k->proxy(2)->isVisible());
    EXPECT_FALSE(k->thumb(2)->isVisible());
    sound().clearCalls();
    // 60 moves, one a frame: one second of rubbing plays the 0.79-s rub twice.
    rub(to, 60);
    // Each counted move takes 1 off the stain's opacity, so 60 moves leave 195.
    EXPECT_EQ(k->dirt()->getOpacity(), 255 - 60);
    // The sound starts with the first move and again once 0.79 s have passed; a third start would
    // be due at about 1.58 s, after the rubbing has ended.
    EXPECT_EQ(plays("YP_towel_rub.mp3").size(), 2u);
    EXPECT_TRUE(k->dustParticle()->isVisible());
    unsigned rubId = k->rubEffect();
    h.up(0, to);
    EXPECT_EQ(sound().effectState(rubId), EffectState::Stopped);
    // The guard runs as an action on the background node, so no running action there means that
    // the next rub may sound at once.
    EXPECT_EQ(k->background()->getNumberOfRunningActions(), 0u) << "the guard ends on release";
    EXPECT_FALSE(k->dustParticle()->isVisible());
    EXPECT_EQ(k->hitMarker()->getPosition(), room::kParked);
    h.seconds(0.3);
    EXPECT_TRUE(atHome(2));
    EXPECT_TRUE(k->thumb(2)->isVisible());
    EXPECT_FALSE(k->proxy(2)->isVisible());

    // Rubbing beside the stain only carries the dust along; the level stays.
    h.seconds(0.5);
    Vec2 beside = grab(k->thumb(2), k->hitMarker(), centre(k->dirt()) + Vec2{-300, 0});
    rub(beside, 5);
    Vec2 dust = k->dustParticle()->getPosition();
    h.move(0, beside + Vec2{-40, 20});
    EXPECT_EQ(k->dustParticle()->getPosition(), (dust + Vec2{-40, 20}))
        << "the dust goes along with the cloth";
    EXPECT_EQ(k->dirt()->getOpacity(), 255 - 60);
    EXPECT_TRUE(plays("YP_towel_rub.mp3").size() == 2u) << "no rub sound off the stain";
    rub(to, 1);
    EXPECT_EQ(plays("YP_towel_rub.mp3").size(), 3u) << "the guard restarts with the next rub";
    EXPECT_EQ(k->dirt()->getOpacity(), 255 - 61);
    // The bar came in once and is exactly 0.39 % a counted move.
    EXPECT_NEAR(k->bar()->getPercentage(), 61 * 0.39f, 0.01f);
}

// Counting alone would stop just short: 254 moves leave an opacity of 1 and a bar at 99.06 %. The
// finish itself must therefore set the stain to 0 and the bar to 100.
TEST_F(KitchenTest, FinishedClothIsUsedAtOnceAndPaysTwoRewardsOnly) {
    start();
    playTable();
    Vec2 to = grab(k->thumb(2), k->hitMarker(), centre(k->dirt()));
    rub(to, 254);
    // The later waits are reckoned from this moment rather than added up, so the frames spent on
    // the taps below do not shift the checks of the handover's timing.
    double cleared = now();
    EXPECT_EQ(k->dirt()->getOpacity(), 0);
    EXPECT_EQ(k->bar()->getPercentage(), 100);
    EXPECT_FALSE(k->isHeld());
    EXPECT_EQ(k->thumb(2)->getTag(), room::kTagUsed) << "locked as soon as its stage is done";
    h.up(0, to);
    // Taps on the cloth's slot during the handover pick nothing and pay nothing.
    for (int i = 0; i < 4; ++i) {
        tapNode(k->thumb(2));
        h.frames(5);
    }
    EXPECT_FALSE(k->isHeld());
    // Back in its slot, the cloth waits 2 s before it leaves; the screwdriver comes 1 s after that.
    h.seconds(cleared + 2.1 - now());
    EXPECT_TRUE(atHome(2));
    EXPECT_LT(k->thumb(3)->getPositionX(), 0);
    h.seconds(cleared + 3.5 - now());
    EXPECT_FALSE(atHome(3));
    h.seconds(cleared + 4 - now());
    // 540 is two rewards of 20; the taps during the handover added none.
    EXPECT_EQ(Total_Coin, 540);
    EXPECT_EQ(k->wipeCounter(), 254);
    EXPECT_TRUE(Log::has("temp_cnt 254"));
    EXPECT_TRUE(atHome(3));
    EXPECT_EQ(k->bar()->getPercentage(), 0);
}

// The end of the glide hides the proxy and shows the thumb again. A new pick must stop that glide,
// or the tool would vanish from the hand while it is held; the 0.5 s wait outlasts the glide to
// prove it.
TEST_F(KitchenTest, RepickDuringTheReturnGlideKeepsTheToolInTheHand) {
    start();
    playTable();
    Vec2 p = centre(k->thumb(2));
    h.down(0, p);
    h.seconds(0.6);  // past the pick's busy time
    h.up(0, p);
    h.down(0, p);  // the proxy is still gliding home
    h.seconds(0.5);
    EXPECT_TRUE(k->isHeld());
    EXPECT_TRUE(k->proxy(2)->isVisible());
    EXPECT_FALSE(k->thumb(2)->isVisible());
    h.move(0, p + Vec2{50, 50});
    EXPECT_GT(k->proxy(2)->getPositionX(), p.x + 40);
}

TEST_F(KitchenTest, OnlyTheHoldingFingerMovesOrDropsAndACancelReleases) {
    start();
    playTable();
    Vec2 p = centre(k->thumb(2));
    h.down(0, p);
    Vec2 at = k->proxy(2)->getPosition();
    h.down(1, {500, 300});
    h.move(1, {600, 400});
    EXPECT_EQ(k->proxy(2)->getPosition(), at) << "another finger does not drag the cloth";
    h.up(1, {600, 400});
    EXPECT_TRUE(k->isHeld()) << "nor drop it";
    h.move(0, p + Vec2{30, 30});
    EXPECT_NE(k->proxy(2)->getPosition(), at);
    h.cancel(0, p + Vec2{30, 30});
    EXPECT_FALSE(k->isHeld());
    h.seconds(0.3);
    EXPECT_TRUE(k->thumb(2)->isVisible());
    EXPECT_FALSE(k->proxy(2)->isVisible());
}

TEST_F(KitchenTest, ScrewdriverStopsTheDripOnceAndCannotBePickedAgain) {
    start();
    playTable();
    playCloth();
    Rect screw = Kitchen_Cleaning::Screw_Rect();
    Vec2 to = grab(k->thumb(3), k->hitMarker(), {screw.midX(), screw.midY()});
    sound().clearCalls();
    h.move(0, to);
    // A second move inside the screw's area, with the finger still down, must not start the turn
    // again: the first one has already locked the tool and let go of it.
    h.move(0, to + Vec2{1, 0});
    EXPECT_EQ(plays("KV_Screw.mp3").size(), 1u);
    EXPECT_EQ(k->thumb(3)->getTag(), room::kTagGone);
    EXPECT_FALSE(k->isHeld());
    h.up(0, to);
    // The drip stops when the screwdriver is back from its three turns.
    h.seconds(1.3);
    EXPECT_TRUE(k->dripParticle()->isVisible());
    h.seconds(0.2);
    EXPECT_FALSE(k->dripParticle()->isVisible());
    EXPECT_FALSE(k->dripParticle()->isActive());
    EXPECT_EQ(k->thumb(4)->getTag(), room::kTagFree);
    tapNode(k->thumb(3));
    EXPECT_FALSE(k->isHeld());
}

// The same tap is tried before and after the switch's turn. Early on, its tag is still the taken
// one and the picture must stay; after the screwdriver stage the tap flips it and starts stage 4.
TEST_F(KitchenTest, SwitchZoneActsOnlyWhileTheSwitchWaits) {
    start();
    Vec2 zone = centre(k->switchZone());
    h.tap(zone);
    EXPECT_EQ(k->thumb(4)->getTag(), room::kTagTaken);
    EXPECT_EQ(k->thumb(4)->pictureName(), "KV_Thumb_Tool_4.png");
    playTable();
    playCloth();
    playScrewdriver();
    h.tap(zone + Vec2{-30, 40});  // away from the switch picture, inside its zone
    EXPECT_EQ(k->thumb(4)->pictureName(), "KV_Thumb_Tool_4_1.png");
    EXPECT_EQ(k->stageNumber(), 4);
    EXPECT_TRUE(waitFor([&] { return k->fridge()->getTag() == Kitchen_Cleaning::kFridgeWaitsOpen; }, 2));
}

TEST_F(KitchenTest, FridgePanelClosesTheGapAfterEachPlacement) {
    // Which object is placed first; the loose ones after it move up one place.
    for (int first : {1, 3, 6}) {
        SCOPED_TRACE(first);
        // SetUp() runs once per test, not per round, so each round resets the state and the level
        // by hand. start() then replaces the kitchen of the round before.
        resetGameState();
        LEVELNO = 1;
        start();
        playTable();
        playCloth();
        playScrewdriver();
        playSwitchAndOpenFridge();
        // A wrong silhouette takes nothing; the release sends the object home and hides the shadow.
        Sprite* o = k->panelObject(first);
        Vec2 home = o->getPosition();
        // Any silhouette but the object's own will do: object 1 is tried on 2, the others on 1.
        int other = first == 1 ? 2 : 1;
        Vec2 wrong = grab(o, o, centre(k->silhouette(other)));
        h.move(0, wrong);
        EXPECT_EQ(k->silhouette(first)->getOpacity(), 150);
        h.up(0, wrong);
        // No time passes between the release and this check, so the object must jump home at once
        // instead of gliding.
        EXPECT_EQ(o->getPosition(), home);
        EXPECT_EQ(k->silhouette(first)->getOpacity(), 0);
        EXPECT_TRUE(o->isVisible());
        h.seconds(0.6);

        placeObject(first);
        EXPECT_FALSE(o->isVisible());
        EXPECT_EQ(k->silhouette(first)->getOpacity(), 255);
        for (int n = 1; n <= Kitchen_Cleaning::kFridgeObjects; ++n) {
            if (n == first) continue;
            // Objects before the placed one keep their place and later ones move up by one. With 3
            // placed first, object 2 stays in slot 2 and object 4 goes to slot 3. A slot number
            // beyond the panel's last means parked, yet the object stays visible and its tag still
            // carries that number.
            int slot = n < first ? n : n - 1;
            Vec2 want =
                slot <= Kitchen_Cleaning::kPanelSlots ? Kitchen_Cleaning::Panel_Slot(slot) : room::kParked;
            EXPECT_EQ(k->panelObject(n)->getPosition(), want) << "object " << n;
            EXPECT_EQ(k->panelObject(n)->isVisible(), true) << "object " << n;
            EXPECT_EQ(k->panelObject(n)->getTag(), slot) << "object " << n;
        }
    }
}

TEST_F(KitchenTest, ASecondFingerCannotPickASecondFridgeObject) {
    start();
    playTable();
    playCloth();
    playScrewdriver();
    playSwitchAndOpenFridge();
    if (HasFatalFailure()) return;
    h.down(0, centre(k->panelObject(1)));
    ASSERT_EQ(k->currentObject(), 1);
    // With the busy time over, only the held object can be what makes the kitchen refuse the
    // second pick.
    h.seconds(0.6);  // past the pick's busy time
    h.down(1, centre(k->panelObject(2)));
    EXPECT_EQ(k->currentObject(), 1);
    EXPECT_EQ(k->silhouette(2)->getOpacity(), 0);
    h.move(1, centre(k->silhouette(2)));
    h.up(1, centre(k->silhouette(2)));
    EXPECT_TRUE(k->panelObject(2)->isVisible());
    EXPECT_TRUE(k->isHeld());
}

TEST_F(KitchenTest, ElevenPlacementsSendThePanelDownAndPayOnce) {
    start();
    playTable();
    playCloth();
    playScrewdriver();
    settle();
    playSwitchAndOpenFridge();
    for (int n = 1; n <= Kitchen_Cleaning::kFridgeObjects; ++n)
        placeObject(n);
    settle();
    // One reward of 20 on top of 560 for the full set, not one for each object.
    EXPECT_EQ(Total_Coin, 580);
    EXPECT_EQ(k->fridge()->getTag(), Kitchen_Cleaning::kFridgeWaitsClose);
    EXPECT_LT(k->fridgePanel()->getPositionY(), 0);
    tapNode(k->fridge());
    EXPECT_EQ(k->fridge()->pictureName(), "KC_Fridge_Close.png");
    for (int n = 1; n <= Kitchen_Cleaning::kFridgeObjects; ++n)
        EXPECT_FALSE(k->silhouette(n)->isVisible());
    tapNode(k->fridge());  // closed for good
    EXPECT_EQ(k->fridge()->getTag(), room::kTagTaken);
}

TEST_F(KitchenTest, DecorItemsAnswerTheirOwnPixelsAndTheNextButtonComesOnce) {
    playToDecorate();
    if (HasFatalFailure()) return;
    // A corner of an item's box is transparent: no panel.
    Rect box = k->decorItem(4)->getBoundingBox();
    // One unit inside the corner, so a plain box test would accept this tap; only the pixel test
    // turns it down.
    h.tap(k->convertToWorldSpace({box.maxX() - 1, box.maxY() - 1}));
    EXPECT_EQ(k->decor().openItem(), 0);

    h.tap(k->convertToWorldSpace(pixelOf(3)));
    EXPECT_EQ(k->decor().openItem(), 3);
    h.seconds(0.5);
    tapNode(k->decor().changeThumb(5));  // still flying
    EXPECT_FALSE(k->decor().changed(3));
    h.seconds(1.1);
    // Its own panel is out and the busy delay over: a tap on the item neither sounds nor re-flies.
    ASSERT_FALSE(k->isBusy());
    sound().clearCalls();
    h.tap(k->convertToWorldSpace(pixelOf(3)));
    EXPECT_TRUE(plays("tapbutton.mp3").empty());
    EXPECT_EQ(k->decor().changeThumb(1)->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(k->isBusy());
    h.tap(k->convertToWorldSpace(pixelOf(4)));  // another item re-opens the panel from there
    EXPECT_EQ(k->decor().openItem(), 4);
    h.seconds(1.6);
    tapNode(k->decor().changeThumb(2));
    EXPECT_TRUE(k->decor().changed(4));
    EXPECT_EQ(k->decorItem(4)->pictureName(), "KV_FV_Change_Use_4_2.png");
    h.seconds(0.7);
    EXPECT_EQ(k->decor().openItem(), 0);

    // The same item twice counts once; the fourth different item brings Next, once.
    chooseVariant(4, 3);
    chooseVariant(1, 1);
    chooseVariant(2, 1);
    // Four changes so far, but item 4 was changed twice, so only items 4, 1 and 2 count.
    EXPECT_FALSE(k->levelDone());
    chooseVariant(3, 4);
    EXPECT_TRUE(k->levelDone());
    // Items can still be changed once the level is done, but this must not bring the cheer a
    // second time.
    chooseVariant(3, 5);
    EXPECT_EQ(k->decorItem(3)->pictureName(), "KV_FV_Change_Use_3_5.png");
    h.seconds(1.5);
    EXPECT_EQ(plays("cheer.mp3").size(), 1u);
    EXPECT_FALSE(k->decorItem(5)->pictureName() != "KV_FV_Change_Use_2_0.png")
        << "basket B is never re-skinned";
}

TEST_F(KitchenTest, KeysDoNothingTheLevelTableOpensTheKitchenAndLeavingClearsItsGlobals) {
    ASSERT_NE(roomForLevel(1), nullptr);
    // A plain scene runs first, so the level table has something to replace; the stack size of 1
    // below shows that the kitchen was not pushed on top of it.
    h.boot(Scene::create());
    ASSERT_TRUE(openRoomForLevel(1));
    h.frames(1);
    k = h.findByType<Kitchen_Cleaning>();
    ASSERT_NE(k, nullptr);
    h.key();
    h.seconds(2);
    h.key();
    h.key(KeyCode::Escape);
    EXPECT_FALSE(Director::instance().isEnded());
    EXPECT_EQ(h.findByType<Kitchen_Cleaning>(), k);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);

    // Leaving the kitchen clears the globals that name its hint layer and coin panel.
    EXPECT_EQ(Hand_Kitchen_Cleaning, k->hand());
    Director::instance().replaceScene(Scene::create());
    h.frames(2);
    // The kitchen went with its scene, so k would dangle; that is also why the hint layer was
    // compared before the replacement.
    k = nullptr;
    EXPECT_EQ(Hand_Kitchen_Cleaning, nullptr);
    EXPECT_EQ(coin_Kitchen_Cleaning, nullptr);
}

}  // namespace
