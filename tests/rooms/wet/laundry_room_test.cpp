// The laundry driven headless the way a player drives it: the touch lock and the fingers, the
// basket, the mop and the brush, the glue popup and the money story, the washing machine, the
// hanging and the decorate stage.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/particle_system.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/story_view.h"
#include "tests/rooms/wet/laundry_player.h"

using namespace engine;

namespace {

// What one lowering move of the mop adds to the bar, in percent. Four patches take 116 such moves
// each, 464 in all. 460 x 0.217375 = 99.9925 and 461 x 0.217375 = 100.21, so the bar is full three
// moves before the last patch has had its share.
constexpr float kMopIncrement = 0.217375f;
// Twice the mop's step: 230 x 0.43475 = 99.9925 falls just short and the 231st move passes 100.
constexpr float kBrushIncrement = 0.43475f;

// Starts a test with the room open and its instruction story closed. The inherited stages are void
// functions that assert, so a failed stage returns from itself alone and the test body runs on
// unless it checks HasFatalFailure().
class Laundry : public room_test::LaundryPlayer {
protected:
    void SetUp() override {
        LaundryPlayer::SetUp();
        openLaundry();
    }
    // Where the hand hint is now (it starts at its "from" point and moves from there).
    bool handNear(Vec2 p, float within = 60) const {
        // p is in the space of the hand's parent, as a node's position is, so it is passed without
        // at(). The default of 60 allows for the way the hand has gone since the hint began, so
        // call this soon after the hint appears.
        return r->hand()->hand()->getPosition().distance(p) < within;
    }
    // Counts the particle systems under the hint node; two readings show whether a rub has added
    // one there.
    size_t hintParticles() const { return h.findAllByType<ParticleSystem>(r->hand()).size(); }
    Vec2 finger() const { return d.finger(); }
};

// ---- the touch frame ------------------------------------------------------------------------------

TEST_F(Laundry, ALockedTouchIsIgnoredEvenByTheDecorTapsButItsPointIsKept) {
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kPickFloorCloth));
    r->Show_Change_Item_Hint();  // the decor items take taps from here on
    // Picking a cloth sets the lock, and the finger stays down so that the lock holds while the
    // second finger taps.
    h.down(0, boxCentre(r->floorCloth(1)));
    ASSERT_EQ(r->touchLock(), 1);

    Vec2 item = boxCentre(r->decorSprite(4));
    h.down(1, item);
    EXPECT_EQ(r->decor().openItem(), 0);
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kDragFloorCloth);
    // The refused touch still overwrites touchPoint(), which finger() reads.
    EXPECT_LT(finger().distance(item), 0.01f);
    h.up(1, item);
    h.up(0, boxCentre(r->floorCloth(1)));

    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kPickFloorCloth, 1));
    // The same tap on the same item now opens it, so it was the lock and not the place that
    // refused it before.
    h.tap(item);
    EXPECT_EQ(r->decor().openItem(), 4);
}

// A cancel has to end a drag as a release short of the target does: the step falls back to the
// pick and the held thing is let go. It is tried on a floor cloth and then on the mop, which also
// has a particle to hide.
TEST_F(Laundry, ACancelledTouchReleasesWhatItHoldsAndTheLockClears) {
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kPickFloorCloth));
    Vec2 home = r->floorCloth(2)->getPosition();
    h.down(0, boxCentre(r->floorCloth(2)));
    h.move(0, at({600, 500}));
    h.cancel(0, at({600, 500}));
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kPickFloorCloth);
    // The step falls back at once but the way home takes time, so wait before comparing positions.
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kPickFloorCloth, 0.5));
    EXPECT_LT(r->floorCloth(2)->getPosition().distance(home), 0.01f);

    // This takes cloth 2 from the floor again, so the cancel must have left it free to pick.
    playClothes();
    pickMop();
    h.move(0, at({700, 500}));
    h.cancel(0, at({700, 500}));
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kPickMop);
    EXPECT_TRUE(readyFor(LaundryRoomCleaning::kPickMop, 0.5));
    EXPECT_FALSE(r->mopParticle()->isVisible());
}

