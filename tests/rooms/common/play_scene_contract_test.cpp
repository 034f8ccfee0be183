// The rules the play-scene base owns, checked on every real play scene of the game (the eight
// rooms, the cake scenes and every pushed sub-scene): its service globals name it while it lives and
// are cleared when it goes; a scene that cannot be made, or whose hint layer or coin panel cannot be
// made, is no scene and leaves the globals empty, so the caller keeps its scene; its key rule; and
// the holding finger, which a second finger can neither move nor drop and which a cancel lets go.
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "rooms/common/play_scene.h"
#include "rooms/house/activity_color_draw.h"
#include "rooms/house/activity_room_cleaning.h"
#include "rooms/house/bedroom.h"
#include "rooms/house/living_room.h"
#include "rooms/kitchen/cake_decoration.h"
#include "rooms/kitchen/cake_making.h"
#include "rooms/kitchen/fruit_collect.h"
#include "rooms/kitchen/kitchen_cleaning.h"
#include "rooms/kitchen/niddle_repair.h"
#include "rooms/pool/swimming_pool.h"
#include "rooms/shop/dress_up.h"
#include "rooms/shop/dress_up_purchase.h"
#include "rooms/shop/money_give.h"
#include "rooms/shop/purchase_screen.h"
#include "rooms/wet/bathroom_view.h"
#include "rooms/wet/laundry_room.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "tests/rooms/common/alloc_failure.h"
#include "tests/rooms/common/room_fixture.h"

using namespace engine;

namespace {

// One play scene: its class, its globals, its key rule and whether it ever holds an object (the cake
// decoration and the dress-up room only tap).
template <class S, Hand_Indication** Hand, coin_panal** Coins,
          room::KeyRule Keys = room::KeyRule::BackAfterDelay, bool Holds = true>
struct Scene_ {
    using Type = S;
    static Hand_Indication*& hand() { return *Hand; }
    static coin_panal*& coins() { return *Coins; }
    static constexpr room::KeyRule keys = Keys;
    static constexpr bool holds = Holds;
};
constexpr room::KeyRule kBackKey = room::KeyRule::BackAfterDelay;

using PlayScenes =
    ::testing::Types<Scene_<Kitchen_Cleaning, &Hand_Kitchen_Cleaning, &coin_Kitchen_Cleaning>,
                     Scene_<Kitchen_Fruit_Collect, &Hand_Kitchen_Fruit_Collect, &coin_Kitchen_Fruit_Collect>,
                     Scene_<Kitchen_Niddle_Repair, &Hand_Kitchen_Niddle, &Coin_Kitchen_Niddle>,
                     Scene_<Kitchen_Cake_Making, &Hand_Kitchen_Cake_Making, &Coin_Kitchen_Cake_Making>,
                     Scene_<Kitchen_Cake_Decoration, &Hand_Kitchen_Cake_Decoration,
                            &Coin_Kitchen_Cake_Decoration, kBackKey, false>,
                     Scene_<BedRoomCleaning, &BC_Hand_Activity_Room, &BC_coin_Activity_Room>,
                     Scene_<DressUp, &Hand_Activity_Room2, &coin_Activity_Room2, kBackKey, false>,
                     Scene_<LivingRoom, &Hand_Activity_Room1, &coin_Activity_Room1>,
                     Scene_<Activity_Room_Cleaning, &Hand_Activity_Room, &coin_Activity_Room>,
                     Scene_<Activity_Color_Draw, &Hand_Color_Draw, &coin_Color_Draw>,
                     Scene_<LaundryRoomCleaning, &LC_Hand_Activity_Room, &LC_coin_Activity_Room>,
                     Scene_<BathRoomVIew, &HandBath, &coin_BathActivity, room::KeyRule::AnyKeyEnds>,
                     Scene_<SwimmingPool, &HandSwiming, &coin_swimmingActivity, room::KeyRule::AnyKeyEnds>,
                     Scene_<Money_Give, &Hand_Money_Give, &coin_Money_Give>,
                     Scene_<Purchase_Screen, &Hand_Purchase_Screen, &coin_Purchase_Screen>,
                     Scene_<DressUpPurchase, &Hand_Activity_Room5, &coin_Activity_Room5>>;

// Reaches the base's hold for a scene the test has pushed, as the scene's own picks do.
struct HoldProbe : room::PlayScene {
    static void holdBy(room::PlayScene* s) { (s->*(&HoldProbe::Hold))(); }
};

template <class P>
class PlaySceneContract : public room_test::RoomTest {
protected:
    using S = typename P::Type;

