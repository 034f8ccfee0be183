// The flight-room family through the real bathroom: the praise rotation, the wipe's arithmetic and
// its trailing marker, the work sound against the recording audio, picks during flights, the finger
// that holds an object, cancelled touches, and the decorate stage's call-backs outliving its sparkle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "services/game_state.h"
#include "tests/rooms/wet/bathroom_player.h"

using namespace engine;

namespace {

// Offset of the room's hit marker from the held tool's position, one per tool. The tests pass it
// to fingerFor and rubDirt so that the marker, not the tool's own centre, ends up on the dirt.
constexpr Vec2 kMopMarker{-25, -180};
constexpr Vec2 kBrushMarker{-60, -50};

// Adds two ways of reading the recorded effects to the bathroom player. Both read the whole
// recording, so a test that wants only its own sounds must note a starting point first.
class FlightRoom : public room_test::BathroomPlayer {
protected:
    // The effects started with this file that are not stopped.
    size_t liveLoops(const std::string& file) {
        // Anything short of Stopped counts, so a paused loop is still live. That is what exposes a
        // pick that starts a new loop and leaves the old one paused behind it.
        size_t n = 0;
        for (const auto& e : sound().callsOf(AudioCall::PlayEffect))
            if (e.file == file && sound().effectState(e.id) != EffectState::Stopped) ++n;
        return n;
    }
    // `from` is the number of PlayEffect calls made earlier, used as the index of the first new
    // one. Every effect file after it is returned, not just praise, so an unexpected extra sound
    // fails the comparison too.
    std::vector<std::string> voicesSince(size_t from) {
        std::vector<std::string> out;
        auto calls = sound().callsOf(AudioCall::PlayEffect);
        for (size_t i = from; i < calls.size(); ++i)
            out.push_back(calls[i].file);
        return out;
    }
};

TEST_F(FlightRoom, PraiseVoiceFollowsTheCounterItIsGiven) {
    openRoom();
    struct Case {
        int before;
        const char* voice;  // null: nothing plays
        int after;
    };
    // From 4 the fifth voice plays and the counter becomes 5. From 10 or above the round starts
    // again: the first voice plays and the counter is left at 1, not 11 or 15. A negative counter
    // plays nothing but still goes up, from -3 to -2.
    const Case cases[] = {
        {0, "amazing.mp3", 1},  {4, "great.mp3", 5},    {9, "excellent.mp3", 10},
        {10, "amazing.mp3", 1}, {14, "amazing.mp3", 1}, {-3, nullptr, -2},
    };
    for (const Case& c : cases) {
        app_cnt = c.before;
        // Taken anew for each case, so the voices of earlier cases stay out of this one's list.
        size_t from = sound().callsOf(AudioCall::PlayEffect).size();
        b->randomSound();
        auto played = voicesSince(from);
        if (c.voice)
            EXPECT_EQ(played, std::vector<std::string>{c.voice}) << "from " << c.before;
        else
            EXPECT_TRUE(played.empty()) << "from " << c.before;
        EXPECT_EQ(app_cnt, c.after) << "from " << c.before;
    }
}

// Starting at 0, ten calls bring the counter to 10, the eleventh wraps to the first voice and the
// twelfth plays the second. Twelve entries for twelve calls show that none was swallowed for
// coming too soon after another.
TEST_F(FlightRoom, PraiseVoicesRunOnWithoutAGuardAndWrapAfterTheTenth) {
    openRoom();
    app_cnt = 0;
    size_t from = sound().callsOf(AudioCall::PlayEffect).size();
    for (int i = 0; i < 12; ++i)
        b->randomSound();  // all in one frame: no guard holds any back
    auto played = voicesSince(from);
    ASSERT_EQ(played.size(), 12u);
    EXPECT_EQ(played[0], "amazing.mp3");
    EXPECT_EQ(played[9], "excellent.mp3");
    EXPECT_EQ(played[10], "amazing.mp3");
    EXPECT_EQ(played[11], "awesome.mp3");
}

// The move count depends on the starting opacity, which is why each is asserted before rubbing.
// The numbers fit a loss of 2 per move, with the patch cleared once less than 3 is left: 250 - 2 x
// 124 = 2 and 255 - 2 x 127 = 1, while one move fewer would leave 4 and 3.
TEST_F(FlightRoom, WipeClearsAFullDirtOnItsHundredTwentySeventhMoveAndAFadedOneOnItsHundredTwentyFourth) {
    openRoom();
    playLitter();
    ASSERT_TRUE(toolLanded(b->wipeTool(Room::kMop)));
    h.down(0, at(b->wipeTool(Room::kMop)));
    ASSERT_EQ(b->dirt(Room::kMop, 1)->getOpacity(), 250);
    EXPECT_EQ(rubDirt(Room::kMop, 1, kMopMarker), 124);
    EXPECT_EQ(rubDirt(Room::kMop, 2, kMopMarker), 124);
    // The mop's bar is left where the rubbing took it.
    EXPECT_NEAR(b->bar()->getPercentage(), 98.4f, 0.01f);
    h.up(0, at(b->wipeTool(Room::kMop)));

    ASSERT_TRUE(toolLanded(b->wipeTool(Room::kBrush)));
    h.down(0, at(b->wipeTool(Room::kBrush)));
    ASSERT_EQ(b->dirt(Room::kBrush, 1)->getOpacity(), 255);
    EXPECT_EQ(rubDirt(Room::kBrush, 1, kBrushMarker), 127);
    EXPECT_EQ(b->dirt(Room::kBrush, 1)->getRotation(), 1.0f);
    // Rubbing the first patch must leave the second untouched, as the marker is over only one of
    // them.
    EXPECT_EQ(b->dirt(Room::kBrush, 2)->getOpacity(), 255);
}

TEST_F(FlightRoom, OneMoveWorksEveryLiveDirtUnderTheMarker) {
    openRoom();
    playLitter();
    Sprite* mop = b->wipeTool(Room::kMop);
    ASSERT_TRUE(toolLanded(mop));
    // Lay the second patch over the first, so one marker meets both.
    b->dirt(Room::kMop, 2)->setPosition(b->dirt(Room::kMop, 1)->getPosition());
    h.down(0, at(mop));
    // The rubbing is aimed at patch 1 alone. Patch 2 lies at the same spot and must be worn down
    // by the same moves, so both count as cleared at the end.
    rubDirt(Room::kMop, 1, kMopMarker);
    EXPECT_EQ(b->dirt(Room::kMop, 2)->getRotation(), 1.0f);
    EXPECT_EQ(b->wipe(Room::kMop).cleared, 2);
}

// The cases run in order on one bar, and the order matters. The second kBarInSecond finds the
// frame already in place and must still empty the fill. The last, unnamed type must change
// nothing, so its expected position is simply where kBarOut left the frame.
TEST_F(FlightRoom, TheBarRestartsEmptyOnEveryEntryAndKeepsItsFillOnTheWayOut) {
    openRoom();
    struct Case {
        room::BarSlideType type;
        float before, after;
        Vec2 to;
    };
    const room::BarSlideType kNoSlide{5};  // a type the room's rows do not name
    const Case cases[] = {{room::kBarIn, 40, 0, {27.04f, 522}},
                          {room::kBarInSecond, 60, 0, {73.01f, 558}},
                          {room::kBarInSecond, 60, 0, {73.01f, 558}},
                          {room::kBarOut, 70, 70, {-472.96f, 522}},
                          {kNoSlide, 30, 30, {-472.96f, 522}}};
    for (const Case& c : cases) {
        b->bar()->setPercentage(c.before);
        b->progressBar(c.type);
        EXPECT_EQ(b->bar()->getPercentage(), c.after) << "type " << c.type;
        // Long enough for the slide to finish, since the frame's position is compared with its
        // final place. The fill is checked before this wait because it must change at the call
        // itself.
        h.seconds(0.55);
        EXPECT_EQ(b->barFrame()->getPosition(), c.to) << "type " << c.type;
    }
}

// The marker is placed from where the tool stood before the move. With p at (600, 500), the move
// to q puts the mop at (650, 520) but the marker at (575, 320), which is p plus the offset.
// Reaching dirt therefore takes two moves: one to bring the tool, one to bring the marker after
// it.
TEST_F(FlightRoom, MarkerTrailsTheToolByOneMove) {
    openRoom();
    playLitter();
    Sprite* mop = b->wipeTool(Room::kMop);
    ASSERT_TRUE(toolLanded(mop));
    Vec2 home = mop->getPosition();
    h.down(0, at(mop));
    Vec2 p{600, 500}, q{650, 520};
    h.move(0, world(p));
    EXPECT_EQ(b->hitMarker()->getPosition(), home + kMopMarker);
    EXPECT_EQ(mop->getPosition(), p);
    h.move(0, world(q));
    EXPECT_EQ(b->hitMarker()->getPosition(), p + kMopMarker);
}

TEST_F(FlightRoom, WorkSoundIsPausedAtThePickPlaysOverDirtAndPausesOnAClear) {
    openRoom();
    playLitter();
    Sprite* mop = b->wipeTool(Room::kMop);
    ASSERT_TRUE(toolLanded(mop));
    h.down(0, at(mop));
    unsigned id = b->workSound(Room::kMop).id();
    EXPECT_EQ(sound().effectFile(id), "rubbing_soap.mp3");
    EXPECT_EQ(sound().effectState(id), EffectState::Paused);
    Vec2 finger = world(fingerFor(b->dirt(Room::kMop, 1)->getPosition(), kMopMarker));
    // The first move only brings the mop into place. The second, one unit further, brings the
    // trailing marker onto the patch, and that is what starts the sound.
    h.move(0, finger);
    h.move(0, finger + Vec2{1, 0});
    EXPECT_EQ(sound().effectState(id), EffectState::Playing);
    h.move(0, world({900, 700}));  // off the dirt: it keeps playing
    h.move(0, world({901, 700}));
    EXPECT_EQ(sound().effectState(id), EffectState::Playing);
    rubDirt(Room::kMop, 1, kMopMarker);
    EXPECT_EQ(sound().effectState(id), EffectState::Paused);
}

// On release the mop's loop is paused and the brush's is stopped, so the two can go wrong
// differently: a paused loop that is not reused or stopped at the next pick would pile up.
TEST_F(FlightRoom, ReleasePausesOrStopsTheWorkSoundPerToolAndRepicksKeepOneLoop) {
    openRoom();
    playLitter();
    struct Case {
        int tool;
        Vec2 marker;
        EffectState atRelease;
    };
    const Case cases[] = {{Room::kMop, kMopMarker, EffectState::Paused},
                          {Room::kBrush, kBrushMarker, EffectState::Stopped}};
    for (const Case& c : cases) {
        Sprite* tool = b->wipeTool(c.tool);
        ASSERT_TRUE(toolLanded(tool));
        // Each round makes only two moves, so eight rounds stay far below the 124 or 127 needed to
        // clear a patch, and dirt 1 is still there to aim at. The sound's id is read again after
        // every pick because a pick may have started a new loop.
        for (int i = 0; i < 8; ++i) {
            h.down(0, at(tool));
            unsigned id = b->workSound(c.tool).id();
            Vec2 finger = world(fingerFor(b->dirt(c.tool, 1)->getPosition(), c.marker));
            h.move(0, finger);
            h.move(0, finger + Vec2{1, 0});
            h.up(0, finger);
            EXPECT_EQ(sound().effectState(id), c.atRelease) << "tool " << c.tool;
            ASSERT_TRUE(toolLanded(tool));
        }
        EXPECT_LE(liveLoops("rubbing_soap.mp3"), 1u) << "tool " << c.tool;
        playWipe(c.tool, c.marker);
        EXPECT_EQ(liveLoops("rubbing_soap.mp3"), 0u) << "tool " << c.tool;
    }
}

// Picks and drops the cleaner six times without spraying. Exactly one loop may be left live after
// the sprays; six would mean that each pick had left its own behind.
TEST_F(FlightRoom, CleanerRepicksLeaveOneLiveLoop) {
    openRoom();
    playLitter();
    playWipe(Room::kMop, kMopMarker);
    playWipe(Room::kBrush, kBrushMarker);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(toolLanded(b->cleaner()));
        h.down(0, at(b->cleaner()));
        h.up(0, at(b->cleaner()));
    }
    playSprays({1, 2, 3});
    EXPECT_EQ(liveLoops("cleaningSpray.mp3"), 1u);
}

