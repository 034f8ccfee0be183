// The bedroom played headless through its real scene: the wipe stages' table, the tools' jump from
// their pick offset to their move offset, the broom's sweep, the chair repair popup with the bean
// pack and the chain, the night lamp with its reveal and cord, and the decorate stage; with the
// faults the bedroom mends (the bean pack before the popup, during its pour and after it; a second
// story from a double tap) and the skeleton's guards as the bedroom's own picks meet them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/director.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/pixel_collision.h"
#include "tests/rooms/common/wipe_table.h"
#include "tests/rooms/house/bedroom_player.h"

using namespace engine;
using room_test::BedroomPlayer;

namespace {

using B = BedRoomCleaning;

class BedroomTest : public BedroomPlayer {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        start();
    }
    // Lets every coin in flight land.
    void settle() { h.seconds(1.5); }
    int coinsNow() { return coin_panal::Net_Total_Coin(); }
    // Touch points pass through the view's conversion, a rounding away from the design values.
    static void expectAt(const Node* n, Vec2 at) {
        EXPECT_LT(n->getPosition().distance(at), 0.01f) << n->getPosition().x << ", " << n->getPosition().y;
    }
    // The arrow stands over `at`, bobbing upwards from it.
    bool arrowOver(Vec2 at) {
        Vec2 a = b->hand()->singleArrow()->getPosition();
        return b->hand()->singleArrow()->isVisible() && std::abs(a.x - at.x) < 0.01f && a.y >= at.y - 0.01f &&
               a.y <= at.y + 30;
    }
    void playToChair() {
        playCleaning();
        if (HasFatalFailure()) return;
        openChairPopup();
    }
    void playToBroom() {
        playPieces();
        playSpray();
        playHanky();
        playBrush();
        if (HasFatalFailure()) return;
        waitForTool(B::kBroom);
    }
    void playToPaidLamp() {
        playCleaning();
        if (HasFatalFailure()) return;
        playChair();
        if (HasFatalFailure()) return;
        payForLamp();
    }
    // Pays for the lamp without playing the payment screen: the story's button pushes it, the
    // test pops it with the payment flag set.
    void payForLamp() {
        tapNode(b->lamp());
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 3));
        ASSERT_TRUE(closeStory());
        h.frames(2);
        ASSERT_EQ(h.sceneChanges().back(), "push Money_Give");
        is_payment_done = true;
        Director::instance().popScene();
        ASSERT_TRUE(waitFor([&] { return b->lamp()->getTag() == B::kLampRepaired; }, 3));
    }
};

// ---- the wipe stages' table -----------------------------------------------------------------------

class BedroomWipe : public room_test::WipeTableTest<BedroomPlayer> {
protected:
    room_test::HeldWipe Hold_Wipe_Tool(const room_test::WipeRow& row) override {
        start();
        if (HasFatalFailure()) return {};
        playPieces();
        if (row.stage > B::kSpray && !HasFatalFailure()) playSpray();
        if (row.stage > B::kHanky && !HasFatalFailure()) playHanky();
        if (HasFatalFailure()) return {};
        waitForTool(row.stage);
        room_test::HeldWipe w{b, holdTool(row.stage), {}};
        if (row.stage == B::kBrush) {
            for (int k = 1; k <= B::kMudSpots; ++k)
                w.dirts.push_back(b->mudSpot(k));
        } else {
            for (int k = 1; k <= B::kGlassDirts; ++k)
                w.dirts.push_back(b->glassDirt(k));
        }
        return w;
    }
};

TEST_P(BedroomWipe, EachDirtTakesItsMovesAndTheBarEndsFull) {
    Check_Row();
}

const room_test::WipeRow kBedroomWipes[] = {
    // room, stage, start, step, end level, end tag, moves to clear, bar before forcing
    {"bedroom spray", B::kSpray, 255, 1, 150, 2, 105, 99.75},
    {"bedroom hanky", B::kHanky, 150, 1, 0, 3, 150, 99.99},
    {"bedroom brush", B::kBrush, 255, 5, 0, room_test::kAnyTag, 51, 99.96},
};
INSTANTIATE_TEST_SUITE_P(Bedroom, BedroomWipe, testing::ValuesIn(kBedroomWipes));

// ---- the tools ------------------------------------------------------------------------------------

