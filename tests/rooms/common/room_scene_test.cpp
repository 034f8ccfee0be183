// The room skeleton, driven through small rooms built on it the way the cleaning rooms are. The
// sample room: a bin with two pieces, a towel on two stains whose handover keeps it on its hook and
// unlocks a tool standing in place, a wish item bought through the money story, and two decor
// items re-skinned from a change panel. The mop room: a tool dragged itself that rubs every patch
// it meets, with its guards on the tool and the particle, a bar left unforced, and a decor that
// builds more thumbs than it flies. Covers the skeleton's guards (held touches, the busy timer, the
// rub-sound guard), the pick-up and wipe stages, the bar, the handover, the payment wait, keys, the
// globals, a room that cannot be made, and the decorate stage's panel rules.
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

// The bin, the towel, and a hook that stands in its place from the start (tapped once unlocked).
const room::Tool kSampleTools[] = {
    {"AR_Use_Tool_1.png", "AR_Use_Tool_1.png", {89.81f, 79.87f}},
    {"KV_Thumb_Tool_2.png", "KV_Thumb_Tool_2.png", {100, 300}},
    {.thumb = "KV_Thumb_Tool_3.png", .proxy = "KV_Thumb_Tool_3.png", .home = {100, 600}, .inPlace = true},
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
constexpr Vec2 kHookPickSpot{400, 650};

const room::Stage kSampleStages[] = {
    {.tool = 1, .kind = room::StageKind::PickUp},
    {.tool = 2,
     .kind = room::StageKind::Wipe,
     .motion = kTowelMotion,
     .pickOffset = Vec2{0, 80},
     .markerScaleX = 4,
     .bar = true,
     .handover = {.delay = 1.0f, .next = 3, .nextDelay = 0.5f, .shrinkProxy = true, .exitTool = false}},
    {.tool = 3, .kind = room::StageKind::Drag, .pickSpot = kHookPickSpot},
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
        if (wish->getBoundingBox().containsPoint(touchPoint()) && wish->getTag() == room::kTagFree &&
            !isBusy())
            Money_Story_Trigger(wish, false, !silentWish);
    }
    void After_Handover(int) override { wish->setTag(-1); }
    void On_Tool_Picked(int i) override { picked.push_back(i); }
    void On_Enter_Tool(int i) override { entered.push_back({i, thumb(i)->getPositionX()}); }
    void show_hand_hint(int i) override { hinted.push_back(i); }
    void Stage_Action(int i) override { acted.push_back(i); }
    void Reveal_Wish_Item() override {
        wish->setTag(10);
        wish->setOpacity(254);
    }

    Sprite* piece(int i) const { return pickup_.pieces[i - 1]; }
    room::WipeStage& towel() { return wipe(2); }

    Sprite* wish = nullptr;
    std::vector<Sprite*> defaults;
    std::vector<int> picked;  // the tools whose extra pick action ran
    bool silentWish = false;
    std::vector<std::pair<int, float>> entered;  // each Enter_Tool call with the thumb's x then
    std::vector<int> hinted;
    std::vector<int> acted;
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
    // Nor does a tap on the room's own targets: the whole touch is refused.
    r->wish->setTag(-1);
    h.down(1, centre(r->wish));
    h.up(1, centre(r->wish));
    EXPECT_EQ(MoneyStoryVar, 0);
    h.up(0, at);
    EXPECT_FALSE(r->isHeld());

    // A drop keeps the busy timer running for 1 s: the other piece cannot be picked before then.
    Vec2 in = dropPiece(1);
    h.up(0, in);
    EXPECT_EQ(r->piece(1)->getTag(), room::kTagUsed);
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
    EXPECT_EQ(p->getTag(), room::kTagFree);
    h.seconds(0.1);
    EXPECT_GT(p->getScale(), 1.0f) << "pulsing again";
}

