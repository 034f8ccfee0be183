#include "rooms/kitchen/fruit_collect.h"

#include <vector>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "rooms/common/motions.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/sound_action.h"

using namespace engine;
using room::jellyWobble;
using room::kEntrySound;
using room::kTapSound;
using room::withSound;

namespace {

// ---- pictures -------------------------------------------------------------------------------
constexpr const char* kBackground = "KV_FV_Bg.png";
constexpr const char* kBusyPicture = "AR_Bg.png";
constexpr const char* kBasketPicture = "KV_Basket_Main.png";
constexpr const char* kRimPicture = "KV_Basket_Up_%d.png";
constexpr const char* kVegetablePicture = "KV_FV_Vegetable_%d.png";
constexpr const char* kFruitPicture = "KV_FV_Fruit_%d.png";
// Every item is made from this picture first and then given its own.
constexpr const char* kFirstItemPicture = "KV_FV_Vegetable_1.png";
constexpr const char* kHintVegetable = "KV_FV_Vegetable_1.png";
constexpr const char* kHintFruit = "KV_FV_Fruit_1.png";

// ---- sounds ---------------------------------------------------------------------------------
constexpr const char* kBasketPutSound = "YP_Put_Sound.mp3";
constexpr const char* kCheerSound = "cheer.mp3";
constexpr float kCheerLength = 3.35f;

// ---- layout ---------------------------------------------------------------------------------
constexpr Vec2 kCentre{512, 384};
constexpr int kRimZ = 20;
constexpr int kHeldZ = 50;
constexpr int kRestZ = 1;
// Baskets wait this far right of their homes until they slide in.
constexpr float kBasketOffX = 700;
constexpr Vec2 kBasketHome[3] = {{}, {476.69f, 181.25f}, {715.42f, 181.25f}};
constexpr float kBasketEnterDelay[3] = {0, 0.5f, 1.0f};
constexpr float kBasketEnterTime = 0.5f;
// What a held item must meet to drop into basket 1 (vegetables) or 2 (fruits).
constexpr Rect kDropRect[3] = {{}, {374, 199, 200, 30}, {615, 199, 200, 30}};
// A held item sits this far above the finger.
constexpr Vec2 kLift{0, 110};

struct Item {
    int kind;     // kTagVegetable or kTagFruit: also the basket it belongs in
    int picture;  // number in the kind's picture format
    Vec2 home;    // on the table
    Vec2 slot;    // inside its basket, in the basket's coordinates
};
constexpr Item kItems[Kitchen_Fruit_Collect::kItemCount + 1] = {
    {},
    {Kitchen_Fruit_Collect::kTagVegetable, 1, {353.1f, 381.95f}, {167.84f, 89.15f}},
    {Kitchen_Fruit_Collect::kTagVegetable, 2, {812.14f, 366.59f}, {102.59f, 86.07f}},
    {Kitchen_Fruit_Collect::kTagVegetable, 3, {718.49f, 394.24f}, {103.36f, 76.86f}},
    {Kitchen_Fruit_Collect::kTagVegetable, 4, {260.22f, 389.12f}, {112.57f, 108.6f}},
    {Kitchen_Fruit_Collect::kTagVegetable, 5, {426.79f, 393.22f}, {50.39f, 107.58f}},
    {Kitchen_Fruit_Collect::kTagVegetable, 6, {596.44f, 400.38f}, {180.12f, 111.67f}},
    {Kitchen_Fruit_Collect::kTagFruit, 1, {967.2f, 390.14f}, {111.03f, 79.93f}},
    {Kitchen_Fruit_Collect::kTagFruit, 2, {648.64f, 373.76f}, {107.96f, 102.46f}},
    {Kitchen_Fruit_Collect::kTagFruit, 3, {878.92f, 408.58f}, {51.16f, 95.29f}},
    {Kitchen_Fruit_Collect::kTagFruit, 4, {52.97f, 389.12f}, {66.51f, 122.94f}},
    {Kitchen_Fruit_Collect::kTagFruit, 5, {182.69f, 374.78f}, {173.21f, 116.79f}},
    {Kitchen_Fruit_Collect::kTagFruit, 6, {505.09f, 372.74f}, {135.6f, 108.6f}},
    {Kitchen_Fruit_Collect::kTagFruit, 7, {104.4f, 394.24f}, {111.03f, 130.11f}},
};
// How many items each basket takes.
constexpr int kVegetableTotal = 6;
constexpr int kFruitTotal = 7;
// Where a basketed item starts inside its basket, before it flies to its slot.
constexpr Vec2 kBasketEntry{108, 135};
constexpr Vec2 kBasketHop{0, 40};
constexpr float kHopTime = 0.2f;
constexpr float kSettleTime = 0.5f;
constexpr float kSettleTurn = 720;

// ---- hints and celebration ------------------------------------------------------------------
constexpr Vec2 kHintVegetableFrom{353.1f, 381.95f};
constexpr Vec2 kHintVegetableTo{474.39f, 260};
constexpr Vec2 kHintFruitFrom{967.2f, 390.14f};
constexpr Vec2 kHintFruitTo{716.95f, 260};
constexpr Vec2 kArrowAt[3] = {{}, {474.39f, 226.3f}, {716.95f, 225.28f}};
constexpr Vec2 kDropParticleAt[3] = {{}, {474.39f, 226.3f}, {615, 226.3f}};
constexpr float kDropParticleDelay = 1;
constexpr float kCheerDelay = 1;
constexpr float kFinalParticleDelay = 1;

// ---- timings --------------------------------------------------------------------------------
constexpr float kPickBusy = 0.1f;
constexpr float kDropBusy = 1.0f;
constexpr float kReturnTime = 0.2f;
constexpr float kPopAfter = 5.0f;

}  // namespace

