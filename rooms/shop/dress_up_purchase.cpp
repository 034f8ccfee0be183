#include "rooms/shop/dress_up_purchase.h"

#include "engine/action/actions.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "rooms/common/constants.h"
#include "rooms/shop/shop_parts.h"
#include "services/game_state.h"
#include "services/hand_indication.h"

using namespace engine;
using shop::ShelfItem;

namespace {

// ---- the shelf --------------------------------------------------------------------------------

// Places are in the page layer's space: x above 1024 lies on page 2. The wishes are items 1, 2 and 3
// (necklace, shoes, goggles); the goggles lie on page 2.
constexpr ShelfItem kClothes[] = {
    {"GQ_shop_screen1_1SS.png", {70, 640}, 100},    {"GQ_shop_screen1_2SS.png", {912, 394}, 50},
    {"GQ_shop_screen1_3SS.png", {1696, 424}, 150},  {"GQ_shop_screen1_4SS.png", {520, 640}, 200},
    {"GQ_shop_screen1_5SS.png", {670, 675}, 50},    {"GQ_shop_screen1_6SS.png", {775, 675}, 100},
    {"GQ_shop_screen1_7SS.png", {880, 675}, 100},   {"GQ_shop_screen1_8SS.png", {985, 675}, 100},
    {"GQ_shop_screen1_9SS.png", {462, 394}, 50},    {"GQ_shop_screen1_10SS.png", {612, 394}, 100},
    {"GQ_shop_screen1_11SS.png", {762, 394}, 50},   {"GQ_shop_screen1_12SS.png", {220, 640}, 150},
    {"GQ_shop_screen1_13SS.png", {1104, 630}, 200}, {"GQ_shop_screen1_14SS.png", {1244, 620}, 50},
    {"GQ_shop_screen1_15SS.png", {1384, 630}, 100}, {"GQ_shop_screen1_16SS.png", {1524, 630}, 100},
    {"GQ_shop_screen1_17SS.png", {1426, 414}, 100}, {"GQ_shop_screen1_18SS.png", {1566, 414}, 50},
    {"GQ_shop_screen1_19SS.png", {370, 640}, 100},  {"GQ_shop_screen1_20SS.png", {1846, 424}, 100},
    {"GQ_shop_screen1_21SS.png", {1664, 600}, 100}, {"GQ_shop_screen1_22SS.png", {1814, 600}, 50},
    {"GQ_shop_screen1_23SS.png", {1974, 600}, 100},
};

// What each wish looks like while dragged, on its shelf spot, and once bought in the basket.
constexpr const char* kDraggedFormat = "use_item_buy_%d.png";
constexpr const char* kEmptyFormat = "empty_%d.png";
constexpr int kHiddenWhileDragged = 2;  // the shoes leave no empty picture: they are hidden
struct Bought {
    const char* picture;
    Vec2 at;
};
constexpr Bought kBought[shop::kWishes + 1] = {{"", {}},
                                               {"necklace_buy_screen1_1.png", {396, 137}},
                                               {"shoes_buy_screen1_4.png", {548, 130}},
                                               {"gogals_buy_screen1_3.png", {510, 177}}};

// ---- look and timings -------------------------------------------------------------------------

constexpr const char* kBusyPicture = "SS_Purchase_Bg.png";
constexpr const char* kPageOnePicture = "SS_Purchase_Bg.png";
constexpr const char* kPageTwoPicture = "bg_shopping_screen_2.png";
constexpr const char* kFloorPicture = "shopscreen_floor.png";
constexpr const char* kBasketFrontPicture = "SS_basket_front_use.png";
constexpr const char* kArrowPicture = "Next_Btn.png";
constexpr Vec2 kCentre{512, 384};
constexpr Vec2 kPageTwoAt{1536, 384};
constexpr Vec2 kBasketStart{470.55f, -500};
constexpr Vec2 kProxyStart{330, 478};
constexpr Vec2 kRightArrowAt{960, 100};
constexpr Vec2 kLeftArrowAt{860, 100};
constexpr Vec2 kGone{20000, 20000};
constexpr int kFrontZ = 2;
constexpr int kProxyZ = 10;
constexpr float kProxyGlobalZ = 10;
constexpr int kArrowZ = 100;
constexpr int kBubbleLiftZ = 10;

constexpr float kPageOne = 0;
constexpr float kPageTwo = -1024;
constexpr float kSlideInAfter = 0.5f;
constexpr float kSlideIn = 3.0f;
constexpr float kFirstWishAfter = 3.5f;
constexpr float kArrowAfter = 3.5f;
constexpr float kTurn = 1.0f;
constexpr float kTurnBusy = 1.1f;
constexpr float kTurnHold = 1.0f;
constexpr float kCoinTestHold = 1.0f;
constexpr float kHeldLift = 100;

}  // namespace

