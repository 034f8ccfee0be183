// The pool's own behaviour: its set-up and keys, the jar, litter, brush and net stages, the water
// stages, the glue popup with the purchase it starts, the endless decorate stage, and the mends of
// the flight family that hold here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "services/hand_indication.h"
#include "tests/rooms/pool/pool_player.h"

using namespace engine;

namespace {

// Three frames at 60 steps a second. timeWhen advances by whole frames, so a measured time can
// fall a frame or so off the nominal one.
constexpr double kTolerance = 0.05;
// Each marker is where the tool's working point sits relative to the finger, so the finger goes to
// target minus marker: with {-60, -50} a patch at (300, 200) is rubbed with the finger at (360,
// 250). The values repeat the offsets that PoolPlayer's own stage helpers pass to rubAt.
constexpr Vec2 kBrushMarker{-60, -50};
constexpr Vec2 kSpongeMarker{-40, 50};
constexpr Vec2 kGlueMarker{-60, -30};
constexpr Vec2 kNetMarker{-30, 90};

// Inside this fixture and its tests the name Pool means the fixture itself and hides the alias of
// the same name in PoolPlayer, which is why the room is spelled SwimmingPool below.
class Pool : public room_test::PoolPlayer {
protected:
    // Steps until `done` holds and returns the game time it first held (-1 after `limit` seconds).
    double timeWhen(const std::function<bool()>& done, double limit = 10) {
        // The condition is tested before each frame, so one that already holds returns the current
        // time without a step. A limit of 10 allows 600 frames, with one last test after them. The
        // -1 of a timeout makes the difference from the start negative, so the EXPECT_NEAR that
        // follows fails too.
        for (int i = 0; i < int(limit * 60); ++i) {
            if (done()) return now();
            h.frames(1);
        }
        return done() ? now() : -1;
    }
    // The effects started with this file that are not stopped.
    size_t liveLoops(const std::string& file) {
        // A paused effect counts as live here, since only Stopped is left out; a loop that was
        // paused and then forgotten still shows up in the number.
        size_t n = 0;
        for (const auto& e : sound().callsOf(AudioCall::PlayEffect))
            if (e.file == file && sound().effectState(e.id) != EffectState::Stopped) ++n;
        return n;
    }
    size_t particlesInRoom() {
        // Counts direct children of the room; a particle system nested deeper, or under another
        // parent, is not in the number.
        size_t n = 0;
        for (Node* c : p->getChildren())
            if (dynamic_cast<ParticleSystem*>(c)) ++n;
        return n;
    }
    // Moves the held tool over `dirt` (its box's centre under the trailing marker) until `done`,
    // counting the moves in which `level` changed.
    int workingMoves(Vec2 target, Vec2 offset, const std::function<int()>& level,
                     const std::function<bool()>& done) {
        // A move counts only if it changed the level, so the first move, which just carries the
        // tool to the spot, and a last move that finishes the job without touching the level both
        // stay out. The finger swings by one unit so that successive moves differ, and 600 moves
        // bound the loop if `done` never holds.
        int working = 0;
        Vec2 finger = world(target - offset);
        for (int m = 0; m < 600 && !done(); ++m) {
            int before = level();
            h.move(0, finger + Vec2{float(m % 2), 0});
            if (level() != before) ++working;
        }
        return working;
    }
    // The stages have to run in this order, as each helper waits for something the one before it
    // unlocks. A failed ASSERT inside a helper returns from that helper alone, so the first
    // message in the log is the one to read.
    void toNet() {
        openPool();
        playJar();
        playLitter();
        playBrush();
    }
    void toLiquid() {
        toNet();
        playNet();
        playValve();
    }
    void toHose() {
        toLiquid();
        playLiquid();
        playSponge();
    }
};

// ---- the room and its set-up ------------------------------------------------------------------------

TEST_F(Pool, ASecondVisitIsBuiltFresh) {
    // Each openPool boots a new scene and points p at the new room, so node pointers taken before
    // the second call must not be used after it.
    openPool();
    playJar();
    playLitter();
    // Moves the praise counter off zero by hand; without that, the zero expected after the second
    // visit would prove nothing.
    p->randomSound();
    ASSERT_GT(p->praiseIndex(), 0);
    openPool();
    EXPECT_EQ(p->germsJarred(), 0);
    EXPECT_EQ(p->litterBinned(), 0);
    EXPECT_EQ(p->germInHand(), 1);
    EXPECT_EQ(p->litterInHand(), 1);
    EXPECT_EQ(p->praiseIndex(), 0);
    EXPECT_EQ(MoneyStoryVar, 0);
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(p->decorItem(d)->getOpacity(), room::kInactive) << d;
    EXPECT_FALSE(p->decorItem(3)->isVisible());
    EXPECT_FALSE(p->decorItem(4)->isVisible());
    // Opacity doubles as a piece's state. A germ starts at kChoosable, becomes kReady once the lid
    // is off, kHeld under the finger and kDone in the jar, so a changed opacity value means a
    // changed rule and not just a changed look.
    EXPECT_EQ(p->germ(1)->getOpacity(), room::kChoosable);
    EXPECT_EQ(p->litter(1)->getOpacity(), room::kChoosable);
    EXPECT_EQ(p->leaf(1)->getOpacity(), room::kChoosable);
    EXPECT_EQ(p->dirtyWater()->getPercentage(), 100);
    EXPECT_EQ(p->freshWater()->getPercentage(), 0);
    // The room is 1024 wide, so a tool whose x is below 0 or above 1024 waits outside the picture
    // until its stage brings it in.
    for (Sprite* tool : {p->brush(), p->netThumb(), p->liquidThumb(), p->sponge(), p->hoseThumb(), p->valve(),
                         p->glueThumb()})
        EXPECT_TRUE(tool->getPosition().x < 0 || tool->getPosition().x > 1024) << tool->getName();
}

TEST_F(Pool, TheJarLandsOneSecondAndAFifthAfterTheStartWithTheStoryStillOpen) {
    // openPool would close the story, and this test needs it open, so the scene is booted by hand.
    LEVELNO = 8;
    h.boot(SwimmingPool::createScene());
    p = h.findByType<SwimmingPool>();
    double start = now();
    // The arrival sound marks the landing: the jar's position is checked in the very frame in
    // which the sound is first found.
    double landed = timeWhen([&] { return played("tools_comes.mp3"); }, 3);
    EXPECT_NEAR(landed - start, 1.2, kTolerance);
    EXPECT_NE(h.findByType<story_view>(), nullptr);
    EXPECT_LT(p->jarFront()->getPosition().distance({276.73f, 105.2f}), 0.01f);
    EXPECT_TRUE(p->tapHand()->isVisible());
}

TEST_F(Pool, AnyReleasedKeyEndsTheGameEvenMidDrag) {
    for (KeyCode key : {KeyCode::Back, KeyCode::Escape, KeyCode::Enter, KeyCode::Space, KeyCode::Other}) {
        // The director is one shared instance. The reset gives every key a director that has not
        // ended, which the ASSERT_FALSE below confirms before the key is sent.
        Director::instance().reset();
        openPool();
        playJar();
        h.down(0, centre(p->litter(1)));
        ASSERT_FALSE(Director::instance().isEnded());
        h.key(key);
        EXPECT_TRUE(Director::instance().isEnded()) << int(key);
    }
}

TEST_F(Pool, TheNetsOverlayDrawsAboveTheCoinPanelAndTheBubblesAboveTheHintLayer) {
    openPool();
    // Local z orders compare only between siblings, so the shared parent is checked before the
    // order itself.
    EXPECT_EQ(p->netOverlay()->getParent(), p->coins()->getParent());
    EXPECT_GT(p->netOverlay()->getLocalZOrder(), p->coins()->getLocalZOrder());
    const auto& kids = p->getChildren();
    auto index = [&](Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    // With equal z orders the place in the child list decides what is drawn later, hence the
    // comparison of indices.
    EXPECT_EQ(p->bubbleParticle()->getLocalZOrder(), p->hand()->getLocalZOrder());
    EXPECT_GT(index(p->bubbleParticle()), index(p->hand()));
}

TEST_F(Pool, PraiseVoicesRunOnTheRoomsOwnCounterAndLeaveTheGameWideOneAlone) {
    openPool();
    // Any value other than the room's own starting zero would do. If the voices ran on this
    // counter, both the order heard and the final value would differ.
    app_cnt = 3;
    // Effects played while the room opened are skipped by starting from the present length of the
    // log.
    size_t from = sound().callsOf(AudioCall::PlayEffect).size();
    for (int i = 0; i < 12; ++i)
        p->randomSound();
    std::vector<std::string> heard;
    auto calls = sound().callsOf(AudioCall::PlayEffect);
    for (size_t i = from; i < calls.size(); ++i)
        heard.push_back(calls[i].file);
    // The rotation from the room's first call: voice 1 to 10, then 1 and 2 again.
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i)
        expected.push_back(Hand_Indication::Praise_Voice(i % Hand_Indication::kPraiseVoiceCount));
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(app_cnt, 3);
}

// ---- stages 1 to 5 ----------------------------------------------------------------------------------

TEST_F(Pool, TheJarOpensTakesFiveGermsAndClosesOnlyOnceFull) {
    openPool();
    ASSERT_TRUE(waitLanded(p->jarFront(), {276.73f, 105.2f}));
    // The lid is still on, so the tap must leave the germ in its waiting state.
    h.tap(centre(p->germ(1)));
    EXPECT_EQ(p->germ(1)->getOpacity(), room::kChoosable) << "germs wait for the lid";
    h.tap(centre(p->lid()));
    ASSERT_EQ(p->lid()->getOpacity(), room::kHeld);
    // Counted after the tap that lifted the lid, so a second accepted tap would raise the number.
    size_t taps = plays("button_touch.mp3").size();
    // Waits for the lid to come to rest, so that the refusal below rests on the lid's state and
    // not on a movement still running.
    ASSERT_TRUE(waitFor([&] { return p->lid()->getNumberOfRunningActions() == 0; }, 2));
    h.tap(centre(p->lid()));
    EXPECT_EQ(p->lid()->getOpacity(), room::kHeld) << "a lifted lid takes no tap";
    EXPECT_EQ(plays("button_touch.mp3").size(), taps);
    // Stops one germ short. With four in the jar the litter is still kChoosable, and the fifth is
    // what turns it to kLater.
    for (int k = 1; k < SwimmingPool::kGerms; ++k)
        dragToMarker(p->germ(k));
    EXPECT_EQ(p->litter(1)->getOpacity(), room::kChoosable);
    dragToMarker(p->germ(SwimmingPool::kGerms));
    EXPECT_EQ(p->germsJarred(), 5);
    EXPECT_EQ(p->litter(1)->getOpacity(), room::kLater);
    double jarFull = now();
    // kDone is the state in which the lid takes its closing tap; playJar waits for the same value
    // before tapping.
    double lidReady = timeWhen([&] { return p->lid()->getOpacity() == room::kDone; }, 3);
    EXPECT_NEAR(lidReady - jarFull, 1.6, kTolerance);
    h.tap(centre(p->germ(1)));
    EXPECT_EQ(p->germ(1)->getOpacity(), room::kDone) << "a germ in the jar stays there";
}

TEST_F(Pool, LitterWaitsForTheBinToLand) {
    openPool();
    playJar();
    double closed = now();
    // Taken once and used twice: the same point is refused while the bin flies in and accepted
    // after the landing.
    Vec2 piece = centre(p->litter(1));
    double flying = timeWhen([&] { return p->binFront()->getNumberOfRunningActions() > 0; }, 4);
    EXPECT_NEAR(flying - closed, 2.9, kTolerance);
    // The bin is under way but has not landed, so the piece must stay at kLater.
    h.tap(piece);
    EXPECT_EQ(p->litter(1)->getOpacity(), room::kLater);
    ASSERT_TRUE(waitFor([&] { return p->litter(1)->getOpacity() == room::kReady; }, 1));
    EXPECT_TRUE(p->litterArrow(10)->isVisible());
    h.down(0, piece);
    EXPECT_EQ(p->litter(1)->getOpacity(), room::kHeld);
}

TEST_F(Pool, TheBrushClearsAPatchOnItsHundredTwentySeventhRubAndWorksTwoPatchesInOneMove) {
    openPool();
    playJar();
    playLitter();
    ASSERT_TRUE(waitFor([&] { return landed(p->brush(), {489.46f, 100.8f}); }, 6));
    h.down(0, centre(p->brush()));
    Sprite* d1 = p->dust(1);
    // A patch starts at 255 and loses 2 a rub, so 126 rubs leave 255 - 252 = 3. The 127th has too
    // little left to take and turns the patch's rotation instead, which is the mark for cleared.
    // The bar gains 0.27 for each lowering rub: 126 x 0.27 = 34.02.
    int lowering = workingMoves(
        d1->getPosition(), kBrushMarker, [&] { return int(d1->getOpacity()); },
        [&] { return d1->getRotation() != 0; });
    EXPECT_EQ(lowering, 126);
    EXPECT_EQ(d1->getOpacity(), 3);
    EXPECT_NEAR(p->bar()->getPercentage(), 34.02, 0.01);
    // Two live patches under the marker: each loses 2 and the bar gains twice.
    p->dust(3)->setPosition(p->dust(2)->getPosition());
    Vec2 finger = world(p->dust(2)->getPosition() - kBrushMarker);
    // A move tests the brush where it stood before that move, so this one only carries it over
    // from the cleared patch. The next one does the single rub that gives 253 on both patches and
    // 2 x 0.27 = 0.54 on the bar.
    h.move(0, finger);
    float bar = p->bar()->getPercentage();
    h.move(0, finger + Vec2{1, 0});
    EXPECT_EQ(p->dust(2)->getOpacity(), 253);
    EXPECT_EQ(p->dust(3)->getOpacity(), 253);
    EXPECT_NEAR(p->bar()->getPercentage() - bar, 0.54, 0.001);
    // A release stops the rub sound and the demo hand comes back.
    unsigned id = p->brushSound().id();
    // The sound's id was read before the release, so the check is on the very loop that was
    // running during the rub.
    h.up(0, finger);
    EXPECT_EQ(sound().effectState(id), EffectState::Stopped);
    ASSERT_TRUE(waitFor([&] { return landed(p->brush(), {489.46f, 100.8f}); }, 2));
    EXPECT_TRUE(p->demoHand()->isVisible());
    // The patches borrow the germ arrows, arrow i standing for patch i.
    EXPECT_FALSE(p->germArrow(1)->isVisible()) << "a cleared patch's arrow stays hidden";
    EXPECT_TRUE(p->germArrow(2)->isVisible());
}

TEST_F(Pool, TheNetRestsAfterEachCatchAndThenFollowsAnyNextFinger) {
    toNet();
    ASSERT_TRUE(waitFor([&] { return landed(p->netThumb(), {479.55f, 46.8f}); }, 6));
    h.down(0, centre(p->netThumb()));
    // Four moves are enough: one brings the net to the leaf and the next catches it there. kDone
    // on the net afterwards means that it rests after a catch.
    rubAt(
        p->leaf(7)->getPosition(), kNetMarker, [&] { return p->leaf(7)->getRotation() != 0; }, 4);
    ASSERT_EQ(p->net()->getOpacity(), room::kDone);
    double caught = now();
    // Let go while it rests: it stays in the pool, and the next finger drags it again.
    Vec2 rest = p->net()->getPosition();
    h.up(0, centre(p->net()));
    // Half a second lies inside the 0.9 s rest, so a net that flew home on release would have
    // moved by now.
    h.seconds(0.5);
    EXPECT_EQ(p->net()->getPosition(), rest);
    // The net goes back to kHeld although no finger is down, which is what lets the next press
    // anywhere carry it.
    double back = timeWhen([&] { return p->net()->getOpacity() == room::kHeld; }, 2);
    EXPECT_NEAR(back - caught, 0.9, kTolerance);
    h.down(0, world({600, 600}));
    h.move(0, world({610, 600}));
    EXPECT_EQ(p->net()->getPosition(), Vec2(610, 600));
    // The last catch is leaf 1, so the full-net check runs for every leaf after it in that move.
    for (int k = 6; k >= 1; --k) {
        rubAt(
            p->leaf(k)->getPosition(), kNetMarker, [&] { return p->leaf(k)->getRotation() != 0; }, 4);
        ASSERT_NE(p->leaf(k)->getRotation(), 0) << "leaf " << k;
        // Waits out the rest after each catch; the few moves allowed for the next leaf would
        // otherwise be spent on a net that is not being dragged.
        ASSERT_TRUE(waitFor([&] { return p->net()->getOpacity() != room::kDone; }, 2));
    }
    // The finger stays down through the end of the stage here, whereas catchLeaves lifts it. The
    // net must turn to kLater, its full state, and the leaf bin must land either way.
    h.seconds(3);
    EXPECT_EQ(p->net()->getOpacity(), room::kLater);
    EXPECT_LT(p->leafBinFront()->getPosition().distance({276.73f, 87.6f}), 0.01f);
}

TEST_F(Pool, TheFullNetFollowsADragAnywhereWaitsWhenLetGoAndEmptiesOnItsTimeline) {
    toNet();
    catchLeaves();
    // Another finger than the one that caught the leaves.
    h.down(1, world({900, 700}));
    h.move(1, world({800, 650}));
    EXPECT_EQ(p->net()->getPosition(), Vec2(800, 650));
    h.up(1, world({800, 650}));
    // Let go of, the full net glides to its waiting place within 0.6 s and keeps kLater, so it can
    // be dragged again.
    h.seconds(0.6);
    EXPECT_EQ(p->net()->getPosition(), Vec2(538.14f, 285.6f));
    EXPECT_EQ(p->net()->getOpacity(), room::kLater);
    // The log already holds this sound from earlier tools, so the test waits for one more play
    // than before.
    size_t backs = plays("tool_fly_back.mp3").size();
    emptyNet();
    double dropped = now();
    double home = timeWhen([&] { return plays("tool_fly_back.mp3").size() > backs; }, 3);
    EXPECT_NEAR(home - dropped, 1.5, kTolerance);
    // Read at about 1.5 s after the drop, ahead of the coins at 2.2 s, and compared at about 3.2
    // s, so the 20 fall between the two readings. All times here count from the drop, not from
    // each other.
    int coins = Total_Coin;
    double leaves = timeWhen([&] { return p->netThumb()->getNumberOfRunningActions() > 0; }, 3);
    EXPECT_NEAR(leaves - dropped, 3.2, kTolerance);
    EXPECT_EQ(Total_Coin, coins + 20) << "the net's coins fly at 2.2 s";
    double valve = timeWhen([&] { return p->valve()->getNumberOfRunningActions() > 0; }, 3);
    EXPECT_NEAR(valve - dropped, 4.2, kTolerance);
    EXPECT_FALSE(p->net()->isVisible());
}

// ---- stages 6 to 9 ----------------------------------------------------------------------------------

TEST_F(Pool, TheValveDrainsOnItsTimelineAndTakesOneTap) {
    toNet();
    playNet();
    ASSERT_TRUE(waitFor([&] { return landed(p->valve(), {783.32f, 241.2f}); }, 8));
    h.tap(centre(p->valve()));
    double tap = now();
    unsigned id = p->valveSound().id();
    // The sound is started paused at the tap and let run 0.6 s later, so its id exists from the
    // first moment.
    EXPECT_EQ(sound().effectState(id), EffectState::Paused);
    // The second tap comes at 0.3 s, before the water is heard; a repeated start would show as a
    // second play of the opening sound.
    h.seconds(0.3);
    h.tap(centre(p->valve()));
    EXPECT_EQ(plays("water_open.mp3").size(), 1u);
    double heard = timeWhen([&] { return sound().effectState(id) == EffectState::Playing; }, 1);
    EXPECT_NEAR(heard - tap, 0.6, kTolerance);
    // Draining runs from 0.7 s to 5.7 s after the tap, five seconds for 100 percent, and the sound
    // stops 0.2 s before the pool is empty.
    double drains = timeWhen([&] { return p->dirtyWater()->getPercentage() < 100; }, 1);
    EXPECT_NEAR(drains - tap, 0.7, kTolerance);
    double quiet = timeWhen([&] { return sound().effectState(id) == EffectState::Stopped; }, 6);
    EXPECT_NEAR(quiet - tap, 5.5, kTolerance);
    double empty = timeWhen([&] { return p->dirtyWater()->getPercentage() == 0; }, 1);
    EXPECT_NEAR(empty - tap, 5.7, kTolerance);
    EXPECT_FALSE(p->pipeWater()->isVisible());
    double goes = timeWhen([&] { return p->valve()->getNumberOfRunningActions() > 0; }, 3);
    EXPECT_NEAR(goes - tap, 7.1, kTolerance);
    double liquid = timeWhen([&] { return p->liquidThumb()->getNumberOfRunningActions() > 0; }, 2);
    EXPECT_NEAR(liquid - tap, 7.9, kTolerance);
    // The valve keeps the state its one tap gave it, even while it flies out.
    EXPECT_EQ(p->valve()->getOpacity(), room::kHeld);
}

TEST_F(Pool, TheLiquidPoursEitherSpotFirstAndEachOnlyOnce) {
    // Both orders get a room of their own, as toLiquid boots the scene anew.
    for (std::vector<int> order : {std::vector<int>{1, 2}, std::vector<int>{2, 1}}) {
        SCOPED_TRACE(order[0]);
        toLiquid();
        pour(order[0]);
        // An ASSERT inside pour leaves pour alone, so the test must stop itself before it measures
        // from a pour that did not happen.
        if (HasFatalFailure()) return;
        double poured = now();
        EXPECT_EQ(p->liquidThumb()->getOpacity(), room::kLater);
        // The baseline keeps drops from earlier pours out of the timing. The four new ones are due
        // at 0.5, 1.1, 1.7 and 2.3 s, well before the bottle is ready again at 3.6 s.
        size_t drops = plays("drop.mp3").size();
        double back = timeWhen([&] { return p->liquidThumb()->getOpacity() == room::kReady; }, 5);
        EXPECT_NEAR(back - poured, 3.6, kTolerance);
        auto dropTimes = plays("drop.mp3");
        ASSERT_EQ(dropTimes.size(), drops + 4);
        for (int t = 0; t < 4; ++t)
            EXPECT_NEAR(dropTimes[drops + t].time - poured, 0.5 + 0.6 * t, kTolerance);
        // The same spot again: nothing.
        h.down(0, centre(p->liquidThumb()));
        // The bottle's hit point lies 30 left of and 80 above the finger: for a spot at (401.13,
        // 428.4) the finger goes to (431.13, 348.4).
        Vec2 again = world(p->litterArrow(order[0])->getPosition() - Vec2{-30, 80});
        // The arrow is shown by hand so that the poured spot has to refuse the bottle even with
        // its arrow in view.
        p->litterArrow(order[0])->setVisible(true);
        h.move(0, again);
        EXPECT_EQ(p->dropsPoured(), 1);
        EXPECT_EQ(p->liquidThumb()->getOpacity(), room::kHeld);
        h.up(0, again);
        pour(order[1]);
        if (HasFatalFailure()) return;
        // Longer than the 3.6 s after which the first pour made the bottle ready, so kLater now
        // means that it does not come back.
        h.seconds(4);
        EXPECT_EQ(p->liquidThumb()->getOpacity(), room::kLater) << "finished for good";
        EXPECT_TRUE(waitFor([&] { return p->sponge()->getNumberOfRunningActions() > 0; }, 3));
    }
}

TEST_F(Pool, TheSpongeWipesOnItsTwoHundredFiftySecondRubWithTheDropsFadingInStep) {
    toLiquid();
    playLiquid();
    ASSERT_TRUE(waitFor([&] { return landed(p->sponge(), {417.35f, 45.6f}); }, 10));
    h.down(0, centre(p->sponge()));
    Sprite* dirt = p->poolDirt();
    // The first move after the pick tests at the sponge's resting place, away from the dirt.
    Vec2 finger = world(dirt->getPosition() - kSpongeMarker);
    h.move(0, finger);
    EXPECT_EQ(dirt->getOpacity(), 255);
    int lowering = 0;
    // The dirt loses 1 a move: 251 moves take it from 255 to 4, and the 252nd sets its rotation
    // and drops the opacity straight to 0. That last move does not go down by one, so the inner
    // check leaves it out.
    for (int m = 0; m < 600 && dirt->getRotation() == 0; ++m) {
        int before = dirt->getOpacity();
        h.move(0, finger + Vec2{float(m % 2), 0});
        if (dirt->getRotation() == 0) {
            ASSERT_EQ(dirt->getOpacity(), before - 1);
            ++lowering;
        }
    }
    EXPECT_EQ(lowering, 251);
    // The drops fade with the dirt down to 4 and are then hidden, not taken to 0.
    EXPECT_EQ(p->drop(1)->getOpacity(), 4);
    EXPECT_FALSE(p->drop(1)->isVisible());
    EXPECT_EQ(p->bar()->getPercentage(), 100);
    EXPECT_EQ(dirt->getOpacity(), 0);
    EXPECT_EQ(p->sponge()->getOpacity(), room::kDone);
    EXPECT_EQ(liveLoops("rubbing_soap.mp3"), 0u);
    // The end runs on the layer and does not wait for the sponge's own way home.
    double wiped = now();
    // The finger is still down from here on, so all that follows runs without a release. The coins
    // are read at the wipe and have arrived by the time the hose sets off.
    int coins = Total_Coin;
    size_t backs = plays("tool_fly_back.mp3").size();
    double home = timeWhen([&] { return plays("tool_fly_back.mp3").size() > backs; }, 2);
    EXPECT_NEAR(home - wiped, 0.8, kTolerance);
    double hose = timeWhen([&] { return p->hose()->getNumberOfRunningActions() > 0; }, 4);
    EXPECT_NEAR(hose - wiped, 2.9, kTolerance);
    EXPECT_EQ(Total_Coin, coins + 20);
}

TEST_F(Pool, TheHoseConnectsByItsNozzleOnlyAndALetGoStopsTheFlow) {
    toHose();
    ASSERT_TRUE(waitFor([&] { return landed(p->hose(), {412.85f, 55.2f}); }, 6));
    h.down(0, centre(p->hoseThumb()));
    // Kept because the hose is picked again below; the checks after the let-go are about the loop
    // of this first pick.
    unsigned first = p->hoseSound().id();
    EXPECT_EQ(sound().effectFile(first), "flow.mp3");
    EXPECT_EQ(sound().effectState(first), EffectState::Paused);
    // The hose's anchor on the inlet arrow puts its body there, but not its nozzle.
    Vec2 body = world(p->litterArrow(1)->getPosition());
    // Elsewhere a single move connects the hose. The second move covers a test made at the place
    // the hose held before it, so neither way may the body count as the nozzle.
    h.move(0, body);
    h.move(0, body + Vec2{1, 0});
    EXPECT_EQ(p->hose()->getOpacity(), room::kHeld);
    h.up(0, body);
    EXPECT_EQ(sound().effectState(first), EffectState::Stopped);
    ASSERT_TRUE(waitFor([&] { return landed(p->hose(), {412.85f, 55.2f}); }, 2));
    // Two pictures share the job: the thumb is shown at rest and the hose itself in the hand.
    EXPECT_FALSE(p->hose()->isVisible());
    EXPECT_EQ(p->hoseThumb()->getOpacity(), 255);
    playHose();
    double connected = now();
    // The hose snaps to its fitted place and does not stay where the finger left it.
    EXPECT_EQ(p->hose()->getPosition(), Vec2(698.59f, 84.0f));
    double full = timeWhen([&] { return p->freshWater()->getPercentage() == 100; }, 4);
    EXPECT_NEAR(full - connected, 3.0, kTolerance);
    double open = timeWhen([&] { return p->table()->getOpacity() == room::kReady; }, 4);
    EXPECT_NEAR(open - connected, 5.5, kTolerance);
    // Covers both picks, as a loop left over from the first would be counted along with the
    // second.
    EXPECT_EQ(liveLoops("flow.mp3"), 0u);
}

// ---- stages 10 and 11 -------------------------------------------------------------------------------

TEST_F(Pool, EachCrackTakesHundredTwentySixGlueMovesAndSealsOnTheNext) {
    toHose();
    playHose();
    openTheGluePopup();
    if (HasFatalFailure()) return;
    h.down(0, centre(p->glueThumb()));
    // Crack 2 goes first to show that the order is free. That also makes i == 1 the last crack,
    // the one that must raise MoneyStoryVar.
    for (int i : {2, 1}) {
        Sprite* mark = p->glueMark(i);
        float bar = p->bar()->getPercentage();
        int working = workingMoves(
            p->popupCrack(i)->getPosition(), kGlueMarker, [&] { return int(mark->getOpacity()); },
            [&] { return mark->getRotation() != 0; });
        EXPECT_EQ(working, 126) << "crack " << i;
        EXPECT_EQ(mark->getOpacity(), room::kLater);
        // Each working move adds 0.4, so a crack adds 126 x 0.4 = 50.4. Two cracks add up to
        // 100.8, which is why the expected value is capped at 100.
        EXPECT_NEAR(p->bar()->getPercentage(), std::min(bar + 50.4f, 100.0f), 0.01) << "never above 100 %";
        EXPECT_EQ(MoneyStoryVar, i == 1 ? 1 : 0);
        // Leaves with the finger still down: the ending must start from the sealing move, without
        // a release.
        if (i == 1) break;
        // A let-go keeps the glue and shows the open crack's arrow again.
        h.up(0, world({900, 600}));
        ASSERT_TRUE(waitFor([&] { return p->glueThumb()->getOpacity() == 255; }, 2));
        EXPECT_TRUE(p->crackArrow(1)->isVisible());
        EXPECT_FALSE(p->crackArrow(2)->isVisible());
        EXPECT_EQ(mark->getOpacity(), room::kLater);
        h.down(0, centre(p->glueThumb()));
    }
    double sealed = now();
    double story = timeWhen([&] { return h.findByType<story_view>() != nullptr; }, 8);
    EXPECT_NEAR(story - sealed, 6.5, kTolerance);
    EXPECT_TRUE(is_purchse_screen_open) << "set before the story, so its button goes to the payment";
    EXPECT_FALSE(is_shoping_screen_open);
    // The story is left open here, so the wait for the payment begins one second after it appears
    // whether or not the player has closed it.
    double wait = timeWhen([&] { return p->paymentWaiting(); }, 2);
    EXPECT_NEAR(wait - sealed, 7.5, kTolerance);
}

TEST_F(Pool, TheMoneyStoryLeadsToThePaymentAndItsRevealRunsOnce) {
    toHose();
    playHose();
    playGlue();
    openThePayment();
    ASSERT_TRUE(waitFor([&] { return p->paymentWaiting(); }, 3));
    EXPECT_EQ(h.sceneChanges().back(), "push Money_Give");
    // The room's update writes this line, misspelt as it is, and the text must match exactly. An
    // unchanged count over three frames shows that the update stands still while the payment
    // screen covers the room.
    size_t logged = Log::count("Updaye Callll");
    h.frames(3);
    EXPECT_EQ(Log::count("Updaye Callll"), logged) << "covered, the room waits";
    // Set before the pop, because the room looks at the flag in its first frame back on top and
    // clears it there.
    is_payment_done = true;
    Director::instance().popScene();
    h.frames(1);
    EXPECT_FALSE(is_payment_done);
    EXPECT_TRUE(p->umbrella()->isVisible());
    EXPECT_TRUE(p->decorItem(3)->isVisible());
    EXPECT_TRUE(p->decorItem(4)->isVisible());
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(p->decorItem(d)->getOpacity(), room::kChoosable);
        EXPECT_TRUE(p->decorArrow(d)->isVisible());
    }
    EXPECT_FALSE(p->paymentWaiting());
    size_t burstSounds = plays("Change_Sound.mp3").size();
    // The room has stopped waiting for a payment, so raising the flag again must not bring the
    // reveal and its sound back.
    is_payment_done = true;
    h.frames(3);
    EXPECT_EQ(plays("Change_Sound.mp3").size(), burstSounds);
}

