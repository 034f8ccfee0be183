#include "rooms/kitchen/kitchen_cleaning.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "rooms/kitchen/cake_making.h"
#include "rooms/kitchen/fruit_collect.h"
#include "rooms/kitchen/kitchen_cleaning_tables.h"
#include "rooms/kitchen/niddle_repair.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/pixel_collision.h"
#include "services/sound_action.h"

using namespace engine;
using room::kParked;
using room::kTagFree;
using room::kTagGone;
using room::kTagTaken;
using room::kTagUsed;

using namespace kitchen;

// ---- creation -----------------------------------------------------------------------------------

Kitchen_Cleaning::Kitchen_Cleaning() : RoomScene(kPlan) {}

Scene* Kitchen_Cleaning::createScene() {
    return createRoomScene<Kitchen_Cleaning>("Kitchen_Cleaning");
}

Kitchen_Cleaning* Kitchen_Cleaning::create() {
    return createAutoreleased<Kitchen_Cleaning>();
}

Rect Kitchen_Cleaning::Screw_Rect() {
    return kScrew;
}

Vec2 Kitchen_Cleaning::Panel_Slot(int slot) {
    return kPanelSlotAt[std::clamp(slot, 0, kPanelSlots)];
}

void Kitchen_Cleaning::Build_Before_Tools() {
    switchZone_ = Sprite::create(kSwitchZonePicture);
    switchZone_->setPosition(kSwitchZoneAt);
    switchZone_->setScale(kSwitchZoneScale);
    switchZone_->setVisible(false);
    addChild(switchZone_, 0);
}

bool Kitchen_Cleaning::Build_Room() {
    thumb(kTable)->setLocalZOrder(kTableZ);
    thumb(kTable)->setPosition(toolHome(kTable));
    thumb(kSwitch)->setPosition(toolHome(kSwitch));
    thumb(kSwitch)->setTag(kTagTaken);

    dirt_ = Sprite::create(kDirtPicture);
    dirt_->setPosition(kDirtAt);
    addChild(dirt_, 0);
    dust_ = ParticleSystem::create(kDustPlist);
    dust_->setPosition(kDustStart);
    Stop_Particle(dust_);
    addChild(dust_, 2);
    drip_ = ParticleSystem::create(kDripPlist);
    drip_->setPosition(kDripAt);
    drip_->setScale(kDripScale);
    drip_->setStartColor(kDripColour);
    drip_->setEndColor(kDripColour);
    addChild(drip_, 0);
    wipe(kCloth) = room::WipeStage{
        .dirts = {dirt_},
        .live = [](const Sprite* d) { return d->getOpacity() != 0; },
        .step = kDirtStep,
        .cleared = [](const Sprite* d) { return d->getOpacity() <= kDirtClearAt; },
        .markCleared = [](Sprite* d) { d->setOpacity(0); },
        .barIncrement = kClothBarIncrement,
        .rubSound = kRubSound,
        .guard = kRubGuard,
        .particle = dust_,
        .total = 1,
    };

    Build_Fridge();
    Build_Decor();
    return true;
}

void Kitchen_Cleaning::Open_First_Stage() {
    // The fruit table already stands in its place: the arrow points at it.
    hand()->Arrow1Indi(kTableArrow, 0, 1, -1);
}

void Kitchen_Cleaning::Build_Fridge() {
    fridge_ = Sprite::create(kFridgeClosed);
    fridge_->setPosition(kFridgeAt);
    addChild(fridge_, kFridgeZ);
    panel_ = Sprite::create(kPanelPicture);
    panel_->setPosition(kPanelDown);
    addChild(panel_, 0);
    for (int k = 1; k <= kFridgeObjects; ++k) {
        Sprite* s = Sprite::create(format(kSilhouetteFormat, k));
        s->setPosition(kSilhouettes[k - 1]);
        s->setTag(k);
        s->setColor({0, 0, 0});
        s->setOpacity(0);
        addChild(s, kFridgeZ + k);
        silhouettes_[k] = s;
        Sprite* o = Sprite::create(format(kPanelObjectFormat, k));
        o->setPosition(k <= kPanelSlots ? kPanelSlotAt[k] : kPanelSlotAt[0]);
        o->setTag(k);
        o->setScale(0);
        addChild(o, 0);
        objects_[k] = o;
    }
}