// The finger that picked the cloth owns the drag. Finger 1 tries each part of a drag in turn, then
// finger 0 finishes its own to show that it was not disturbed.
TEST_F(Laundry, AnotherFingerNeitherPicksNorMovesNorDropsNorReleases) {
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kPickFloorCloth));
    h.down(0, boxCentre(r->floorCloth(2)));
    // Read after the pick, so that a shift made by the picking itself does not count.
    Vec2 held = r->floorCloth(2)->getPosition();
    Vec2 other = r->floorCloth(6)->getPosition();
    Vec2 drop = mid(L::Basket_Drop());
    // A second finger on another cloth picks nothing, and its moves carry nothing.
    h.down(1, boxCentre(r->floorCloth(6)));
    h.move(1, drop);
    EXPECT_EQ(r->floorCloth(2)->getPosition(), held);
    EXPECT_EQ(r->floorCloth(6)->getPosition(), other);
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kDragFloorCloth);
    h.up(1, drop);
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kDragFloorCloth);
    EXPECT_EQ(r->floorCloth(2)->getTag(), room::kTagFree);
    // The drop happens on the move that reaches the basket, not on the release. The step goes to
    // kPickMop even after this first cloth; dropCloth() checks for that too, and waits for
    // kPickFloorCloth to come back before the next one.
    h.move(0, drop);
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kPickMop);
    EXPECT_EQ(r->floorCloth(2)->getTag(), room::kTagUsed);
}

// ---- the basket --------------------------------------------------------------------------------

TEST_F(Laundry, AClothLandsInTheSlotOfItsTurnAndCanBePickedAgainButNotDroppedAgain) {
    // The third cloth dropped first lands in the first slot.
    dropCloth(3);
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kPickFloorCloth, 2));
    Vec2 slot = L::Basket_Slot(1);
    EXPECT_LT(r->floorCloth(3)->getPosition().distance(slot), 0.01f);

    // A dropped cloth still answers a pick, but over the basket it is not dropped a second time.
    // Were it counted again, dropCount() would no longer match the clothes in the basket.
    h.down(0, boxCentre(r->floorCloth(3)));
    ASSERT_EQ(r->touchStep(), LaundryRoomCleaning::kDragFloorCloth);
    h.move(0, mid(L::Basket_Drop()));
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kDragFloorCloth);
    EXPECT_EQ(r->dropCount(), 1);
    h.up(0, mid(L::Basket_Drop()));
    h.seconds(0.3);
    EXPECT_LT(r->floorCloth(3)->getPosition().distance(slot), 0.01f);
    EXPECT_EQ(r->touchLock(), 0);
}

// The step already reads kPickMop after the last cloth, while the lock is still 1 at 3.3 s and is
// 0 about 0.3 s later. Code that wants the mop must therefore wait with readyFor(), as pick()
// does, and not go by the step alone.
TEST_F(Laundry, AfterTheSixthClothTheLockHoldsUntilTheMopHasArrived) {
    playClothes();
    ASSERT_EQ(r->touchStep(), LaundryRoomCleaning::kPickMop);
    h.seconds(3.3);
    EXPECT_EQ(r->touchLock(), 1);
    h.tap(boxCentre(r->mop()));
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kPickMop);
    h.seconds(0.3);
    EXPECT_EQ(r->touchLock(), 0);
    EXPECT_LT(r->mop()->getPosition().distance(r->toolHome(2)), 0.01f);
}

// ---- the mop and the brush ---------------------------------------------------------------------

TEST_F(Laundry, The117thMoveClearsAPatchAndAReleaseKeepsThePartialDirt) {
    playClothes();
    pickMop();
    Vec2 over = fingerFor(r->patch(1)->getPosition(), kMopMarker);
    // Each lowering move takes 2 off the opacity, so ten moves leave 255 - 20 = 235.
    moves(over, 10);
    Vec2 marker = r->hitMarker()->getPosition();
    h.up(0, at(over));
    EXPECT_EQ(r->hitMarker()->getPosition(), marker);  // a release leaves the marker where it was
    EXPECT_EQ(r->patch(1)->getOpacity(), 235);
    EXPECT_FLOAT_EQ(r->bar()->getPercentage(), 10 * kMopIncrement);
    // The rubbing goes on from 235: 10 + 106 = 116 moves leave 255 - 232 = 23. Had the release
    // restored the dirt, 106 moves would leave 43.
    pickMop();
    moves(over, 106);
    EXPECT_EQ(r->patch(1)->getOpacity(), 23);
    EXPECT_EQ(r->patch(1)->getRotation(), 0);
    // The stages share dropCount(). It counted the clothes before and has started again from 0 for
    // the patches.
    EXPECT_EQ(r->dropCount(), 0);
    // The 117th move does not take 2 but clears the remaining 23 at once, and sets the rotation to
    // 1, the flag that rubUntilCleared() watches.
    moves(over, 1);
    EXPECT_EQ(r->patch(1)->getOpacity(), 0);
    EXPECT_EQ(r->patch(1)->getRotation(), 1.0f);
    EXPECT_EQ(r->dropCount(), 1);
    // The laundry keeps no wipe counter: its rubs log nothing.
    EXPECT_FALSE(Log::has("temp_cnt", true));
    EXPECT_EQ(r->wipeCounter(), 0);
    // A clear brings no arrow to the next patch.
    h.frames(2);
    EXPECT_EQ(r->hand()->singleArrow()->getPosition(), room::kParked);
}