TEST_F(FlightRoom, APickDuringTheReturnFlightKeepsTheToolInTheHand) {
    openRoom();
    playLitter();
    Sprite* mop = b->wipeTool(Room::kMop);
    ASSERT_TRUE(toolLanded(mop));
    h.down(0, at(mop));
    Vec2 away = world({700, 500});
    h.move(0, away);
    h.up(0, away);
    h.frames(5);  // on its way home
    // Counted while the mop is still flying, so that any further fly-back sound after the new pick
    // shows up.
    size_t backs = plays("tool_fly_back.mp3").size();
    h.down(0, at(mop));
    ASSERT_EQ(mop->getOpacity(), room::kHeld);
    Vec2 p{640, 520};
    h.move(0, world(p));
    // Gives the interrupted flight time to run out. Had the pick not ended it, the mop would have
    // been carried off p by now.
    h.seconds(1);
    EXPECT_EQ(mop->getPosition(), p);
    EXPECT_EQ(plays("tool_fly_back.mp3").size(), backs);
}

TEST_F(FlightRoom, ARepairBulbPickedOnItsWayBackStaysShownInTheHand) {
    openRoom();
    playCleaning();
    openLampToTheNewBulb();
    // The spot is kept because the bulb is picked through its panel both times, and the panel
    // itself is at opacity 0 while the bulb is in the hand.
    Vec2 panel = at(b->bulbPanel());
    h.down(0, panel);
    h.move(0, world({800, 300}));
    h.up(0, world({800, 300}));
    h.frames(10);
    h.down(0, panel);
    ASSERT_EQ(b->repairBulb()->getOpacity(), room::kHeld);
    // The first flight would have ended within this wait. Whatever its end does, such as hiding
    // the bulb or showing the panel again, must not happen to a bulb that has been picked up
    // since.
    h.seconds(1);
    EXPECT_TRUE(b->repairBulb()->isVisible());
    EXPECT_EQ(b->repairBulb()->getOpacity(), room::kHeld);
    EXPECT_EQ(b->bulbPanel()->getOpacity(), 0);
    EXPECT_FALSE(b->demoHand()->isVisible());
}

