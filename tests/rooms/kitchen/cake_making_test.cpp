// Cake making, pushed from inside an action call-back of a plain room the way the kitchen pushes it:
// the order of the seven tools with their five coin rewards, the opening wait, releases and
// cancelled touches, tools locked once used, the oven door and switch answering a second finger
// while the first holds a tool, the clock's watch layer and its looping sound, and the own Next
// button that replaces the scene with the decoration, whose pop lets the room go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "rooms/kitchen/cake_decoration.h"
#include "rooms/kitchen/cake_making.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "tests/rooms/common/room_fixture.h"

using namespace engine;

namespace {

using K = Kitchen_Cake_Making;

// The room below: it pushes cake making from a call-back and marks when the rest of that sequence
// runs, which is only once the room is on top again.
class HostRoom : public Layer {
public:
    static HostRoom* create() { return createAutoreleased<HostRoom>(); }
    bool init() override {
        if (!Layer::init()) return false;
        runAction(Sequence::create(CallFunc::create([] { Director::instance().pushScene(K::createScene()); }),
                                   DelayTime::create(0.1f), CallFunc::create([this] { resumed = true; })));
        return true;
    }
    bool resumed = false;
};

class CakeMakingTest : public room_test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        Scene* s = Scene::createWithLayer<HostRoom>();
        h.boot(s);
        host = static_cast<HostRoom*>(s->getChildren().front());
        h.frames(1);
        cake = h.findByType<K>();
        ASSERT_NE(cake, nullptr);
    }

    Sprite* dragged(int i) const { return i == K::kBowl || i == K::kTin ? cake->thumb(i) : cake->proxy(i); }
    static Vec2 worldPos(const Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }

    bool pickable(int i) const {
        Sprite* t = cake->thumb(i);
        Sprite* d = dragged(i);
        return t->getTag() == -1 && t->getOpacity() == 255 && !cake->isBusy() &&
               t->getNumberOfRunningActions() == 0 && (!d || d->getNumberOfRunningActions() == 0);
    }

    // The arrow hint stands over the tool's target; it bobs upwards, so its lowest point over one
    // bob is the target itself.
    Vec2 arrowTarget() {
        Sprite* a = cake->hand()->singleArrow();
        Vec2 best = worldPos(a);
        for (int f = 0; f < 24; ++f) {
            h.frames(1);
            Vec2 p = worldPos(a);
            if (p.y < best.y) best = p;
        }
        return best;
    }

    // Picks tool i with `finger`, reads how the tool and the hit marker follow the finger, and moves
    // so the part that is tested lands on the arrow's target.
    void carryToTarget(int i, int finger = 0) {
        Vec2 start = centre(cake->thumb(i));
        h.down(finger, start);
        ASSERT_TRUE(cake->isHeld()) << "tool " << i << " was not picked";
        Vec2 target = arrowTarget();
        h.move(finger, start);
        Vec2 tested = i == K::kCake ? worldPos(dragged(i)) : worldPos(cake->hitMarker());
        h.move(finger, start + (target - tested));
    }
    void dropTool(int i, int finger = 0) {
        carryToTarget(i, finger);
        EXPECT_FALSE(cake->isHeld()) << "tool " << i << " did not drop";
        h.up(finger, cake->touchPoint());
    }
    void waitPickable(int i) {
        ASSERT_TRUE(waitFor([&] { return pickable(i); })) << "tool " << i;
    }
    // Waits until the balance reaches `coins`, then a while longer to see that nothing more is paid.
    void expectBalance(int coins) {
        EXPECT_TRUE(waitFor([&] { return Total_Coin >= coins; }, 8)) << "balance " << Total_Coin;
        h.seconds(2);
        EXPECT_EQ(Total_Coin, coins);
    }
    void mixBatter() {
        for (int i = K::kFlour; i <= K::kWhisk; ++i) {
            waitPickable(i);
            dropTool(i);
        }
        waitPickable(K::kBowl);
    }
    void bakeToPlate() {
        mixBatter();
        dropTool(K::kBowl);
        ASSERT_TRUE(waitFor([&] { return cake->ovenDoor()->getTag() == K::kTagOpenable; }));
        tapNode(cake->ovenDoor());
        waitPickable(K::kTin);
        dropTool(K::kTin);
        ASSERT_TRUE(waitFor([&] { return cake->ovenSwitch()->getTag() == K::kTagOpenable; }));
        tapNode(cake->ovenSwitch());
        ASSERT_TRUE(waitFor([&] { return cake->ovenDoor()->getTag() == K::kTagOpenable; }));
        tapNode(cake->ovenDoor());
        waitPickable(K::kCake);
        dropTool(K::kCake);
    }
    void waitForNext() {
        Sprite* next = cake->nextButton();
        ASSERT_TRUE(waitFor([&] { return next->getBoundingBox().minY() > 0; }));
        h.seconds(0.6);
    }

    HostRoom* host = nullptr;
    K* cake = nullptr;
};