// ---- stage 12 ---------------------------------------------------------------------------------------

TEST_F(Pool, ChoosingGoesOnWithoutNextAndLeavesNoPileOfParticles) {
    openPool();
    playCleaning();
    playGlue();
    payNow();
    if (HasFatalFailure()) return;
    for (int n = 0; n < 12; ++n) {
        // Items cycle by four and thumbs by five, so the twelve pairs all differ: n = 0 gives (1,
        // 1), n = 5 gives (2, 1) and n = 11 gives (4, 2).
        choose(1 + n % 4, 1 + n % 5);
        if (HasFatalFailure()) return;
    }
    // Gives the effects of the last choice time to end before the count; if every choice left one
    // system behind, twelve would exceed the limit of four.
    h.seconds(4);
    EXPECT_NE(p->coins()->nextButton()->getPosition(), Vec2(964, 715));
    EXPECT_LE(particlesInRoom(), 4u);
}

TEST_F(Pool, DecorTapsWaitForTheirPanelAndStopTheHintLayer) {
    openPool();
    playCleaning();
    playGlue();
    payNow();
    if (HasFatalFailure()) return;
    // Shown by hand so that the tap on the item has something to hide.
    p->hand()->setVisible(true);
    h.tap(centre(p->decorItem(1)));
    EXPECT_FALSE(p->hand()->isVisible());
    EXPECT_FALSE(p->decorArrow(1)->isVisible());
    h.seconds(0.9);
    h.tap(centre(p->decor().thumb(1, 1)));
    EXPECT_EQ(p->decor().thumb(1, 1)->getOpacity(), 255) << "the panel is still opening";
    // That makes 1.15 s since the tap on the item. The panel was still locked at 0.9 s, so it
    // opens between the two.
    h.seconds(0.25);
    EXPECT_TRUE(p->tapHand()->isVisible());
    EXPECT_EQ(p->tapHand()->getPosition(), Vec2(319.10f, 442.80f));
    h.tap(centre(p->decor().thumb(1, 1)));
    double chosen = now();
    EXPECT_EQ(p->decor().thumb(1, 1)->getOpacity(), room::kHeld);
    double again = timeWhen([&] { return p->decorItem(1)->getOpacity() == room::kChoosable; }, 3);
    EXPECT_NEAR(again - chosen, 2.1, kTolerance);
    EXPECT_EQ(p->decor().thumb(1, 3)->getPosition(), Vec2(324.51f, 565.20f));
}