// A move lowers both patches that the marker meets and the bar gains one increment for each, here
// 2 x 0.217375 = 0.43475. The sound goes with the move, not with the patch.
TEST_F(Laundry, OneMoveOverTwoLivePatchesLowersBothWithOneSound) {
    playClothes();
    pickMop();
    // Patches 3 and 4 lie 85 apart; a marker between them meets both.
    Vec2 between = (r->patch(3)->getPosition() + r->patch(4)->getPosition()) * 0.5f;
    // The test rests on the marker reaching the patches from their midpoint. If the layout
    // changed, it would stop here and not at the opacities below.
    ASSERT_TRUE(r->patch(3)->getBoundingBox().intersectsRect({between.x - 10, between.y - 10, 20, 20}));
    moves(fingerFor(between, kMopMarker), 1);
    EXPECT_EQ(r->patch(3)->getOpacity(), 253);
    EXPECT_EQ(r->patch(4)->getOpacity(), 253);
    EXPECT_FLOAT_EQ(r->bar()->getPercentage(), 2 * kMopIncrement);
    EXPECT_EQ(plays("Water_Mob.mp3").size(), 1u);
}

// A cleared patch still answers the mop with sound and particle, but must not raise the bar or the
// count again, or one patch could be counted many times.
TEST_F(Laundry, RubbingAClearedPatchReplaysTheSoundAndParticleOnly) {
    playClothes();
    pickMop();
    rubUntilCleared(r->patch(1), kMopMarker);
    float bar = r->bar()->getPercentage();
    size_t sounds = plays("Water_Mob.mp3").size();
    size_t bursts = hintParticles();
    h.seconds(0.8);  // the rub sound's guard runs out
    // The clearing rubs may have left the particle showing. Hiding it means that finding it
    // visible below proves this move started it.
    r->mopParticle()->stopSystem();
    r->mopParticle()->setVisible(false);
    moves(fingerFor(r->patch(1)->getPosition(), kMopMarker), 1);
    EXPECT_EQ(plays("Water_Mob.mp3").size(), sounds + 1);
    EXPECT_TRUE(r->mopParticle()->isVisible());
    EXPECT_EQ(r->bar()->getPercentage(), bar);
    EXPECT_EQ(r->dropCount(), 1);
    EXPECT_EQ(hintParticles(), bursts);
}

TEST_F(Laundry, TheBarIsFullOnThe461stMopMoveAndThe231stBrushMove) {
    playClothes();
    pickMop();
    for (int i = 1; i <= 3; ++i)
        rubUntilCleared(r->patch(i), kMopMarker);  // 116 lowering moves each
    Vec2 last = fingerFor(r->patch(4)->getPosition(), kMopMarker);
    // The move that clears a patch adds nothing to the bar, so three patches have given 3 x 116 =
    // 348 increments, and 112 more make 460.
    moves(last, 460 - 3 * 116);
    EXPECT_LT(r->bar()->getPercentage(), 100);
    moves(last, 1);
    // The sum would be 100.21, so an exact 100 also shows that the bar is capped.
    EXPECT_EQ(r->bar()->getPercentage(), 100);
    // Patch 4 has had 113 moves and stands at 255 - 226 = 29. Three more lowering moves and the
    // clearing one end the stage.
    rubUntilCleared(r->patch(4), kMopMarker);
    // The stage's end leaves the marker's size and the rub sound alone.
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kPickBottle);
    EXPECT_EQ(r->hitMarker()->getScale(), 2);
    for (const auto& e : sound().callsOf(AudioCall::StopEffect))
        EXPECT_NE(e.id, r->rubEffect());
    // The step moved on with the finger still down, so it is lifted before playBottle() starts a
    // new touch with it.
    h.up(0, finger());
    playBottle();

    pickBrush();
    rubUntilCleared(r->stain(1), kBrushMarker);
    Vec2 second = fingerFor(r->stain(2)->getPosition(), kBrushMarker);
    // The first stain gave 116 increments, so 114 more on the second make 230.
    moves(second, 230 - 116);
    EXPECT_LT(r->bar()->getPercentage(), 100);
    // A bar built up over 230 moves can gather float rounding, hence the tolerance.
    EXPECT_NEAR(r->bar()->getPercentage(), 230 * kBrushIncrement, 0.01f);
    moves(second, 1);
    EXPECT_EQ(r->bar()->getPercentage(), 100);
}

