// Fruit and vegetable sorting, pushed over a plain scene the way the kitchen pushes it: the whole
// sort to its pop, exactly one coin reward per basket, drops over the wrong basket, basketed items
// staying put, the hand hint, and fingers other than the holding one.
#include <gtest/gtest.h>

#include "game_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/settings.h"
#include "engine/testing/harness.h"
#include "rooms/kitchen/fruit_collect.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"

using namespace engine;
using engine::test::Harness;

namespace {

using K = Kitchen_Fruit_Collect;

class FruitCollectTest : public game_test::GameTest {
protected:
    // A plain scene, with the sorting pushed over it; waits until both baskets are in place.
    K* start() {
        h.boot(Scene::create());
        Director::instance().pushScene(K::createScene());
        h.frames(1);
        K* layer = h.findByType<K>();
        EXPECT_NE(layer, nullptr);
        h.seconds(1.6);
        return layer;
    }

    static size_t playCount(const std::string& file) { return plays(file).size(); }

    // Holds item k with finger `id`, carries it above basket b and lowers it over the basket until
    // it drops (or the basket's bottom is reached); then lets go. True when the item was dropped.
    bool carry(K* layer, int k, int b, int id = 0) {
        Sprite* it = layer->item(k);
        Rect box = layer->basket(b)->getBoundingBox();  // in the layer's space
        h.down(id, Harness::worldCentre(it));
        bool dropped = false;
        for (float y = box.maxY() + 200; y >= box.minY() && !dropped; y -= 10) {
            h.move(id, layer->convertToWorldSpace({box.midX(), y}));
            dropped = it->getTag() == K::kTagInBasket;
        }
        h.up(id, layer->convertToWorldSpace({box.midX(), box.minY()}));
        return dropped;
    }
};

int basketOf(int k) {
    return k <= 6 ? 1 : 2;
}

// Whichever basket is finished first, each pays one reward with its own last item, and the sort
// ends in the cheer and the pop 5 s after the 13th drop.
class FruitCollectOrderTest : public FruitCollectTest,
                              public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(FruitCollectOrderTest, SortsEverythingPaysTwiceAndPops) {
    K* layer = start();
    const std::vector<int>& order = GetParam();
    int vegetables = 0, fruits = 0, rewards = 0;
    double lastDrop = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        int k = order[i];
        SCOPED_TRACE("item " + std::to_string(k));
        ASSERT_TRUE(carry(layer, k, basketOf(k)));
        lastDrop = now();
        if (basketOf(k) == 1 && ++vegetables == 6) ++rewards;
        if (basketOf(k) == 2 && ++fruits == 7) ++rewards;
        EXPECT_EQ(layer->item(k)->getParent(), layer->basket(basketOf(k)));
        EXPECT_FALSE(layer->isHeld());
        if (i + 1 == order.size()) break;
        h.seconds(1.1);  // the coins of a reward land, and the busy time after a drop runs out
        EXPECT_EQ(Total_Coin, 500 + 20 * rewards);
        EXPECT_EQ(layer->coins()->counter()->getString(), std::to_string(500 + 20 * rewards));
    }
    EXPECT_EQ(layer->totalCount(), 13);
    EXPECT_EQ(Log::count("Collection Complete"), 1u);
    EXPECT_EQ(playCount("cheer.mp3"), 0u);
    h.seconds(1.05);
    EXPECT_EQ(playCount("cheer.mp3"), 1u);

    h.seconds(lastDrop + 4.9 - now());
    EXPECT_EQ(test::sceneLabel(h.scene()), "Kitchen_Fruit_Collect");
    h.seconds(0.2);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    EXPECT_EQ(h.sceneChanges(), (std::vector<std::string>{"run Scene", "push Kitchen_Fruit_Collect",
                                                          "pop Kitchen_Fruit_Collect"}));
    EXPECT_EQ(Total_Coin, 540);
    EXPECT_EQ(storedCoins(), 540);
    EXPECT_EQ(playCount("ZV_Coin Collect.mp3"), 4u);
}

INSTANTIATE_TEST_SUITE_P(Orders, FruitCollectOrderTest,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                                           std::vector<int>{7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6},
                                           std::vector<int>{13, 6, 12, 5, 11, 4, 10, 3, 9, 2, 8, 7, 1}));

struct WrongBasket {
    int item;
    int wrongBasket;
};
class FruitCollectWrongBasketTest : public FruitCollectTest,
                                    public ::testing::WithParamInterface<WrongBasket> {};

TEST_P(FruitCollectWrongBasketTest, IsNoDropAndTheItemSlidesHome) {
    WrongBasket c = GetParam();
    K* layer = start();
    Sprite* it = layer->item(c.item);
    Vec2 home = it->getPosition();
    int tag = it->getTag();
    Rect box = layer->basket(c.wrongBasket)->getBoundingBox();
    h.down(0, Harness::worldCentre(it));
    for (float y = box.maxY() + 200; y >= box.minY(); y -= 10)
        h.move(0, layer->convertToWorldSpace({box.midX(), y}));
    EXPECT_EQ(it->getTag(), tag);
    EXPECT_TRUE(layer->isHeld());
    EXPECT_EQ(it->getParent(), layer);
    EXPECT_NEAR(it->getPositionX(), box.midX(), 0.01);  // still in the finger
    h.up(0, layer->convertToWorldSpace({box.midX(), box.minY()}));
    EXPECT_FALSE(layer->isHeld());
    EXPECT_EQ(layer->busyTimer()->getNumberOfRunningActions(), 0u);
    h.seconds(0.25);
    EXPECT_NEAR(it->getPositionX(), home.x, 0.01);
    EXPECT_NEAR(it->getPositionY(), home.y, 0.01);
    EXPECT_EQ(it->getLocalZOrder(), 1);
    EXPECT_EQ(layer->fruitCount() + layer->vegetableCount(), 0);
    EXPECT_EQ(Total_Coin, 500);
}