TEST_F(RoomSceneTest, WipeStageRubsLiveDirtGuardsItsSoundAndFillsTheBar) {
    binBoth();
    if (HasFatalFailure()) return;
    EXPECT_EQ(coin_panal::Net_Total_Coin(), 520) << "the bin pays once";
    EXPECT_TRUE(r->picked.empty()) << "no extra pick action for a piece";
    Vec2 offset = grabTowel();
    EXPECT_EQ(r->stageNumber(), 2);
    EXPECT_EQ(r->picked, std::vector<int>{2}) << "the room's extra pick action ran once";
    EXPECT_EQ(r->bar()->getTag(), room::kTagUsed);
    Vec2 back = r->barBack()->getPosition();
    h.seconds(1.1);
    EXPECT_NE(r->barBack()->getPosition(), back) << "the bar came in";
    sound().clearCalls();
    r->Enter_Progress_Bar();  // the bar is in already: a second call neither moves nor sounds
    EXPECT_EQ(r->barBack()->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(played("Entry_SFX.mp3"));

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
    EXPECT_EQ(r->thumb(2)->getTag(), room::kTagUsed);
    h.up(0, on2);
    tapNode(r->thumb(2));
    EXPECT_FALSE(r->isHeld());
    h.seconds(2.5);
    EXPECT_EQ(r->bar()->getPercentage(), 0);
    EXPECT_EQ(Total_Coin, 540);
}

TEST_F(RoomSceneTest, HandoverCanKeepItsToolAndOpenAToolThatStandsInPlace) {
    // The hook stands at its home from the start and is locked until its stage opens.
    EXPECT_EQ(r->thumb(3)->getPosition(), r->toolHome(3));
    EXPECT_EQ(r->thumb(3)->getTag(), room::kTagGone);
    tapNode(r->thumb(3));
    EXPECT_FALSE(r->isHeld());

    binBoth();
    if (HasFatalFailure()) return;
    ASSERT_GE(r->entered.size(), 2u);
    EXPECT_EQ(r->entered[1], std::make_pair(2, room::kThumbOffX)) << "the hook runs before the slide";
    // The towel shows at its pick offset, with a marker four times as wide, then follows the finger
    // at its move offset.
    h.down(0, centre(r->thumb(2)));
    EXPECT_EQ(r->proxy(2)->getPosition(), r->touchPoint() + Vec2(0, 80));
    EXPECT_EQ(r->hitMarker()->getScaleX(), 4);
    Vec2 probe = centre(r->thumb(2)) + Vec2{1, 1};
    h.move(0, probe);
    EXPECT_EQ(r->proxy(2)->getPosition(), r->touchPoint() + kTowelMotion.proxyOffset);
    Vec2 offset = centre(r->hitMarker()) - probe;
    h.seconds(1.1);
    r->towel().step = 255;
    for (Sprite* d : r->towel().dirts)
        h.move(0, centre(d) - offset);
    ASSERT_FALSE(r->isHeld());
    h.up(0, centre(r->towel().dirts[1]) - offset);
    EXPECT_EQ(r->wish->getTag(), 0) << "the continuation waits for the handover's end";

    h.seconds(0.5);  // the towel is home, the bar on its way out
    sound().clearCalls();
    h.seconds(1.0);
    EXPECT_EQ(r->wish->getTag(), room::kTagFree);
    EXPECT_EQ(r->entered.back(), std::make_pair(3, r->toolHome(3).x));
    EXPECT_EQ(r->thumb(3)->getTag(), room::kTagFree) << "unlocked at once, whatever the delay";
    EXPECT_EQ(r->thumb(3)->getPosition(), r->toolHome(3));
    EXPECT_EQ(r->hinted.back(), 3);
    EXPECT_FALSE(played("Entry_SFX.mp3")) << "neither the towel leaves nor the hook slides";
    EXPECT_EQ(r->thumb(2)->getPosition(), r->toolHome(2));
    EXPECT_TRUE(r->thumb(2)->isVisible());
    EXPECT_EQ(r->proxy(2)->getScale(), 0);

    EXPECT_EQ(r->hitMarker()->getScaleX(), 1) << "the stage's end narrows the marker again";

    // The hook is picked at its fixed spot and its moves run the room's action.
    Vec2 hook = centre(r->thumb(3));
    h.down(0, hook);
    EXPECT_EQ(r->stageNumber(), 3);
    EXPECT_EQ(r->proxy(3)->getPosition(), kHookPickSpot);
    EXPECT_TRUE(r->acted.empty());
    h.move(0, hook + Vec2{20, 0});
    EXPECT_EQ(r->proxy(3)->getPosition(), r->touchPoint());
    EXPECT_EQ(r->acted, std::vector<int>{3});
}

TEST_F(RoomSceneTest, MoneyStoryOpensOnceAndThePaymentWaitStopsAfterItsReveal) {
    r->wish->setTag(-1);
    sound().clearCalls();
    tapNode(r->wish);
    tapNode(r->wish);  // a double tap must not start a second story
    EXPECT_EQ(plays("tapbutton.mp3").size(), 1u);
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

TEST_F(RoomSceneTest, ASilentWishOpensItsStoryWithoutTheTapSound) {
    r->silentWish = true;
    r->wish->setTag(-1);
    sound().clearCalls();
    tapNode(r->wish);
    EXPECT_FALSE(played("tapbutton.mp3"));
    EXPECT_EQ(MoneyStoryVar, 1);
    h.seconds(0.6);
    EXPECT_EQ(countStories(), 1u);
}

TEST_F(RoomSceneTest, TheRoomsGlobalsAreClearedWhenItGoesNotWhenAnOlderRoomDoes) {
    EXPECT_EQ(BC_Hand_Activity_Room, r->hand());
    EXPECT_EQ(BC_coin_Activity_Room, r->coins());
    // The new room is built before the old one goes: the old one must leave the new globals alone.
    Director::instance().replaceScene(SampleRoom::createScene());
    h.frames(2);
    SampleRoom* next = h.findByType<SampleRoom>();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, r);
    r = nullptr;
    EXPECT_EQ(BC_Hand_Activity_Room, next->hand());
    EXPECT_EQ(BC_coin_Activity_Room, next->coins());
    Director::instance().replaceScene(Scene::create());
    h.frames(2);
    EXPECT_EQ(BC_Hand_Activity_Room, nullptr);
    EXPECT_EQ(BC_coin_Activity_Room, nullptr);
}

TEST_F(RoomSceneTest, KeysChangeNothingAndARoomThatCannotBeMadeKeepsTheCurrentScene) {
    h.key();
    h.seconds(2);
    h.key();
    EXPECT_FALSE(Director::instance().isEnded());
    EXPECT_EQ(h.findByType<SampleRoom>(), r);

    SampleRoom::failInit = true;
    EXPECT_EQ(SampleRoom::createScene(), nullptr);
    RoomFactory saved = roomForLevel(2);
    setRoomForLevel(2, [] { return SampleRoom::createScene(); });
    EXPECT_FALSE(openRoomForLevel(2));
    h.frames(2);
    EXPECT_EQ(h.findByType<SampleRoom>(), r);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    setRoomForLevel(2, saved);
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

namespace {

// A room whose mop is dragged itself over two patches lying one on the other and a third apart: the
// wipe rubs every patch it meets, its rub guard runs on the mop, the mop's particle keeps a guard of
// its own, and the bar is left where the moves bring it. Like the laundry it runs the wipe from its
// own moves (a drag stage) with the rule that rubs every dirt.
const room::Tool kMopTools[] = {
    {.thumb = "KV_Thumb_Tool_2.png", .proxy = "", .home = {150, 300}, .dragsItself = true},
};
const room::Stage kMopStages[] = {
    {.tool = 1,
     .kind = room::StageKind::Drag,
     .motion = {.proxyOffset = {0, 0}, .markerOffset = {0, 0}, .particleOffset = {}},
     .bar = true,
     .handover = {.shrinkProxy = false}},
};
constexpr Vec2 kPatches[] = {{500, 500}, {500, 500}, {800, 300}};
constexpr float kMopGuard = 2.77f;
constexpr float kParticleGuard = 0.75f;
const room::DecorTables kMopDecor = [] {
    room::DecorTables t = kSampleDecor;
    t.items = 1;
    return t;
}();

class MopRoom : public room::RoomScene {
public:
    MopRoom()
        : RoomScene({.layout = {"AR_Bg.png", "AR_Bg.png"},
                     .tools = kMopTools,
                     .stages = kMopStages,
                     .globals = {.hand = &LC_Hand_Activity_Room, .coins = &LC_coin_Activity_Room}}) {}
    static MopRoom* create() { return createAutoreleased<MopRoom>(); }
    static Scene* createScene() { return createRoomScene<MopRoom>("MopRoom"); }

    bool Build_Room() override {
        particle = ParticleSystem::create("YP_Dust_Particle.plist");
        Stop_Particle(particle);
        addChild(particle, 2);
        room::WipeStage& w = wipe(1);
        for (Vec2 at : kPatches) {
            Sprite* d = Sprite::create("KV_Tool_Dirt_2.png");
            d->setPosition(at);
            addChild(d, 1);
            w.dirts.push_back(d);
        }
        w.live = [](const Sprite* d) { return d->getOpacity() >= 25; };
        w.step = 115;  // 255, 140, 25, 0: live for three moves, cleared on the fourth
        w.cleared = [](const Sprite* d) { return d->getRotation() != 0; };
        w.markCleared = [](Sprite* d) {
            d->setOpacity(0);
            d->setRotation(1);
        };
        w.barIncrement = 10;
        w.rubSound = "Water_Mob.mp3";
        w.guard = kMopGuard;
        w.particle = particle;
        everyDirt = {.guardOn = thumb(1), .particleGuard = kParticleGuard};
        w.total = 3;
        Sprite* item = Sprite::create("KV_FV_Change_Use_3_0.png");
        item->setPosition(kDecorAt[0]);
        addChild(item, 2);
        decor().Setup(this, kMopDecor, {item});
        return true;
    }
    void Stage_Action(int i) override {
        room::WipeOutcome r = Wipe_Step(wipe(i), &everyDirt);
        if (r.result == room::WipeResult::Completed) On_Wipe_Completed(i, r);
    }
    room::WipeStage& mop() { return wipe(1); }

    ParticleSystem* particle = nullptr;
    room::RubEveryDirt everyDirt;
};

class MopRoomTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        LEVELNO = 6;
        h.boot(MopRoom::createScene());
        r = h.findByType<MopRoom>();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(closeStory());
        ASSERT_TRUE(waitFor(
            [&] { return r->thumb(1)->getNumberOfRunningActions() == 0 && centre(r->thumb(1)).x > 0; }, 3));
    }
    // Rubs back and forth over `at` for `moves` moves.
    void rub(Vec2 at, int moves) {
        for (int i = 0; i < moves; ++i)
            h.move(0, at + Vec2{float(i % 2), 0});
    }
    Sprite* patch(int i) { return r->mop().dirts[i - 1]; }

    MopRoom* r = nullptr;
};

TEST_F(MopRoomTest, TheMopIsDraggedItselfAndRubsEveryPatchItMeetsClearedOnesIncluded) {
    EXPECT_EQ(r->proxy(1), r->thumb(1)) << "no proxy of its own";
    Vec2 at = centre(r->thumb(1));
    h.down(0, at);
    Vec2 clean{300, 650};
    h.move(0, clean);
    EXPECT_EQ(centre(r->thumb(1)), clean);
    EXPECT_TRUE(r->thumb(1)->isVisible());

    // Both patches under the mop are lowered by one move, with one sound.
    sound().clearCalls();
    rub(centre(patch(1)), 2);
    EXPECT_EQ(patch(1)->getOpacity(), 25);
    EXPECT_EQ(patch(2)->getOpacity(), 25);
    EXPECT_NEAR(r->bar()->getPercentage(), 40, 0.01f);
    EXPECT_EQ(plays("Water_Mob.mp3").size(), 1u);
    // The guard runs on the mop, not on the background.
    EXPECT_EQ(r->background()->getNumberOfRunningActions(), 0u);
    rub(centre(patch(1)), 2);
    EXPECT_EQ(patch(1)->getRotation(), 1) << "cleared on the move after its last lowering";
    EXPECT_EQ(patch(2)->getRotation(), 1);

    // A release stops the sound but not its guard: picked again at once, the mop stays silent.
    h.up(0, centre(patch(1)));
    h.seconds(0.6);
    h.down(0, centre(r->thumb(1)));
    rub(centre(patch(1)), 2);
    EXPECT_EQ(plays("Water_Mob.mp3").size(), 1u);
    // Cleared patches are still rubbed: once the guard is over the sound comes back over them.
    rub(centre(patch(1)), int(kMopGuard * 60));
    EXPECT_EQ(plays("Water_Mob.mp3").size(), 2u);
    EXPECT_NEAR(r->bar()->getPercentage(), 60, 0.01f) << "cleared patches add nothing";

    // The last patch ends the stage with the bar where the moves left it.
    rub(centre(patch(3)), 4);
    EXPECT_FALSE(r->isHeld());
    EXPECT_NEAR(r->bar()->getPercentage(), 90, 0.01f);
    h.up(0, centre(patch(3)));
    h.seconds(0.3);
    EXPECT_EQ(r->thumb(1)->getPosition(), r->toolHome(1));
    EXPECT_TRUE(r->thumb(1)->isVisible());
}

TEST_F(MopRoomTest, TheParticleRestartsOnItsOwnGuardWhileTheSoundsGuardRuns) {
    h.down(0, centre(r->thumb(1)));
    h.move(0, centre(patch(3)));
    ASSERT_TRUE(r->particle->isActive());
    r->particle->stopSystem();
    rub(centre(patch(3)) + Vec2{0, 1}, 1);
    EXPECT_FALSE(r->particle->isActive()) << "its guard still runs";
    h.seconds(kParticleGuard);
    patch(3)->setOpacity(255);
    rub(centre(patch(3)), 1);
    EXPECT_TRUE(r->particle->isActive());
    EXPECT_EQ(plays("Water_Mob.mp3").size(), 1u) << "the sound's guard is longer";
}

}  // namespace