// The particle and the sound have separate guards, and the particle's is shorter: after 0.8 s one
// more move restarts the particle and leaves the sound at one play. The mop differs, as its sound
// plays again after the same 0.8 s.
TEST_F(Laundry, TheBrushRestartsItsParticleOnItsOwnGuard) {
    playClothes();
    playMop();
    playBottle();
    pickBrush();
    Vec2 over = fingerFor(r->stain(1)->getPosition(), kBrushMarker);
    moves(over, 1);
    ASSERT_EQ(plays("towel_use.mp3").size(), 1u);
    h.seconds(0.8);  // the particle's guard is over, the sound's is not
    r->brushParticle()->setVisible(false);
    moves(over, 1);
    EXPECT_TRUE(r->brushParticle()->isVisible());
    EXPECT_EQ(plays("towel_use.mp3").size(), 1u);
}

// ---- the glue popup and the purchase -----------------------------------------------------------

TEST_F(Laundry, AGumReleasedShortOfTheCrackGoesHomeAndShowsItsHintAgain) {
    playCleaning();
    openPopup();
    // Read before the pick, because afterwards the gum follows the finger.
    Vec2 home = r->gumTool()->getPosition();
    h.down(0, boxCentre(r->gumTool()));
    h.move(0, at({600, 500}));
    h.up(0, at({600, 500}));
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kPickGum);
    h.seconds(0.25);
    // Nothing is half applied: the bar stays at 0 and the popup stays open, so the gum can be
    // picked again straight away.
    EXPECT_EQ(r->gumBar()->getPercentage(), 0);
    EXPECT_EQ(r->popup()->getScale(), 1);
    EXPECT_LT(r->gumTool()->getPosition().distance(home), 0.01f);
    EXPECT_TRUE(handNear({722.028f, 262.8f}));
    EXPECT_TRUE(readyFor(LaundryRoomCleaning::kPickGum, 0.1));
}

// Follows one chain: the gum spreads, the popup closes, the money story opens, the room waits for
// the payment flag and then shows the machine. The lock is still 1 at each check until the second
// basket has arrived.
TEST_F(Laundry, TheAppliedGumRunsToTheMoneyStoryWithTheLockHeldAndNoWishBubble) {
    playCleaning();
    openPopup();
    h.down(0, boxCentre(r->gumTool()));
    Rect d = L::Crack_Drop();
    h.move(0, at(fingerFor({d.midX(), d.midY()}, kGumNozzle)));
    // The move alone applies the gum. The step and MoneyStoryVar have changed before the finger
    // lifts, so the times below count from here.
    ASSERT_EQ(r->touchStep(), LaundryRoomCleaning::kPurchase);
    EXPECT_EQ(MoneyStoryVar, 1);
    double applied = now();
    // The finger goes on moving and lifts: the gum spreads along the crack regardless.
    h.move(0, at({900, 700}));
    // The finger is at x 900, so an x under 500 shows that the gum no longer follows it.
    EXPECT_LT(r->gumTool()->getPositionX(), 500);
    h.up(0, at({900, 700}));
    h.seconds(3.05);
    EXPECT_EQ(r->crackedBasket()->pictureName(), "LCA_Change_Use_3_6.png");
    EXPECT_EQ(r->gumBar()->getPercentage(), 100);
    EXPECT_EQ(r->touchLock(), 1);
    ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 3));
    EXPECT_NEAR(now() - applied, 5.7, 0.05);  // the popup has closed a second before
    EXPECT_EQ(r->popup()->getScale(), 0);
    EXPECT_TRUE(is_purchse_screen_open);
    EXPECT_EQ(r->touchLock(), 1);
    story_view* story = h.findByType<story_view>();
    // Gives the bubble time in which it could have grown, so that the 0 is not just a value read
    // too early.
    h.seconds(1.5);
    EXPECT_EQ(story->wishBubble()->getScale(), 0);

    // The wait logs every frame while the story shows, and reveals once the payment is done.
    Log::clear();
    h.frames(10);
    EXPECT_EQ(Log::count("Updaye Callll"), 10u);
    // With this flag cleared first, the story closes without going to the payment screen, as in
    // skipPayment(). The test then sets is_payment_done in that screen's place.
    is_purchse_screen_open = false;
    ASSERT_TRUE(closeStory());
    is_payment_done = true;
    h.frames(1);
    EXPECT_TRUE(r->machine()->isVisible());
    // The room resets the flag as it shows the machine, so one payment gives one reveal. The wait
    // ends with it, which the silent log at the end confirms.
    EXPECT_FALSE(is_payment_done);
    EXPECT_EQ(r->hintStage(), LaundryRoomCleaning::kLoadHint);
    // The reveal holds the lock for about 1.5 s: it is still 1 after 1.45 s and free 0.1 s later.
    h.seconds(1.45);
    EXPECT_EQ(r->touchLock(), 1);
    h.seconds(0.1);
    EXPECT_TRUE(readyFor(LaundryRoomCleaning::kOpenDoor, 0.01));
    EXPECT_LT(r->secondBasket()->getPosition().distance({497.58f, 72}), 0.01f);
    Log::clear();
    h.frames(5);
    EXPECT_EQ(Log::count("Updaye Callll"), 0u);
}