TEST_F(CakeMakingTest, BuildsItsServicesAndWaitsFiveSecondsBeforeAnyPick) {
    EXPECT_EQ(Hand_Kitchen_Cake_Making, cake->hand());
    EXPECT_EQ(Coin_Kitchen_Cake_Making, cake->coins());
    EXPECT_FALSE(host->resumed);
    EXPECT_EQ(h.findByType<story_view>(), nullptr);

    // Thumb 1 is home after 2 s, but the opening wait still refuses it.
    h.seconds(4.5);
    h.tap(centre(cake->thumb(K::kFlour)));
    EXPECT_FALSE(cake->isHeld());
    EXPECT_EQ(cake->currentTool(), 0);

    h.seconds(0.6);
    // The powder and the water stand at their homes, free but waiting their turn.
    for (int i : {K::kPowder, K::kWater}) {
        EXPECT_EQ(cake->thumb(i)->getTag(), room::kTagFree);
        h.down(0, centre(cake->thumb(i)));
        EXPECT_FALSE(cake->isHeld()) << i;
        h.up(0, centre(cake->thumb(i)));
    }
    h.down(0, centre(cake->thumb(K::kFlour)));
    EXPECT_TRUE(cake->isHeld());
    EXPECT_EQ(cake->currentTool(), K::kFlour);
    EXPECT_FALSE(cake->thumb(K::kFlour)->isVisible());
    EXPECT_TRUE(cake->proxy(K::kFlour)->isVisible());
}

TEST_F(CakeMakingTest, WholeBakePaysFiveRewardsInToolOrderAndStoresThem) {
    // Coins after each step: flour, powder, water and whisk pay; the bowl and the tin do not.
    const int expected[] = {520, 540, 560, 580};
    for (int i = K::kFlour; i <= K::kWhisk; ++i) {
        waitPickable(i);
        dropTool(i);
        // Used at once: nothing of this tool can be picked again, so it cannot pay twice.
        EXPECT_EQ(cake->thumb(i)->getTag(), room::kTagUsed) << i;
        h.tap(centre(cake->thumb(i)));
        EXPECT_FALSE(cake->isHeld()) << i;
        expectBalance(expected[i - 1]);
    }
    // The door refuses a tap before the bowl has poured.
    tapNode(cake->ovenDoor());
    EXPECT_EQ(cake->ovenDoor()->getTag(), -1);
    waitPickable(K::kBowl);
    // The tin is on screen but waits for the door.
    EXPECT_EQ(cake->thumb(K::kTin)->getTag(), room::kTagTaken);
    h.tap(centre(cake->thumb(K::kTin)));
    EXPECT_FALSE(cake->isHeld());

    dropTool(K::kBowl);
    ASSERT_TRUE(waitFor([&] { return cake->ovenDoor()->getTag() == K::kTagOpenable; }));
    expectBalance(580);
    tapNode(cake->ovenDoor());
    EXPECT_EQ(cake->ovenDoor()->getTag(), K::kTagDone);
    EXPECT_EQ(cake->ovenDoor()->pictureName(), "KV_CM_oven_door_Open.png");
    // An open door ignores more taps.
    tapNode(cake->ovenDoor());
    EXPECT_EQ(cake->ovenDoor()->pictureName(), "KV_CM_oven_door_Open.png");

    waitPickable(K::kTin);
    dropTool(K::kTin);
    EXPECT_EQ(cake->thumb(K::kTin)->getParent(), cake->oven());
    EXPECT_EQ(cake->thumb(K::kTin)->getTag(), K::kTagInOven);
    ASSERT_TRUE(waitFor([&] { return cake->ovenSwitch()->getTag() == K::kTagOpenable; }));
    EXPECT_EQ(cake->ovenDoor()->pictureName(), "KV_CM_oven_door_Close.png");
    tapNode(cake->ovenSwitch());
    EXPECT_EQ(cake->ovenSwitch()->getTag(), K::kTagDone);

    ASSERT_TRUE(waitFor([&] { return cake->ovenDoor()->getTag() == K::kTagOpenable; }));
    EXPECT_EQ(cake->ovenSwitch()->pictureName(), "KV_CM_oven_off_btn.png");
    EXPECT_EQ(cake->ovenSwitch()->getTag(), K::kTagDone);
    // The switch works once.
    tapNode(cake->ovenSwitch());
    h.seconds(2);
    EXPECT_EQ(cake->watchLayer()->getScale(), 0);

    tapNode(cake->ovenDoor());
    // The cake waits a second after the door opens.
    h.frames(30);
    EXPECT_EQ(cake->thumb(K::kCake)->getTag(), room::kTagTaken);
    waitPickable(K::kCake);
    dropTool(K::kCake);
    EXPECT_EQ(cake->thumb(K::kCake)->getTag(), room::kTagUsed);
    expectBalance(600);
    EXPECT_EQ(Settings::instance().getInt(kKeyTotalGameCoin, -1), 600);
    // The dropped cake stays on the plate as its drag proxy.
    EXPECT_TRUE(cake->proxy(K::kCake)->isVisible());
    EXPECT_FALSE(cake->thumb(K::kCake)->isVisible());
    EXPECT_EQ(plays("cheer.mp3").size(), 1u);
}

