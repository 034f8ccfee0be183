#include "rooms/kitchen/kitchen_cleaning.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "rooms/kitchen/cake_making.h"
#include "rooms/kitchen/fruit_collect.h"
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

namespace {

// ---- the room ---------------------------------------------------------------------------------

const room::Layout kLayout{
    .background = "KV_Main_Bg.png",
    .busyPicture = "AR_Bg.png",
    .thumbZ = 2,
    .proxyZ = 10,
    .barZ = 10,
};

// The five tools: the fruit table, the cloth, the screwdriver, the fridge switch and the oven. Only
// the cloth and the screwdriver are dragged; the others are tapped and their proxies never show.
const room::Tool kToolTable[Kitchen_Cleaning::kTools] = {
    {"KV_Table_Fruit.png", "AR_Use_Tool_1.png", {818.28f, 427.01f}},
    {"KV_Thumb_Tool_2.png", "KV_Thumb_Tool_2.png", {59.11f, 71.68f}},
    {"KV_Thumb_Tool_3.png", "KV_Thumb_Tool_3.png", {80, 59.39f}},
    {"KV_Thumb_Tool_4.png", "KV_Thumb_Tool_4.png", {617, 499}},
    {"KV_Ovan_Popup.png", "KV_Ovan_Popup.png", {714.65f, 452.61f}},
};
constexpr int kTable = 1, kCloth = 2, kScrewdriver = 3, kSwitch = 4, kOven = 5;
// A dragged fridge object shares the oven's stage number.
constexpr int kFridgeStage = 5;
constexpr int kTableZ = 3;

// The hidden copy of the switch that widens its tap area.
constexpr const char* kSwitchZonePicture = "KV_Thumb_Tool_4.png";
constexpr Vec2 kSwitchZoneAt{512, 384};
constexpr float kSwitchZoneScale = 2;
constexpr const char* kSwitchOnPicture = "KV_Thumb_Tool_4_1.png";

constexpr float kSelectBusy = 0.5f;  // a fridge object's pick

// ---- stage 1: the fruit table -----------------------------------------------------------------

constexpr Vec2 kTableArrow{818.28f, 447.01f};
constexpr float kTableHideDelay = 0.1f;
constexpr Vec2 kBasketAHome{862.03f, 299.01f};
constexpr Vec2 kBasketBHome{260.22f, 392.19f};
constexpr float kBasketParticleDelay = 0.1f;
constexpr float kClothEnterDelay = 1.5f;

// ---- stage 2: the cloth on the wall stain -----------------------------------------------------

constexpr const char* kDirtPicture = "KV_Tool_Dirt_2.png";
constexpr Vec2 kDirtAt{835.17f, 602.11f};
constexpr const char* kDustPlist = "YP_Dust_Particle.plist";
constexpr Vec2 kDustStart{45, 60};
const room::ToolMotion kClothMotion{
    .proxyOffset = {0, 100}, .markerOffset = {0, 0}, .particleOffset = {0, 10}};
constexpr int kDirtStep = 1;
constexpr int kDirtClearAt = 1;
constexpr float kClothBarIncrement = 0.39f;
constexpr const char* kRubSound = "YP_towel_rub.mp3";
constexpr float kRubGuard = 0.79f;
const room::Handover kClothHandover{
    .delay = 2.0f, .next = kScrewdriver, .nextDelay = 1.0f, .shrinkProxy = false, .coinAtDirt = true};

// ---- stage 3: the screwdriver on the dripping pipe --------------------------------------------

constexpr const char* kDripPlist = "QZ_Purilo_drop_part.plist";
constexpr Vec2 kDripAt{87, 397};
constexpr float kDripScale = 0.8f;
constexpr Color4F kDripColour{89 / 255.0f, 179 / 255.0f, 225 / 255.0f, 1};
const room::ToolMotion kScrewdriverMotion{
    .proxyOffset = {-50, 50}, .markerOffset = {-30, 30}, .particleOffset = {}};
constexpr Rect kScrew{22, 335, 25, 30};
constexpr const char* kScrewSound = "KV_Screw.mp3";
constexpr Vec2 kScrewTurnAt{62.18f, 314.37f};
constexpr float kScrewTurn = 5;
constexpr float kScrewTurnTime = 0.2f;
constexpr int kScrewTurns = 3;
constexpr float kReturnGlide = 0.2f;
constexpr Vec2 kPipeAt{36.85f, 357.38f};
constexpr float kPipeParticleDelay = 0.2f;
constexpr float kScrewdriverExitDelay = 1.0f;

// ---- stage 4: the fridge switch ---------------------------------------------------------------

constexpr Vec2 kSwitchHint{617, 497};
constexpr float kSwitchHintDelay = 1;
constexpr float kSwitchParticleDelay = 0.5f;
constexpr float kFridgeWaitsAfter = 1;

// ---- stage 5: the fridge and its object panel --------------------------------------------------

constexpr const char* kFridgeClosed = "KC_Fridge_Close.png";
constexpr const char* kFridgeOpen = "KC_Fridge_Open.png";
constexpr Vec2 kFridgeAt{525.05f, 405};
constexpr int kFridgeZ = 3;
constexpr Vec2 kFridgeHint{438.31f, 394.24f};
constexpr float kFridgeHintDelay = 0.5f;
constexpr int kFridgeWaitsOpen = 10;
constexpr int kFridgeWaitsClose = 50;
constexpr const char* kDoorSound = "CM_door_close.mp3";
constexpr float kDoorParticleDelay = 0.3f;
constexpr float kPanelAfterOpen = 1;
constexpr float kClothHintAfterClose = 0.5f;

constexpr const char* kPanelPicture = "KC_fridge_object_panal.png";
constexpr Vec2 kPanelUp{487, 144};
constexpr Vec2 kPanelDown{487, -500};
constexpr float kPanelMove = 0.5f;
constexpr float kPanelHintAfter = 3;
constexpr float kObjectDelay = 0.5f;
constexpr float kObjectStagger = 0.26f;
constexpr float kPlacedBurstDelay = 0.5f;  // the burst over a silhouette once its object is in
constexpr float kObjectGrow = 0.3f;
constexpr float kPanelBusy = 4;
constexpr const char* kSilhouetteFormat = "KV_Fridge_Use_Object_%d.png";
constexpr const char* kPanelObjectFormat = "KV_Fridge_Panal_Object_%d.png";
constexpr int kObjectHeldZ = 100;
constexpr Vec2 kObjectLift{0, 100};
constexpr float kDropBox = 15;
constexpr uint8_t kSilhouetteDark = 150;
constexpr float kSilhouettePulse = 0.95f;
constexpr const char* kPutSound = "YP_Put_Sound.mp3";
constexpr Vec2 kFridgeRewardAt{436.01f, 370.69f};

// Panel slot 0 is the origin, where placed objects end; slots 1..6 are on the panel.
constexpr Vec2 kPanelSlotAt[Kitchen_Cleaning::kPanelSlots + 1] = {
    {0, 0},
    {264.83f, 149.5f},
    {361.55f, 146.43f},
    {446.75f, 150.53f},
    {529.66f, 149.5f},
    {622.54f, 149.5f},
    {703.14f, 148.48f},
};
constexpr Vec2 kSilhouettes[Kitchen_Cleaning::kFridgeObjects] = {
    {409.14f, 403.46f}, {442.15f, 280.58f}, {425.26f, 517.12f}, {488.2f, 504.83f},
    {429.87f, 260.1f},  {404.53f, 345.09f}, {472.85f, 398.34f}, {495.88f, 281.6f},
    {505.09f, 405.5f},  {477.46f, 336.9f},  {398.39f, 277.5f},
};

// ---- the tablecloth, the money story and the oven ----------------------------------------------

constexpr int kTablecloth = 1;
constexpr Vec2 kTableclothHint{857.43f, 270.34f};
constexpr float kTableclothHintDelay = 0.5f;
constexpr int kTableclothWaits = 10;
constexpr float kTableclothPulse = 1.1f;
constexpr float kTableclothPulseTime = 0.1f;
constexpr float kAfterRepair = 0.1f;
constexpr const char* kTableclothWhole = "KV_FV_Change_Use_1_0.png";
constexpr float kStoryAfter = 1;
constexpr float kWaitAfterStory = 1;
constexpr float kOvenParticleDelay = 0.1f;
constexpr float kOvenHintDelay = 0.1f;
constexpr float kDecorAfterCake = 0.1f;

// ---- the decor items and the decorate stage ----------------------------------------------------

struct DecorStart {
    const char* picture;
    Vec2 at;
    float scale;
    int z;
};
const DecorStart kDecorStart[Kitchen_Cleaning::kDecorItems] = {
    {"KV_FV_Change_Use_1_0_1.png", {858.96f, 273.41f}, 1, 2},   // the torn tablecloth
    {"KV_FV_Change_Use_2_0.png", {799.86f, 292.86f}, 0.8f, 2},  // basket A
    {"KV_FV_Change_Use_3_0.png", {210.33f, 381.95f}, 1, 3},
    {"KV_FV_Change_Use_4_0.png", {957.22f, 476.16f}, 1, 2},
    {"KV_FV_Change_Use_2_0.png", {913.46f, 290.82f}, 0.8f, 2},  // basket B, never re-skinned
};
constexpr int kDecorStartTag = 20;
constexpr int kBasketA = 2, kBasketB = 5;

// The basket children: the fill shown after the sorting scene, the front layer and the shadow.
constexpr const char* kFillFormat = "KV_Main_Item_%d.png";
constexpr Vec2 kFillAt[3] = {{}, {66, 64}, {66, 67}};
constexpr float kFillScale[3] = {1, 1, 1.2f};
constexpr const char* kBasketFront = "KV_FV_Change_Use_2_0_1.png";
constexpr const char* kBasketFrontFormat = "KV_FV_Change_Use_%d_%d_%d.png";
constexpr const char* kBasketShadow = "KV_FV_Shadow.png";
constexpr Vec2 kShadowAt{62.71f, 17.54f};

constexpr Vec2 kItemPlaces[4] = {
    {858.96f, 273.41f}, {862.03f, 299.01f}, {210.33f, 381.95f}, {957.22f, 476.16f}};
constexpr Vec2 kFans[4 * 5] = {
    {636.35f, 299.01f}, {665.52f, 197.63f}, {767.62f, 158.72f}, {869.71f, 139.26f}, {971.8f, 167.94f},
    {809.84f, 494.59f}, {714.65f, 435.2f},  {676.27f, 320.51f}, {714.65f, 209.92f}, {809.84f, 149.5f},
    {233.36f, 546.82f}, {335.45f, 509.95f}, {377.67f, 399.36f}, {364.62f, 285.7f},  {260.99f, 226.3f},
    {926.51f, 627.71f}, {820.58f, 609.28f}, {741.52f, 509.95f}, {751.5f, 393.22f},  {856.66f, 346.11f},
};
constexpr Vec2 kDecorArrows[4] = {
    {772.22f, 283.65f}, {860.5f, 312.32f}, {181.92f, 420.98f}, {957.99f, 498.69f}};
const room::DecorTables kDecorTables{
    .thumbFormat = "KV_Change_Thumb_%d_%d.png",
    .useFormat = "KV_FV_Change_Use_%d_%d.png",
    .firstThumb = "KV_Change_Thumb_2_1.png",
    .items = 4,
    .thumbs = 5,
    .places = kItemPlaces,
    .fans = kFans,
    .arrows = kDecorArrows,
    .arrowDelay = 1.0f,
    .busyOpen = 1.5f,
    .busyChoose = 0.5f,
    .pixelExact = true,
    .hideAllArrows = true,
};
constexpr const char* kCheerSound = "cheer.mp3";
constexpr float kCheerLength = 3.35f;
constexpr float kCheerDelay = 1;
constexpr Vec2 kScreenCentre{512, 384};
constexpr float kFinalParticleDelay = 1;

// ---- the stage table and the plan ---------------------------------------------------------------

// The table, the switch and the oven are tapped; the cloth wipes the stain; the screwdriver is
// dragged to the screw.
const room::Stage kStages[] = {
    {.tool = kTable, .kind = room::StageKind::Tap},
    {.tool = kCloth,
     .kind = room::StageKind::Wipe,
     .motion = kClothMotion,
     .bar = true,
     .handover = kClothHandover},
    {.tool = kScrewdriver, .kind = room::StageKind::Drag, .motion = kScrewdriverMotion},
    {.tool = kSwitch, .kind = room::StageKind::Tap},
    {.tool = kOven, .kind = room::StageKind::Tap},
};

const room::RoomPlan kPlan{
    .layout = kLayout,
    .tools = kToolTable,
    .stages = kStages,
    .globals = {.hand = &Hand_Kitchen_Cleaning,
                .coins = &coin_Kitchen_Cleaning,
                .pix = &Pix_Kitchen_Activity},
    // A second finger cannot pick a second fridge object, yet the kitchen's taps still run.
    .touch = {.heldEndsTouch = false, .passes = Kitchen_Cleaning::kFridgeObjects},
    .firstLog = "A1111111",
};

// ---- hints --------------------------------------------------------------------------------------

constexpr Vec2 kScrewdriverHintTo{62.18f, 314.37f};
constexpr const char* kPanelHintPicture = "KV_Fridge_Use_Object_1.png";

// ---- the scenes the kitchen opens ---------------------------------------------------------------

void pushScene(Scene* scene, const char* name) {
    if (!scene) {
        log("kitchen: %s could not be opened", name);
        return;
    }
    Director::instance().pushScene(scene);
}

void pushCakeMaking() {
    pushScene(Kitchen_Cake_Making::createScene(), "Kitchen_Cake_Making");
}

}  // namespace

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

    buildFridge();
    buildDecor();
    return true;
}

void Kitchen_Cleaning::Open_First_Stage() {
    // The fruit table already stands in its place: the arrow points at it.
    hand()->Arrow1Indi(kTableArrow, 0, 1, -1);
}

void Kitchen_Cleaning::buildFridge() {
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

void Kitchen_Cleaning::buildDecor() {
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