// ---- the washing cycle and the hanging --------------------------------------------------------

class LaundryWash : public Laundry {
protected:
    // Calls LaundryPlayer::SetUp() and not Laundry's, because toTheMachine() begins with open(),
    // which boots the scene itself. Going through Laundry's would boot the room twice.
    void SetUp() override {
        LaundryPlayer::SetUp();
        toTheMachine();
    }
};

// The opacity of a second-basket cloth serves as its state: ready, held or placed. The same sprite
// carries that state through loading and unloading, although the unloading picks the machine's own
// picture of the cloth. Code that faded these sprites would change their state.
TEST_F(LaundryWash, AClothRunsThroughItsOpacityCodes) {
    Sprite* c = r->secondBasketCloth(1);
    tapWhenReady(LaundryRoomCleaning::kOpenDoor, onMachine(r->closedDoor()));
    EXPECT_EQ(c->getOpacity(), L::kClothReady);
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kLoadCloth));
    h.down(0, boxCentre(c));
    EXPECT_EQ(c->getOpacity(), L::kClothHeld);
    Rect load = L::Load_Drop();
    h.move(0, at(fingerFor({load.midX(), load.midY()}, kClothLift)));
    EXPECT_EQ(c->getOpacity(), L::kClothPlaced);
    h.up(0, finger());
    // A loaded cloth cannot be picked again.
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kLoadCloth, 1));
    h.tap(boxCentre(c));
    EXPECT_EQ(r->touchLock(), 0);
    // Carries the other five: carryAll() looks for clothes at kClothReady and so passes over cloth
    // 1.
    loadClothes();
    tapWhenReady(LaundryRoomCleaning::kCloseDoor, boxCentre(r->openDoor()));
    tapWhenReady(LaundryRoomCleaning::kOpenDrawer, boxCentre(r->drawer()));
    pour();
    tapWhenReady(LaundryRoomCleaning::kCloseDrawer, boxCentre(r->drawer()));
    tapWhenReady(LaundryRoomCleaning::kSwitchOn, onMachine(r->onZone()));
    // The codes are back at kClothReady for the second trip; without that, unloadClothes() would
    // find nothing to carry.
    EXPECT_EQ(c->getOpacity(), L::kClothReady);
    tapWhenReady(LaundryRoomCleaning::kSwitchOff, onMachine(r->offZone()));
    tapWhenReady(LaundryRoomCleaning::kReopenDoor, onMachine(r->closedDoor()));
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kUnloadCloth));
    h.down(0, onMachine(r->machineCloth(1)));
    EXPECT_EQ(r->selectedCloth(), 1);
    EXPECT_EQ(c->getOpacity(), L::kClothHeld);
    Rect unload = L::Unload_Drop();
    h.move(0, at(fingerFor({unload.midX(), unload.midY()}, kClothLift)));
    EXPECT_EQ(c->getOpacity(), L::kClothPlaced);
    EXPECT_TRUE(r->cleanCloth(1)->isVisible());
}

