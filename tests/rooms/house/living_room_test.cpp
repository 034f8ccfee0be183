// The living room, level 4, played headless: the garbage, the two wipe stages with their bar, the
// duster's end opening the pot puzzle, the puzzle's gates (its opening scale, each pot's own outline,
// the release and a pick just after the opening), the TV's tags through the wish and the payment,
// and the decorate stage; with the room's guards against re-picks and cancelled touches.
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "services/coin_panel.h"
#include "services/hand_indication.h"
#include "services/story_view.h"
#include "tests/rooms/common/wipe_table.h"
#include "tests/rooms/house/living_player.h"

using namespace engine;

namespace {

class LivingRoomTest : public room_test::LivingPlayer {
protected:
    // Plays up to the opening of the pot puzzle (the room pot ready).
    void playToPots() {
        start();
        playGarbage();
        playWipe(LivingRoom::kStageCloth);
        playWipe(LivingRoom::kStageDuster);
        ASSERT_TRUE(waitFor([&] { return r->roomPot()->getTag() == room::kTagFree; }, 4));
    }
    // Plays up to the new TV, ready to be switched on (the payment simulated by its flag).
    void playToNewTv() {
        playToPots();
        playPots();
        tapNode(r->tv());
        h.seconds(1.6);
        payOffScreen();
        ASSERT_TRUE(waitFor([&] { return r->tv()->getTag() == room::kTagUsed; }, 2));
    }
    // The money story's button pushes the payment screen; its payment is simulated by its flag.
    void payOffScreen() {
        ASSERT_TRUE(closeStory());
        h.frames(2);
        ASSERT_EQ(h.sceneChanges().back(), "push Money_Give");
        is_payment_done = true;
        Director::instance().popScene();
        h.frames(1);
    }
};

TEST_F(LivingRoomTest, GarbageGoesIntoTheBinOnTheMoveAndTheClothComesAfterTheLastPiece) {
    ASSERT_NE(boot(), nullptr);
    EXPECT_EQ(Hand_Activity_Room1, r->hand());
    EXPECT_EQ(coin_Activity_Room1, r->coins());
    EXPECT_EQ(r->thumb(1)->getLocalZOrder(), 2);
    ASSERT_TRUE(closeStory());
    // A piece is binned on the move, without being let go.
    binPiece(1);
    EXPECT_FALSE(r->isHeld());
    for (int k = 2; k <= LivingRoom::kPieces; ++k)
        binPiece(k);
    r->hitMarker()->setVisible(true);
    h.seconds(0.97);  // the last piece has fallen: the reward, and the tools change over
    EXPECT_EQ(r->thumb(1)->getTag(), room::kTagUsed);
    EXPECT_EQ(r->proxy(1)->getScale(), 0);
    EXPECT_FALSE(r->hitMarker()->isVisible()) << "calling a tool in hides the hit marker";
    // The bin leaves after 1.5 s and the cloth arrives 2.5 s plus its 0.5-s slide after the drop's end.
    h.seconds(1.4);
    EXPECT_GT(r->thumb(1)->getPositionX(), 0);
    h.seconds(1.5);
    EXPECT_LT(r->thumb(1)->getPositionX(), 0);
    EXPECT_FALSE(toolReady(2));
    ASSERT_TRUE(waitFor([&] { return toolReady(2); }, 1));
    h.seconds(1.5);
    EXPECT_EQ(Total_Coin, 520);
}

TEST_F(LivingRoomTest, PieceLetGoOutsideTheBinGoesHomeAndTouchesWhileHoldingAreRefused) {
    start();
    Vec2 home = r->piece(3)->getPosition();
    h.down(0, centre(r->piece(3)));
    h.move(0, {600, 600});
    h.down(1, centre(r->piece(4)));  // a second finger picks nothing while a piece is held
    h.move(1, kIntoBin);
    h.up(1, kIntoBin);
    EXPECT_EQ(r->piece(4)->getTag(), room::kTagFree);
    h.up(0, {600, 600});
    h.seconds(0.3);
    EXPECT_EQ(r->piece(3)->getPosition(), home);
    EXPECT_EQ(r->piece(3)->getLocalZOrder(), 1);
    EXPECT_GT(r->piece(3)->getNumberOfRunningActions(), 0u) << "it pulses again";
}

// The living room's rows of the wipe-stage table: both patches of a stage from level 255 in steps
// of 1, clean once down to 10 (so a patch at level 11 is cleared in one move) and then at 0; the bar
// sums 490 moves of 0.2024 to 99.18 % and is forced to 100 %.
class LivingWipeTable : public room_test::WipeTableTest<room_test::LivingPlayer> {
protected:
    room_test::HeldWipe Hold_Wipe_Tool(const room_test::WipeRow& row) override {
        start();
        if (HasFatalFailure()) return {};
        playGarbage();
        if (HasFatalFailure()) return {};
        if (row.stage == LivingRoom::kStageDuster) playWipe(LivingRoom::kStageCloth);
        if (HasFatalFailure() || !waitFor([&] { return toolReady(row.stage); }, 6)) return {};
        Vec2 offset = grabTool(row.stage);
        if (row.stage == LivingRoom::kStageCloth) return {r, offset, {r->dust(1), r->dust(2)}};
        return {r, offset, {r->web(1), r->web(2)}};
    }
};

TEST_P(LivingWipeTable, ClearsEachDirtInItsMovesAndForcesTheBar) {
    Check_Row();
}

INSTANTIATE_TEST_SUITE_P(LivingRoom, LivingWipeTable,
                         ::testing::Values(room_test::WipeRow{"living", LivingRoom::kStageCloth, 255, 1, 0,
                                                              room_test::kAnyTag, 245, 99.18},
                                           room_test::WipeRow{"living", LivingRoom::kStageDuster, 255, 1, 0,
                                                              room_test::kAnyTag, 245, 99.18}));

// Each wipe tool: the cloth's hit box four times as wide, the duster's not; the finished tool locked
// at once, so a tap on its thumb as it comes home picks nothing; the duster's end opens the pot
// puzzle rather than calling a next tool in, and no proxy shrinks.
TEST_F(LivingRoomTest, WipeToolsAreLockedAtTheirEndAndTheDusterOpensThePotPuzzle) {
    struct Row {
        const char* tool;
        int stage;
        float markerWidth;
    };
    const Row rows[] = {
        {"cloth", LivingRoom::kStageCloth, 4},
        {"duster", LivingRoom::kStageDuster, 1},
    };
    start();
    playGarbage();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tool);
        ASSERT_TRUE(waitFor([&] { return toolReady(row.stage); }, 6));
        Vec2 offset = grabTool(row.stage);
        EXPECT_EQ(r->hitMarker()->getScaleX(), row.markerWidth);
        for (int k = 1; k <= LivingRoom::kPatches; ++k)
            rubClean(row.stage == LivingRoom::kStageCloth ? r->dust(k) : r->web(k), offset);
        EXPECT_FALSE(r->isHeld());
        EXPECT_EQ(r->hitMarker()->getScaleX(), 1);
        EXPECT_EQ(r->thumb(row.stage)->getTag(), room::kTagUsed);
        h.up(0, r->touchPoint());
        h.seconds(0.25);
        tapNode(r->thumb(row.stage));
        EXPECT_FALSE(r->isHeld());
        EXPECT_EQ(r->barBack()->getNumberOfRunningActions(), 1u) << "the bar only leaves";
    }
    ASSERT_TRUE(waitFor([&] { return r->roomPot()->getTag() == room::kTagFree; }, 2));
    EXPECT_EQ(r->stageNumber(), LivingRoom::kStagePots);
    EXPECT_EQ(r->proxy(2)->getScale(), 1);
    EXPECT_EQ(r->proxy(3)->getScale(), 1);
    EXPECT_LT(r->hand()->hand()->getPosition().distance(r->roomPot()->getPosition()), 1)
        << "the hand blinks at the pot";
    h.seconds(1.5);
    EXPECT_EQ(Total_Coin, 560);
}