TEST_F(BedroomTest, FirstMoveJumpsEachToolFromItsPickOffsetToItsMoveOffset) {
    struct Case {
        int tool;
        bool fixedPick;  // the broom appears at a fixed spot
        Vec2 pick;
        Vec2 move;
        Vec2 marker;
        float markerWidth;
        std::function<void()> play;
    };
    const Case cases[] = {
        {B::kSpray, false, {65, -45}, {0, 45}, {-60, 85}, 4, [&] { playSpray(); }},
        {B::kHanky, false, {100, 87}, {0, 45}, {-10, 40}, 1, [&] { playHanky(); }},
        {B::kBrush, false, {100, 87}, {60, -45}, {40, -45}, 1, [&] { playBrush(); }},
        {B::kBroom, true, {196.51f, 393.6f}, {75, -140}, {-10, -210}, 5, [] {}},
    };
    playPieces();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool);
        waitForTool(c.tool);
        Vec2 p = centre(b->thumb(c.tool));
        h.down(0, p);
        Sprite* proxy = b->proxy(c.tool);
        expectAt(proxy, c.fixedPick ? c.pick : p + c.pick);
        Vec2 q = p + Vec2{0, 20};
        h.move(0, q);
        expectAt(proxy, q + c.move);
        expectAt(b->hitMarker(), q + c.move + c.marker);
        EXPECT_EQ(b->hitMarker()->getScaleX(), c.markerWidth);
        h.up(0, q);
        h.seconds(0.25);
        EXPECT_EQ(proxy->getPosition(), b->toolHome(c.tool)) << "released, the tool goes home";
        EXPECT_FALSE(proxy->isVisible());
        EXPECT_TRUE(b->thumb(c.tool)->isVisible());
        c.play();
        if (HasFatalFailure()) return;
    }
}

TEST_F(BedroomTest, SprayedGlassTakesNoMoreSprayAndTheArrowMovesOn) {
    playPieces();
    Vec2 offset = holdTool(B::kSpray);
    Sprite* first = b->glassDirt(1);
    rub(offset, first, [&] { return first->getTag() == 2; });
    EXPECT_EQ(first->getOpacity(), 150);
    EXPECT_TRUE(arrowOver(b->glassDirt(2)->getPosition()));
    int rubs = b->wipeCounter();
    rub(
        offset, first, [] { return false; }, 10);
    EXPECT_EQ(b->wipeCounter(), rubs);
    EXPECT_EQ(first->getOpacity(), 150);
}

// Each wipe tool rubs with its own sound, replayed once per guard while it keeps rubbing (not on
// every move), and carries its own particle beside it while held, stopped and hidden when let go.
TEST_F(BedroomTest, EachWipeToolRubsWithItsSoundOncePerGuardAndItsParticleWhileHeld) {
    struct Case {
        int tool;
        const char* sound;
        float guard;
        ParticleSystem* particle;  // null: the tool has none
        Vec2 particleOffset;       // from the tool
        Sprite* dirt;
        int moves;  // short of clearing the dirt
    };
    const Case cases[] = {
        {B::kSpray, "Tamor_spray.mp3", 0.34f, b->sprayParticle(), {-27, 75}, b->glassDirt(1), 60},
        {B::kHanky, "towel_use.mp3", 2.77f, nullptr, {}, b->glassDirt(1), 100},
        {B::kBrush, "towel_use.mp3", 2.77f, b->dustParticle(), {65, -45}, b->mudSpot(1), 50},
    };
    constexpr int kFramesPerMove = 3;  // and one of the move itself
    constexpr double kMoveTime = (kFramesPerMove + 1) / 60.0;
    playPieces();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool);
        waitForTool(c.tool);
        sound().clearCalls();
        Vec2 offset = holdTool(c.tool);
        Vec2 at = centre(c.dirt) - offset;
        for (int m = 0; m < c.moves; ++m) {
            h.move(0, at + Vec2{float(m % 2), 0});
            h.frames(kFramesPerMove);
        }
        ASSERT_TRUE(b->isHeld()) << "the dirt is not clear yet";
        // The first move after the guard has run out replays it.
        std::vector<AudioEvent> rubs = plays(c.sound);
        ASSERT_GE(rubs.size(), 2u);
        for (size_t i = 1; i < rubs.size(); ++i) {
            double gap = rubs[i].time - rubs[i - 1].time;
            EXPECT_GE(gap, c.guard - 1e-4) << "play " << i;
            EXPECT_LE(gap, c.guard + kMoveTime + 1e-4) << "play " << i;
        }
        for (ParticleSystem* p : {b->sprayParticle(), b->dustParticle()})
            EXPECT_EQ(p->isVisible(), p == c.particle);
        if (c.particle) expectAt(c.particle, b->proxy(c.tool)->getPosition() + c.particleOffset);
        h.up(0, at);
        if (c.particle) {
            EXPECT_FALSE(c.particle->isVisible()) << "let go, the particle stops";
            EXPECT_FALSE(c.particle->isActive());
        }
        wipeAll(c.tool);
        if (HasFatalFailure()) return;
    }
}

