// The kitchen's tables: its layout and plan, tools and stages, pictures, places, timings and decor
// rows. Shared by the room's files only.
#pragma once

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "rooms/kitchen/cake_making.h"
#include "rooms/kitchen/fruit_collect.h"
#include "rooms/kitchen/kitchen_cleaning.h"
#include "rooms/kitchen/niddle_repair.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/pixel_collision.h"
#include "services/sound_action.h"

namespace kitchen {

using engine::Color4F;
using engine::Director;
using engine::log;
using engine::Rect;
using engine::Scene;
using engine::Vec2;

// ---- the room ---------------------------------------------------------------------------------

inline const room::Layout kLayout{
    .background = "KV_Main_Bg.png",
    .busyPicture = "AR_Bg.png",
    .thumbZ = 2,
    .proxyZ = 10,
    .barZ = 10,
};

// The five tools: the fruit table, the cloth, the screwdriver, the fridge switch and the oven. Only
// the cloth and the screwdriver are dragged; the others are tapped and their proxies never show.
inline const room::Tool kToolTable[Kitchen_Cleaning::kTools] = {
    {"KV_Table_Fruit.png", "AR_Use_Tool_1.png", {818.28f, 427.01f}},
    {"KV_Thumb_Tool_2.png", "KV_Thumb_Tool_2.png", {59.11f, 71.68f}},
    {"KV_Thumb_Tool_3.png", "KV_Thumb_Tool_3.png", {80, 59.39f}},
    {"KV_Thumb_Tool_4.png", "KV_Thumb_Tool_4.png", {617, 499}},
    {"KV_Ovan_Popup.png", "KV_Ovan_Popup.png", {714.65f, 452.61f}},
};
inline constexpr int kTable = 1, kCloth = 2, kScrewdriver = 3, kSwitch = 4, kOven = 5;
// A dragged fridge object shares the oven's stage number.
inline constexpr int kFridgeStage = 5;
inline constexpr int kTableZ = 3;

// The hidden copy of the switch that widens its tap area.
inline constexpr const char* kSwitchZonePicture = "KV_Thumb_Tool_4.png";
inline constexpr Vec2 kSwitchZoneAt{512, 384};
inline constexpr float kSwitchZoneScale = 2;
inline constexpr const char* kSwitchOnPicture = "KV_Thumb_Tool_4_1.png";

inline constexpr float kSelectBusy = 0.5f;  // a fridge object's pick

// ---- stage 1: the fruit table -----------------------------------------------------------------

inline constexpr Vec2 kTableArrow{818.28f, 447.01f};
inline constexpr float kTableHideDelay = 0.1f;
inline constexpr Vec2 kBasketAHome{862.03f, 299.01f};
inline constexpr Vec2 kBasketBHome{260.22f, 392.19f};
inline constexpr float kBasketParticleDelay = 0.1f;
inline constexpr float kClothEnterDelay = 1.5f;

// ---- stage 2: the cloth on the wall stain -----------------------------------------------------

inline constexpr const char* kDirtPicture = "KV_Tool_Dirt_2.png";
inline constexpr Vec2 kDirtAt{835.17f, 602.11f};
inline constexpr const char* kDustPlist = "YP_Dust_Particle.plist";
inline constexpr Vec2 kDustStart{45, 60};
inline const room::ToolMotion kClothMotion{
    .proxyOffset = {0, 100}, .markerOffset = {0, 0}, .particleOffset = {0, 10}};
inline constexpr int kDirtStep = 1;
inline constexpr int kDirtClearAt = 1;
inline constexpr float kClothBarIncrement = 0.39f;
inline constexpr const char* kRubSound = "YP_towel_rub.mp3";
inline constexpr float kRubGuard = 0.79f;
inline const room::Handover kClothHandover{
    .delay = 2.0f, .next = kScrewdriver, .nextDelay = 1.0f, .shrinkProxy = false, .coinAtDirt = true};

// ---- stage 3: the screwdriver on the dripping pipe --------------------------------------------

inline constexpr const char* kDripPlist = "QZ_Purilo_drop_part.plist";
inline constexpr Vec2 kDripAt{87, 397};
inline constexpr float kDripScale = 0.8f;
inline constexpr Color4F kDripColour{89 / 255.0f, 179 / 255.0f, 225 / 255.0f, 1};
inline const room::ToolMotion kScrewdriverMotion{
    .proxyOffset = {-50, 50}, .markerOffset = {-30, 30}, .particleOffset = {}};
inline constexpr Rect kScrew{22, 335, 25, 30};
inline constexpr const char* kScrewSound = "KV_Screw.mp3";
inline constexpr Vec2 kScrewTurnAt{62.18f, 314.37f};
inline constexpr float kScrewTurn = 5;
inline constexpr float kScrewTurnTime = 0.2f;
inline constexpr int kScrewTurns = 3;
using room::kReturnGlide;
inline constexpr Vec2 kPipeAt{36.85f, 357.38f};
inline constexpr float kPipeParticleDelay = 0.2f;
inline constexpr float kScrewdriverExitDelay = 1.0f;

// ---- stage 4: the fridge switch ---------------------------------------------------------------

inline constexpr Vec2 kSwitchHint{617, 497};
inline constexpr float kSwitchHintDelay = 1;
inline constexpr float kSwitchParticleDelay = 0.5f;
inline constexpr float kFridgeWaitsAfter = 1;

// ---- stage 5: the fridge and its object panel --------------------------------------------------

inline constexpr const char* kFridgeClosed = "KC_Fridge_Close.png";
inline constexpr const char* kFridgeOpen = "KC_Fridge_Open.png";
inline constexpr Vec2 kFridgeAt{525.05f, 405};
inline constexpr int kFridgeZ = 3;
inline constexpr Vec2 kFridgeHint{438.31f, 394.24f};
inline constexpr float kFridgeHintDelay = 0.5f;
inline constexpr int kFridgeWaitsOpen = Kitchen_Cleaning::kFridgeWaitsOpen;
inline constexpr int kFridgeWaitsClose = Kitchen_Cleaning::kFridgeWaitsClose;
inline constexpr const char* kDoorSound = "CM_door_close.mp3";
inline constexpr float kDoorParticleDelay = 0.3f;
inline constexpr float kPanelAfterOpen = 1;
inline constexpr float kClothHintAfterClose = 0.5f;

inline constexpr const char* kPanelPicture = "KC_fridge_object_panal.png";
inline constexpr Vec2 kPanelUp{487, 144};
inline constexpr Vec2 kPanelDown{487, -500};
inline constexpr float kPanelMove = 0.5f;
inline constexpr float kPanelHintAfter = 3;
inline constexpr float kObjectDelay = 0.5f;
inline constexpr float kObjectStagger = 0.26f;
inline constexpr float kPlacedBurstDelay = 0.5f;  // the burst over a silhouette once its object is in
inline constexpr float kObjectGrow = 0.3f;
inline constexpr float kPanelBusy = 4;
inline constexpr const char* kSilhouetteFormat = "KV_Fridge_Use_Object_%d.png";
inline constexpr const char* kPanelObjectFormat = "KV_Fridge_Panal_Object_%d.png";
inline constexpr int kObjectHeldZ = 100;
inline constexpr Vec2 kObjectLift{0, 100};
inline constexpr float kDropBox = 15;
inline constexpr uint8_t kSilhouetteDark = 150;
inline constexpr float kSilhouettePulse = 0.95f;
inline constexpr const char* kPutSound = "YP_Put_Sound.mp3";
inline constexpr Vec2 kFridgeRewardAt{436.01f, 370.69f};

// Panel slot 0 is the origin, where placed objects end; slots 1..6 are on the panel.
inline constexpr Vec2 kPanelSlotAt[Kitchen_Cleaning::kPanelSlots + 1] = {
    {0, 0},
    {264.83f, 149.5f},
    {361.55f, 146.43f},
    {446.75f, 150.53f},
    {529.66f, 149.5f},
    {622.54f, 149.5f},
    {703.14f, 148.48f},
};
inline constexpr Vec2 kSilhouettes[Kitchen_Cleaning::kFridgeObjects] = {
    {409.14f, 403.46f}, {442.15f, 280.58f}, {425.26f, 517.12f}, {488.2f, 504.83f},
    {429.87f, 260.1f},  {404.53f, 345.09f}, {472.85f, 398.34f}, {495.88f, 281.6f},
    {505.09f, 405.5f},  {477.46f, 336.9f},  {398.39f, 277.5f},
};

// ---- the tablecloth, the money story and the oven ----------------------------------------------

inline constexpr int kTablecloth = 1;
inline constexpr Vec2 kTableclothHint{857.43f, 270.34f};
inline constexpr float kTableclothHintDelay = 0.5f;
inline constexpr int kTableclothWaits = Kitchen_Cleaning::kTableclothWaits;
inline constexpr float kTableclothPulse = 1.1f;
inline constexpr float kTableclothPulseTime = 0.1f;
inline constexpr float kAfterRepair = 0.1f;
inline constexpr const char* kTableclothWhole = "KV_FV_Change_Use_1_0.png";
inline constexpr float kStoryAfter = 1;
inline constexpr float kWaitAfterStory = 1;
inline constexpr float kOvenParticleDelay = 0.1f;
inline constexpr float kOvenHintDelay = 0.1f;
inline constexpr float kDecorAfterCake = 0.1f;

// ---- the decor items and the decorate stage ----------------------------------------------------

struct DecorStart {
    const char* picture;
    Vec2 at;
    float scale;
    int z;
};
inline const DecorStart kDecorStart[Kitchen_Cleaning::kDecorItems] = {
    {"KV_FV_Change_Use_1_0_1.png", {858.96f, 273.41f}, 1, 2},   // the torn tablecloth
    {"KV_FV_Change_Use_2_0.png", {799.86f, 292.86f}, 0.8f, 2},  // basket A
    {"KV_FV_Change_Use_3_0.png", {210.33f, 381.95f}, 1, 3},
    {"KV_FV_Change_Use_4_0.png", {957.22f, 476.16f}, 1, 2},
    {"KV_FV_Change_Use_2_0.png", {913.46f, 290.82f}, 0.8f, 2},  // basket B, never re-skinned
};
inline constexpr int kDecorStartTag = 20;
inline constexpr int kBasketA = 2, kBasketB = 5;

// The basket children: the fill shown after the sorting scene, the front layer and the shadow.
inline constexpr const char* kFillFormat = "KV_Main_Item_%d.png";
inline constexpr Vec2 kFillAt[3] = {{}, {66, 64}, {66, 67}};
inline constexpr float kFillScale[3] = {1, 1, 1.2f};
inline constexpr const char* kBasketFront = "KV_FV_Change_Use_2_0_1.png";
inline constexpr const char* kBasketFrontFormat = "KV_FV_Change_Use_%d_%d_%d.png";
inline constexpr const char* kBasketShadow = "KV_FV_Shadow.png";
inline constexpr Vec2 kShadowAt{62.71f, 17.54f};

inline constexpr Vec2 kItemPlaces[4] = {
    {858.96f, 273.41f}, {862.03f, 299.01f}, {210.33f, 381.95f}, {957.22f, 476.16f}};
inline constexpr Vec2 kFans[4 * 5] = {
    {636.35f, 299.01f}, {665.52f, 197.63f}, {767.62f, 158.72f}, {869.71f, 139.26f}, {971.8f, 167.94f},
    {809.84f, 494.59f}, {714.65f, 435.2f},  {676.27f, 320.51f}, {714.65f, 209.92f}, {809.84f, 149.5f},
    {233.36f, 546.82f}, {335.45f, 509.95f}, {377.67f, 399.36f}, {364.62f, 285.7f},  {260.99f, 226.3f},
    {926.51f, 627.71f}, {820.58f, 609.28f}, {741.52f, 509.95f}, {751.5f, 393.22f},  {856.66f, 346.11f},
};
inline constexpr Vec2 kDecorArrows[4] = {
    {772.22f, 283.65f}, {860.5f, 312.32f}, {181.92f, 420.98f}, {957.99f, 498.69f}};
inline const room::DecorTables kDecorTables{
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
inline constexpr const char* kCheerSound = "cheer.mp3";
inline constexpr float kCheerLength = 3.35f;
inline constexpr float kCheerDelay = 1;
inline constexpr Vec2 kScreenCentre{512, 384};
inline constexpr float kFinalParticleDelay = 1;

// ---- the stage table and the plan ---------------------------------------------------------------

// The table, the switch and the oven are tapped; the cloth wipes the stain; the screwdriver is
// dragged to the screw.
inline const room::Stage kStages[] = {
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

inline const room::RoomPlan kPlan{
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

inline constexpr Vec2 kScrewdriverHintTo{62.18f, 314.37f};
inline constexpr const char* kPanelHintPicture = "KV_Fridge_Use_Object_1.png";

// ---- the scenes the kitchen opens ---------------------------------------------------------------

inline void pushScene(Scene* scene, const char* name) {
    if (!scene) {
        log("kitchen: %s could not be opened", name);
        return;
    }
    Director::instance().pushScene(scene);
}

inline void pushCakeMaking() {
    pushScene(Kitchen_Cake_Making::createScene(), "Kitchen_Cake_Making");
}

}  // namespace kitchen
