#include "rooms/shop/purchase_screen.h"

#include <array>
#include <span>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "rooms/common/constants.h"
#include "rooms/shop/shop_parts.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/levels.h"
#include "services/sound_action.h"

using namespace engine;
using shop::ShelfItem;

namespace {

// ---- the shelves ------------------------------------------------------------------------------

// Level 5: the toys. The wishes are toys 1, 2 and 3.
constexpr ShelfItem kToys[] = {
    {"SS_Use_Toy_1.png", {131.26f, 644.1f}, 100},  {"SS_Use_Toy_2.png", {574.18f, 411.65f}, 50},
    {"SS_Use_Toy_3.png", {393.02f, 406.53f}, 150}, {"SS_Use_Toy_4.png", {583.39f, 636.93f}, 200},
    {"SS_Use_Toy_5.png", {338, 630.78f}, 50},      {"SS_Use_Toy_6.png", {873.55f, 620.54f}, 100},
    {"SS_Use_Toy_7.png", {759.17f, 409.6f}, 100},  {"SS_Use_Toy_8.png", {169.64f, 434.18f}, 100},
    {"SS_Use_Toy_9.png", {949.54f, 422.91f}, 50},
};

// Level 7: seven kinds of bath items, priced by kind, several copies of some. The wishes are items
// 1, 2 and 3 (kinds 5, 2 and 4).
constexpr ShelfItem kBathItems[] = {
    {"J_BATH_buy_5.png", {947.38f, 432}, 100},    {"J_BATH_buy_2.png", {416.45f, 415.2f}, 50},
    {"J_BATH_buy_4.png", {697.69f, 656.4f}, 150}, {"J_BATH_buy_1.png", {649.01f, 432}, 200},
    {"J_BATH_buy_3.png", {137.01f, 622.8f}, 50},  {"J_BATH_buy_6.png", {455.21f, 637.2f}, 100},
    {"J_BATH_buy_7.png", {898.7f, 660}, 100},     {"J_BATH_buy_4.png", {640, 642}, 150},
    {"J_BATH_buy_4.png", {747.27f, 646.8f}, 150}, {"J_BATH_buy_5.png", {886.08f, 435.6f}, 100},
    {"J_BATH_buy_5.png", {820.28f, 433.2f}, 100}, {"J_BATH_buy_5.png", {916.73f, 423.6f}, 100},
    {"J_BATH_buy_2.png", {312.79f, 416.4f}, 50},  {"J_BATH_buy_1.png", {576, 430.8f}, 200},
    {"J_BATH_buy_1.png", {615.66f, 421.2f}, 200}, {"J_BATH_buy_2.png", {384, 393.6f}, 50},
    {"J_BATH_buy_3.png", {135.21f, 589.2f}, 50},  {"J_BATH_buy_3.png", {141.52f, 664.8f}, 50},
    {"J_BATH_buy_2.png", {282.14f, 391.2f}, 50},  {"J_BATH_buy_6.png", {383.1f, 636}, 100},
    {"J_BATH_buy_6.png", {415.55f, 631.2f}, 100}, {"J_BATH_buy_7.png", {956.39f, 638.4f}, 100},
    {"J_BATH_buy_2.png", {351.55f, 367.2f}, 50},  {"J_BATH_buy_7.png", {872.56f, 628.8f}, 100},
};
// The copies of a wished kind carry that wish's number, so any copy can be bought for it.
struct CopyTag {
    int item;
    int wish;
};
constexpr CopyTag kBathCopies[] = {{10, 1}, {11, 1}, {12, 1}, {13, 2}, {16, 2},
                                   {19, 2}, {23, 2}, {8, 3},  {9, 3}};

// ---- look and timings -------------------------------------------------------------------------

constexpr const char* kBackgroundPicture = "SS_Purchase_Bg.png";
constexpr const char* kPopSound = "button_touch.mp3";
constexpr float kPopSoundLength = 0.3f;
constexpr float kPopStep = 0.3f;
constexpr float kPopGrow = 0.2f;
constexpr float kPopJump = 0.5f;
constexpr Vec2 kPopJumpBy{0, 5};
constexpr float kFirstWishAfter = 3.0f;

constexpr float kPickBusy = 0.2f;
constexpr float kBoughtBusy = 1.0f;
constexpr float kHeldLift = 100;
constexpr int kHeldZ = 10;
constexpr int kRestZ = 2;

// The bought item's drop into the basket, in the basket's space.
constexpr Vec2 kIntoBasketAt{150, 299};
constexpr int kInBasketZ = 1;
constexpr Vec2 kHop{0, 80};
constexpr float kHopTime = 0.2f;
constexpr float kFallY = -300;
constexpr int kDriftMin = 10;
constexpr int kDriftMax = 20;
constexpr float kFallTime = 0.5f;
constexpr float kFallSpin = 720;
constexpr float kFallScale = 0.6f;

// The level's shelf, by the shop the level table names.
levels::Shop shopOf(int level) {
    const levels::Level* row = levels::level(level);
    return row ? row->shop : levels::Shop::None;
}

std::span<const ShelfItem> shelfFor(int level) {
    if (shopOf(level) == levels::Shop::BathShelf) return kBathItems;
    if (shopOf(level) != levels::Shop::ToyShelf)
        log("Purchase_Screen: no shelf for level %d, showing the toys", level);
    return kToys;
}

}  // namespace

