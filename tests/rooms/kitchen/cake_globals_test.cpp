// The cake scenes' hint layer and coin panel globals: set while a scene is up, left to a newer
// scene of the same kind that has taken them over, and cleared when the scene holding them goes, so
// nothing can reach a layer that is gone.
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "rooms/kitchen/cake_decoration.h"
#include "rooms/kitchen/cake_making.h"
#include "services/game_state.h"
#include "tests/rooms/common/room_fixture.h"

using namespace engine;

namespace {

struct CakeScene {
    const char* name;
    Scene* (*make)();
    Hand_Indication** hand;
    coin_panal** coins;
};

const CakeScene kCakeScenes[] = {
    {"Kitchen_Cake_Making", &Kitchen_Cake_Making::createScene, &Hand_Kitchen_Cake_Making,
     &Coin_Kitchen_Cake_Making},
    {"Kitchen_Cake_Decoration", &Kitchen_Cake_Decoration::createScene, &Hand_Kitchen_Cake_Decoration,
     &Coin_Kitchen_Cake_Decoration},
};

class CakeGlobalsTest : public room_test::RoomTest {};

TEST_F(CakeGlobalsTest, ClearedWhenTheSceneGoesButLeftToANewerOne) {
    h.boot(Scene::create());
    for (const CakeScene& s : kCakeScenes) {
        SCOPED_TRACE(s.name);
        Director::instance().pushScene(s.make());
        h.frames(1);
        Hand_Indication* firstHand = *s.hand;
        coin_panal* firstCoins = *s.coins;
        ASSERT_NE(firstHand, nullptr);
        ASSERT_NE(firstCoins, nullptr);

        // A second one takes the first one's place: the first one's going leaves the globals alone.
        Director::instance().replaceScene(s.make());
        h.frames(2);
        EXPECT_NE(*s.hand, nullptr);
        EXPECT_NE(*s.hand, firstHand);
        EXPECT_NE(*s.coins, nullptr);
        EXPECT_NE(*s.coins, firstCoins);

        Director::instance().popScene();
        h.frames(2);
        EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
        EXPECT_EQ(*s.hand, nullptr);
        EXPECT_EQ(*s.coins, nullptr);
    }
}

}  // namespace
