// The shelf shop: the coin test against the balance with coins still in flight, level 7's copies of
// a wished kind, the lock after too few coins, the pick guards, bought items staying in the basket,
// one finger at a time, and the replace by the payment screen whose pop returns to the room.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/message_box.h"
#include "rooms/shop/money_give.h"
#include "rooms/shop/purchase_screen.h"
#include "rooms/shop/shop_scenes.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/story_view.h"
#include "shop_fixture.h"
#include "tests/rooms/shop/shelf_spots.h"

using namespace engine;

namespace {

constexpr float kLift = 100;  // a held item rides this far above the finger

class PurchaseScreenTest : public shop_test::ShopTest {
protected:
    Purchase_Screen* openShop(int level, int coins = 500) {
        Purchase_Screen* s = open<Purchase_Screen>(level, coins);
        // Every item has popped in once 0.3 s per item and its growth have passed.
        until(0.3 * Total_Item_Display + 0.3);
        return s;
    }
    static Vec2 spotOn(Purchase_Screen* s, int k) { return shop_test::shelfSpot(s, k); }
    // Picks item k and lowers it into the basket; true when it was taken.
    bool buy(Purchase_Screen* s, int k) {
        waitIdle(s);
        int before = No_Of_Item_Purchase_By_User;
        Vec2 at = spotOn(s, k);
        h.down(0, at);
        if (s->heldItem() != k || !s->heldFlag()) {
            h.up(0, at);
            return false;
        }
        h.seconds(0.25);  // the pick's own guard
        h.move(0, shop_test::ShopTest::overBasket(kLift));
        h.up(0, shop_test::ShopTest::overBasket(kLift));
        return No_Of_Item_Purchase_By_User == before + 1;
    }
    // Whether a touch on item k picks it now.
    bool picks(Purchase_Screen* s, int k) {
        Vec2 at = spotOn(s, k);
        h.down(0, at);
        bool held = s->heldFlag() && s->heldItem() == k;
        h.up(0, at);
        return held;
    }
    bool nextRisen(Purchase_Screen* s) { return centre(s->nextButton()).y > 0; }
};

TEST_F(PurchaseScreenTest, SetsTheShelfGlobalsForBothLevels) {
    struct Case {
        int level;
        int items;
        int prices[4];  // wishes 1 to 3, then the last item
    };
    const Case cases[] = {{5, 9, {100, 50, 150, 50}}, {7, 24, {100, 50, 150, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        resetGameState();
        for (int& p : Final_Price)
            p = -1;
        Purchase_Screen* s = openShop(c.level);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Fix_Total_Item_Purchase, 3);
        EXPECT_EQ(Total_Item_Display, c.items);
        for (int k = 1; k <= c.items; ++k)
            EXPECT_GT(Final_Price[k], 0) << "item " << k;
        EXPECT_EQ(Final_Price[1], c.prices[0]);
        EXPECT_EQ(Final_Price[2], c.prices[1]);
        EXPECT_EQ(Final_Price[3], c.prices[2]);
        EXPECT_EQ(Final_Price[c.items], c.prices[3]);
        EXPECT_EQ(s->priceLabel(c.items)->getString(), std::to_string(c.prices[3]));
        EXPECT_TRUE(Log::has("Image Name is " + s->picture(c.items)));
    }
}

TEST_F(PurchaseScreenTest, CoinTestCountsCoinsStillInFlight) {
    struct Case {
        int balance;
        int inFlight;  // coins of an earlier flight not yet landed (negative: on their way out)
        bool bought;   // the first wish costs 100
    };
    const Case cases[] = {
        {100, 0, true},                     // exactly the price buys
        {90, 0, false},                     // ten short
        {150, -50, true},                   // what is left once the flight lands is exactly the price
        {150, -60, false}, {80, 20, true},  // a reward on its way in counts too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " with " << c.inFlight << " in flight");
        resetGameState();
        MessageBox::reset();
        Purchase_Screen* s = openShop(5, c.balance);
        ASSERT_NE(s, nullptr);
        if (c.inFlight < 0) s->coins()->Coin_Reduce({10, 10}, -c.inFlight);
        if (c.inFlight > 0) s->coins()->Coin_Add({10, 10});
        ASSERT_EQ(coin_panal::Net_Total_Coin(), c.balance + c.inFlight);

        EXPECT_EQ(buy(s, 1), c.bought);
        EXPECT_EQ(No_Of_Item_Purchase_By_User, c.bought ? 1 : 0);
        EXPECT_EQ(s->currentWish(), c.bought ? 2 : 1);
        EXPECT_EQ(s->locked(), !c.bought);
        EXPECT_EQ(MessageBox::shown().size(), c.bought ? 0u : 1u);
        h.seconds(5);  // every coin has landed
        EXPECT_EQ(Total_Coin, c.balance + c.inFlight - (c.bought ? 100 : 0));
        if (c.bought || c.inFlight != 0) {
            EXPECT_EQ(storedCoins(), Total_Coin);
        }
        EXPECT_GE(Total_Coin, 0);
    }
}

TEST_F(PurchaseScreenTest, QuickPurchasesNeverOverspend) {
    // 250 coins: the first two wishes (100 and 50) leave 100, short of the third (150), even when
    // the third is dropped while the first two flights are still landing.
    Purchase_Screen* s = openShop(7, 250);
    ASSERT_TRUE(buy(s, 1));
    ASSERT_TRUE(buy(s, 2));
    EXPECT_FALSE(buy(s, 3));
    EXPECT_GT(s->coins()->coinsInFlight(), -150) << "dropped while coins were still flying";
    EXPECT_TRUE(s->locked());
    h.seconds(5);
    EXPECT_EQ(Total_Coin, 100);
    EXPECT_EQ(storedCoins(), 100);
}

TEST_F(PurchaseScreenTest, CopiesOfAWishedKindAreBoughtForIt) {
    struct Case {
        int level;
        int wish;
        int item;
        bool accepted;
    };
    const Case cases[] = {
        {7, 1, 1, true},  {7, 1, 10, true}, {7, 1, 11, true},  {7, 1, 12, true},  {7, 1, 4, false},
        {7, 2, 13, true}, {7, 2, 16, true}, {7, 2, 19, true},  {7, 2, 23, true},  {7, 2, 17, false},
        {7, 3, 8, true},  {7, 3, 9, true},  {7, 3, 14, false}, {7, 3, 21, false}, {5, 1, 2, false},
        {5, 2, 2, true},  {5, 3, 9, false}, {5, 3, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " wish " << c.wish << " item " << c.item);
        resetGameState();
        Purchase_Screen* s = openShop(c.level);
        for (int w = 1; w < c.wish; ++w)
            ASSERT_TRUE(buy(s, w));
        h.seconds(2.5);  // the next wish is in its bubble
        int price = Final_Price[c.wish];
        int net = coin_panal::Net_Total_Coin();
        EXPECT_EQ(buy(s, c.item), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(s->item(c.item)->getParent(), s->basketBack());
            EXPECT_EQ(coin_panal::Net_Total_Coin(), net - price) << "at the wish's price";
        } else {
            EXPECT_EQ(s->item(c.item)->getPosition(), s->home(c.item)) << "released, it goes home";
            EXPECT_EQ(coin_panal::Net_Total_Coin(), net);
        }
    }
}

TEST_F(PurchaseScreenTest, TooFewCoinsForTheFirstWishLocksTheShop) {
    Purchase_Screen* s = openShop(5, 50);
    Log::clear();
    EXPECT_FALSE(buy(s, 1));
    EXPECT_TRUE(s->locked());
    EXPECT_EQ(No_Of_Item_Purchase_By_User, 0);
    EXPECT_EQ(s->currentWish(), 1);
    EXPECT_EQ(s->item(1)->getPosition(), s->home(1));
    ASSERT_EQ(MessageBox::shown().size(), 1u);
    EXPECT_EQ(MessageBox::shown()[0],
              (MessageBox::Box{"Open Coin Get Popup Here", "You Don't Have Suffiencet coin"}));
    EXPECT_TRUE(Log::has("No Coin"));
    MessageBox::dismiss();
    h.seconds(0.6);
    EXPECT_TRUE(nextRisen(s)) << "Next comes in at once";

    // Nothing can be picked any more, so no second box; nothing was spent.
    h.seconds(2);
    EXPECT_FALSE(picks(s, 1));
    EXPECT_FALSE(picks(s, 4));
    EXPECT_EQ(MessageBox::shown().size(), 1u);
    EXPECT_EQ(Total_Coin, 50);
    EXPECT_EQ(storedCoins(), -1) << "the balance was never touched";
}

TEST_F(PurchaseScreenTest, PicksWaitForTheGuards) {
    Purchase_Screen* s = openShop(5);
    // 0.2 s after a pick.
    ASSERT_TRUE(picks(s, 4));
    EXPECT_FALSE(picks(s, 5));
    h.seconds(0.2);
    EXPECT_TRUE(picks(s, 5));
    EXPECT_EQ(s->item(5)->getPosition(), s->home(5)) << "released, it goes home";

    // 1 s after a purchase.
    h.seconds(0.3);
    ASSERT_TRUE(buy(s, 1));
    EXPECT_FALSE(picks(s, 4));
    h.seconds(0.5);
    EXPECT_FALSE(picks(s, 4));
    h.seconds(0.5);
    EXPECT_TRUE(picks(s, 4));
}

TEST_F(PurchaseScreenTest, BoughtItemStaysInTheBasket) {
    Purchase_Screen* s = openShop(5);
    ASSERT_TRUE(buy(s, 1));
    Sprite* bought = s->item(1);
    h.seconds(1.5);  // it has dropped into the basket and the shop is idle
    EXPECT_EQ(bought->getTag(), Purchase_Screen::kBought);
    Vec2 where = bought->getPosition();
    // It went in at the basket's mouth, hopped up 80 and fell 300 with a drift of 10 to 20.
    EXPECT_GE(where.x, 160);
    EXPECT_LE(where.x, 170);
    EXPECT_NEAR(where.y, 79, 0.01);
    EXPECT_FLOAT_EQ(bought->getScale(), 0.6f);
    // Taps where it lies on the screen, and where its box lies in the basket's own space.
    for (Vec2 p : {centre(bought), where}) {
        h.down(0, p);
        EXPECT_FALSE(s->heldFlag() && s->heldItem() == 1) << p.x << "," << p.y;
        h.move(0, {p.x, p.y + 200});
        h.up(0, {p.x, p.y + 200});
        EXPECT_EQ(bought->getParent(), s->basketBack());
        EXPECT_EQ(bought->getPosition(), where);
        h.seconds(0.3);
    }
}

TEST_F(PurchaseScreenTest, OneFingerHoldsAndACancelReleases) {
    Purchase_Screen* s = openShop(5);
    Vec2 at = centre(s->item(4));
    h.down(0, at);
    ASSERT_EQ(s->heldItem(), 4);
    // A second finger neither moves nor drops it.
    h.down(1, {900, 700});
    h.move(1, {950, 720});
    EXPECT_EQ(s->item(4)->getPosition(), at);
    h.up(1, {950, 720});
    EXPECT_TRUE(s->heldFlag());
    h.seconds(0.3);
    // Nor does a second finger's drag of the wish carry it into the basket.
    h.down(1, centre(s->item(1)));
    h.move(1, shop_test::ShopTest::overBasket(kLift));
    h.up(1, shop_test::ShopTest::overBasket(kLift));
    EXPECT_EQ(No_Of_Item_Purchase_By_User, 0);
    // The first finger's cancel lets go.
    h.cancel(0, {600, 600});
    EXPECT_FALSE(s->heldFlag());
    EXPECT_EQ(s->item(4)->getPosition(), s->home(4));
}

TEST_F(PurchaseScreenTest, NextReplacesTheShopAndThePaymentPopsBackToTheRoom) {
    Purchase_Screen* s = openShop(5, 500);
    ASSERT_TRUE(buy(s, 1));
    ASSERT_TRUE(buy(s, 2));
    ASSERT_TRUE(buy(s, 3));
    EXPECT_EQ(s->currentWish(), 4);
    h.seconds(1.5);
    EXPECT_FALSE(nextRisen(s)) << "2 s after the third purchase";
    h.seconds(1.2);
    ASSERT_TRUE(nextRisen(s));
    ASSERT_NE(coin_panal::Net_Total_Coin(), Total_Coin) << "the third purchase's coins still fly";
    const size_t depth = Director::instance().sceneStackSize();
    tapNode(s->nextButton());
    h.seconds(0.5);
    EXPECT_EQ(runningClass(), "Money_Give");
    EXPECT_EQ(Director::instance().sceneStackSize(), depth);
    EXPECT_EQ(Total_Coin, 200) << "what was still in flight is taken off";
    EXPECT_EQ(storedCoins(), 200);

    auto* pay = h.findByType<Money_Give>();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(No_Of_Item_Purchase_By_User, 3);
    pay->change_scene(0);
    h.frames(1);
    EXPECT_EQ(h.scene(), room);
    EXPECT_TRUE(is_payment_done);
}

TEST(PurchaseScreenDetourTest, TheMoneyStoryOpensTheShelfShop) {
    story_view::registerDetour(story_view::Purchase_Detour::Purchase_Screen, nullptr);
    story_view::registerDetour(story_view::Purchase_Detour::DressUpPurchase, nullptr);
    registerShopScenes();
    EXPECT_EQ(story_view::Detour_Scene_Maker(story_view::Purchase_Detour::Purchase_Screen),
              &Purchase_Screen::createScene);
}

}  // namespace