TEST_F(FlightRoom, AToolGrabbedDuringItsFlyInLandsInTheHandWithItsArrows) {
    openRoom();
    playLitter();
    playWipe(Room::kMop, kMopMarker);
    Sprite* brush = b->wipeTool(Room::kBrush);
    // The brush is on its way in: catch it half-way.
    ASSERT_TRUE(
        waitFor([&] { return brush->getNumberOfRunningActions() > 0 && brush->getPositionX() > -300; }, 5));
    // Noted before the grab: the arrival sound must come exactly once, at the pick, along with the
    // three arrows, although the brush never finished its fly-in.
    size_t arrivals = plays("tools_comes.mp3").size();
    h.down(0, at(brush));
    ASSERT_EQ(brush->getOpacity(), room::kHeld);
    EXPECT_EQ(plays("tools_comes.mp3").size(), arrivals + 1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(b->arrow(i)->isVisible()) << "arrow " << i;
    Vec2 p{640, 520};
    h.move(0, world(p));
    h.seconds(1.5);
    EXPECT_FALSE(b->demoHand()->isVisible());
    EXPECT_EQ(brush->getPosition(), p);
    // Released, it flies to its slot.
    h.up(0, world(p));
    EXPECT_TRUE(toolLanded(brush));
}

TEST_F(FlightRoom, OnlyTheHoldingFingerMovesOrDropsAndNothingElseIsPickedMeanwhile) {
    openRoom();
    ASSERT_TRUE(binReady());
    Sprite* first = b->litter(1);
    Sprite* second = b->litter(2);
    h.down(0, at(first));
    ASSERT_EQ(first->getOpacity(), room::kHeld);
    h.down(1, at(second));
    EXPECT_EQ(second->getOpacity(), 255);
    EXPECT_EQ(b->heldPiece(), 1);
    Vec2 before = first->getPosition();
    // Finger 1 goes to the very spot where finger 0 drops the piece a few lines below. The piece
    // staying put is thus due to the finger, not to a move that missed the bin.
    h.move(1, world(b->hitMarker()->getPosition() - Vec2{0, 30}));
    h.up(1, world(b->hitMarker()->getPosition()));
    EXPECT_EQ(first->getPosition(), before);
    EXPECT_EQ(first->getOpacity(), room::kHeld);
    // The piece is done on the move itself, before the finger lifts, so the lift that follows has
    // nothing left to drop.
    h.move(0, world(b->hitMarker()->getPosition() - Vec2{0, 30}));
    EXPECT_EQ(first->getOpacity(), room::kDone);
    h.up(0, world(b->hitMarker()->getPosition()));
    // Every piece still reaches the bin: the stage goes on.
    for (int k = 2; k <= Room::kLitter; ++k)
        dropLitter(k);
    EXPECT_EQ(b->dropped(), Room::kLitter);
}

// A cancel must do all that a release does: full opacity, the mop's loop paused, the flight home
// and no hold left. Otherwise the tool would stay in a hand that is gone.
TEST_F(FlightRoom, ACancelledTouchReleasesTheHeldTool) {
    openRoom();
    playLitter();
    Sprite* mop = b->wipeTool(Room::kMop);
    ASSERT_TRUE(toolLanded(mop));
    h.down(0, at(mop));
    h.move(0, world({700, 500}));
    h.cancel(0, world({700, 500}));
    EXPECT_EQ(mop->getOpacity(), 255);
    EXPECT_EQ(sound().effectState(b->workSound(Room::kMop).id()), EffectState::Paused);
    EXPECT_TRUE(toolLanded(mop));
    EXPECT_FALSE(b->isHeld());
}

TEST_F(FlightRoom, AChoiceEndsWithThePanelReEnabledEvenWhenItsSparkleIsGone) {
    openRoom();
    playCleaning();
    playLamp();
    payNow();
    choose(Room::kMirror, 3);
    ASSERT_NE(b->decor().doneParticle(), nullptr);
    // Takes the sparkle away before the choice has ended. The steps that unlock the panel and make
    // the item choosable again must therefore not depend on it, and the chosen picture, number 3,
    // must stay.
    b->decor().doneParticle()->removeFromParent();
    h.seconds(2.4);
    EXPECT_FALSE(b->decor().locked());
    EXPECT_EQ(b->decorItem(Room::kMirror)->getOpacity(), room::kChoosable);
    EXPECT_EQ(b->decorItem(Room::kMirror)->getTexture() != nullptr, true);
    EXPECT_EQ(b->decorItem(Room::kMirror)->pictureName(), "J_BATH1_mirror_use_3.png");
}

}  // namespace