void Kitchen_Cleaning::Build_Decor() {
    for (int k = 1; k <= kDecorItems; ++k) {
        const DecorStart& d = kDecorStart[k - 1];
        Sprite* it = Sprite::create(d.picture);
        it->setPosition(d.at);
        it->setScale(d.scale);
        it->setTag(kDecorStartTag);
        addChild(it, d.z);
        items_[k] = it;
    }
    for (int b = 1; b <= 2; ++b) {
        Sprite* basket = items_[b == 1 ? kBasketA : kBasketB];
        Size size = basket->getContentSize();
        Sprite* fill = Sprite::create(format(kFillFormat, b));
        fill->setPosition(kFillAt[b]);
        fill->setScale(kFillScale[b]);
        fill->setVisible(false);
        basket->addChild(fill, 0);
        fills_[b] = fill;
        Sprite* front = Sprite::create(kBasketFront);
        front->setPosition(size.width / 2, size.height / 2);
        basket->addChild(front, 1);
        fronts_[b] = front;
        Sprite* shadow = Sprite::create(kBasketShadow);
        shadow->setPosition(kShadowAt);
        basket->addChild(shadow, -1);
    }
    decor().Setup(this, kDecorTables, {items_[1], items_[2], items_[3], items_[4]});
    decor().onChosen = [this](int k, int j) {
        if (k == kBasketA) fronts_[1]->setTexture(format(kBasketFrontFormat, 2, j, j));
        Jelly_Wobble(items_[k]);
    };
    decor().onAllChanged = [this] { Check_View_Done(); };
}

// ---- touches ------------------------------------------------------------------------------------

bool Kitchen_Cleaning::Pick_Extra(int j) {
    // After thumb j + 1: the switch zone (while the thumbs are tested), then fridge object j + 1.
    if (j < kTools && switchZone_->getBoundingBox().containsPoint(touchPoint()) &&
        thumb(kSwitch)->getTag() == kTagFree && !isBusy()) {
        Tap_Tool(kSwitch);
        return true;
    }
    Sprite* o = objects_[j + 1];
    if (o->getBoundingBox().containsPoint(touchPoint()) && !isBusy() && o->isVisible()) {
        Pick_Fridge_Object(j + 1);
        return true;
    }
    return false;
}

void Kitchen_Cleaning::Room_Taps_After_Decor() {
    Tablecloth_Tap();
    Fridge_Tap();
}

void Kitchen_Cleaning::Tool_Tapped(int t) {
    Sprite* th = thumb(t);
    switch (t) {
        case kTable:
            hand()->HideArrow1();
            th->setTag(kTagTaken);
            th->runAction(Sequence::create(CallFunc::create([] {
                                               pushScene(Kitchen_Fruit_Collect::createScene(),
                                                         "Kitchen_Fruit_Collect");
                                           }),
                                           DelayTime::create(kTableHideDelay), Hide::create(),
                                           CallFunc::create([this] { Basket_Set_Back(); })));
            break;
        case kSwitch:
            th->setTag(kTagTaken);
            th->setTexture(kSwitchOnPicture);
            hand()->Particle(toolHome(kSwitch), kSwitchParticleDelay, false);
            th->runAction(Sequence::create(DelayTime::create(kFridgeWaitsAfter),
                                           CallFunc::create([this] { Show_Fridge_Open_Hint(); })));
            break;
        case kOven:
            th->setTag(kTagTaken);
            th->runAction(Sequence::create(CallFunc::create([] { pushCakeMaking(); }),
                                           DelayTime::create(kDecorAfterCake),
                                           CallFunc::create([this] { Show_Change_Item_Hint(); })));
            break;
        default:
            break;
    }
}

void Kitchen_Cleaning::Stage_Action(int t) {
    if (t == kScrewdriver) Tool3_Action();
}

