// The room skeleton, driven through a small room built on it the way the cleaning rooms are: a bin
// with two pieces, a towel on two stains, a wish item bought through the money story, and two decor
// items re-skinned from a change panel. Covers the skeleton's guards (held touches, the busy timer,
// the rub-sound guard), the pick-up and wipe stages, the bar, the payment wait, keys, a room that
// cannot be made, and the decorate stage's panel rules.
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "rooms/common/decorate_stage.h"
#include "rooms/common/room_scene.h"
#include "services/coin_panel.h"
#include "services/hand_indication.h"
#include "shell/room_table.h"
#include "tests/rooms/common/room_fixture.h"

using namespace engine;
using room_test::RoomTest;

namespace {

const room::Tool kSampleTools[] = {
    {"AR_Use_Tool_1.png", "AR_Use_Tool_1.png", {89.81f, 79.87f}},
    {"KV_Thumb_Tool_2.png", "KV_Thumb_Tool_2.png", {100, 300}},
};
const room::ToolMotion kTowelMotion{.proxyOffset = {0, 40}, .markerOffset = {0, 0}, .particleOffset = {}};
constexpr Vec2 kPieces[] = {{500, 400}, {700, 250}};
constexpr Vec2 kStains[] = {{600, 600}, {300, 550}};
constexpr Vec2 kWishAt{850, 450};
constexpr Vec2 kDecorAt[] = {{250, 150}, {800, 150}};
constexpr Vec2 kDecorFans[] = {{150, 350}, {250, 350}, {350, 350}, {450, 350}, {550, 350},
                               {600, 350}, {700, 350}, {800, 350}, {900, 350}, {950, 450}};
constexpr Vec2 kDecorArrows[] = {{250, 180}, {800, 180}};
const room::DecorTables kSampleDecor{
    .thumbFormat = "KV_Change_Thumb_%d_%d.png",
    .useFormat = "KV_FV_Change_Use_%d_%d.png",
    .firstThumb = "KV_Change_Thumb_1_1.png",
    .items = 2,
    .places = kDecorAt,
    .fans = kDecorFans,
    .arrows = kDecorArrows,
};
constexpr float kGuard = 2.77f;

const room::Stage kSampleStages[] = {
    {.tool = 1, .kind = room::StageKind::PickUp},
    {.tool = 2,
     .kind = room::StageKind::Wipe,
     .motion = kTowelMotion,
     .bar = true,
     .handover = {.delay = 1.0f, .next = 0, .nextDelay = 0, .shrinkProxy = true}},
};
const room::RoomPlan kSamplePlan{
    .layout = {"AR_Bg.png", "AR_Bg.png"},
    .tools = kSampleTools,
    .stages = kSampleStages,
    .globals = {.hand = &BC_Hand_Activity_Room, .coins = &BC_coin_Activity_Room},
};

class SampleRoom : public room::RoomScene {
public:
    static bool failInit;
    SampleRoom() : RoomScene(kSamplePlan) {}
    static SampleRoom* create() { return createAutoreleased<SampleRoom>(); }
    static Scene* createScene() { return createRoomScene<SampleRoom>("SampleRoom"); }