TEST_F(LaundryWash, TheDrawerAndTheSwitchesTakeTapsOnlyInTheirTurn) {
    tapWhenReady(LaundryRoomCleaning::kOpenDoor, onMachine(r->closedDoor()));
    loadClothes();
    // ON before the drawer has been opened, filled and closed does nothing.
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kCloseDoor));
    h.tap(onMachine(r->onZone()));
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kCloseDoor);
    tapWhenReady(LaundryRoomCleaning::kCloseDoor, boxCentre(r->openDoor()));
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kOpenDrawer));
    // The drawer is still hidden in this step, yet the next tap is taken at its box, so its place
    // counts for touches before it shows.
    EXPECT_FALSE(r->drawer()->isVisible());
    tapWhenReady(LaundryRoomCleaning::kOpenDrawer, boxCentre(r->drawer()));
    pour();
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kCloseDrawer));
    h.tap(onMachine(r->onZone()));
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kCloseDrawer);
    tapWhenReady(LaundryRoomCleaning::kCloseDrawer, boxCentre(r->drawer()));
    tapWhenReady(LaundryRoomCleaning::kSwitchOn, onMachine(r->onZone()));
    EXPECT_TRUE(played("washing-machine-3.mp3"));
    // OFF is refused 4.8 s into the wash and taken within the next half second. The step reads
    // kSwitchOff all that time, so it does not tell by itself when the switch works.
    h.seconds(4.8);
    h.tap(onMachine(r->offZone()));
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kSwitchOff);
    tapWhenReady(LaundryRoomCleaning::kSwitchOff, onMachine(r->offZone()), 0.5);
    // OFF leaves the machine tilted where the shake was and the clothes where they had turned.
    float tilt = r->machine()->getRotation();
    h.seconds(1);
    EXPECT_EQ(r->machine()->getRotation(), tilt);
    EXPECT_EQ(r->machineCloth(1)->pictureName(), "clean-cloths-machine_1_LCA.png");
}

TEST_F(LaundryWash, TheMachineTestsTheTouchInItsOwnTiltedSpaceUnderASqueezedRoom) {
    washUntilUnloading();
    // Without a tilt, a plain test against an upright box would pass as well and prove nothing.
    ASSERT_NE(r->machine()->getRotation(), 0);
    // The banner fit squeezes the room about its bottom centre; the machine's tests take the room
    // point through the machine's own transform, so a finger on the tilted cloth still finds it.
    r->setAnchorPoint({0.5f, 0});
    r->setScaleY(0.9f);
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kUnloadCloth));
    // boxCentre() would not do here: it takes a node's box as lying in the room, while this
    // cloth's box lies in the tilted machine's space.
    h.down(0, centre(r->machineCloth(1)));
    EXPECT_EQ(r->selectedCloth(), 1);
    EXPECT_EQ(r->secondBasketCloth(1)->getOpacity(), L::kClothHeld);
}

// The failed drag leaves cloth 1 as the last one picked. The next drag starts on an empty spot and
// must not carry cloth 1 along from that old selection.
TEST_F(LaundryWash, ADragBegunOnNothingDoesNotMoveTheLastCloth) {
    tapWhenReady(LaundryRoomCleaning::kOpenDoor, onMachine(r->closedDoor()));
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kLoadCloth));
    Sprite* c = r->secondBasketCloth(1);
    Vec2 home = c->getPosition();
    h.down(0, boxCentre(c));
    h.move(0, at({700, 500}));
    h.up(0, at({700, 500}));
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kLoadCloth, 1));
    ASSERT_LT(c->getPosition().distance(home), 0.01f);
    h.down(0, at({900, 450}));
    h.move(0, at({850, 420}));
    EXPECT_LT(c->getPosition().distance(home), 0.01f);
    h.up(0, at({850, 420}));
    EXPECT_LT(c->getPosition().distance(home), 0.01f);
}