void Kitchen_Cleaning::Touch_Moved_Held() {
    if (stageNumber() != kFridgeStage || currentObject_ < 1) return;
    objects_[currentObject_]->setPosition(touchPoint() + kObjectLift);
    Fridge_Item_Action();
}

void Kitchen_Cleaning::Release_Held() {
    if (stageNumber() != kFridgeStage || currentObject_ < 1) return;
    Sprite* o = objects_[currentObject_];
    o->setLocalZOrder(objectZ_);
    o->setPosition(objectHome_);
    Sprite* s = silhouettes_[currentObject_];
    s->stopAllActions();
    s->setScale(1);
    s->setOpacity(0);
}

// ---- stage 1 ------------------------------------------------------------------------------------

void Kitchen_Cleaning::Basket_Set_Back() {
    items_[kBasketA]->setPosition(kBasketAHome);
    items_[kBasketA]->setScale(1);
    items_[kBasketB]->setPosition(kBasketBHome);
    fills_[1]->setVisible(true);
    fills_[2]->setVisible(true);
    hand()->Particle(kBasketAHome, kBasketParticleDelay, false);
    hand()->Particle1(kBasketBHome, kBasketParticleDelay, false);
    Enter_Tool(kCloth, kClothEnterDelay);
}

// ---- stage 3 ------------------------------------------------------------------------------------

void Kitchen_Cleaning::Tool3_Action() {
    if (!hitMarker()->getBoundingBox().intersectsRect(kScrew) || thumb(kScrewdriver)->getTag() != kTagFree)
        return;
    Let_Go();
    Play(kScrewSound);
    hand()->HideArrow1();
    Sprite* th = thumb(kScrewdriver);
    th->setTag(kTagGone);
    Sprite* p = proxy(kScrewdriver);
    p->stopAllActions();
    p->runAction(Sequence::create(
        Place::create(kScrewTurnAt),
        Repeat::create(Sequence::create(RotateBy::create(kScrewTurnTime, kScrewTurn),
                                        RotateBy::create(kScrewTurnTime, -kScrewTurn)),
                       kScrewTurns),
        MoveTo::create(kReturnGlide, toolHome(kScrewdriver)), Hide::create(), CallFunc::create([this, th] {
            th->setVisible(true);
            Stop_Particle(drip_);
            coins()->Coin_Add(toolHome(kScrewdriver));
            Exit_Tool(kScrewdriver, kScrewdriverExitDelay);
            hand()->Particle(kPipeAt, kPipeParticleDelay, false);
            Show_Fridge_Switch_Hint();
        })));
}

// ---- stages 4 and 5: the switch and the fridge ----------------------------------------------------

void Kitchen_Cleaning::Show_Fridge_Switch_Hint() {
    hand()->Blink(kSwitchHint, -90, kSwitchHintDelay, 1, -1);
    thumb(kSwitch)->setTag(kTagFree);
}

void Kitchen_Cleaning::Show_Fridge_Open_Hint() {
    hand()->Blink(kFridgeHint, -90, kFridgeHintDelay, 1, -1);
    fridge_->setTag(kFridgeWaitsOpen);
}

void Kitchen_Cleaning::Show_Fridge_Close_Hint() {
    hand()->Blink(kFridgeHint, -90, kFridgeHintDelay, 1, -1);
    fridge_->setTag(kFridgeWaitsClose);
}

void Kitchen_Cleaning::Fridge_Tap() {
    if (!fridge_->getBoundingBox().containsPoint(touchPoint())) return;
    int tag = fridge_->getTag();
    if (tag != kFridgeWaitsOpen && tag != kFridgeWaitsClose) return;
    hand()->HideHand();
    Play(kDoorSound);
    fridge_->setTag(kTagTaken);
    hand()->Particle(kFridgeHint, kDoorParticleDelay, false);
    if (tag == kFridgeWaitsOpen) {
        fridge_->setTexture(kFridgeOpen);
        scheduleOnce([this](float) { Enter_Panal(); }, "kitchen:Enter_Panal", kPanelAfterOpen);
    } else {
        fridge_->setTexture(kFridgeClosed);
        for (int k = 1; k <= kFridgeObjects; ++k)
            silhouettes_[k]->setVisible(false);
        scheduleOnce([this](float) { Stich_Dining_Cloth_Hint(); }, "kitchen:Stich_Dining_Cloth_Hint",
                     kClothHintAfterClose);
    }
}