// The story is open until well after the bin has come in, so the loose pieces (pickable from the
// start) meet a player only with the bin there; its thumb never reacts.
TEST_F(BedroomTest, TheBinThumbIsNeverPickedAndEveryThumbLiesAtZOne) {
    ASSERT_TRUE(waitFor([&] { return atHome(B::kBin) && b->proxy(B::kBin)->isVisible(); }));
    EXPECT_EQ(b->proxy(B::kBin)->getPosition(), (Vec2{89.81f, 79.87f}));
    h.seconds(0.3);
    tapNode(b->thumb(B::kBin));
    EXPECT_FALSE(b->isHeld());
    EXPECT_EQ(b->stageNumber(), 0) << "no stage before the first piece";
    for (int i = 1; i <= B::kTools; ++i)
        EXPECT_EQ(b->thumb(i)->getLocalZOrder(), 1) << "thumb " << i;
    EXPECT_EQ(BC_Pix_Activity_Room, PixelCollision::getInstance());
}

// The skeleton's guards, met by the bedroom's tools: a finished tool is locked at once, a re-pick
// during the return glide keeps the tool in the hand, and a cancelled touch is a release.
TEST_F(BedroomTest, FinishedToolLockedAtOnceRepickKeepsTheToolAndCancelReleases) {
    playPieces();
    wipeAll(B::kSpray);
    if (HasFatalFailure()) return;
    // The spray's thumb stands at its home for 1 s before it leaves: it cannot be picked.
    h.seconds(0.3);
    ASSERT_TRUE(b->thumb(B::kSpray)->isVisible());
    h.down(0, centre(b->thumb(B::kSpray)));
    EXPECT_FALSE(b->isHeld());
    EXPECT_EQ(b->stageNumber(), B::kSpray);
    h.up(0, centre(b->thumb(B::kSpray)));
    waitForTool(B::kHanky);
    playHanky();
    if (HasFatalFailure()) return;

    Vec2 p = centre(b->thumb(B::kBrush));
    h.down(0, p);
    h.seconds(0.6);  // held past the pick's busy time
    h.move(0, {500, 400});
    h.up(0, {500, 400});
    h.frames(1);
    h.down(0, p);
    ASSERT_TRUE(b->isHeld()) << "picked again while it glides home";
    h.seconds(0.3);
    EXPECT_TRUE(b->proxy(B::kBrush)->isVisible()) << "the old glide's hide must not reach the hand";
    h.cancel(0, {400, 400});
    EXPECT_FALSE(b->isHeld());
    h.seconds(0.25);
    EXPECT_EQ(b->proxy(B::kBrush)->getPosition(), b->toolHome(B::kBrush));
    EXPECT_TRUE(b->thumb(B::kBrush)->isVisible());
}

// ---- the broom -------------------------------------------------------------------------------------

TEST_F(BedroomTest, BroomReleasedBeforePileOneGoesHomeAndTheDustpanStays) {
    playToBroom();
    if (HasFatalFailure()) return;
    EXPECT_GT(b->dustpan()->getPositionX(), 1024) << "off screen until the broom is picked";
    Vec2 p = centre(b->thumb(B::kBroom));
    h.down(0, p);
    EXPECT_EQ(b->dustpan()->getPosition(), (Vec2{763.49f, 116.4f}));
    EXPECT_EQ(b->bar()->getTag(), room::kTagFree) << "the broom has no bar";
    h.move(0, {400, 500});
    h.up(0, {400, 500});
    h.seconds(0.25);
    EXPECT_EQ(b->proxy(B::kBroom)->getPosition(), (Vec2{120, 230}));
    EXPECT_TRUE(b->thumb(B::kBroom)->isVisible());
    EXPECT_EQ(b->dustpan()->getPosition(), (Vec2{763.49f, 116.4f}));
    EXPECT_TRUE(b->dustpan()->isVisible());
    EXPECT_EQ(b->pile(1)->getOpacity(), 255);
    EXPECT_EQ(b->thumb(B::kBroom)->getTag(), room::kTagFree);
}