// After a drag that ends short of its target, the hand is looked for near the start of that same
// drag, 0.25 s after the release. Pour, unload and hang are tried in the order of play, and the
// first two are then completed to reach the next.
TEST_F(LaundryWash, AFailedDragShowsTheDemonstrationOfThatDrag) {
    tapWhenReady(LaundryRoomCleaning::kOpenDoor, onMachine(r->closedDoor()));
    loadClothes();
    tapWhenReady(LaundryRoomCleaning::kCloseDoor, boxCentre(r->openDoor()));
    tapWhenReady(LaundryRoomCleaning::kOpenDrawer, boxCentre(r->drawer()));

    // A failed pour shows the pour from the detergent box.
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kTakeDetergent));
    // Taken before the pick, as the place from which the demonstration should start.
    Vec2 box = r->detergentBox()->getPosition();
    h.down(0, boxCentre(r->detergentBox()));
    h.move(0, at({700, 400}));
    h.up(0, at({700, 400}));
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kTakeDetergent);
    h.seconds(0.25);
    EXPECT_TRUE(handNear(box));
    EXPECT_TRUE(r->detergentBox()->isVisible());
    EXPECT_FALSE(r->packet()->isVisible());

    pour();
    tapWhenReady(LaundryRoomCleaning::kCloseDrawer, boxCentre(r->drawer()));
    tapWhenReady(LaundryRoomCleaning::kSwitchOn, onMachine(r->onZone()));
    tapWhenReady(LaundryRoomCleaning::kSwitchOff, onMachine(r->offZone()));
    tapWhenReady(LaundryRoomCleaning::kReopenDoor, onMachine(r->closedDoor()));

    // A failed unload shows the unload from the machine's mouth.
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kUnloadCloth));
    h.down(0, onMachine(r->machineCloth(1)));
    h.move(0, at({800, 400}));
    h.up(0, at({800, 400}));
    h.seconds(0.25);
    EXPECT_TRUE(handNear({257.8f, 319.2f}));
    EXPECT_TRUE(r->machineCloth(1)->isVisible());
    // Back at kClothReady, the cloth is found again by unloadClothes(). Left at kClothHeld, it
    // would be passed over and stay in the machine.
    EXPECT_EQ(r->secondBasketCloth(1)->getOpacity(), L::kClothReady);

    unloadClothes();
    // A failed hang (over another cloth's shadow) shows the hang from the basket.
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kHangCloth));
    h.down(0, boxCentre(r->cleanCloth(1)));
    ASSERT_EQ(r->selectedCloth(), 1);
    EXPECT_TRUE(r->shadow(1)->isVisible());
    // fingerFor() puts the finger 20 below the shadow, since a held cloth rides 20 above it. Cloth
    // 1 is then centred on shadow 5 and still does not hang.
    h.move(0, at(fingerFor(r->shadow(5)->getPosition(), kClothLift)));
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kHangCloth);
    h.up(0, finger());
    h.seconds(0.25);
    EXPECT_TRUE(handNear(r->secondBasket()->getPosition()));
    EXPECT_FALSE(r->shadow(1)->isVisible());
    EXPECT_TRUE(r->cleanCloth(1)->isVisible());
    EXPECT_EQ(r->cleanCloth(1)->getOpacity(), L::kClothReady);
}

TEST_F(LaundryWash, TheClosedDoorCoversTheLoadedClothesAndTheTakenPacketEmptiesItsBox) {
    tapWhenReady(LaundryRoomCleaning::kOpenDoor, onMachine(r->closedDoor()));
    loadClothes();
    tapWhenReady(LaundryRoomCleaning::kCloseDoor, boxCentre(r->openDoor()));
    // Loaded clothes stack at z 1 to 6; the closed door goes over them all.
    EXPECT_EQ(r->closedDoor()->getLocalZOrder(), 8);
    for (int k = 1; k <= L::kClothes; ++k)
        EXPECT_LT(r->machineCloth(k)->getLocalZOrder(), r->closedDoor()->getLocalZOrder()) << "cloth " << k;
    tapWhenReady(LaundryRoomCleaning::kOpenDrawer, boxCentre(r->drawer()));
    ASSERT_TRUE(readyFor(LaundryRoomCleaning::kTakeDetergent));
    // The finger stays down, as the packet stands in for the box while it is carried; a failed
    // pour swaps them back.
    h.down(0, boxCentre(r->detergentBox()));
    ASSERT_EQ(r->touchStep(), LaundryRoomCleaning::kPour);
    EXPECT_FALSE(r->detergentBox()->isVisible());
    EXPECT_TRUE(r->packet()->isVisible());
}