    void SetUp() override {
        RoomTest::SetUp();
        P::hand() = nullptr;
        P::coins() = nullptr;
        h.boot(Scene::create());
    }
    // Pushes a fresh scene and returns its layer.
    S* push() {
        Scene* scene = S::createScene();
        if (!scene) return nullptr;
        Director::instance().pushScene(scene);
        h.frames(1);
        return h.scene() == scene ? dynamic_cast<S*>(scene->getChildren().front()) : nullptr;
    }
};

TYPED_TEST_SUITE(PlaySceneContract, PlayScenes);

TYPED_TEST(PlaySceneContract, GlobalsNameTheLivingSceneAndAreClearedWhenItGoes) {
    auto* s = this->push();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(TypeParam::hand(), s->hand());
    EXPECT_EQ(TypeParam::coins(), s->coins());
    ASSERT_NE(s->hand(), nullptr);
    EXPECT_EQ(s->hand()->getLocalZOrder(), 100);
    EXPECT_EQ(s->coins()->getLocalZOrder(), 200);

    Director::instance().popScene();
    this->h.frames(2);
    ASSERT_EQ(Director::instance().sceneStackSize(), 1u);
    EXPECT_EQ(TypeParam::hand(), nullptr);
    EXPECT_EQ(TypeParam::coins(), nullptr);
}

TYPED_TEST(PlaySceneContract, ASceneThatCannotBeMadeIsNoSceneAndLeavesTheGlobalsEmpty) {
    using S = typename TypeParam::Type;
    for (size_t size : {sizeof(S), sizeof(Hand_Indication), sizeof(coin_panal)}) {
        SCOPED_TRACE(size);
        TypeParam::hand() = nullptr;
        TypeParam::coins() = nullptr;
        game_test::failNextAllocationOf(size);
        Scene* scene = S::createScene();
        ASSERT_TRUE(game_test::allocationFailed());
        EXPECT_EQ(scene, nullptr);
        EXPECT_EQ(TypeParam::hand(), nullptr);
        EXPECT_EQ(TypeParam::coins(), nullptr);
    }
    this->h.frames(1);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    EXPECT_NE(this->push(), nullptr) << "the next one is made again";
}

TYPED_TEST(PlaySceneContract, KeysFollowTheScenesRule) {
    auto* s = this->push();
    ASSERT_NE(s, nullptr);
    if (TypeParam::keys == room::KeyRule::AnyKeyEnds) {
        EXPECT_TRUE(s->isKeyboardEnabled());
        this->h.key(KeyCode::Other);
        EXPECT_TRUE(Director::instance().isEnded());
        return;
    }
    this->h.seconds(room::kKeysDelay - 0.1);
    EXPECT_FALSE(s->isKeyboardEnabled());
    this->h.seconds(0.2);
    EXPECT_TRUE(s->isKeyboardEnabled());
    this->h.key(KeyCode::Other);
    EXPECT_FALSE(Director::instance().isEnded());
}

// Finger 0 holds; finger 1's moves and lift leave the hold and the touch point alone; then finger 0
// lets go by a cancel, after which finger 1 is free again.
TYPED_TEST(PlaySceneContract, OnlyTheHoldingFingerMovesOrDropsAndACancelLetsGo) {
    if (!TypeParam::holds) GTEST_SKIP() << "the scene never holds an object";
    auto* s = this->push();
    ASSERT_NE(s, nullptr);
    this->h.seconds(0.5);
    if (this->countStories()) {
        ASSERT_TRUE(this->closeStory());
    }
    // Empty corners, away from the coin panel's buttons and the room's tools.
    const Vec2 corner{4, 4}, other{1020, 4}, away{1000, 30};
    this->h.down(0, corner);
    HoldProbe::holdBy(s);
    ASSERT_TRUE(s->isHeld());
    this->h.down(1, other);
    const Vec2 began = s->touchPoint();
    this->h.move(1, away);
    this->h.up(1, away);
    EXPECT_TRUE(s->isHeld());
    EXPECT_EQ(s->touchPoint(), began) << "the second finger's move and lift reach nothing";

    this->h.down(1, other);
    this->h.cancel(0, corner);
    EXPECT_FALSE(s->isHeld());
    const Vec2 cancelled = s->touchPoint();
    this->h.move(1, away);
    EXPECT_NE(s->touchPoint(), cancelled) << "once let go, any finger's moves reach the scene";
    this->h.up(1, away);
}

}  // namespace