TEST_F(CakeMakingTest, ReleasedToolGlidesHomeAndCannotBeCaughtOnTheWay) {
    waitPickable(K::kFlour);
    Vec2 home = centre(cake->thumb(K::kFlour));
    h.down(0, home);
    h.move(0, home + Vec2{0, 150});
    h.seconds(0.6);  // held past the pick's own busy time
    h.up(0, home + Vec2{0, 150});
    EXPECT_FALSE(cake->isHeld());
    EXPECT_FALSE(cake->hand()->singleArrow()->isVisible());
    // A grab during the glide home finds nothing: the proxy is still travelling.
    ASSERT_FALSE(cake->isBusy());
    ASSERT_GT(cake->proxy(K::kFlour)->getNumberOfRunningActions(), 0u);
    h.down(1, home);
    EXPECT_FALSE(cake->isHeld());
    h.up(1, home);

    ASSERT_TRUE(waitFor([&] { return cake->thumb(K::kFlour)->isVisible(); }));
    EXPECT_FALSE(cake->proxy(K::kFlour)->isVisible());
    waitPickable(K::kFlour);
    dropTool(K::kFlour);
    EXPECT_EQ(cake->thumb(K::kFlour)->getTag(), room::kTagUsed);
}

TEST_F(CakeMakingTest, ReleasedBowlAndCakeGlideBackToWhereTheyNowWait) {
    // Where the bowl first stands, before it moves aside for the tin.
    h.seconds(5.1);
    Sprite* bowl = cake->thumb(K::kBowl);
    const Vec2 firstHome = bowl->getPosition();
    mixBatter();
    const Vec2 aside = bowl->getPosition();
    ASSERT_GT(aside.distance(firstHome), 50);
    EXPECT_EQ(bowl->pictureName(), "KV_CM_Thumb_Tool_5_2.png");
    EXPECT_FALSE(cake->bowlFront()->isVisible());

    // A bowl let go away from the tin glides back aside, not to where it first stood, and gets its
    // shadow back.
    Vec2 at = centre(bowl);
    h.down(0, at);
    ASSERT_TRUE(cake->isHeld());
    EXPECT_FALSE(cake->bowlShadow()->isVisible());
    h.move(0, at + Vec2{0, 250});
    h.up(0, at + Vec2{0, 250});
    EXPECT_FALSE(cake->isHeld());
    h.seconds(0.3);
    EXPECT_EQ(bowl->getPosition(), aside);
    EXPECT_TRUE(cake->bowlShadow()->isVisible());
    EXPECT_EQ(bowl->getTag(), -1);

    waitPickable(K::kBowl);
    dropTool(K::kBowl);
    ASSERT_TRUE(waitFor([&] { return cake->ovenDoor()->getTag() == K::kTagOpenable; }));
    tapNode(cake->ovenDoor());
    waitPickable(K::kTin);
    dropTool(K::kTin);
    ASSERT_TRUE(waitFor([&] { return cake->ovenSwitch()->getTag() == K::kTagOpenable; }));
    tapNode(cake->ovenSwitch());
    ASSERT_TRUE(waitFor([&] { return cake->ovenDoor()->getTag() == K::kTagOpenable; }));
    tapNode(cake->ovenDoor());
    waitPickable(K::kCake);

    // A cake let go off the plate glides back in front of the oven and the thumb shows again.
    Sprite* thumb = cake->thumb(K::kCake);
    Sprite* proxy = cake->proxy(K::kCake);
    const Vec2 home = thumb->getPosition();
    at = centre(thumb);
    h.down(0, at);
    ASSERT_TRUE(cake->isHeld());
    EXPECT_FALSE(thumb->isVisible());
    h.move(0, at + Vec2{300, 0});
    h.up(0, at + Vec2{300, 0});
    h.seconds(0.3);
    EXPECT_EQ(proxy->getPosition(), home);
    EXPECT_FALSE(proxy->isVisible());
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_EQ(thumb->getTag(), -1);

    // Dropped on the plate, the proxy stays there for good.
    waitPickable(K::kCake);
    dropTool(K::kCake);
    const Vec2 onPlate = proxy->getPosition();
    h.seconds(4);
    EXPECT_EQ(proxy->getPosition(), onPlate);
    EXPECT_TRUE(proxy->isVisible());
    EXPECT_FALSE(thumb->isVisible());
}