TEST_F(BedroomTest, BroomSweepStartsOnceAndRunsItsTimelineWithoutTouches) {
    playToBroom();
    if (HasFatalFailure()) return;
    h.seconds(1.5);  // let earlier praise and coin sounds end
    int coins = coinsNow();
    sound().clearCalls();
    Vec2 at = startSweep();
    Sprite* broom = b->proxy(B::kBroom);
    Sprite* pile = b->pile(1);
    EXPECT_FALSE(b->isHeld());
    EXPECT_EQ(plays(B::Broom_Sound()).size(), 1u);
    EXPECT_EQ(pile->getOpacity(), B::kPileSwept);
    EXPECT_EQ(b->thumb(B::kBroom)->getTag(), room::kTagUsed);
    EXPECT_EQ(b->thumb(B::kBroom)->getLocalZOrder(), 10);
    // The jump, then one frame of the 2-s glide 150 to the left.
    EXPECT_NEAR(broom->getPositionX(), 980.92f - 150 / 120.0f, 0.01f);
    EXPECT_EQ(broom->getPositionY(), 259.6f);
    // Further moves and touches start nothing.
    h.move(0, at + Vec2{2, 0});
    h.up(0, at);
    h.tap(centre(pile));
    EXPECT_EQ(plays(B::Broom_Sound()).size(), 1u);

    h.seconds(2.05);
    EXPECT_FALSE(sound().callsOf(AudioCall::StopAllEffects).empty()) << "the sweep's end stops all sounds";
    EXPECT_TRUE(b->pileInDustpan()->isVisible());
    EXPECT_FALSE(pile->isVisible());
    EXPECT_EQ(pile->getPosition(), (Vec2{751.32f, 86.4f}));
    sound().clearCalls();
    h.seconds(0.2);
    EXPECT_FALSE(broom->isVisible());
    EXPECT_EQ(broom->getPosition(), (Vec2{196.51f, 393.6f}));
    EXPECT_TRUE(played(room::kEntrySound)) << "the bar is sent out, though the broom never brought it in";
    EXPECT_EQ(b->stageNumber(), B::kBroom);
    h.seconds(1.05);
    EXPECT_EQ(b->stageNumber(), B::kBeanPack);
    EXPECT_TRUE(arrowOver({895.1f, 357.6f})) << "the arrow by the torn chair";
    h.seconds(0.6);
    EXPECT_EQ(b->dustpan()->getPositionY(), -300) << "the dustpan leaves with its load";
    EXPECT_EQ(b->thumb(B::kBroom)->getPositionX(), -500);
    settle();
    EXPECT_EQ(coinsNow(), coins + 20);
}

// ---- the chair repair -------------------------------------------------------------------------------