// ---- the family's mends, here ------------------------------------------------------------------------

TEST_F(Pool, RepickingTheSpongeOrTheGlueLeavesOneLoop) {
    toLiquid();
    playLiquid();
    ASSERT_TRUE(waitFor([&] { return landed(p->sponge(), {417.35f, 45.6f}); }, 10));
    // The condition passed to rubAt never holds, so each pass is three moves and a release: six
    // picks, and far too few rubs to finish the stage.
    for (int i = 0; i < 6; ++i) {
        h.down(0, centre(p->sponge()));
        rubAt(
            p->poolDirt()->getPosition(), kSpongeMarker, [] { return false; }, 3);
        h.up(0, centre(p->sponge()));
        ASSERT_TRUE(waitFor([&] { return landed(p->sponge(), {417.35f, 45.6f}); }, 2));
    }
    // One and not zero, because liveLoops counts whatever is not stopped. Six picks without a stop
    // in between would leave six.
    EXPECT_EQ(liveLoops("rubbing_soap.mp3"), 1u);
    // Finishing the sponge stage stops its loop. That matters because the glue uses the same sound
    // file, and the final count must be the glue's alone.
    playSponge();
    playHose();
    ASSERT_TRUE(waitFor([&] { return p->table()->getOpacity() == room::kReady; }, 8));
    h.tap(centre(p->table()));
    ASSERT_TRUE(waitFor([&] { return landed(p->glueThumb(), {729.24f, 274.8f}); }, 4));
    for (int i = 0; i < 6; ++i) {
        h.down(0, centre(p->glueThumb()));
        rubAt(
            p->popupCrack(1)->getPosition(), kGlueMarker, [] { return false; }, 3);
        h.up(0, world({900, 600}));
        ASSERT_TRUE(waitFor([&] { return p->glueThumb()->getOpacity() == 255; }, 2));
    }
    EXPECT_EQ(liveLoops("rubbing_soap.mp3"), 1u);
}