Scene* Purchase_Screen::createScene() {
    return Wrap<Purchase_Screen>("Purchase_Screen");
}

Purchase_Screen* Purchase_Screen::create() {
    return createAutoreleased<Purchase_Screen>();
}

Purchase_Screen::~Purchase_Screen() = default;

bool Purchase_Screen::init() {
    if (!Layer::init()) return false;
    if (!Build_Shop_Services(Hand_Purchase_Screen, coin_Purchase_Screen)) return false;
    // The background is also the busy timer, and its tag is the shop's lock.
    Build_Background(kBackgroundPicture);
    girl_ = shop::Build_Girl(this, shop::kShopGirl);
    Build_Basket(true);

    Set_Shelf(shelfFor(LEVELNO));
    for (int k = 1; k <= Total_Item_Display; ++k)
        Pop_In(Build_Item(this, k, 0), k);
    if (shopOf(LEVELNO) == levels::Shop::BathShelf)
        for (const CopyTag& c : kBathCopies)
            items_[c.item]->setTag(c.wish);

    Build_Bubble();
    Build_Next();
    Finish_Setup();

    wish_ = 1;
    Enter_Trolly();
    Popup_Open(kFirstWishAfter);
    return true;
}

void Purchase_Screen::Pop_In(Sprite* item, int k) {
    item->runAction(Sequence::create(DelayTime::create(kPopStep * k),
                                     Spawn::create(EaseBounceOut::create(ScaleTo::create(kPopGrow, 1.0f)),
                                                   SoundAction::create(kPopSound, kPopSoundLength)),
                                     JumpBy::create(kPopJump, kPopJumpBy, 0, 1),
                                     JumpBy::create(kPopJump, -kPopJumpBy, 0, 1)));
}

// ---- touches ----------------------------------------------------------------------------------

void Purchase_Screen::Touch_Began(Touch*) {
    const Vec2 p = touchPoint();
    for (int k = 1; k <= Total_Item_Display; ++k) {
        Sprite* it = items_[k];
        // A bought item lies in the basket: its box is in the basket's space, and it stays there.
        if (it->getParent() != this) continue;
        if (!it->getBoundingBox().containsPoint(p) || isBusy() || held_ || background()->getTag() != kOpen)
            continue;
        Busy_For(kPickBusy);
        Play(room::kTapSound);
        Hold_Item(k);
        it->setPosition(p);
        it->setLocalZOrder(kHeldZ);
        Point_At_Basket();
        break;
    }
    Next_Tap(p);
}

void Purchase_Screen::Touch_Moved_Held() {
    items_[heldItem_]->setPosition(touchPoint().x, touchPoint().y + kHeldLift);
    Basket_Action();
}

void Purchase_Screen::Basket_Action() {
    Sprite* it = items_[heldItem_];
    Log_Move(it->getTag());
    if (it->getBoundingBox().intersectsRect(shop::kBasketMouth) && !isBusy() &&
        it->getTag() == wishPicture_->getTag())
        Check_Coin();
}

void Purchase_Screen::Release_Held() {
    Sprite* it = items_[heldItem_];
    it->setPosition(homes_[heldItem_]);
    it->setLocalZOrder(kRestZ);
    hand()->HideArrow1();
    Release_Flag();
}

// ---- the coin test ----------------------------------------------------------------------------

void Purchase_Screen::Coin_Test_Guard() {
    Release_Flag();
}

void Purchase_Screen::No_Coin() {
    Sprite* it = items_[heldItem_];
    it->setPosition(homes_[heldItem_]);
    it->setLocalZOrder(kRestZ);
    background()->setTag(kLocked);
}

void Purchase_Screen::Take_Bought_Item() {
    Busy_For(kBoughtBusy);
    Sprite* it = items_[heldItem_];
    it->retain();
    it->removeFromParent();
    basketBack_->addChild(it, kInBasketZ);
    it->release();
    it->setPosition(kIntoBasketAt);
    it->setTag(kBought);
    const float drift = float(Random::intBetween(kDriftMin, kDriftMax));
    it->runAction(Sequence::create(
        MoveBy::create(kHopTime, kHop),
        Spawn::create(MoveBy::create(kFallTime, {drift, kFallY}), RotateTo::create(kFallTime, kFallSpin),
                      ScaleTo::create(kFallTime, kFallScale),
                      SoundAction::create(room::kBinCatchSound, room::kBinCatchLength))));
}
