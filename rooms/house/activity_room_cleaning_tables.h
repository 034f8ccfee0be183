// The activity room's tables: its layout and plan, tools and stages, pictures, places, timings and
// decor rows. Shared by the room's files only.
#pragma once

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "rooms/house/activity_color_draw.h"
#include "rooms/house/activity_room_cleaning.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"

namespace activity {

using engine::Color4F;
using engine::ParticleSystem;
using engine::Vec2;

// ---- the room ---------------------------------------------------------------------------------

inline const room::Layout kLayout{
    .background = "AR_Bg.png",
    .busyPicture = "AR_Bg.png",
    .thumbZ = 2,
};

// Tool numbers start at 1, while kTools below is an array counted from 0, so the rows must stay in
// this order: kBin is row 0 and kTowel is row 3. kStages refers to the tools by these numbers too.
inline constexpr int kBin = 1, kCotton = 2, kBrush = 3, kTowel = 4;

// The bin, the cotton, the brush and the towel, which hangs by the board from the start.
inline const room::Tool kTools[] = {
    {"AR_Thumb_Tool_1.png", "AR_Use_Tool_1.png", {89.81f, 79.87f}},
    {"AR_Thumb_Tool_2.png", "AR_Thumb_Tool_2.png", {99.79f, 78.85f}},
    {"AR_Thumb_Tool_3.png", "AR_Thumb_Tool_3.png", {115.91f, 90.11f}},
    {.thumb = "AR_Thumb_Tool_4.png",
     .proxy = "AR_Use_Tool_4.png",
     .home = {82.13f, 576.51f},
     .inPlace = true},
};

// ---- stage 1: the toys ------------------------------------------------------------------------

inline constexpr const char* kToyFormat = "AR_Tool_Dirt_1_%d.png";
// Entry 0 belongs to toy 1, because the scene's toys_ array leaves its slot 0 unused. The size
// comes from kToys, so extra entries fail to compile, but missing ones would silently become (0,
// 0).
inline constexpr Vec2 kToyHomes[Activity_Room_Cleaning::kToys] = {
    {620.23f, 31.74f},  {406.84f, 148.48f}, {526.58f, 212.99f},
    {216.47f, 414.72f}, {297.07f, 152.58f}, {555.75f, 322.56f},
};
inline constexpr float kToyPulse = 1.05f;
inline constexpr float kToyPulseStep = 0.2f;
inline constexpr unsigned kToyPulseTimes = 4294967295u;
// The bin's row in kStages has no handover, unlike the three wipe rows, so the change from bin to
// cotton is timed here. Counted from the same moment, the two delays leave 1 s between the bin
// going and the cotton coming.
inline constexpr float kBinExitDelay = 1.5f;
inline constexpr float kCottonEnterDelay = 2.5f;

// ---- stage 2: the cotton on the stains -----------------------------------------------------------

inline constexpr const char* kStainFormat = "AR_Tool_Dirt_2_%d.png";
// The first place has a second use: the cotton row in kStages takes it as its hint, so moving
// stain 1 moves that hint as well.
inline constexpr Vec2 kStainPlaces[Activity_Room_Cleaning::kStains] = {
    {135.1f, 271.36f}, {214.16f, 199.68f}, {128.96f, 407.55f}, {582.62f, 179.2f},
    {445.22f, 64.51f}, {872.01f, 30.72f},  {303.21f, 480.26f}, {431.4f, 229.38f},
};
inline constexpr const char* kDustPlist = "YP_Dust_Particle.plist";
inline constexpr Vec2 kDustStart{45, 60};
// Counted down from a full opacity of 255, steps of 5 land exactly on kStainClearAt: 255 - 50 x 5
// = 5. A step of 4 would go from 7 to 3 and skip it, so change the two values together.
inline constexpr int kStainStep = 5;
inline constexpr int kStainClearAt = 5;
inline constexpr float kStainBar = 0.25f;
inline constexpr const char* kCottonSound = "QZ_cotton_rub.mp3";
inline constexpr float kCottonGuard = 0.63f;

// ---- stage 3: the brush on the cobweb ------------------------------------------------------------

inline constexpr const char* kCobwebPicture = "AR_Tool_Dirt_3_1.png";
inline constexpr Vec2 kCobwebAt{847.45f, 558.08f};
inline constexpr const char* kSpiderPlist = "XK_Spider_Dirt.plist";
inline constexpr int kCobwebClearAt = 1;
inline constexpr float kCobwebBar = 0.39f;
inline constexpr const char* kBrushSound = "brush_spider.mp3";
inline constexpr float kBrushGuard = 0.76f;

// ---- stage 4: the towel on the scribble ----------------------------------------------------------

inline constexpr const char* kBoardPicture = "AR_Board.png";
inline constexpr Vec2 kBoardAt{125.89f, 635.9f};
inline constexpr const char* kScribblePicture = "AR_Tool_Dirt_4_1.png";
// Doubles as the hint of the towel stage, just as kCobwebAt does for the brush stage.
inline constexpr Vec2 kScribbleAt{133, 644};
inline constexpr const char* kBoardPlist = "L1_Dust.plist";
inline constexpr Color4F kOpaqueWhite{1, 1, 1, 1};
inline constexpr int kScribbleClearAt = 2;
inline constexpr float kScribbleBar = 0.39f;
inline constexpr const char* kTowelSound = "YP_towel_rub.mp3";
inline constexpr float kTowelGuard = 0.79f;

// ---- the stage table ------------------------------------------------------------------------------

inline const room::Stage kStages[] = {
    {.tool = kBin, .kind = room::StageKind::PickUp},
    {.tool = kCotton,
     .kind = room::StageKind::Wipe,
     .motion = {.proxyOffset = {60, -45}, .markerOffset = {40, -45}, .particleOffset = {65, -45}},
     .pickOffset = Vec2{65, -45},
     .markerScaleX = 4,
     .bar = true,
     .handover = {.delay = 2, .next = kBrush, .nextDelay = 1},
     .hint = kStainPlaces[0]},
    {.tool = kBrush,
     .kind = room::StageKind::Wipe,
     .motion = {.proxyOffset = {100, 87}, .markerOffset = {40, 45}, .particleOffset = {40, 45}},
     .bar = true,
     .handover = {.delay = 2, .next = kTowel, .nextDelay = 1, .coinAtDirt = true},
     .hint = kCobwebAt},
    // The towel stays on its hook; its handover arms the poster.
    {.tool = kTowel,
     .kind = room::StageKind::Wipe,
     .motion = {.proxyOffset = {0, 100}, .markerOffset = {0, 0}, .particleOffset = {0, 0}},
     .pickOffset = Vec2{0, 0},
     .bar = true,
     .handover = {.delay = 1, .coinAtDirt = true, .exitTool = false},
     .hint = kScribbleAt},
};

// Must stay below kLayout, kTools and kStages, since it is built from them and these variables are
// initialised in the order written. The services' globals are given by address, so the plan refers
// to the live variables and not to a snapshot. The number of passes follows kToys, which makes it
// 6 here.
inline const room::RoomPlan kPlan{
    .layout = kLayout,
    .tools = kTools,
    .stages = kStages,
    .globals = {.hand = &Hand_Activity_Room, .coins = &coin_Activity_Room, .pix = &Pix_Activity_Room},
    // A held tool skips only the picks: the poster, the broken toy and the decor are still tested.
    .touch = {.heldEndsTouch = false, .passes = Activity_Room_Cleaning::kToys, .decorEndsTouch = false},
    .firstLog = "A1111111",
};

// ---- hints ----------------------------------------------------------------------------------------

// ---- the poster and the colouring -----------------------------------------------------------------

inline constexpr const char* kBackingPicture = "AR_Change_Use_1_0_1.png";
// The poster is also decor item 1, so this place is the first entry of kItemPlaces and, through
// it, the base of that item's arrow.
inline constexpr Vec2 kPosterPlace{687.78f, 532.48f};
inline constexpr float kPosterPulse = 1.1f;
inline constexpr float kPosterPulseTime = 0.1f;
inline constexpr float kAfterColouring = 0.1f;
// Lies (9.98, -8.19) away from kPosterPlace but is not derived from it. If the poster moves, this
// has to be shifted by hand.
inline constexpr Vec2 kPainted{697.76f, 524.29f};
inline constexpr float kPaintedScale = 0.37f;
inline constexpr float kPaintedRotation = -10;

// ---- the broken toy and the bought toys -----------------------------------------------------------

inline constexpr const char* kBrokenToyPicture = "AR_Broken_Toy.png";
inline constexpr Vec2 kBrokenToyAt{250, 64.51f};
inline constexpr float kBrokenToyArrowDelay = 0.5f;
inline constexpr const char* kBoughtFormat = "SS_Use_Toy_%d.png";
inline constexpr Vec2 kBoughtPlaces[Activity_Room_Cleaning::kBoughtToys] = {
    {369.99f, 168.96f}, {274.04f, 100.35f}, {433.7f, 79.87f}};
// Larger than the y of each entry in kBoughtPlaces, so a toy set this far below its place has a
// negative y. For the highest one that is 168.96 - 500 = -331.04.
inline constexpr float kBoughtDrop = 500;
inline constexpr int kBoughtZ = 10;
inline constexpr float kBoughtScale = 0.7f;
inline constexpr float kBoughtRise = 0.5f;

// ---- the decorate stage ---------------------------------------------------------------------------

inline constexpr const char* kItemFormat = "AR_Change_Use_%d_0.png";
// Lower than kBoughtZ, so among children of the same node the bought toys are drawn over the decor
// items.
inline constexpr int kItemZ = 2;
inline constexpr Vec2 kItemPlaces[Activity_Room_Cleaning::kDecorItems] = {
    kPosterPlace, {675.5f, 691.2f}, {82.9f, 267.26f}, {190.37f, 494.59f}};
// Negative y points down, so an arrow sits 50 below its item. Item 2 at y 691.2 gets its arrow at
// y 641.2, and kItemArrows follows whenever a place is edited.
inline constexpr Vec2 kArrowLift{0, -50};
inline constexpr Vec2 kItemArrows[Activity_Room_Cleaning::kDecorItems] = {
    kItemPlaces[0] + kArrowLift, kItemPlaces[1] + kArrowLift, kItemPlaces[2] + kArrowLift,
    kItemPlaces[3] + kArrowLift};
// Four rows of five, one row around each item of kItemPlaces, stored flat. Item 3 therefore starts
// at index 2 x 5 = 10, at (154.29, 96.26). The 4 and the 5 are literals and must agree with items
// and thumbs in kDecorTables, or the later rows shift onto the wrong item.
inline constexpr Vec2 kFans[4 * 5] = {
    {585.69f, 561.15f}, {612.56f, 640},     {689.32f, 657.41f}, {763.01f, 635.9f},  {787.57f, 562.18f},
    {777.6f, 631.81f},  {741.52f, 552.96f}, {662.45f, 552.96f}, {584.92f, 596.99f}, {573.41f, 680.96f},
    {154.29f, 96.26f},  {185.76f, 173.06f}, {218.77f, 247.81f}, {183.46f, 324.61f}, {155.06f, 400.38f},
    {107.47f, 438.27f}, {114.37f, 515.07f}, {185.76f, 582.66f}, {251.78f, 519.17f}, {257.92f, 437.25f},
};
// In both formats the first number is the item and the second the thumb, so item 2 with thumb 3
// uses AR_Change_Use_2_3.png. kItemFormat is the same pattern with 0 as the second number, which
// keeps the starting pictures apart from the choices.
inline const room::DecorTables kDecorTables{
    .thumbFormat = "AR_Change_Thumb_%d_%d.png",
    .useFormat = "AR_Change_Use_%d_%d.png",
    .firstThumb = "AR_Change_Thumb_4_1.png",
    .items = Activity_Room_Cleaning::kDecorItems,
    .thumbs = 5,
    .places = kItemPlaces,
    .fans = kFans,
    .arrows = kItemArrows,
    .arrowDelay = 1.0f,
    .busyOpen = 1.5f,
    .busyChoose = 0.5f,
    .pixelExact = true,
    .hideAllArrows = true,
};

// Prepares a particle system that neither emits nor shows. Stopping and hiding are separate
// states, so whoever starts it later has to undo both. It is not attached to a node here; the
// caller must add it.
inline ParticleSystem* stoppedParticle(const char* plist, Vec2 at) {
    ParticleSystem* p = ParticleSystem::create(plist);
    p->setPosition(at);
    p->stopSystem();
    p->setVisible(false);
    return p;
}

}  // namespace activity