TEST_F(Pool, NothingElseIsPickedWhileAGermOrPieceIsHeldAndACancelIsARelease) {
    openPool();
    ASSERT_TRUE(waitLanded(p->jarFront(), {276.73f, 105.2f}));
    h.tap(centre(p->lid()));
    // Germ 5 is the last of the group, so its turning ready is the signal to begin.
    ASSERT_TRUE(waitFor([&] { return p->germ(5)->getOpacity() == room::kReady; }, 2));
    // A first finger holds the first of a group; a second finger on the next leaves it waiting.
    auto secondFinger = [&](Sprite* held, Sprite* next, auto inHand) {
        h.down(0, centre(held));
        h.down(1, centre(next));
        EXPECT_EQ(next->getOpacity(), 255);
        EXPECT_EQ(inHand(), 1);
    };
    secondFinger(p->germ(1), p->germ(2), [&] { return p->germInHand(); });
    // Finger 1 goes to the jar's marker and lifts there; a germ that followed any finger would be
    // jarred by this.
    h.move(1, world(p->hitMarker()->getPosition()));
    EXPECT_EQ(p->germ(1)->getOpacity(), room::kHeld) << "only the holding finger moves it";
    h.up(1, world(p->hitMarker()->getPosition()));
    h.cancel(0, centre(p->germ(1)));
    EXPECT_EQ(p->germ(1)->getOpacity(), room::kReady);
    // The cancelled germ glides back to its own place within 0.4 s, ready to be dragged again.
    h.seconds(0.4);
    EXPECT_EQ(p->germ(1)->getPosition(), Vec2(500.28f, 475.20f));
    // The full stage still has to work after the cancel, with each germ counted once.
    for (int k = 1; k <= 5; ++k)
        dragToMarker(p->germ(k));
    EXPECT_EQ(p->germsJarred(), 5);

    // The same holds for the litter.
    ASSERT_TRUE(waitFor([&] { return p->lid()->getOpacity() == room::kDone; }, 3));
    h.tap(centre(p->lid()));
    ASSERT_TRUE(waitFor([&] { return p->litter(2)->getOpacity() == room::kReady; }, 6));
    secondFinger(p->litter(1), p->litter(2), [&] { return p->litterInHand(); });
    h.up(1, centre(p->litter(2)));
    h.cancel(0, centre(p->litter(1)));
    EXPECT_EQ(p->litter(1)->getOpacity(), room::kReady);
}