TEST_F(LivingRoomTest, ClothJumpsToItsMoveOffsetAndACancelledTouchLetsItGoWithItsSound) {
    start();
    playGarbage();
    Vec2 at = centre(r->thumb(2));
    h.down(0, at);
    EXPECT_LT(r->proxy(2)->getPosition().distance(r->convertToNodeSpace(at) + Vec2{65, -45}), 0.01f);
    h.move(0, at);
    EXPECT_LT(r->proxy(2)->getPosition().distance(r->convertToNodeSpace(at) + Vec2{60, -45}), 0.01f);
    Vec2 offset = centre(r->hitMarker()) - at;
    rubClean(r->dust(1), offset, 3);
    EXPECT_EQ(plays("QZ_cotton_rub.mp3").size(), 1u) << "once per guard";
    // A cancelled touch lets go like a lift: the sound and its guard stop, the cloth glides home.
    h.seconds(0.5);  // the pick's busy time is over
    h.cancel(0, r->touchPoint());
    EXPECT_FALSE(r->isHeld());
    EXPECT_EQ(r->background()->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(r->dustParticle()->isVisible());
    EXPECT_GT(r->proxy(2)->getNumberOfRunningActions(), 0u);
    // Picked again while it glides, the cloth stays in the hand and its thumb stays hidden.
    h.frames(2);
    grabTool(2);
    h.seconds(0.3);
    EXPECT_TRUE(r->proxy(2)->isVisible());
    EXPECT_FALSE(r->thumb(2)->isVisible());
    rubClean(r->dust(1), offset, 1);
    EXPECT_EQ(plays("QZ_cotton_rub.mp3").size(), 2u) << "the next rub starts the sound at once";
}

TEST_F(LivingRoomTest, PotsArePickedOnlyOnceThePuzzleHasOpenedToExactlyFullSize) {
    playToPots();
    tapNode(r->roomPot());
    EXPECT_EQ(r->stageNumber(), LivingRoom::kStagePots);
    EXPECT_EQ(r->potPuzzle()->getLocalZOrder(), 10);
    EXPECT_TRUE(played("pop_up_open.mp3"));
    // Still growing, with the busy timer stopped early: the panel refuses its pots.
    h.seconds(0.4);
    EXPECT_LT(r->potPuzzle()->getScale(), 1.0f);
    r->busyTimer()->stopAllActions();
    ASSERT_FALSE(r->isHeld());
    h.down(0, centre(r->panelPot(1)));
    EXPECT_EQ(r->currentPot(), 0);
    EXPECT_EQ(r->panelPot(1)->getOpacity(), LivingRoom::kPotWaiting);
    h.up(0, centre(r->panelPot(1)));
    h.seconds(0.15);
    EXPECT_EQ(r->potPuzzle()->getScale(), 1.0f);
    EXPECT_EQ(r->potPuzzle()->getScaleY(), 1.0f);
    EXPECT_EQ(r->potPuzzle()->getPosition(), Vec2(0, 0)) << "it grows in place";
    h.down(0, centre(r->panelPot(1)));
    EXPECT_EQ(r->currentPot(), 1);
    EXPECT_EQ(r->panelPot(1)->getOpacity(), LivingRoom::kPotInHand);
    EXPECT_TRUE(r->loosePot(1)->isVisible());
}

TEST_F(LivingRoomTest, APotOverAnotherOutlineStaysInHandRefusesOtherTouchesAndLetGoFliesBackToThePanel) {
    playToPots();
    openPotPuzzle();
    carryPot(1, 2);
    EXPECT_TRUE(r->isHeld());
    EXPECT_EQ(r->panelPot(1)->getOpacity(), LivingRoom::kPotInHand);
    EXPECT_EQ(r->loosePot(1)->getPosition(), r->outline(2)->getPosition());
    EXPECT_EQ(r->loosePot(1)->getLocalZOrder(), 10);
    // While the pot is in hand, a second finger takes no other pot, even once the pick's busy time is over.
    h.seconds(0.25);
    h.down(1, centre(r->panelPot(2)));
    h.up(1, centre(r->panelPot(2)));
    EXPECT_EQ(r->currentPot(), 1);
    EXPECT_EQ(r->panelPot(2)->getOpacity(), LivingRoom::kPotWaiting);
    h.up(0, centre(r->outline(2)));
    EXPECT_EQ(r->panelPot(1)->getOpacity(), LivingRoom::kPotWaiting);
    EXPECT_TRUE(r->isBusy()) << "the release keeps the panel busy";
    EXPECT_FALSE(r->panelPot(1)->isVisible());
    h.seconds(0.25);
    EXPECT_EQ(r->loosePot(1)->getPosition(), r->panelPot(1)->getPosition());
    EXPECT_FALSE(r->loosePot(1)->isVisible());
    EXPECT_TRUE(r->panelPot(1)->isVisible());
    EXPECT_LT(r->hand()->hand()->getPosition().distance(r->panelPot(1)->getPosition()), 40)
        << "the hand shows the first waiting pot again";
    // Shown again but still within the release's 0.3 s, the pot is refused.
    h.down(0, centre(r->panelPot(1)));
    EXPECT_FALSE(r->isHeld());
    h.up(0, centre(r->panelPot(1)));
    // A cancelled touch lets the pot go the same way; while it flies back its panel pot is hidden and
    // refused, even with the busy timer stopped early; afterwards the pot can be placed.
    h.seconds(0.2);
    carryPot(1, 3);
    h.cancel(0, centre(r->outline(3)));
    EXPECT_FALSE(r->isHeld());
    EXPECT_EQ(r->panelPot(1)->getOpacity(), LivingRoom::kPotWaiting);
    r->busyTimer()->stopAllActions();
    h.down(0, centre(r->panelPot(1)));
    EXPECT_FALSE(r->isHeld());
    h.up(0, centre(r->panelPot(1)));
    h.seconds(0.4);
    int coins = Total_Coin;
    placePot(1);
    h.seconds(1.2);
    EXPECT_EQ(Total_Coin, coins + 20);
}

TEST_F(LivingRoomTest, APotPickedJustAfterTheOpeningTouchIsLiftedStaysInHand) {
    playToPots();
    ASSERT_TRUE(waitFor([&] { return !r->isBusy(); }, 2));
    tapNode(r->roomPot());  // the opening touch is lifted at once
    h.seconds(0.55);
    ASSERT_EQ(r->potPuzzle()->getScale(), 1.0f);
    h.down(0, centre(r->panelPot(2)));
    ASSERT_EQ(r->currentPot(), 2);
    h.seconds(0.1);  // the opening's hold runs out under the finger
    EXPECT_TRUE(r->isHeld());
    h.move(0, centre(r->outline(2)));
    EXPECT_EQ(r->panelPot(2)->getOpacity(), LivingRoom::kPotPlaced);
}

TEST_F(LivingRoomTest, EachPotPaysItsOwnRewardAndTheSixthClosesThePuzzleAndReadiesTheTv) {
    playToPots();
    openPotPuzzle();
    int coins = Total_Coin;
    for (int k = 1; k <= LivingRoom::kPots; ++k) {
        placePot(k);
        h.seconds(1.2);
        EXPECT_EQ(Total_Coin, coins + 20 * k) << "pot " << k;
        EXPECT_EQ(r->loosePot(k)->getPosition(), r->outline(k)->getPosition());
    }
    EXPECT_EQ(r->stageNumber(), LivingRoom::kStageTv);
    EXPECT_EQ(r->roomPot()->pictureName(), "potLR.png");
    EXPECT_EQ(r->potPuzzle()->getScale(), 0);
    EXPECT_EQ(plays("pop_up_open.mp3").size(), 2u) << "the opening's sound closes the puzzle too";
    EXPECT_EQ(r->tv()->getTag(), LivingRoom::kTagLocked) << "the TV waits 2 s after the sixth pot";
    ASSERT_TRUE(waitFor([&] { return r->tv()->getTag() == room::kTagFree; }, 1));
    h.seconds(2);
    EXPECT_EQ(Total_Coin, coins + 20 * LivingRoom::kPots) << "nothing more at the puzzle's end";
}

TEST_F(LivingRoomTest, TheTvTakesItsTapsOnlyWhenItsTagAllows) {
    playToPots();
    // Before the puzzle is done, the TV is locked.
    tapNode(r->tv());
    h.seconds(0.6);
    EXPECT_EQ(countStories(), 0u);
    EXPECT_EQ(MoneyStoryVar, 0);
    playPots();
    sound().clearCalls();
    tapNode(r->tv());
    EXPECT_EQ(r->tv()->getTag(), LivingRoom::kTagLocked);
    EXPECT_EQ(r->tv()->getOpacity(), LivingRoom::kTvWished);
    EXPECT_EQ(MoneyStoryVar, 1);
    EXPECT_FALSE(played("tapbutton.mp3")) << "the wish has no tap sound";
    // From the wish tap until the payment is done, the TV is locked.
    tapNode(r->tv());
    h.seconds(1.6);
    EXPECT_EQ(countStories(), 1u);
    EXPECT_TRUE(is_purchse_screen_open);
    EXPECT_FALSE(is_shoping_screen_open);
    EXPECT_EQ(r->tv()->pictureName(), "tv-old.png");
    payOffScreen();
    h.frames(2);
    EXPECT_FALSE(is_payment_done);
    EXPECT_EQ(r->tv()->getTag(), room::kTagUsed);
    EXPECT_EQ(r->tv()->pictureName(), "tv-new-off.png");
    // The new TV switches on and plays its eight frames; a second tap changes nothing.
    EXPECT_FALSE(r->tvPicture()->isVisible());
    tapNode(r->tv());
    EXPECT_EQ(r->tv()->pictureName(), "tv-new-on.png");
    EXPECT_EQ(r->tv()->getTag(), LivingRoom::kTagLocked);
    h.seconds(0.1);
    EXPECT_TRUE(r->tvPicture()->isVisible());
    EXPECT_EQ(r->tvPicture()->pictureName(), "cat1LR.png");
    h.seconds(1.4);
    EXPECT_EQ(r->tvPicture()->pictureName(), "cat8LR.png");
    h.seconds(0.2);
    EXPECT_EQ(r->tvPicture()->pictureName(), "cat1LR.png") << "the animation repeats";
    tapNode(r->tv());
    EXPECT_EQ(r->tv()->pictureName(), "tv-new-on.png");
}

TEST_F(LivingRoomTest, DecorItemsWaitForTheTvAndNextComesOnceAfterTheFourthDistinctItem) {
    playToNewTv();
    // Before the TV is switched on, a tap on a decor item opens nothing.
    tapNode(r->decor().item(2));
    EXPECT_EQ(r->decor().openItem(), 0);
    EXPECT_EQ(r->decor().item(2)->getTag(), LivingRoom::kTagLocked);
    tapNode(r->tv());
    for (int k = 1; k <= LivingRoom::kDecorItems; ++k)
        EXPECT_GT(r->hand()->arrow(k)->getNumberOfRunningActions(), 0u) << "arrow " << k;
    h.seconds(0.2);
    EXPECT_LT(r->hand()->arrow(2)->getPosition().distance(Vec2{293, 410}), 30);

    chooseVariant(1, 2);
    chooseVariant(1, 3);  // the same item again
    chooseVariant(2, 1);
    chooseVariant(3, 5);
    EXPECT_FALSE(nextOnScreen());
    EXPECT_EQ(r->decor().item(1)->pictureName(), "LR_Change_Use_1_3.png");
    EXPECT_FALSE(r->roomPot()->isVisible());
    EXPECT_EQ(r->table()->getLocalZOrder(), 0);
    // The fourth item: the table stays over the new mat, the mat squashes, and Next comes.
    tapNode(r->decor().item(4));
    h.seconds(2.1);
    tapNode(r->decor().changeThumb(4));
    EXPECT_EQ(r->table()->getLocalZOrder(), 5);
    EXPECT_FALSE(r->mat()->isVisible());
    h.seconds(0.15);
    EXPECT_NE(r->decor().item(4)->getScaleX(), 1.0f) << "the new mat squashes";
    EXPECT_TRUE(nextOnScreen());
    // Next is called once: moved away, it does not come back with another choice.
    r->coins()->nextButton()->setPositionY(2000);
    h.seconds(1);
    chooseVariant(2, 3);
    EXPECT_FALSE(nextOnScreen());
    EXPECT_EQ(r->decor().item(2)->pictureName(), "LR_Change_Use_2_3.png");
}

}  // namespace