void Kitchen_Cleaning::Enter_Panal() {
    panel_->runAction(Sequence::create(
        Spawn::create(EaseBounceIn::create(MoveTo::create(kPanelMove, kPanelUp)),
                      CallFunc::create([] { audio().playEffect(room::kEntrySound); })),
        DelayTime::create(kPanelHintAfter), CallFunc::create([this] { show_hand_hint(kFridgeStage); })));
    for (int i = 1; i <= kPanelSlots; ++i) {
        objects_[i]->runAction(
            Sequence::create(DelayTime::create(kObjectDelay), DelayTime::create(i * kObjectStagger),
                             Spawn::create(EaseExponentialInOut::create(ScaleTo::create(kObjectGrow, 1)),
                                           CallFunc::create([] { audio().playEffect(room::kEntrySound); }))));
    }
    Busy_For(kPanelBusy);
}

void Kitchen_Cleaning::Exit_Panal() {
    panel_->runAction(Spawn::create(EaseBounceIn::create(MoveTo::create(kPanelMove, kPanelDown)),
                                    CallFunc::create([] { audio().playEffect(room::kEntrySound); })));
}

void Kitchen_Cleaning::Pick_Fridge_Object(int k) {
    Set_Stage(kFridgeStage);
    Hold();
    Play(room::kTapSound);
    Busy_For(kSelectBusy);
    currentObject_ = k;
    Sprite* o = objects_[k];
    objectHome_ = o->getPosition();
    objectZ_ = o->getLocalZOrder();
    o->setLocalZOrder(kObjectHeldZ);
    Sprite* s = silhouettes_[k];
    s->stopAllActions();
    s->setOpacity(kSilhouetteDark);
    s->runAction(RepeatForever::create(room::RoomScene::Pulse(kSilhouettePulse)));
    hand()->HideHand();
    show_arrow_hint();
}

void Kitchen_Cleaning::Fridge_Item_Action() {
    int k = currentObject_;
    Sprite* o = objects_[k];
    Sprite* s = silhouettes_[k];
    Rect ob = o->getBoundingBox(), sb = s->getBoundingBox();
    Rect a{ob.midX(), ob.midY(), kDropBox, kDropBox};
    Rect b{sb.midX(), sb.midY(), kDropBox, kDropBox};
    if (!a.intersectsRect(b) || !o->isVisible()) return;
    o->setVisible(false);
    Play(kPutSound);
    change_position(k);
    ++placed_;
    s->setColor({255, 255, 255});
    s->stopAllActions();
    s->setOpacity(255);
    s->runAction(room::RoomScene::Pulse(kSilhouettePulse));
    hand()->HideArrow1();
    hand()->Particle(s->getPosition(), kPlacedBurstDelay, false);
    Let_Go();
    if (placed_ >= kFridgeObjects) {
        Exit_Panal();
        placed_ = 0;
        Show_Fridge_Close_Hint();
        coins()->Coin_Add(kFridgeRewardAt);
    }
}

void Kitchen_Cleaning::change_position(int k) {
    // The loose objects keep their order and close the gap: tags count the places on the panel.
    // Only slots 0..6 exist; an object whose place lies beyond them waits parked.
    for (int m = k; m <= kFridgeObjects; ++m) {
        Sprite* o = objects_[m];
        int tag = o->getTag() - 1;
        o->setTag(tag);
        o->setPosition(tag >= 0 && tag <= kPanelSlots ? kPanelSlotAt[tag] : kParked);
        o->setScale(1);
    }
    for (int m = 1; m <= kFridgeObjects; ++m)
        if (objects_[m]->getTag() > kPanelSlots) objects_[m]->setPosition(kParked);
}

// ---- the tablecloth and the money story -----------------------------------------------------------

