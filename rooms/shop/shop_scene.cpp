#include "rooms/shop/shop_scene.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/message_box.h"
#include "rooms/common/constants.h"
#include "rooms/shop/money_give.h"
#include "rooms/shop/shop_parts.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/sound_action.h"

using namespace engine;

namespace shop {

namespace {

constexpr const char* kBasketBackPicture = "SS_basket_back_use.png";
constexpr const char* kBasketFrontPicture = "SS_basket_front_use.png";
constexpr const char* kBasketShadowPicture = "SS_basket_shadow_use.png";
constexpr const char* kBasketHandlePicture = "SS_handle_basket_use.png";
constexpr const char* kBubblePicture = "SS_Ch_Popup.png";
constexpr const char* kFirstWishPicture = "SS_Use_Toy_1.png";
constexpr const char* kNextPicture = "Next_Btn.png";
constexpr const char* kBuySound = "YP_Put_Sound.mp3";

// The basket waits below the screen and rises to its place; its parts sit in the back's space.
constexpr Vec2 kBasketStart{470.55f, -500};
constexpr Vec2 kBasketAt{470.55f, 119.81f};
constexpr Vec2 kShadowAt{152, 5.01f};
constexpr Vec2 kHandleAt{156.6f, 174.99f};
constexpr int kFrontZ = 2;
constexpr int kShadowZ = -1;
constexpr int kHandleZ = 3;
constexpr float kBasketAfter = 2.0f;
constexpr float kBasketRise = 0.5f;

// The wish bubble beside the girl.
constexpr Vec2 kBubbleAt{330, 478};
constexpr Vec2 kBubbleAnchor{0.2f, 0.1f};
constexpr int kBubbleZ = 3;
constexpr float kWishPictureScale = 0.7f;
constexpr float kWishPictureLift = 20;
constexpr float kBubbleGrow = 0.5f;
constexpr float kHandAfterBubble = 0.5f;
constexpr float kNextWishAfter = 2.0f;
constexpr float kNextAfterLastWish = 2.0f;

constexpr Vec2 kBoughtBurstAt{469, 133};
constexpr float kBoughtBurstDelay = 1.0f;

constexpr int kItemZ = 2;
constexpr int kNextZ = 100;
constexpr float kEntrySoundLength = 0.26f;

}  // namespace

ShopScene::~ShopScene() = default;

// ---- set-up -----------------------------------------------------------------------------------

bool ShopScene::Build_Shop_Services(Hand_Indication*& handGlobal, coin_panal*& coinGlobal) {
    return Build_Services(handGlobal, &coinGlobal);
}

void ShopScene::Set_Shelf(std::span<const ShelfItem> shelf) {
    Fix_Total_Item_Purchase = kWishes;
    Total_Item_Display = int(shelf.size());
    for (int k = 1; k <= Total_Item_Display; ++k) {
        const ShelfItem& s = shelf[k - 1];
        pictures_.push_back(s.picture);
        log("Image Name is %s", s.picture);
        homes_.push_back(s.home);
        Final_Price[k] = s.price;
    }
}

Sprite* ShopScene::Build_Item(Node* parent, int k, float scale) {
    Sprite* item = Sprite::create(pictures_[k]);
    item->setPosition(homes_[k]);
    item->setScale(scale);
    parent->addChild(item, kItemZ);
    item->setTag(k);
    items_.push_back(item);
    labels_.push_back(Add_Price_Tag(item, Final_Price[k]));
    return item;
}

void ShopScene::Build_Basket(bool frontOnBack) {
    basketBack_ = Sprite::create(kBasketBackPicture);
    basketBack_->setPosition(kBasketStart);
    addChild(basketBack_, 0);
    if (frontOnBack) {
        basketFront_ = Sprite::create(kBasketFrontPicture);
        Size s = basketBack_->getContentSize();
        basketFront_->setPosition(s.width / 2, s.height / 2);
        basketBack_->addChild(basketFront_, kFrontZ);
    }
    Sprite* shadow = Sprite::create(kBasketShadowPicture);
    shadow->setPosition(kShadowAt);
    basketBack_->addChild(shadow, kShadowZ);
    Sprite* handle = Sprite::create(kBasketHandlePicture);
    handle->setPosition(kHandleAt);
    basketBack_->addChild(handle, kHandleZ);
}

void ShopScene::Build_Bubble() {
    bubble_ = Sprite::create(kBubblePicture);
    bubble_->setPosition(kBubbleAt);
    bubble_->setScale(0);
    addChild(bubble_, kBubbleZ);
    bubble_->setAnchorPoint(kBubbleAnchor);
    wishPicture_ = Sprite::create(kFirstWishPicture);
    wishPicture_->setScale(kWishPictureScale);
    Size s = bubble_->getContentSize();
    wishPicture_->setPosition(s.width * 0.5f, s.height * 0.5f + kWishPictureLift);
    bubble_->addChild(wishPicture_, 1);
}

void ShopScene::Build_Next() {
    next_ = Sprite::create(kNextPicture);
    next_->setPosition(kNextStart);
    addChild(next_, kNextZ);
}

// ---- wishes and the basket --------------------------------------------------------------------

void ShopScene::Enter_Trolly() {
    for (Node* part : Basket_Parts())
        part->runAction(
            Sequence::create(DelayTime::create(kBasketAfter),
                             Spawn::create(EaseBackOut::create(MoveTo::create(kBasketRise, kBasketAt)),
                                           SoundAction::create(room::kEntrySound, kEntrySoundLength))));
}

void ShopScene::Popup_Open(float d) {
    if (wish_ > Fix_Total_Item_Purchase) {
        Enter_Shoping_Next_Btn(kNextAfterLastWish);
        return;
    }
    bubble_->runAction(Sequence::create(
        DelayTime::create(d), Spawn::create(ScaleTo::create(kBubbleGrow, 1.0f), CallFunc::create([] {
                                                audio().playEffect(room::kEntrySound);
                                            }))));
    wishPicture_->setTexture(pictures_[wish_]);
    wishPicture_->setTag(wish_);
    Wish_Shown();
    if (Hand_Hint_Allowed()) hand()->OneWayMove(homes_[wish_], kBasketPoint, 0, d + kHandAfterBubble, 1, -1);
}

void ShopScene::Check_Coin() {
    hand()->HideArrow1();
    Coin_Test_Guard();
    const int price = Final_Price[wish_];
    // Coins of an earlier purchase may still be on their way out of the counter.
    if (coin_panal::Net_Total_Coin() < price) {
        No_Coin();
        MessageBox::show(kNoCoinMessage, kNoCoinTitle);
        Enter_Shoping_Next_Btn(0);
        log("No Coin");
        return;
    }
    Play(kBuySound);
    Take_Bought_Item();
    log("You Have Enough Coin");
    coins()->Coin_Reduce(kCoinsTo, price);
    ++No_Of_Item_Purchase_By_User;
    log("No_Of_Item_Purchase_By_User %d", No_Of_Item_Purchase_By_User);
    Show_Bought(wish_);
    ++wish_;
    Popup_Open(kNextWishAfter);
    bubble_->setScale(0);
    hand()->Particle(kBoughtBurstAt, kBoughtBurstDelay, false);
}

void ShopScene::Enter_Shoping_Next_Btn(float delay) {
    Before_Next();
    Raise_Next(next_, delay);
}

void ShopScene::Next_Tap(Vec2 p) {
    Tap_Next(next_, p, [] { Director::instance().replaceScene(Money_Give::createScene()); });
}

// ---- touches ----------------------------------------------------------------------------------

void ShopScene::Held_Moved(Touch*) {
    if (held_ && heldItem_ != 0) Touch_Moved_Held();
}

void ShopScene::Held_Released(Touch*) {
    if (held_ && heldItem_ != 0) Release_Held();
}

void ShopScene::Hold_Item(int k) {
    Hold();
    held_ = true;
    heldItem_ = k;
}

void ShopScene::Release_Flag() {
    held_ = false;
    Let_Go();
}

void ShopScene::Point_At_Basket() {
    hand()->HideHand();
    hand()->Arrow1Indi(kBasketPoint, 0, 1.0f, -1);
}

void ShopScene::Log_Move(int heldTag) const {
    log("%d %d", heldTag, wishPicture_->getTag());
}

void ShopScene::Play(const char* sound) {
    audio().playEffect(sound);
}

}  // namespace shop