Scene* Kitchen_Fruit_Collect::createScene() {
    return Wrap<Kitchen_Fruit_Collect>("Kitchen_Fruit_Collect");
}

Kitchen_Fruit_Collect* Kitchen_Fruit_Collect::create() {
    return createAutoreleased<Kitchen_Fruit_Collect>();
}

Kitchen_Fruit_Collect::~Kitchen_Fruit_Collect() = default;

bool Kitchen_Fruit_Collect::init() {
    if (!Layer::init()) return false;
    log("A1111111");

    if (!Build_Services(Hand_Kitchen_Fruit_Collect, &coin_Kitchen_Fruit_Collect)) return false;
    Build_Background(kBackground);
    Build_Busy_Timer(kBusyPicture);

    for (int i = 1; i <= 2; ++i) {
        Sprite* basket = Sprite::create(kBasketPicture);
        basket->setPosition(kBasketHome[i].x + kBasketOffX, kBasketHome[i].y);
        addChild(basket, 0);
        Sprite* rim = Sprite::create(format(kRimPicture, i));
        Size s = basket->getContentSize();
        rim->setPosition(s.width / 2, s.height / 2);
        basket->addChild(rim, kRimZ);
        baskets_[i] = basket;
    }

    for (int k = 1; k <= kItemCount; ++k) {
        const Item& entry = kItems[k];
        Sprite* item = Sprite::create(kFirstItemPicture);
        item->setTexture(
            format(entry.kind == kTagVegetable ? kVegetablePicture : kFruitPicture, entry.picture));
        item->setTag(entry.kind);
        item->setPosition(entry.home);
        addChild(item, 0);
        items_[k] = item;
    }

    Finish_Setup();
    Basket_Enter();
    return true;
}

void Kitchen_Fruit_Collect::Basket_Enter() {
    for (int i = 1; i <= 2; ++i) {
        FiniteTimeAction* arrive =
            Spawn::create({EaseBackOut::create(MoveTo::create(kBasketEnterTime, kBasketHome[i])),
                           CallFunc::create([] { audio().playEffect(kEntrySound); })});
        FiniteTimeAction* then = CallFunc::create([this, i] {
            if (i == 1) show_hand_hint();
        });
        baskets_[i]->runAction(Sequence::create({DelayTime::create(kBasketEnterDelay[i]), arrive, then}));
    }
}

void Kitchen_Fruit_Collect::show_hand_hint() {
    Hand_Indication* h = hand();
    Sprite* tool = h->toolHand();
    if (items_[1]->getTag() == kTagVegetable) {
        tool->setTexture(kHintVegetable);
        h->OneWayMove_Blink(kHintVegetableFrom, kHintVegetableTo, 0, 0, 1, -1);
    } else if (items_[7]->getTag() == kTagFruit) {
        tool->setTexture(kHintFruit);
        h->OneWayMove_Blink(kHintFruitFrom, kHintFruitTo, 0, 0, 1, -1);
    }
}