Scene* DressUpPurchase::createScene() {
    return Wrap<DressUpPurchase>("DressUpPurchase");
}

DressUpPurchase* DressUpPurchase::create() {
    return createAutoreleased<DressUpPurchase>();
}

DressUpPurchase::~DressUpPurchase() = default;

bool DressUpPurchase::init() {
    if (!Layer::init()) return false;
    if (!Build_Shop_Services(Hand_Activity_Room5, coin_Activity_Room5)) return false;

    Build_Busy_Timer(kBusyPicture);
    page_ = Layer::create();
    addChild(page_, 0);
    Sprite* one = Sprite::create(kPageOnePicture);
    one->setPosition(kCentre);
    page_->addChild(one);
    Sprite* two = Sprite::create(kPageTwoPicture);
    two->setPosition(kPageTwoAt);
    page_->addChild(two);

    Set_Shelf(kClothes);
    for (int k = 1; k <= Total_Item_Display; ++k)
        Build_Item(page_, k, 1);

    floor_ = Sprite::create(kFloorPicture);
    floor_->setPosition(kCentre);
    addChild(floor_, 0);
    girl_ = shop::Build_Girl(this, shop::kShopGirl);

    Build_Basket(false);
    for (int k = 1; k <= shop::kWishes; ++k) {
        bought_[k] = Sprite::create(kBought[k].picture);
        bought_[k]->setPosition(kBought[k].at);
        bought_[k]->setVisible(false);
        addChild(bought_[k], 0);
    }
    basketFront_ = Sprite::create(kBasketFrontPicture);
    basketFront_->setPosition(kBasketStart);
    addChild(basketFront_, kFrontZ);

    Build_Bubble();
    proxy_ = Sprite::create();
    proxy_->setPosition(kProxyStart);
    proxy_->setVisible(false);
    page_->addChild(proxy_, kProxyZ);
    right_ = Sprite::create(kArrowPicture);
    right_->setPosition(kRightArrowAt);
    right_->setVisible(false);
    addChild(right_, kArrowZ);
    left_ = Sprite::create(kArrowPicture);
    left_->setFlippedX(true);
    left_->setPosition(kLeftArrowAt);
    left_->setVisible(false);
    addChild(left_, kArrowZ);
    Build_Next();

    // Page 1 slides in from the left.
    page_->setPosition(kPageTwo, 0);
    page_->runAction(
        Sequence::create(DelayTime::create(kSlideInAfter), MoveTo::create(kSlideIn, {kPageOne, 0})));
    Finish_Setup();

    wish_ = 1;
    Enter_Trolly();
    Popup_Open(kFirstWishAfter);
    right_->runAction(Sequence::create(DelayTime::create(kArrowAfter), Show::create()));
    return true;
}

Vec2 DressUpPurchase::pagePoint() const {
    return page_->convertToNodeSpace(convertToWorldSpace(touchPoint()));
}

Rect DressUpPurchase::proxyBox() const {
    Vec2 c = convertToNodeSpace(page_->convertToWorldSpace(proxy_->getPosition()));
    Size s = proxy_->getContentSize();
    return {c.x - s.width / 2, c.y - s.height / 2, s.width, s.height};
}

void DressUpPurchase::Wish_Shown() {
    bubble_->setLocalZOrder(kBubbleLiftZ);
    wishPicture_->setLocalZOrder(kBubbleLiftZ);
    log("image name %s", wishPicture_->pictureName().c_str());
}