TEST_F(BedroomTest, ChainArmsOnly1_95sAfterTheDropAndItsTapRepairsTheChair) {
    playToChair();
    if (HasFatalFailure()) return;
    int coins = coinsNow();
    h.down(0, centre(b->thumb(B::kBeanPack)));
    h.move(0, centre(b->chain()));
    ASSERT_FALSE(b->isHeld());
    double dropped = now();
    h.up(0, centre(b->chain()));
    h.seconds(1.0);
    EXPECT_EQ(b->popupChair()->getTexture()->getName(), "BCA_torn_chair_popoup_use_2.png");
    EXPECT_EQ(b->chain()->getTexture()->getName(), "BCA_open_chain_beans_use_2.png");
    ASSERT_TRUE(waitFor([&] { return now() - dropped >= 1.85; }));
    tapNode(b->chain());
    EXPECT_EQ(b->chain()->getTag(), 0);
    EXPECT_FALSE(played("paper-rip-.mp3")) << "the chain is not closed while the beans pour";
    ASSERT_TRUE(waitFor([&] { return b->chain()->getTag() == room::kTagFree; }, 1));
    EXPECT_NEAR(now() - dropped, 1.95, 0.05);
    h.seconds(0.3);
    EXPECT_EQ(b->hand()->hand()->getPosition(), (Vec2{630.99f, 528})) << "the hand taps the chain";
    EXPECT_EQ(b->hand()->hand()->getOpacity(), 255);

    tapNode(b->chain());
    EXPECT_TRUE(played("paper-rip-.mp3"));
    EXPECT_EQ(b->chain()->getTexture()->getName(), "BCA_close_chain_use.png");
    EXPECT_EQ(b->tornChair()->getTexture()->getName(), "BCA_repair_chair_use_2.png");
    for (int k = 1; k <= B::kPiles; ++k)
        EXPECT_FALSE(b->pile(k)->isVisible()) << "pile " << k;
    tapNode(b->chain());
    EXPECT_EQ(plays("paper-rip-.mp3").size(), 1u);
    h.seconds(1.8);
    EXPECT_EQ(b->popup()->getScale(), 1.0f);
    EXPECT_EQ(b->lamp()->getTag(), 0);
    h.seconds(0.8);
    EXPECT_EQ(b->popup()->getScale(), 0.0f);
    EXPECT_EQ(b->stageNumber(), B::kLampStage);
    EXPECT_EQ(b->lamp()->getTag(), room::kTagFree);
    EXPECT_TRUE(arrowOver({612.06f, 540}));
    settle();
    EXPECT_EQ(coinsNow(), coins + 40) << "the pour and the chain pay one reward each";
}

TEST_F(BedroomTest, BeanPackDroppedOffTheChainOrCancelledGoesHomeAndARepickKeepsItInHand) {
    playToChair();
    if (HasFatalFailure()) return;
    Vec2 p = centre(b->thumb(B::kBeanPack));
    h.down(0, p);
    EXPECT_TRUE(arrowOver({621.97f, 572.4f})) << "picked in the open popup, the arrow is at the chain";
    h.move(0, {300, 500});
    EXPECT_EQ(b->proxy(B::kBeanPack)->getPosition(), (Vec2{300, 500}))
        << "the pack follows the finger itself";
    h.up(0, {300, 500});
    h.seconds(0.25);
    EXPECT_EQ(b->proxy(B::kBeanPack)->getPosition(), (Vec2{518.31f, 135.6f}));
    EXPECT_FALSE(b->proxy(B::kBeanPack)->isVisible());
    EXPECT_TRUE(b->thumb(B::kBeanPack)->isVisible());
    EXPECT_FALSE(played("pour_seeds.mp3"));

    // A cancelled touch lets it go the same way.
    h.down(0, p);
    h.move(0, {300, 500});
    h.cancel(0, {300, 500});
    EXPECT_FALSE(b->isHeld());
    h.seconds(0.25);
    EXPECT_EQ(b->proxy(B::kBeanPack)->getPosition(), (Vec2{518.31f, 135.6f}));
    EXPECT_TRUE(b->thumb(B::kBeanPack)->isVisible());

    // Picked again while it glides home, the pack stays in the hand.
    h.down(0, p);
    h.move(0, {300, 500});
    h.up(0, {300, 500});
    h.frames(2);
    h.down(0, p);
    ASSERT_TRUE(b->isHeld());
    h.seconds(0.3);
    EXPECT_TRUE(b->proxy(B::kBeanPack)->isVisible());
    h.move(0, centre(b->chain()));
    EXPECT_FALSE(b->isHeld()) << "and still pours";
}