TEST_F(LaundryWash, AfterTheSixthHangOnlyTheDecorTakesTaps) {
    washUntilUnloading();
    unloadClothes();
    // Whatever moved the pegs, a hang puts them back over the hanging clothes (z 10).
    for (int k = 1; k <= L::kPegs; ++k)
        r->peg(k)->setLocalZOrder(0);
    // The pegs start from 0 here, so the 12 found below must come from the hanging.
    hangClothes();
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kDecorOnly);
    ASSERT_TRUE(decorReady());
    for (int k = 1; k <= L::kPegs; ++k)
        EXPECT_EQ(r->peg(k)->getLocalZOrder(), 12) << "peg " << k;
    // The second basket and its front have slid out to the left.
    for (Sprite* s : {r->secondBasket(), r->secondBasketFront()})
        EXPECT_LT(s->getPosition().distance({-500, 72}), 0.01f);
    // The places of the door and the drawer no longer answer, although the room is taking taps on
    // its decor items by now.
    h.tap(onMachine(r->closedDoor()));
    h.tap(boxCentre(r->drawer()));
    EXPECT_EQ(r->touchStep(), LaundryRoomCleaning::kDecorOnly);
    EXPECT_EQ(r->touchLock(), 0);
    EXPECT_FALSE(r->openDoor()->isVisible());
}

// ---- the decorate stage -----------------------------------------------------------------------

class LaundryDecor : public Laundry {
protected:
    void SetUp() override {
        LaundryPlayer::SetUp();
        toTheMachine();
        // A fatal failure in toTheMachine() returns from that helper alone. Without this check
        // playWashing() would go on with a room that may never have opened.
        if (HasFatalFailure()) return;
        playWashing();
    }
    // The button is judged by its place: a centre with y under 768 counts as on screen.
    bool nextOnScreen() const { return centre(r->coins()->nextButton()).y < 768; }
};

// Item 1 is changed four times, as often as there are items, so a rule that merely counted changes
// would show Next too early. Items 2 and 3 still leave one unchanged, and item 4 brings the button
// at once.
TEST_F(LaundryDecor, NextComesOnceEveryItemHasBeenChangedNotForRepeatsOnOne) {
    for (int j = 1; j <= 4; ++j) {
        changeItem(1, j);
        h.seconds(1.1);
    }
    EXPECT_FALSE(nextOnScreen());
    for (int k = 2; k <= 3; ++k) {
        changeItem(k);
        h.seconds(1.1);
    }
    EXPECT_FALSE(nextOnScreen());
    changeItem(4);
    EXPECT_TRUE(nextOnScreen());
    EXPECT_TRUE(r->decor().nextShown());
    // No arrows once everything has been changed.
    h.seconds(1.1);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(r->hand()->arrow(k)->getOpacity(), 0) << "arrow " << k;
}

// Item 2 is more than one sprite: with thumb 3 the line takes picture 2_3, its pegs take 2_9 and
// the room's own sprite is hidden. Changing one part alone would leave a mixed clothesline.
TEST_F(LaundryDecor, TheClotheslineReskinsItsTwelvePegsAndTheSixthThumbNeverMoves) {
    changeItem(2, 3);
    for (int k = 1; k <= L::kPegs; ++k)
        EXPECT_EQ(r->peg(k)->pictureName(), "LCA_Change_Use_2_9.png") << "peg " << k;
    EXPECT_FALSE(r->roomSprite(2)->isVisible());
    EXPECT_EQ(r->decorSprite(2)->pictureName(), "LCA_Change_Use_2_3.png");
    h.seconds(1.1);
    // Thumb 5 is the last that the panel offers. The spare one exists but stays parked with no
    // action running, and changeThumb(6) gives null.
    changeItem(3, 5);
    ASSERT_NE(r->spareThumb(), nullptr);
    EXPECT_EQ(r->spareThumb()->getPosition(), room::kParked);
    EXPECT_EQ(r->spareThumb()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(r->decor().changeThumb(6), nullptr) << "the panel flies five";
}

// The thumbs refuse taps for the first 2 s after an item opens: the tap at 1.5 s does nothing, and
// the one after 1.5 + 0.6 = 2.1 s is taken. changeItem() waits 2.05 s for the same reason.
TEST_F(LaundryDecor, TheOpenItemAndABusyPanelRefuseTaps) {
    ASSERT_TRUE(decorReady());
    h.tap(boxCentre(r->decorSprite(1)));
    ASSERT_EQ(r->decor().openItem(), 1);
    h.seconds(1.5);
    h.tap(centre(r->decor().changeThumb(2)));  // within 2 s of opening
    EXPECT_FALSE(r->decor().changed(1));
    h.seconds(0.6);
    // A tap on the item that is already open does not close it, and the thumb tapped next still
    // works.
    h.tap(boxCentre(r->decorSprite(1)));
    EXPECT_EQ(r->decor().openItem(), 1);
    h.tap(centre(r->decor().changeThumb(2)));
    EXPECT_TRUE(r->decor().changed(1));
}

}  // namespace