TEST_F(CakeMakingTest, CancelledTouchLetsGoLikeARelease) {
    waitPickable(K::kFlour);
    Vec2 home = centre(cake->thumb(K::kFlour));
    h.down(0, home);
    h.move(0, home + Vec2{40, 100});
    h.cancel(0, home + Vec2{40, 100});
    EXPECT_FALSE(cake->isHeld());
    ASSERT_TRUE(waitFor([&] { return cake->thumb(K::kFlour)->isVisible(); }));
    // Not locked up: the tool can be picked and used.
    waitPickable(K::kFlour);
    dropTool(K::kFlour);
    EXPECT_EQ(cake->thumb(K::kFlour)->getTag(), room::kTagUsed);
}

TEST_F(CakeMakingTest, SecondFingerPicksNoOtherThumbAndCannotMoveTheHeldOne) {
    waitPickable(K::kFlour);
    dropTool(K::kFlour);
    waitPickable(K::kPowder);
    Vec2 powder = centre(cake->thumb(K::kPowder));
    h.down(0, powder);
    ASSERT_EQ(cake->currentTool(), K::kPowder);
    // Make the water free too, so only the held flag stands in the way.
    cake->thumb(K::kWater)->setOpacity(255);
    h.seconds(0.6);
    h.down(1, centre(cake->thumb(K::kWater)));
    EXPECT_EQ(cake->currentTool(), K::kPowder);
    EXPECT_TRUE(cake->thumb(K::kWater)->isVisible());
    // The second finger's moves and its lifting leave the powder in the first finger's hand.
    Vec2 held = worldPos(cake->proxy(K::kPowder));
    h.move(1, centre(cake->thumb(K::kWater)) + Vec2{-30, -30});
    EXPECT_EQ(worldPos(cake->proxy(K::kPowder)), held);
    h.up(1, centre(cake->thumb(K::kWater)));
    EXPECT_TRUE(cake->isHeld());
    h.up(0, powder);
    EXPECT_FALSE(cake->isHeld());
}

TEST_F(CakeMakingTest, DoorAndSwitchAnswerASecondFingerWhileATinIsHeld) {
    mixBatter();
    dropTool(K::kBowl);
    ASSERT_TRUE(waitFor([&] { return cake->ovenDoor()->getTag() == K::kTagOpenable; }));
    tapNode(cake->ovenDoor());
    waitPickable(K::kTin);

    // The first finger holds the tin away from the oven.
    Vec2 tin = centre(cake->thumb(K::kTin));
    h.down(0, tin);
    h.move(0, tin + Vec2{300, 0});
    ASSERT_TRUE(cake->isHeld());

    // The door is offered again while the tin is held: a second finger opens it.
    cake->Show_Oven_Open_Hint();
    h.down(1, centre(cake->ovenDoor()));
    EXPECT_EQ(cake->ovenDoor()->getTag(), K::kTagDone);
    EXPECT_TRUE(cake->isHeld());
    h.up(1, centre(cake->ovenDoor()));
    EXPECT_TRUE(cake->isHeld());

    // The same for the switch: a second finger turns the clock on.
    cake->Show_Oven_Btn_Hint();
    h.down(2, centre(cake->ovenSwitch()));
    EXPECT_EQ(cake->ovenSwitch()->getTag(), K::kTagDone);
    h.up(2, centre(cake->ovenSwitch()));
    EXPECT_TRUE(cake->isHeld());
    h.seconds(1.3);
    EXPECT_GT(cake->watchLayer()->getScale(), 0.5f);
    h.up(0, tin + Vec2{300, 0});
    EXPECT_FALSE(cake->isHeld());
}