// The bean pack is picked only once the chair's popup is open; tried the other way round, before
// stage 6 and in stage 6 before the chair tap, nothing is picked, poured or paid.
TEST_F(BedroomTest, BeanPackPicksOnlyAfterTheChairTapOpenedThePopup) {
    Sprite* pack = b->thumb(B::kBeanPack);
    auto tryPour = [&] {
        h.down(0, centre(pack));
        bool held = b->isHeld();
        h.move(0, centre(b->chain()));
        h.up(0, centre(b->chain()));
        return held;
    };
    h.seconds(1.6);
    EXPECT_FALSE(tryPour()) << "stage 1";
    EXPECT_EQ(b->stageNumber(), 0);
    playCleaning();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitFor([&] { return !b->isBusy(); }));
    int coins = coinsNow();
    EXPECT_FALSE(tryPour()) << "stage 6, popup closed";
    h.seconds(2.5);
    EXPECT_FALSE(played("pour_seeds.mp3"));
    EXPECT_EQ(b->chain()->getTag(), 0);
    EXPECT_EQ(coinsNow(), coins);

    openChairPopup();
    EXPECT_TRUE(tryPour()) << "popup open";
    h.seconds(0.3);
    EXPECT_TRUE(played("pour_seeds.mp3"));
}

// Used the moment it pours: neither during its pour (its thumb hidden at home) nor once its thumb
// shows again before it shrinks away, so it pours and pays once.
TEST_F(BedroomTest, BeanPackIsUsedTheMomentItPours) {
    playToChair();
    if (HasFatalFailure()) return;
    int coins = coinsNow();
    Sprite* pack = b->thumb(B::kBeanPack);
    pourBeans();
    EXPECT_EQ(pack->getTag(), room::kTagUsed);
    auto tryAgain = [&](const char* when) {
        h.down(0, centre(pack));
        EXPECT_FALSE(b->isHeld()) << when;
        h.move(0, centre(b->chain()));
        h.up(0, centre(b->chain()));
    };
    h.seconds(0.5);
    tryAgain("during the pour");
    h.seconds(0.7);
    ASSERT_TRUE(pack->isVisible());
    ASSERT_EQ(pack->getScale(), 1.0f);
    tryAgain("back at home");
    settle();
    EXPECT_EQ(plays("pour_seeds.mp3").size(), 1u);
    EXPECT_EQ(coinsNow(), coins + 20);
    EXPECT_EQ(pack->getScale(), 0.0f);
}

TEST_F(BedroomTest, ChairTapsOutsideStageSixOrASecondTimeDoNothing) {
    tapNode(b->tornChair());
    EXPECT_EQ(b->tornChair()->getOpacity(), B::kChairWhole);
    EXPECT_FALSE(played("open_the_popup.mp3"));
    playCleaning();
    if (HasFatalFailure()) return;
    openChairPopup();
    h.seconds(1.1);
    tapNode(b->tornChair());
    EXPECT_EQ(plays("open_the_popup.mp3").size(), 1u);
}

// ---- the night lamp ---------------------------------------------------------------------------------

TEST_F(BedroomTest, LampWishOpensOneStoryOnlyOnceTheChairIsRepaired) {
    tapNode(b->lamp());
    h.seconds(1);
    EXPECT_EQ(countStories(), 0u) << "locked before the chair is repaired";
    playCleaning();
    if (HasFatalFailure()) return;
    playChair();
    if (HasFatalFailure()) return;
    sound().clearCalls();
    tapNode(b->lamp());
    tapNode(b->lamp());
    EXPECT_EQ(MoneyStoryVar, 1);
    h.seconds(1.5);
    EXPECT_EQ(countStories(), 1u) << "a double tap stacks no second story";
    EXPECT_EQ(plays("tapbutton.mp3").size(), 1u);
    EXPECT_TRUE(is_purchse_screen_open);
    EXPECT_FALSE(is_shoping_screen_open) << "the lamp is paid on the payment screen, without a shop";
}