// A fruit over the vegetables' basket, a vegetable over the fruits'.
INSTANTIATE_TEST_SUITE_P(Cases, FruitCollectWrongBasketTest,
                         ::testing::Values(WrongBasket{10, 1}, WrongBasket{2, 2}));

// A basketed item's box is measured in its basket's space, and the pick compares it with the touch
// in the layer's space; only its tag keeps it from being picked again. Both points are tried: where
// the item is seen, and the layer point that lies inside that basket-space box.
TEST_F(FruitCollectTest, BasketedItemCannotBePickedAgain) {
    K* layer = start();
    ASSERT_TRUE(carry(layer, 1, 1));
    h.seconds(1.2);  // landed in its slot, busy over
    Sprite* it = layer->item(1);
    Vec2 inBasket = it->getPosition();
    Rect box = it->getBoundingBox();
    const Vec2 taps[] = {Harness::worldCentre(it), layer->convertToWorldSpace({box.midX(), box.midY()})};
    for (Vec2 at : taps) {
        SCOPED_TRACE("tap at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
        size_t tapSounds = playCount("tapbutton.mp3");
        h.down(0, at);
        EXPECT_FALSE(layer->isHeld());
        h.move(0, at + Vec2{0, 200});
        h.up(0, at + Vec2{0, 200});
        EXPECT_EQ(playCount("tapbutton.mp3"), tapSounds);
        EXPECT_EQ(it->getPosition(), inBasket);
        EXPECT_EQ(layer->vegetableCount(), 1);
        h.seconds(0.3);
    }
}

// The hand shows the vegetable route once the first basket is in, hides at the first pick and
// shows again, once, when the first item has landed: the fruit route, vegetable 1 being gone.
TEST_F(FruitCollectTest, HandHintFollowsWhatIsLeftOnTheTable) {
    K* layer = start();
    Sprite* tool = layer->hand()->toolHand();
    EXPECT_EQ(tool->pictureName(), "KV_FV_Vegetable_1.png");
    EXPECT_GT(tool->getNumberOfRunningActions(), 0u);
    h.down(0, Harness::worldCentre(layer->item(1)));
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);
    h.up(0, Harness::worldCentre(layer->item(1)));
    h.seconds(0.3);
    ASSERT_TRUE(carry(layer, 1, 1));
    h.seconds(1.1);
    EXPECT_EQ(tool->pictureName(), "KV_FV_Fruit_1.png");
    EXPECT_GT(tool->getNumberOfRunningActions(), 0u);
    // Not after the second landing.
    ASSERT_TRUE(carry(layer, 2, 1));
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);
    h.seconds(1.1);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);
}

TEST_F(FruitCollectTest, OnlyTheHoldingFingerMovesOrDropsTheItem) {
    K* layer = start();
    Sprite* held = layer->item(4);
    Sprite* other = layer->item(5);
    h.down(0, Harness::worldCentre(held));
    h.move(0, Harness::worldCentre(held) + Vec2{0, -20});
    Vec2 inHand = held->getPosition();
    // A second finger picks nothing, and its moves and release leave the first finger's item alone.
    h.down(1, Harness::worldCentre(other));
    h.move(1, {900, 100});
    h.up(1, {900, 100});
    EXPECT_EQ(held->getPosition(), inHand);
    EXPECT_TRUE(layer->isHeld());
    EXPECT_EQ(layer->currentItem(), 4);
    EXPECT_EQ(other->getLocalZOrder(), 0);
    // The holding finger still carries it into its basket.
    Rect box = layer->basket(1)->getBoundingBox();
    for (float y = box.maxY() + 200; y >= box.minY() && held->getTag() != K::kTagInBasket; y -= 10)
        h.move(0, layer->convertToWorldSpace({box.midX(), y}));
    EXPECT_EQ(held->getTag(), K::kTagInBasket);
    h.up(0, {0, 0});
}

TEST_F(FruitCollectTest, CancelledTouchLetsGoOfTheItem) {
    K* layer = start();
    Sprite* it = layer->item(7);
    Vec2 home = it->getPosition();
    h.down(0, Harness::worldCentre(it));
    h.move(0, {500, 600});
    h.cancel(0, {500, 600});
    EXPECT_FALSE(layer->isHeld());
    h.seconds(0.25);
    EXPECT_NEAR(it->getPositionX(), home.x, 0.01);
    EXPECT_NEAR(it->getPositionY(), home.y, 0.01);
    // The scene is not stuck: the next touch picks and sorts.
    EXPECT_TRUE(carry(layer, 7, 2));
}

}  // namespace