    bool Build_Room() override {
        if (failInit) return false;
        for (int i = 0; i < 2; ++i) {
            Sprite* p = Sprite::create("KV_Fridge_Panal_Object_1.png");
            p->setPosition(kPieces[i]);
            addChild(p, 1);
            pickup_.pieces.push_back(p);
            pickup_.homes.push_back(kPieces[i]);
            Sprite* d = Sprite::create("KV_Tool_Dirt_2.png");
            d->setPosition(kStains[i]);
            addChild(d, 1);
            towel().dirts.push_back(d);
        }
        towel().live = [](const Sprite* d) { return d->getOpacity() != 0; };
        towel().step = 51;
        towel().cleared = [](const Sprite* d) { return d->getOpacity() == 0; };
        towel().markCleared = [](Sprite*) {};
        towel().barIncrement = 9.5f;  // ten moves make 95 %; the end makes it 100
        towel().rubSound = "towel_use.mp3";
        towel().guard = kGuard;
        towel().total = 2;
        wish = Sprite::create("KV_Ovan_Popup.png");
        wish->setPosition(kWishAt);
        wish->setTag(0);
        addChild(wish, 1);
        std::vector<Sprite*> items;
        for (int k = 1; k <= 2; ++k) {
            Sprite* it = Sprite::create("KV_FV_Change_Use_3_0.png");
            it->setPosition(kDecorAt[k - 1]);
            it->setVisible(false);
            it->setTag(0);
            addChild(it, 2);
            items.push_back(it);
            Sprite* def = Sprite::create("KV_FV_Change_Use_3_0.png");
            def->setPosition(kDecorAt[k - 1]);
            addChild(def, 1);
            defaults.push_back(def);
        }
        decor().Setup(this, kSampleDecor, items);
        decor().Set_Default_Pictures(defaults);
        return true;
    }

    void Room_Taps() override {
        if (wish->getBoundingBox().containsPoint(touchPoint()) && wish->getTag() == -1 && !isBusy())
            Money_Story_Trigger(wish, false);
    }
    void After_Handover(int) override { wish->setTag(-1); }
    void Reveal_Wish_Item() override {
        wish->setTag(10);
        wish->setOpacity(254);
    }

    Sprite* piece(int i) const { return pickup_.pieces[i - 1]; }
    room::WipeStage& towel() { return wipe(2); }

    Sprite* wish = nullptr;
    std::vector<Sprite*> defaults;
};
bool SampleRoom::failInit = false;

class RoomSceneTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        LEVELNO = 2;
        SampleRoom::failInit = false;
        Scene* s = SampleRoom::createScene();
        h.boot(s);
        r = h.findByType<SampleRoom>();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(closeStory());
        h.seconds(1.6);  // the bin has come in
    }
    // Drags piece i into the bin's drop rectangle, the finger still down.
    Vec2 dropPiece(int i) {
        Node* p = r->piece(i);
        Vec2 from = centre(p);
        h.down(0, from);
        Vec2 probe = from + Vec2{1, 1};
        h.move(0, probe);
        Vec2 offset = centre(p) - probe;
        Vec2 into = centre(r->thumb(1)) - offset + Vec2{0, 40};
        h.move(0, into);
        return into;
    }
    // Binning both pieces brings the towel in.
    void binBoth() {
        for (int i = 1; i <= 2; ++i) {
            Vec2 at = dropPiece(i);
            h.up(0, at);
            h.seconds(1.1);
        }
        ASSERT_TRUE(waitFor(
            [&] { return r->thumb(2)->getPositionX() > 0 && r->thumb(2)->getNumberOfRunningActions() == 0; },
            4));
    }
    Vec2 grabTowel() {
        Vec2 p = centre(r->thumb(2));
        h.down(0, p);
        Vec2 probe = p + Vec2{1, 1};
        h.move(0, probe);
        return centre(r->hitMarker()) - probe;
    }

    SampleRoom* r = nullptr;
};

TEST_F(RoomSceneTest, TouchesWhileHoldingOrBusyAreRefused) {
    // A touch that begins while a piece is held does nothing; a second finger neither drags nor drops.
    Vec2 at{600, 600};
    h.down(0, centre(r->piece(1)));
    h.move(0, at);
    Node* other = r->piece(2);
    Vec2 otherHome = other->getPosition();
    h.down(1, centre(other));
    h.move(1, centre(other) + Vec2{50, 0});
    h.up(1, centre(other) + Vec2{50, 0});
    EXPECT_EQ(other->getPosition(), otherHome);
    EXPECT_TRUE(r->isHeld());
    EXPECT_EQ(r->stageNumber(), 1);
    h.up(0, at);
    EXPECT_FALSE(r->isHeld());

    // A drop keeps the busy timer running for 1 s: the other piece cannot be picked before then.
    Vec2 in = dropPiece(1);
    h.up(0, in);
    EXPECT_EQ(r->piece(1)->getTag(), 10);
    h.seconds(0.5);
    h.tap(centre(other));
    EXPECT_FALSE(r->isHeld());
    h.seconds(0.6);
    h.down(0, centre(other));
    EXPECT_TRUE(r->isHeld());
    h.up(0, centre(other));
}