void Kitchen_Fruit_Collect::show_arrow_hint() {
    int kind = item(current_) ? item(current_)->getTag() : 0;
    if (kind == kTagVegetable || kind == kTagFruit) hand()->Arrow1Indi(kArrowAt[kind], 0, 1, -1);
}

void Kitchen_Fruit_Collect::Touch_Began(Touch*) {
    if (isHeld()) return;
    Vec2 p = touchPoint();
    for (int k = 1; k <= kItemCount; ++k) {
        Sprite* it = items_[k];
        int tag = it->getTag();
        if (tag != kTagVegetable && tag != kTagFruit) continue;
        if (!it->getBoundingBox().containsPoint(p) || isBusy()) continue;
        current_ = k;
        audio().playEffect(kTapSound);
        // A glide home still running from an earlier release must not pull the item out of the hand.
        it->stopAllActions();
        it->setLocalZOrder(kHeldZ);
        hand()->HideHand();
        Hold();
        show_arrow_hint();
        Busy_For(kPickBusy);
        break;
    }
}

void Kitchen_Fruit_Collect::Held_Moved(Touch*) {
    if (current_ < 1) return;
    items_[current_]->setPosition(touchPoint() + kLift);
    Basket_Item_Action();
}

void Kitchen_Fruit_Collect::Basket_Item_Action() {
    Sprite* it = item(current_);
    if (!it) return;
    int tag = it->getTag();
    log("Basket_Item[%d]=Tag %d", current_, tag);
    if (tag != kTagVegetable && tag != kTagFruit) return;
    if (!it->getBoundingBox().intersectsRect(kDropRect[tag])) return;

    baskets_[tag]->runAction(jellyWobble());
    // Each basket pays once, with its own last item.
    bool basketFull = false;
    if (tag == kTagVegetable) {
        basketFull = ++vegetables_ == kVegetableTotal;
    } else {
        basketFull = ++fruits_ == kFruitTotal;
    }
    hand()->Particle(kDropParticleAt[tag], kDropParticleDelay, false);
    if (basketFull) coins()->Coin_Add(kBasketHome[tag]);
    Goes_To_Basket();
}

void Kitchen_Fruit_Collect::Goes_To_Basket() {
    Sprite* it = item(current_);
    if (!it) return;
    int k = current_;
    int kind = kItems[k].kind;
    hand()->HideArrow1();
    Busy_For(kDropBusy);
    audio().playEffect(kBasketPutSound);

    // Into the basket, behind its rim; locked at once so it can never be picked or dropped again.
    it->retain();
    it->removeFromParentAndCleanup(false);
    baskets_[kind]->addChild(it, kItemCount - k);
    it->release();
    it->setPosition(kBasketEntry);
    it->setTag(kTagInBasket);
    it->runAction(Sequence::create(
        {MoveBy::create(kHopTime, kBasketHop),
         withSound({MoveTo::create(kSettleTime, kItems[k].slot), RotateTo::create(kSettleTime, kSettleTurn)},
                   room::kBinCatchSound, room::kBinCatchLength),
         CallFunc::create([this] {
             // The hint comes back once, after the first item has landed.
             if (total_ <= 1) show_hand_hint();
         })}));

    Let_Go();
    ++total_;

    if (vegetables_ >= kVegetableTotal && fruits_ >= kFruitTotal) {
        vegetables_ = 0;
        fruits_ = 0;
        log("Collection Complete");
        FiniteTimeAction* cheer = SoundAction::create(kCheerSound, kCheerLength);
        if (cheer) background()->runAction(Sequence::create({DelayTime::create(kCheerDelay), cheer}));
        hand()->Particle(kCentre, kFinalParticleDelay, true);
        Pop_After(kPopAfter);
    }
}

void Kitchen_Fruit_Collect::Held_Released(Touch*) {
    if (Sprite* it = item(current_)) {
        it->runAction(Sequence::create({MoveTo::create(kReturnTime, kItems[current_].home),
                                        CallFuncN::create([](Node* n) { n->setLocalZOrder(kRestZ); })}));
    }
    hand()->HideArrow1();
    busyTimer()->stopAllActions();
}