TEST_F(CakeMakingTest, WatchLayerTakesTouchesOnlyWhileShownAndTheClockStopsByItsId) {
    mixBatter();
    dropTool(K::kBowl);
    ASSERT_TRUE(waitFor([&] { return cake->ovenDoor()->getTag() == K::kTagOpenable; }));
    tapNode(cake->ovenDoor());
    waitPickable(K::kTin);
    dropTool(K::kTin);
    ASSERT_TRUE(waitFor([&] { return cake->ovenSwitch()->getTag() == K::kTagOpenable; }));

    // While the layer is at scale 0 a touch anywhere reaches the scene.
    h.tap({700, 600});
    EXPECT_EQ(cake->touchPoint(), (Vec2{700, 600}));

    tapNode(cake->ovenSwitch());
    double pressed = now();
    ASSERT_TRUE(waitFor([&] { return cake->watchLayer()->getScale() == 1; }));
    h.tap({650, 300});
    EXPECT_NE(cake->touchPoint(), (Vec2{650, 300})) << "the clock's backdrop let a touch through";
    EXPECT_NE(cake->coins()->lastTouch(), (Vec2{650, 300}));

    // The clock ticks in a loop while its hand turns.
    auto clocks = plays("YP_Clock.mp3");
    ASSERT_EQ(clocks.size(), 1u);
    EXPECT_TRUE(clocks[0].loop);
    EXPECT_EQ(clocks[0].id, cake->clockSound());
    EXPECT_NEAR(clocks[0].time - pressed, 1.7, 0.05);
    EXPECT_EQ(sound().effectState(cake->clockSound()), EffectState::Playing);

    // It stops by its id the moment the layer starts to close.
    ASSERT_TRUE(waitFor([&] { return sound().effectState(cake->clockSound()) == EffectState::Stopped; }));
    EXPECT_GT(cake->watchLayer()->getScale(), 0.5f);
    auto stops = sound().callsOf(AudioCall::StopEffect);
    EXPECT_TRUE(std::any_of(stops.begin(), stops.end(),
                            [&](const AudioEvent& e) { return e.id == cake->clockSound(); }));
    EXPECT_NEAR(now() - pressed, 8.7, 0.05);

    ASSERT_TRUE(waitFor([&] { return cake->watchLayer()->getScale() == 0; }));
    h.frames(1);
    h.tap({650, 300});
    EXPECT_EQ(cake->touchPoint(), (Vec2{650, 300}));
}

TEST_F(CakeMakingTest, NextReplacesWithTheDecorationWhosePopLetsTheRoomGoOn) {
    bakeToPlate();
    waitForNext();
    size_t depth = Director::instance().sceneStackSize();
    ASSERT_EQ(depth, 2u);
    tapNode(cake->nextButton());
    EXPECT_EQ(cake->nextButton()->getTag(), 10);
    // A second tap does nothing; the replace comes 0.4 s after the first.
    tapNode(cake->nextButton());
    h.seconds(0.2);
    EXPECT_NE(h.findByType<K>(), nullptr);
    ASSERT_TRUE(waitFor([&] { return h.findByType<Kitchen_Cake_Decoration>() != nullptr; }, 1));
    EXPECT_EQ(Director::instance().sceneStackSize(), depth);
    EXPECT_EQ(std::count(h.sceneChanges().begin(), h.sceneChanges().end(), "replace Kitchen_Cake_Decoration"),
              1);
    EXPECT_FALSE(host->resumed);

    // Decorate all three layers, then the decoration's own Next pops back to the room.
    auto* deco = h.findByType<Kitchen_Cake_Decoration>();
    h.seconds(1.5);
    for (int c = 1; c <= Kitchen_Cake_Decoration::kCategories; ++c) {
        tapNode(deco->categoryButton(c));
        h.seconds(1.6);
        tapNode(deco->changeThumb(2));
        h.seconds(0.6);
    }
    ASSERT_TRUE(waitFor([&] { return deco->nextButton()->getBoundingBox().minY() > 0; }));
    h.seconds(0.6);
    tapNode(deco->nextButton());
    ASSERT_TRUE(waitFor([&] { return host->resumed; }, 2));
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    EXPECT_EQ(h.scene(), host->getParent());
    EXPECT_EQ(Total_Coin, 600);
}

}  // namespace