TEST_F(RoomSceneTest, PieceReleasedOutsideTheBinGoesHomeAndPulses) {
    Node* p = r->piece(1);
    h.down(0, centre(p));
    h.move(0, {600, 600});
    EXPECT_NE(p->getPosition(), kPieces[0]);
    h.up(0, {600, 600});
    h.seconds(0.25);
    EXPECT_EQ(p->getPosition(), kPieces[0]);
    EXPECT_EQ(p->getLocalZOrder(), 1);
    EXPECT_EQ(p->getTag(), -1);
    h.seconds(0.1);
    EXPECT_GT(p->getScale(), 1.0f) << "pulsing again";
}

TEST_F(RoomSceneTest, WipeStageRubsLiveDirtGuardsItsSoundAndFillsTheBar) {
    binBoth();
    if (HasFatalFailure()) return;
    EXPECT_EQ(coin_panal::Net_Total_Coin(), 520) << "the bin pays once";
    Vec2 offset = grabTowel();
    EXPECT_EQ(r->stageNumber(), 2);
    EXPECT_EQ(r->bar()->getTag(), 10);
    Vec2 back = r->barBack()->getPosition();
    h.seconds(1.1);
    EXPECT_NE(r->barBack()->getPosition(), back) << "the bar came in";
    sound().clearCalls();

    // A dirt clears after five moves; more moves over it change nothing and sound nothing.
    Sprite* d1 = r->towel().dirts[0];
    Vec2 on1 = centre(d1) - offset;
    for (int i = 0; i < 5; ++i)
        h.move(0, on1 + Vec2{float(i % 2), 0});
    EXPECT_EQ(d1->getOpacity(), 0);
    EXPECT_EQ(plays("towel_use.mp3").size(), 1u);
    unsigned rub = r->rubEffect();
    for (int i = 0; i < 5; ++i)
        h.move(0, on1 + Vec2{float(i % 2), 0});
    EXPECT_NEAR(r->bar()->getPercentage(), 47.5f, 0.01f);

    // Continuous rubbing replays the sound once per guard length; release silences it at once.
    Sprite* d2 = r->towel().dirts[1];
    d2->setOpacity(255);
    r->towel().step = 1;
    Vec2 on2 = centre(d2) - offset;
    int moves = int(kGuard * 60) + 10;
    for (int i = 0; i < moves; ++i)
        h.move(0, on2 + Vec2{float(i % 2), 0});
    EXPECT_EQ(plays("towel_use.mp3").size(), 2u);
    rub = r->rubEffect();
    EXPECT_EQ(sound().effectState(rub), EffectState::Playing);
    h.up(0, on2);
    EXPECT_EQ(sound().effectState(rub), EffectState::Stopped);
    h.seconds(0.6);
    offset = grabTowel();
    h.move(0, on2);
    EXPECT_EQ(plays("towel_use.mp3").size(), 3u) << "the guard ended with the release";

    // The last dirt ends the stage: the bar is forced to 100 % and leaves; the thumb is used at once.
    r->towel().step = 255;
    h.move(0, on2 + Vec2{1, 0});
    EXPECT_FALSE(r->isHeld());
    EXPECT_EQ(r->bar()->getPercentage(), 100);
    EXPECT_EQ(r->thumb(2)->getTag(), 10);
    r->Enter_Progress_Bar();  // the bar is in already: a second call does nothing
    h.up(0, on2);
    tapNode(r->thumb(2));
    EXPECT_FALSE(r->isHeld());
    h.seconds(2.5);
    EXPECT_EQ(r->bar()->getPercentage(), 0);
    EXPECT_EQ(Total_Coin, 540);
}