TEST_F(BedroomTest, PaidLampStandsLowerWithItsCordWhosePullLightsItOnce) {
    playToPaidLamp();
    if (HasFatalFailure()) return;
    Sprite* lamp = b->lamp();
    EXPECT_EQ(lamp->getOpacity(), B::kLampPaid);
    EXPECT_EQ(lamp->getTexture()->getName(), "BCA_repair_lamp_after_purchase.png");
    EXPECT_EQ(lamp->getPosition(), (Vec2{596.73f, 474.8f}));
    EXPECT_TRUE(b->cord()->isVisible());
    h.frames(1);
    EXPECT_TRUE(arrowOver({612.06f, 540}));

    // Decor items cannot be tapped before the cord is pulled.
    for (int k = 1; k <= B::kDecorItems; ++k) {
        tapNode(b->decor().item(k));
        EXPECT_EQ(b->decor().openItem(), 0) << "item " << k;
    }

    sound().clearCalls();
    tapNode(lamp);
    EXPECT_EQ(lamp->getTag(), B::kLampOn);
    EXPECT_TRUE(played("lamp 2.mp3"));
    EXPECT_FALSE(b->lightUp()->isVisible());
    h.seconds(0.5);
    EXPECT_EQ(b->cord()->getPosition(), (Vec2{616.56f, 447.6f}));
    EXPECT_TRUE(b->lightUp()->isVisible());
    EXPECT_TRUE(b->lightDown()->isVisible());
    EXPECT_TRUE(played("lampOn.mp3"));
    EXPECT_EQ(b->decor().item(1)->getTag(), 0);
    h.seconds(0.35);
    EXPECT_EQ(b->decor().item(1)->getTag(), room::kTagFree)
        << "the decorate stage opens 0.8 s after the pull";

    // A second pull does nothing.
    h.seconds(0.5);
    tapNode(lamp);
    h.seconds(0.6);
    EXPECT_EQ(plays("lamp 2.mp3").size(), 1u);
    EXPECT_EQ(b->cord()->getPosition(), (Vec2{616.56f, 447.6f}));
}

// ---- the decorate stage ---------------------------------------------------------------------------

// The bedroom's decorate values: the arrows stand 30 above the items; an open panel takes no choice
// for 2 s, though its thumbs have landed, and no item opens for 1 s after a choice.
TEST_F(BedroomTest, DecorArrowsStandAboveTheItemsAndPanelsWaitTwoSecondsThenOne) {
    playToPaidLamp();
    if (HasFatalFailure()) return;
    pullCord();
    if (HasFatalFailure()) return;
    const Vec2 places[B::kDecorItems] = {
        {799.55f, 231.6f}, {170.37f, 290.4f}, {365.07f, 210}, {606.65f, 374.4f}};
    for (int k = 1; k <= B::kDecorItems; ++k) {
        SCOPED_TRACE(testing::Message() << "item " << k);
        expectAt(b->hand()->arrow(k), places[k - 1] + Vec2{0, 30});
    }

    ASSERT_TRUE(waitFor([&] { return !b->isBusy(); }));
    tapNode(b->decor().item(1));
    ASSERT_EQ(b->decor().openItem(), 1);
    h.seconds(1.9);
    ASSERT_EQ(b->decor().changeThumb(1)->getNumberOfRunningActions(), 0u) << "landed";
    tapNode(b->decor().changeThumb(1));
    EXPECT_FALSE(b->decor().changed(1)) << "1.9 s after the panel opened";
    h.seconds(0.15);
    tapNode(b->decor().changeThumb(1));
    EXPECT_TRUE(b->decor().changed(1));
    h.seconds(0.9);
    tapNode(b->decor().item(2));
    EXPECT_EQ(b->decor().openItem(), 0) << "0.9 s after the choice";
    h.seconds(0.15);
    tapNode(b->decor().item(2));
    EXPECT_EQ(b->decor().openItem(), 2);
}

TEST_F(BedroomTest, NextComesExactlyOnceAfterTheFourthDistinctItem) {
    playToPaidLamp();
    if (HasFatalFailure()) return;
    pullCord();
    if (HasFatalFailure()) return;
    Sprite* next = b->coins()->nextButton();
    Vec2 hidden = next->getPosition();
    chooseVariant(1, 2);
    EXPECT_FALSE(b->tornChair()->isVisible());
    EXPECT_EQ(b->tornChair()->getLocalZOrder(), 5);
    EXPECT_EQ(b->decor().item(1)->getTexture()->getName(), "BCA_Change_Use_1_2.png");
    chooseVariant(1, 3);
    chooseVariant(2, 1);
    chooseVariant(3, 5);
    EXPECT_EQ(next->getPosition(), hidden) << "three distinct items";
    EXPECT_TRUE(b->stool()->isVisible() == false && b->mat()->isVisible() == false);
    chooseVariant(4, 4);
    EXPECT_NE(next->getPosition(), hidden);
    EXPECT_FALSE(b->bedSheet()->isVisible());
    next->setPosition(hidden);
    chooseVariant(2, 2);
    EXPECT_EQ(next->getPosition(), hidden) << "the Next button is called in once";
}

}  // namespace