void Kitchen_Cleaning::Stich_Dining_Cloth_Hint() {
    hand()->Blink(kTableclothHint, 0, kTableclothHintDelay, 1, -1);
    items_[kTablecloth]->setTag(kTableclothWaits);
}

void Kitchen_Cleaning::Tablecloth_Tap() {
    Sprite* cloth = items_[kTablecloth];
    if (!cloth->getBoundingBox().containsPoint(touchPoint()) || cloth->getTag() != kTableclothWaits) return;
    Play(room::kTapSound);
    hand()->HideHand();
    cloth->setTag(kTagTaken);
    Vec2 at = kItemPlaces[kTablecloth - 1];
    cloth->runAction(Sequence::create(
        ScaleTo::create(kTableclothPulseTime, kTableclothPulse), ScaleTo::create(kTableclothPulseTime, 1),
        CallFunc::create([] { pushScene(Kitchen_Niddle_Repair::createScene(), "Kitchen_Niddle_Repair"); }),
        DelayTime::create(kAfterRepair), CallFunc::create([this, cloth, at] {
            hand()->Particle(at, 0, false);
            cloth->setTexture(kTableclothWhole);
            coins()->Coin_Add(at);
        }),
        DelayTime::create(kStoryAfter), CallFunc::create([this] { Show_Story(); }),
        DelayTime::create(kWaitAfterStory), CallFunc::create([this] { Start_Payment_Wait(); })));
}

void Kitchen_Cleaning::Show_Story() {
    MoneyStoryVar = 1;
    is_purchse_screen_open = true;
    coin_Kitchen_Cleaning->Story_Call();
}

void Kitchen_Cleaning::Reveal_Wish_Item() {
    Vec2 slot = toolHome(kOven);
    thumb(kOven)->setPosition(slot);
    coins()->Coin_Add(slot);
    hand()->Particle(slot, kOvenParticleDelay, false);
    hand()->Blink(slot, 0, kOvenHintDelay, 1, -1);
}

// ---- the decorate stage -------------------------------------------------------------------------

void Kitchen_Cleaning::Check_View_Done() {
    if (!decor().allChanged() || done_) return;
    background()->runAction(
        Sequence::create(DelayTime::create(kCheerDelay), SoundAction::create(kCheerSound, kCheerLength)));
    hand()->Particle(kScreenCentre, kFinalParticleDelay, true);
    coins()->Enter_Next_Btn();
    done_ = true;
}

// ---- hints --------------------------------------------------------------------------------------

void Kitchen_Cleaning::show_hand_hint(int tool) {
    switch (tool) {
        case kTable:
            hand()->Arrow1Indi(kTableArrow, 0, 1, -1);
            break;
        case kCloth:
            hand()->toolHand()->setTexture(kToolTable[kCloth - 1].thumb);
            hand()->OneWayMove_MoveTool(toolHome(kCloth), kDirtAt, 0, 0, 1, -1);
            break;
        case kScrewdriver:
            hand()->toolHand()->setTexture(kToolTable[kScrewdriver - 1].thumb);
            hand()->OneWayMove_Rotate(toolHome(kScrewdriver), kScrewdriverHintTo, 0, 0, 1, -1);
            break;
        case kFridgeStage:
            hand()->toolHand()->setTexture(kPanelHintPicture);
            hand()->OneWayMove_Blink(kPanelSlotAt[1], kSilhouettes[0], 0, 0, 1, -1);
            break;
        default:
            break;
    }
}

void Kitchen_Cleaning::show_arrow_hint() {
    switch (stageNumber()) {
        case kCloth:
            if (dirt_->getOpacity() > kDirtClearAt) hand()->Arrow1Indi(kDirtAt, 0, 1, -1);
            break;
        case kScrewdriver:
            hand()->Arrow1Indi(kPipeAt, 0, 1, -1);
            break;
        case kFridgeStage:
            if (currentObject_ >= 1) hand()->Arrow1Indi(kSilhouettes[currentObject_ - 1], 0, 1, -1);
            break;
        default:
            break;
    }
}