TEST_F(RoomSceneTest, MoneyStoryOpensOnceAndThePaymentWaitStopsAfterItsReveal) {
    r->wish->setTag(-1);
    tapNode(r->wish);
    tapNode(r->wish);  // a double tap must not start a second story
    h.seconds(0.6);
    EXPECT_EQ(countStories(), 1u);
    EXPECT_EQ(MoneyStoryVar, 1);
    EXPECT_TRUE(is_purchse_screen_open);
    EXPECT_FALSE(is_shoping_screen_open);
    h.seconds(1.1);
    Log::clear();
    h.frames(5);
    EXPECT_EQ(Log::count("Updaye Callll"), 5u);
    is_payment_done = true;
    h.frames(1);
    EXPECT_FALSE(is_payment_done);
    EXPECT_EQ(r->wish->getOpacity(), 254);
    Log::clear();
    h.frames(5);
    EXPECT_EQ(Log::count("Updaye Callll"), 0u);
}

TEST_F(RoomSceneTest, KeysChangeNothingAndARoomThatCannotBeMadeKeepsTheCurrentScene) {
    h.key();
    h.seconds(2);
    h.key();
    EXPECT_FALSE(Director::instance().isEnded());
    EXPECT_EQ(h.findByType<SampleRoom>(), r);

    SampleRoom::failInit = true;
    EXPECT_EQ(SampleRoom::createScene(), nullptr);
    setRoomForLevel(2, [] { return SampleRoom::createScene(); });
    EXPECT_FALSE(openRoomForLevel(2));
    h.frames(2);
    EXPECT_EQ(h.findByType<SampleRoom>(), r);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    setRoomForLevel(2, nullptr);
}

TEST_F(RoomSceneTest, DecoratePanelOpensFromItsItemAndNextComesOnceAllAreChanged) {
    Sprite* item1 = r->decor().item(1);
    h.tap(centre(r->defaults[0]));
    EXPECT_EQ(r->decor().openItem(), 0) << "items are inert until the stage opens";
    r->decor().Show_Change_Item_Hint();
    h.tap(centre(r->defaults[0]));  // the hidden item behind the default picture is what is tested
    EXPECT_EQ(r->decor().openItem(), 1);
    EXPECT_EQ(r->decor().changeThumb(3)->pictureName(), "KV_Change_Thumb_1_3.png");
    h.seconds(1.0);
    tapNode(r->decor().changeThumb(1));  // landed, but the busy delay of 2 s still runs
    EXPECT_FALSE(r->decor().changed(1));
    h.seconds(1.1);
    EXPECT_EQ(r->decor().changeThumb(5)->getPosition(), kDecorFans[4]);
    tapNode(r->decor().changeThumb(2));
    EXPECT_TRUE(r->decor().changed(1));
    EXPECT_TRUE(item1->isVisible());
    EXPECT_FALSE(r->defaults[0]->isVisible());
    EXPECT_EQ(item1->pictureName(), "KV_FV_Change_Use_1_2.png");
    h.seconds(1.1);
    EXPECT_EQ(r->decor().openItem(), 0);
    EXPECT_EQ(r->decor().changeThumb(2)->getPosition(), room::kParked);
    EXPECT_EQ(r->hand()->arrow(1)->getNumberOfRunningActions(), 0u) << "no arrow over a changed item";
    EXPECT_GT(r->hand()->arrow(2)->getNumberOfRunningActions(), 0u)
        << "the arrow is back over the other item";

    for (int round = 0; round < 2; ++round) {
        h.tap(centre(r->decor().item(2)));
        ASSERT_EQ(r->decor().openItem(), 2);
        h.seconds(2.1);
        tapNode(r->decor().changeThumb(4 - round));
        EXPECT_TRUE(r->decor().nextShown());
        h.seconds(1.1);
    }
    EXPECT_EQ(r->decor().item(2)->pictureName(), "KV_FV_Change_Use_2_3.png");
    for (int k = 1; k <= 2; ++k)
        EXPECT_EQ(r->hand()->arrow(k)->getNumberOfRunningActions(), 0u) << "all changed: no arrow " << k;
}

}  // namespace