TEST_F(Pool, APickDuringTheArrivalKeepsTheTargetArrows) {
    toLiquid();
    // An x above 0 means that the bottle has entered the picture but need not have reached its
    // slot at 445.30, so the press lands during the flight.
    ASSERT_TRUE(waitFor([&] { return p->liquidThumb()->getPosition().x > 0; }, 10));
    h.down(0, centre(p->liquidThumb()));
    ASSERT_EQ(p->liquidThumb()->getOpacity(), room::kHeld);
    EXPECT_TRUE(p->litterArrow(1)->isVisible());
    // The arrows hop 5 up from the spots they were placed on.
    EXPECT_LT(p->litterArrow(1)->getPosition().distance({401.13f, 428.4f}), 5.01f);
    EXPECT_LT(p->litterArrow(2)->getPosition().distance({557.07f, 238.8f}), 5.01f);
    h.up(0, centre(p->liquidThumb()));
    playLiquid();
    playSponge();
    ASSERT_TRUE(waitFor([&] { return p->hoseThumb()->getPosition().x > 0; }, 10));
    h.down(0, centre(p->hoseThumb()));
    // The press goes to the thumb, but the held state is kept on the hose.
    ASSERT_EQ(p->hose()->getOpacity(), room::kHeld);
    EXPECT_TRUE(p->litterArrow(1)->isVisible());
    // The hose stage uses the same arrow 1 as the liquid, moved to the inlet, so a pick in flight
    // must find it already at the new place.
    EXPECT_LT(p->litterArrow(1)->getPosition().distance({525.52f, 268.8f}), 5.01f);
    Vec2 finger = world(p->litterArrow(1)->getPosition() - Vec2{-160, 200});
    h.move(0, finger);
    EXPECT_EQ(p->hose()->getOpacity(), room::kLater);
}

