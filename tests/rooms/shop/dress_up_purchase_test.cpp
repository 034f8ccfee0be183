// The clothes shop: which items answer a touch, the page turns that block touches and arrows, the
// drag of the item's picture and its undo on release, the coin test with the held flag as its guard,
// the failed coin test undone on screen with the wish spent, the purchase of all three wishes
// through to the payment screen, and every picture the shop shows or carries drawn.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/message_box.h"
#include "rooms/shop/dress_up_purchase.h"
#include "rooms/shop/money_give.h"
#include "rooms/shop/shop_scenes.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/story_view.h"
#include "shop_fixture.h"
#include "tests/rooms/common/missing_art.h"

using namespace engine;

namespace {

constexpr float kLift = 100;  // the dragged picture rides this far above the finger

class DressUpPurchaseTest : public shop_test::ShopTest {
protected:
    DressUpPurchase* openShop(int coins = 500) {
        DressUpPurchase* s = open<DressUpPurchase>(3, coins);
        until(3.6);  // page 1 is in, the first wish and the right arrow show
        return s;
    }
    void waitFree(DressUpPurchase* s) {
        waitFor([s] { return !s->heldFlag() && s->busyTimer()->getNumberOfRunningActions() == 0; }, 3);
    }
    // Drags item k's picture into the basket; true when a purchase was made.
    bool buy(DressUpPurchase* s, int k) {
        waitFree(s);
        int before = No_Of_Item_Purchase_By_User;
        h.down(0, centre(s->item(k)));
        h.move(0, overBasket(kLift) + Vec2{0, 60});
        h.move(0, overBasket(kLift));
        h.up(0, overBasket(kLift));
        return No_Of_Item_Purchase_By_User == before + 1;
    }
    void turnPage(DressUpPurchase* s, Sprite* arrow) {
        waitFree(s);
        tapNode(arrow);
        h.seconds(1.2);
    }
    bool handShown(DressUpPurchase* s) { return s->hand()->hand()->getNumberOfRunningActions() > 0; }
};

TEST_F(DressUpPurchaseTest, OnlyTheWishAndTheLooseItemsAnswerATouch) {
    enum Answer { Nothing, Drag, Loose };
    struct Case {
        int item;
        bool pageTwo;
        Answer answer;
    };
    const Case cases[] = {
        {1, false, Drag},    {2, false, Nothing},  {4, false, Nothing},
        {9, false, Nothing}, {12, false, Nothing}, {19, false, Loose},
        {13, true, Loose},   {23, true, Loose},    {3, true, Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        resetGameState();
        DressUpPurchase* s = openShop();
        if (c.pageTwo) turnPage(s, s->rightArrow());
        sound().clearCalls();
        h.down(0, centre(s->item(c.item)));
        EXPECT_EQ(s->heldFlag(), c.answer != Nothing);
        EXPECT_EQ(played("tapbutton.mp3"), c.answer != Nothing);
        EXPECT_EQ(s->dragProxy()->isVisible(), c.answer == Drag);
        EXPECT_EQ(s->hand()->singleArrow()->getNumberOfRunningActions() > 0, c.answer != Nothing)
            << "the arrow over the basket";
        h.move(0, overBasket(kLift));
        h.up(0, overBasket(kLift));
        h.seconds(1.05);  // a coin test holds on for a second
        EXPECT_FALSE(s->heldFlag()) << "let go";
        EXPECT_EQ(No_Of_Item_Purchase_By_User, c.answer == Drag ? 1 : 0);
        EXPECT_EQ(s->item(c.item)->getPosition(), s->home(c.item)) << "the item itself never moves";
    }
}

// A loose item let go gives the hidden carried picture that item's own picture: each is drawn, as
// are the shelf items, the wishes' carried pictures and their empty spots.
TEST_F(DressUpPurchaseTest, EveryPictureTheShopShowsOrCarriesIsDrawn) {
    const room_test::BoxWatch boxes;
    DressUpPurchase* s = openShop();
    for (int k = 13; k <= 23; ++k) {
        SCOPED_TRACE(k);
        if (k == 13) turnPage(s, s->rightArrow());
        waitFree(s);
        h.down(0, centre(s->item(k)));
        ASSERT_EQ(s->heldItem(), k);
        h.up(0, centre(s->item(k)));
    }
    for (int k = 1; k <= 3; ++k)
        ASSERT_TRUE(buy(s, k)) << "wish " << k;
    EXPECT_EQ(boxes.made(), std::set<std::string>{});
}

TEST_F(DressUpPurchaseTest, PageTurnsBlockTouchesForASecondAndTheArrowsLonger) {
    DressUpPurchase* s = openShop();
    EXPECT_FALSE(s->leftArrow()->isVisible());
    ASSERT_TRUE(s->rightArrow()->isVisible());
    tapNode(s->rightArrow());
    EXPECT_FALSE(s->rightArrow()->isVisible());
    EXPECT_TRUE(s->leftArrow()->isVisible());
    // A touch during the turn does nothing at all, even on an item that answers touches.
    h.seconds(0.5);
    h.down(0, centre(s->item(13)));
    EXPECT_EQ(s->heldItem(), 0);
    h.up(0, centre(s->item(13)));
    h.seconds(0.5);
    EXPECT_FLOAT_EQ(s->pageLayer()->getPositionX(), -1024);
    // After 1 s touches count again, but the arrows wait 1.1 s.
    h.seconds(0.02);
    tapNode(s->leftArrow());
    EXPECT_TRUE(s->leftArrow()->isVisible()) << "refused before 1.1 s";
    h.seconds(0.1);
    tapNode(s->leftArrow());
    EXPECT_FALSE(s->leftArrow()->isVisible());
    h.seconds(1.1);
    EXPECT_FLOAT_EQ(s->pageLayer()->getPositionX(), 0);
}

TEST_F(DressUpPurchaseTest, ReleaseUndoesTheDragAndLaterWishesGetNoHand) {
    DressUpPurchase* s = openShop();
    h.seconds(0.6);
    EXPECT_TRUE(handShown(s)) << "before any drag the hand shows the wish";
    // The shoes (wish 2) are hidden while their picture is dragged; buy the necklace first.
    ASSERT_TRUE(buy(s, 1));
    EXPECT_EQ(s->item(1)->pictureName(), "empty_1.png") << "the bought necklace leaves its spot empty";
    EXPECT_TRUE(s->bought(1)->isVisible());
    h.seconds(2.6);
    EXPECT_FALSE(handShown(s)) << "no hand once something was dragged";

    waitFree(s);
    h.down(0, centre(s->item(2)));
    ASSERT_EQ(s->heldItem(), 2);
    EXPECT_FALSE(s->item(2)->isVisible());
    EXPECT_EQ(s->dragProxy()->pictureName(), "use_item_buy_2.png");
    h.move(0, {700, 500});
    h.up(0, {700, 500});
    EXPECT_FALSE(s->heldFlag());
    EXPECT_FALSE(s->dragProxy()->isVisible());
    EXPECT_TRUE(s->item(2)->isVisible());
    EXPECT_EQ(s->item(2)->pictureName(), "GQ_shop_screen1_2SS.png");
    EXPECT_EQ(s->dragProxy()->getPosition(), s->home(2));
    EXPECT_EQ(No_Of_Item_Purchase_By_User, 1);
}

TEST_F(DressUpPurchaseTest, AllThreeWishesBoughtThenThePaymentScreen) {
    DressUpPurchase* s = openShop(500);
    ASSERT_TRUE(buy(s, 1));
    // Within the coin test's second, touches and releases do nothing.
    h.down(0, centre(s->item(13)));
    EXPECT_NE(s->heldItem(), 13);
    h.up(0, centre(s->item(13)));
    ASSERT_TRUE(buy(s, 2));
    EXPECT_EQ(s->item(2)->getPosition(), Vec2(20000, 20000));
    turnPage(s, s->rightArrow());
    ASSERT_TRUE(buy(s, 3));
    EXPECT_EQ(s->item(3)->pictureName(), "empty_3.png");
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(s->bought(k)->isVisible()) << k;
    EXPECT_EQ(s->currentWish(), 4);
    EXPECT_FALSE(s->leftArrow()->isVisible() || s->rightArrow()->isVisible());
    h.seconds(2.7);
    ASSERT_GT(centre(s->nextButton()).y, 0);
    tapNode(s->nextButton());
    h.seconds(0.5);
    EXPECT_EQ(runningClass(), "Money_Give");
    EXPECT_EQ(Total_Coin, 200) << "100 + 50 + 150 spent, the last coins settled at the replace";
    EXPECT_EQ(Final_Price[1], 180) << "the payment screen bills the necklace at 180";
}

TEST_F(DressUpPurchaseTest, TooFewCoinsUndoTheDragAndLeaveOnlyNext) {
    DressUpPurchase* s = openShop(90);
    EXPECT_FALSE(buy(s, 1));
    ASSERT_EQ(MessageBox::shown().size(), 1u);
    EXPECT_EQ(MessageBox::shown()[0], (MessageBox::Box{shop::kNoCoinMessage, shop::kNoCoinTitle}));
    EXPECT_TRUE(Log::has("No Coin"));
    EXPECT_EQ(s->item(1)->getOpacity(), DressUpPurchase::kTested);
    EXPECT_FALSE(s->dragProxy()->isVisible());
    EXPECT_EQ(s->item(1)->pictureName(), "GQ_shop_screen1_1SS.png");
    EXPECT_FALSE(s->rightArrow()->isVisible());
    MessageBox::dismiss();
    h.seconds(0.6);
    EXPECT_GT(centre(s->nextButton()).y, 0) << "Next at once";

    // The wish cannot be tried again, so no second box; nothing was spent.
    h.seconds(1);
    h.down(0, centre(s->item(1)));
    EXPECT_FALSE(s->heldFlag());
    h.move(0, overBasket(kLift));
    h.up(0, overBasket(kLift));
    EXPECT_EQ(MessageBox::shown().size(), 1u);
    EXPECT_EQ(No_Of_Item_Purchase_By_User, 0);
    EXPECT_EQ(Total_Coin, 90);
}

TEST_F(DressUpPurchaseTest, OneFingerDragsAndACancelReleases) {
    DressUpPurchase* s = openShop();
    h.down(0, centre(s->item(1)));
    ASSERT_EQ(s->heldItem(), 1);
    Vec2 proxyAt = s->dragProxy()->getPosition();
    h.down(1, {700, 500});
    h.move(1, overBasket(kLift));
    EXPECT_EQ(s->dragProxy()->getPosition(), proxyAt);
    h.up(1, overBasket(kLift));
    EXPECT_TRUE(s->heldFlag());
    EXPECT_EQ(No_Of_Item_Purchase_By_User, 0);
    h.cancel(0, {700, 500});
    EXPECT_FALSE(s->heldFlag());
    EXPECT_FALSE(s->dragProxy()->isVisible());
    EXPECT_EQ(s->item(1)->pictureName(), "GQ_shop_screen1_1SS.png");
}

TEST(DressUpPurchaseDetourTest, TheMoneyStoryOpensTheClothesShop) {
    story_view::registerDetour(story_view::Purchase_Detour::Purchase_Screen, nullptr);
    story_view::registerDetour(story_view::Purchase_Detour::DressUpPurchase, nullptr);
    registerShopScenes();
    EXPECT_EQ(story_view::Detour_Scene_Maker(story_view::Purchase_Detour::DressUpPurchase),
              &DressUpPurchase::createScene);
}

}  // namespace