// ---- touches ----------------------------------------------------------------------------------

void DressUpPurchase::Touch_Began(Touch*) {
    if (held_) return;
    const Vec2 p = touchPoint();
    Turn_Page(right_, left_, kPageTwo, p);
    Turn_Page(left_, right_, kPageOne, p);

    const Vec2 pp = pagePoint();
    for (int k = 1; k <= Total_Item_Display; ++k) {
        Sprite* it = items_[k];
        if (held_ || !it->getBoundingBox().containsPoint(pp)) continue;
        if (it->getTag() == wishPicture_->getTag() && it->getOpacity() == kReady) {
            Play(room::kTapSound);
            Hold_Item(k);
            proxy_->setVisible(true);
            proxy_->setTexture(format(kDraggedFormat, k));
            Empty_Spot(k);
            proxy_->setPosition(pp);
            proxy_->setGlobalZOrder(kProxyGlobalZ);
        } else if (k >= kFirstLooseItem) {
            Play(room::kTapSound);
            Hold_Item(k);
        } else {
            continue;
        }
        Point_At_Basket();
        break;
    }
    Next_Tap(p);
}

bool DressUpPurchase::Turn_Page(Sprite* arrow, Sprite* other, float pageX, Vec2 p) {
    if (!arrow->getBoundingBox().containsPoint(p) || isBusy() || !arrow->isVisible()) return false;
    page_->runAction(MoveTo::create(kTurn, {pageX, 0}));
    Busy_For(kTurnBusy);
    arrow->setVisible(false);
    other->setVisible(true);
    // No finger holds anything; the flag alone keeps every touch out while the page turns.
    held_ = true;
    runAction(Sequence::create(DelayTime::create(kTurnHold), CallFunc::create([this] { Release_Flag(); })));
    return true;
}

void DressUpPurchase::Touch_Moved_Held() {
    ++dragMoves_;
    Vec2 pp = pagePoint();
    proxy_->setPosition(pp.x, pp.y + kHeldLift);
    Sprite* it = items_[heldItem_];
    Log_Move(it->getTag());
    if (proxyBox().intersectsRect(shop::kBasketMouth) && it->getTag() == wishPicture_->getTag() &&
        it->getOpacity() == kReady) {
        Check_Coin();
        it->setOpacity(kTested);
    }
}

void DressUpPurchase::Release_Held() {
    // After a coin test the item is spent and the guard lets go by itself.
    if (items_[heldItem_]->getOpacity() != kReady) return;
    proxy_->setVisible(false);
    proxy_->setTexture(format(kDraggedFormat, heldItem_));
    Restore_Spot(heldItem_);
    proxy_->setPosition(homes_[heldItem_]);
    hand()->HideArrow1();
    Release_Flag();
}

void DressUpPurchase::Empty_Spot(int k) {
    if (k == kHiddenWhileDragged) {
        items_[k]->setVisible(false);
    } else {
        items_[k]->setTexture(format(kEmptyFormat, k));
    }
}

void DressUpPurchase::Restore_Spot(int k) {
    items_[k]->setTexture(pictures_[k]);
    if (k == kHiddenWhileDragged) items_[k]->setVisible(true);
}

// ---- the coin test ----------------------------------------------------------------------------

void DressUpPurchase::Coin_Test_Guard() {
    runAction(
        Sequence::create(DelayTime::create(kCoinTestHold), CallFunc::create([this] { Release_Flag(); })));
}

void DressUpPurchase::No_Coin() {
    // The drag is undone on screen; the item stays spent, so only Next leads on.
    proxy_->setVisible(false);
    Restore_Spot(heldItem_);
}

void DressUpPurchase::Take_Bought_Item() {
    if (wish_ == kHiddenWhileDragged) items_[wish_]->setPosition(kGone);
    proxy_->setTag(10);
    proxy_->setVisible(false);
}

void DressUpPurchase::Show_Bought(int k) {
    if (k >= 1 && k <= shop::kWishes) bought_[k]->setVisible(true);
}

void DressUpPurchase::Before_Next() {
    right_->setVisible(false);
    left_->setVisible(false);
}