TEST_F(Pool, APickDuringTheWayHomeKeepsTheToolShownInTheHand) {
    toNet();
    ASSERT_TRUE(waitFor([&] { return landed(p->netThumb(), {479.55f, 46.8f}); }, 6));
    h.down(0, centre(p->netThumb()));
    h.move(0, world({700, 600}));
    h.up(0, world({700, 600}));
    // Ten frames are about a sixth of a second, so the net is still on its way home when it is
    // pressed again.
    h.frames(10);
    h.down(0, centre(p->netThumb()));
    ASSERT_EQ(p->net()->getOpacity(), room::kHeld);
    // Long enough for the interrupted flight to have ended; if its end still ran, it would hide
    // the net that is now in the hand.
    h.seconds(1);
    EXPECT_TRUE(p->net()->isVisible());
    h.move(0, world({600, 500}));
    EXPECT_EQ(p->net()->getPosition(), Vec2(600, 500));
}

TEST_F(Pool, AHosePickedOnItsWayHomeStaysShownAndConnects) {
    toHose();
    ASSERT_TRUE(waitFor([&] { return landed(p->hose(), {412.85f, 55.2f}); }, 6));
    h.down(0, centre(p->hoseThumb()));
    h.move(0, world({700, 500}));
    h.up(0, world({700, 500}));
    h.frames(10);
    h.down(0, centre(p->hoseThumb()));
    ASSERT_EQ(p->hose()->getOpacity(), room::kHeld);
    h.seconds(1);
    EXPECT_TRUE(p->hose()->isVisible());
    // The thumb has to stay hidden while the hose is in the hand, or both pictures would show at
    // once.
    EXPECT_EQ(p->hoseThumb()->getOpacity(), 0);
    Vec2 finger = world(p->litterArrow(1)->getPosition() - Vec2{-160, 200});
    h.move(0, finger);
    EXPECT_EQ(p->hose()->getOpacity(), room::kLater);
}

}  // namespace
