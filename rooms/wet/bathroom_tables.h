// The bathroom's tables: pictures, places, timings and the rows its flights, wipes and decor run on.
// Shared by the room's files only.
#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "rooms/common/flight_decor.h"
#include "rooms/common/flight_room.h"

namespace bathroom {

using engine::Vec2;

// ---- the room -----------------------------------------------------------------------------------
// The room's stages in order, as toolsComes and toolsGoes number them: the litter into the bin, the
// mop, the brush, the toilet cleaner, the duster, the cobweb stick, the lamp's repair bulb, the decor.
inline constexpr int kLitterStage = 1, kMopStage = 2, kBrushStage = 3, kCleanerStage = 4, kDusterStage = 5,
                     kSpiderStage = 6, kBulbStage = 7, kDecorStage = 8;
inline constexpr const char* kBackground = "J_BATH_bg.png";
inline constexpr Vec2 kCentre{512, 384};
inline constexpr float kFirstToolDelay = 0.7f;
inline constexpr int kArrows = 10;
inline constexpr Vec2 kHitMarkerAt{600.00f, 184.79f};
inline constexpr Vec2 kDemoHandAt{405.64f, 716.52f};
inline constexpr Vec2 kTapHandAt{292.06f, 129.60f};
inline constexpr const char* kDotPicture = "A_dummy_dot.png";
inline constexpr int kBurstType = 2;

// ---- decor items and shelf ----------------------------------------------------------------------
inline constexpr const char* kMirrorPicture = "J_BATH1_default_mirror_use.png";
inline constexpr const char* kBrokenLamp = "broken_lamp.png";
inline constexpr const char* kFinalLamp = "Finallamp.png";
inline constexpr const char* kHankyPicture = "J_BATH1_default_hanky_use.png";
inline constexpr const char* kFramePicture = "J_BATH_default_frame_use.png";
inline constexpr Vec2 kMirrorAt{70.31f, 445.20f};
inline constexpr Vec2 kLampAt{489.46f, 685.20f};
inline constexpr Vec2 kHankyAt{228.96f, 368.40f};
inline constexpr Vec2 kFrameAt{958.20f, 510.00f};
inline constexpr const char* kShelfPictures[3] = {"J_BATH_buy_5.png", "J_BATH_buy_4.png", "J_BATH_buy_2.png"};
inline constexpr Vec2 kShelfAt[3] = {{732.85f, 439.20f}, {735.55f, 348.00f}, {731.04f, 258.00f}};
inline constexpr float kShelfScale = 0.5f;
inline constexpr Vec2 kShelfBurst{735.549438f, 362.40033f};
inline constexpr float kDecorOpenDelay = 0.5f;

// ---- dirt -----------------------------------------------------------------------------------------
inline constexpr const char* kCobwebFormat = "J_BATH_spider_dirt_use_bath_view_%d.png";
inline constexpr const char* kTissueFormat = "J_BATH_tissue%d.png";
inline constexpr const char* kStainFormat = "J_BATH_green_dirt_%d.png";
inline constexpr const char* kMudFormat = "J_BATH_mud_dirt_%d.png";
inline constexpr const char* kWaterFormat = "J_BATH_water_dirt_use_%d.png";
inline constexpr std::array<Vec2, 2> kWaterSpots{{{109.97f, 128.40f}, {714.82f, 211.20f}}};
inline constexpr std::array<Vec2, 3> kMudSpots{{{439.89f, 85.20f}, {741.86f, 42.00f}, {599.44f, 349.20f}}};
inline constexpr std::array<Vec2, 4> kStainSpots{
    {{134.31f, 302.40f}, {879.77f, 205.20f}, {118.08f, 232.80f}, {232.56f, 280.80f}}};
inline constexpr std::array<Vec2, 4> kTissueSpots{
    {{488.56f, 664.80f}, {513.80f, 494.40f}, {95.55f, 525.60f}, {720.23f, 483.60f}}};
inline constexpr std::array<Vec2, 2> kCobwebSpots{{{782.42f, 620.40f}, {185.69f, 634.80f}}};
inline constexpr Vec2 kDirtArrowOffset{0, 20};

// ---- stage 1: bin and litter ----------------------------------------------------------------------
inline constexpr const char* kBinBackPicture = "J_BATH_dust_bin_back.png";
inline constexpr const char* kBinFrontPicture = "J_BATH_dust_bin_front.png";
inline constexpr const char* kLitterFormat = "J_BATH_Dust_%d.png";
inline constexpr Vec2 kBinSlot{86.54f, 70.80f};
inline constexpr Vec2 kBinMouth{85.633621f, 120.000221f};
inline constexpr Vec2 kLitterStart[5] = {
    {536.34f, 212.40f}, {314.59f, 207.60f}, {555.27f, 98.40f}, {366.87f, 135.60f}, {751.77f, 106.80f}};
inline constexpr float kPieceFiveScale = 0.7f;
inline constexpr Vec2 kLitterArrowOffset{0, 50};
inline constexpr float kPiecePulse = 0.95f;
inline constexpr float kPiecePulseTime = 0.3f;
inline constexpr Vec2 kLitterLift{0, 30};
inline constexpr Vec2 kInBin{84.732246f, 120.000221f};
inline constexpr float kInBinHop = 30;
inline constexpr Vec2 kPieceGone{20000, 2000};
inline constexpr float kDropPraiseDelay = 0.7f;
inline constexpr Vec2 kDropBurst{83.830833f, 122.400177f};
inline constexpr const char* kDropSound = "item_dust.mp3";
inline constexpr float kPieceReturnTime = 0.3f;

// ---- tools ----------------------------------------------------------------------------------------
struct ToolRow {
    const char* picture;
    Vec2 slot;
    Vec2 anchor;
};
enum ToolRowIndex { kMopRow, kBrushRow, kCleanerRow, kDusterRow, kSpiderRow };
inline constexpr ToolRow kToolRows[] = {
    {"J_BATH_mop_use_bath_view.png", {245.18f, 243.60f}, {0.37f, 0.8f}},
    {"J_brush.png", {188.39f, 99.60f}, {0.8f, 0.8f}},
    {"J_BATH_toilet_cleaner_use.png", {380.39f, 91.20f}, {0.5f, 0.4f}},
    {"dust tool.png", {253.30f, 54.00f}, {0.5f, 0.4f}},
    {"J_BATH_remove_spider_tool_use.png", {173.97f, 46.80f}, {0.2f, 0.2f}},
};
inline constexpr const char* kDustPlist = "DustParticle.plist";
inline constexpr const char* kSprayPlist = "Perfume.plist";
inline constexpr const char* kWebPlist = "netParticle.plist";
inline constexpr Vec2 kDustAt{417.35f, 63.60f};
inline constexpr Vec2 kSprayAt{276.00f, 717.52f};
inline constexpr Vec2 kWebAt{276.00f, 717.52f};
inline constexpr float kReturnTime = 0.5f;

// One wipe tool, in the order mop, brush, duster, spider tool: its work sound, the bar slide of its
// first pick, the marker and particle offsets from where the tool stood before the move, the dirt
// step and clear level, the bar's increment per move, whether a release stops (else pauses) the
// work sound, whether a cleared dirt's burst goes to its arrow (else onto the dirt), and the bar
// forced full at the end.
struct WipeRow {
    const char* sound;
    room::BarSlideType barType;
    Vec2 markerOffset;
    Vec2 particleOffset;
    int step;
    int clearAt;
    float barIncrement;
    bool releaseStops;
    bool burstOnArrow;
};
inline constexpr WipeRow kWipeRows[] = {
    {"rubbing_soap.mp3", room::kBarInSecond, {-25, -180}, {0, 0}, -2, 4, 0.4f, false, true},
    {"rubbing_soap.mp3", room::kBarInSecond, {-60, -50}, {-60, -90}, -2, 4, 0.27f, true, false},
    {"towel_2.mp3", room::kBarIn, {10, 50}, {20, 30}, -2, 4, 0.2f, true, false},
    {"towel_use.mp3", room::kBarInSecond, {90, 90}, {110, 70}, -2, 4, 0.4f, true, false},
};

// ---- stage 4: the toilet cleaner -----------------------------------------------------------------
inline constexpr const char* kCleanerSound = "cleaningSpray.mp3";
inline constexpr Vec2 kCleanerMarkerOffset{-30, 100};
inline constexpr Vec2 kSprayOffset{-50, 120};
inline constexpr Vec2 kCleanerAtStain{90, -110};
inline constexpr Vec2 kSprayAtStain{50, 10};
inline constexpr float kShakeTime = 0.3f;
inline constexpr float kShakeBy = 3;
inline constexpr int kShakes = 4;
inline constexpr float kStainFade = 2.4f;
inline constexpr float kSprayBack = 3.0f;
inline constexpr float kSprayHomeTime = 0.3f;
inline constexpr const char* kSprayHomeSound = "toolls_goesOut.mp3";
inline constexpr int kStains = 4;

// ---- handovers ------------------------------------------------------------------------------------
inline constexpr const char* kStageEndPlist1 = "BAckgrpund_1.plist";
inline constexpr const char* kStageEndPlist3 = "BAckgrpund_3.plist";
inline constexpr float kStageEndDuration = 0.7f;
inline constexpr Vec2 kMopStageEndAt{554.366211f, 403.200317f};
inline constexpr Vec2 kToolStageEndAt{382.799194f, 608.450684f};
inline constexpr Vec2 kCleanerStageEndAt{484.957733f, 414.000336f};
inline constexpr float kMopHomeTime = 0.3f;

// ---- tool flight ----------------------------------------------------------------------------------
inline constexpr Vec2 kToolFlight{1000, 0};
inline constexpr float kComeTime = 1.0f;
struct ComesRow {
    Vec2 home;
    Vec2 demoTarget;
};
inline constexpr ComesRow kComesRows[7] = {
    {{87.44f, 106.80f}, {554.37f, 104.40f}},          {{245.18f, 243.60f}, {716.62f, 211.20f}},
    {{188.39f, 99.60f}, {421.86f, 98.40f}},           {{380.39f, 91.20f}, {144.23f, 265.20f}},
    {{253.30f, 54.00f}, {102.76f, 519.60f}},          {{173.97f, 46.80f}, {194.70f, 646.80f}},
    {{522.816895f, 138.000214f}, {535.44f, 469.20f}},
};
inline constexpr Vec2 kBrushMarkerStart{275.83f, 144.00f};
struct GoesRow {
    float time;
    room::Ease ease;
    const char* sound;
    bool stopFirst;
};
inline constexpr GoesRow kGoesRows[6] = {
    {1.5f, room::Ease::BackOut, room::kFlyBackSound, false},
    {1.0f, room::Ease::BackIn, room::kToolsComesSound, false},
    {1.0f, room::Ease::BackOut, room::kFlyBackSound, false},
    {1.0f, room::Ease::BackOut, room::kFlyBackSound, true},
    {1.0f, room::Ease::BackOut, room::kToolsComesSound, false},
    {1.0f, room::Ease::BackIn, room::kToolsComesSound, false},
};

// ---- progress bar ---------------------------------------------------------------------------------
inline constexpr Vec2 kBarParked{-960.34f, 459.60f};
inline constexpr room::BarSlide kBarSlides[] = {
    {room::kBarIn, {27.04f, 522.00f}, true},
    {room::kBarInSecond, {73.01f, 558.00f}, true},
    {room::kBarOut, {-472.96f, 522.00f}, false},
};

// ---- the lamp repair popup ------------------------------------------------------------------------
inline constexpr Vec2 kLampMarkerParked{-1200.00f, 439.08f};
inline constexpr float kLampMarkerStartScale = 4;
inline constexpr float kLampMarkerScale = 6;
inline constexpr Vec2 kLampMarkerOnLamp{485.859161f, 662.400452f};
inline constexpr Vec2 kLampTapHint{505.859161f, 602.400452f};
inline constexpr float kLampHintAt = 3.2f;
inline constexpr const char* kPopupBackdrop = "J_popup_back.png";
inline constexpr const char* kPopupFrame = "J_BATH_popup2.png";
inline constexpr const char* kPopupPanel = "J_BATH_panel.png";
inline constexpr const char* kBackLamp = "J_BATH_back_lamp_popup.png";
inline constexpr const char* kCrackedBulb = "J_BATH_crack_bulb_popup.png";
inline constexpr const char* kRepairBulb = "J_BATH_repair_bulb_popup.png";
inline constexpr const char* kFrontLamp = "J_BATH_front_lamp_popup.png";
inline constexpr const char* kBulbPanel = "J_BATH_bulb_panel_.png";
inline constexpr Vec2 kPopupFrameAt{511.10f, 458.40f};
inline constexpr Vec2 kPopupPanelAt{505.69f, 88.80f};
inline constexpr Vec2 kBackLampAt{525.52f, 451.20f};
inline constexpr Vec2 kCrackedBulbAt{530.93f, 457.20f};
inline constexpr Vec2 kFrontLampAt{527.32f, 562.80f};
inline constexpr Vec2 kBulbSlot{514.70f, 99.60f};
inline constexpr Vec2 kBulbRise{0, 1000};
inline constexpr Vec2 kCrackedBulbHint{538.140869f, 420.000366f};
inline constexpr const char* kBulbSound = "bulb.mp3";
inline constexpr float kBulbFallDelay = 0.2f;
inline constexpr float kBulbFallTime = 0.7f;
inline constexpr Vec2 kBulbFall{0, 500};
inline constexpr float kBulbFallHeight = 100;
inline constexpr float kBulbFallRest = 0.5f;
inline constexpr float kBulbToPanel = 0.8f;
inline constexpr Vec2 kCrackedBulbBurst{533.633789f, 469.200317f};
inline constexpr Vec2 kSocket{527.323914f, 486.000366f};
inline constexpr const char* kBulbInSound = "popcorn_out.mp3";
inline constexpr Vec2 kBulbInSocket{530.929565f, 457.200348f};
inline constexpr float kBulbSeatTime = 0.5f;
inline constexpr float kBulbSeatHeight = 10;
inline constexpr Vec2 kBulbInBurst{544.799011f, 361.464874f};
inline constexpr Vec2 kLampBurst{484.056335f, 667.200439f};
// The repair's end, counted from the drop.
inline constexpr float kRepairCoinsAt = 0.7f;
inline constexpr float kRepairCloseAt = 1.7f;
inline constexpr float kPopupCloseTime = 0.7f;
inline constexpr float kRepairLampPraiseAt = 3.2f;
inline constexpr float kRepairStoryAt = 4.0f;
inline constexpr float kRepairWaitAt = 5.0f;

// ---- the decorate stage ---------------------------------------------------------------------------
inline constexpr int kNextChoice = 4;
// Tests run over the items as lamp, hanky, mirror, frame, and over the panels as lamp, mirror,
// frame, hanky.
inline constexpr int kItemOrder[] = {1, 3, 2, 4};
inline constexpr int kChoiceOrder[] = {1, 2, 4, 3};
inline constexpr Vec2 kDecorArrowOffset[4] = {{0, 20}, {30, 20}, {0, 20}, {-30, 20}};
// The thumbs of the lamp and the mirror rest at their start point after a choice, those of the
// hanky and the frame at the item.
inline const room::DecorRow kDecorRows[4] = {
    {.thumbFormat = "J_BATH_lamp_panel_%d.png",
     .wornFormat = "J_BATH1_lamp_use_%d.png",
     .thumbStart = {490.37f, 660.00f},
     .fans = {{{601.24f, 613.20f},
               {527.32f, 562.80f},
               {447.10f, 540.00f},
               {373.18f, 573.60f},
               {299.27f, 619.20f}}},
     .hintAt = {610.25f, 610.80f},
     .sparkleTime = 0.3f,
     .firstThumbTime = 0.5f,
     .burstAt = std::nullopt,
     .home = Vec2{490.37f, 660.00f},
     .arrow = 1},
    {.thumbFormat = "J_BATH_mirror_panel_%d.png",
     .wornFormat = "J_BATH1_mirror_use_%d.png",
     .thumbStart = {102.76f, 463.20f},
     .fans = {{{55.89f, 626.40f},
               {127.10f, 625.20f},
               {200.11f, 621.60f},
               {201.92f, 538.80f},
               {201.92f, 456.00f}}},
     .hintAt = {204.62f, 450.00f},
     .burstAt = Vec2{100.96f, 452.40f},
     .home = Vec2{102.76f, 463.20f},
     .arrow = 2},
    {.thumbFormat = "J_BATH_hanky_panel_%d.png",
     .wornFormat = "J_BATH1_hanky_use_%d.png",
     .thumbStart = {229.86f, 375.60f},
     .fans = {{{334.42f, 570.00f},
               {319.10f, 498.00f},
               {330.82f, 422.40f},
               {316.39f, 346.80f},
               {322.70f, 272.40f}}},
     .hintAt = {353.35f, 573.60f},
     .burstAt = std::nullopt,
     .home = std::nullopt,
     .arrow = 3},
    {.thumbFormat = "J_BATH_frame_panel_%d.png",
     .wornFormat = "J_BATH1_frame_use_%d.png",
     .thumbStart = {943.77f, 517.20f},
     .fans = {{{942.87f, 652.80f},
               {867.16f, 608.40f},
               {832.90f, 523.20f},
               {861.75f, 440.40f},
               {930.25f, 368.40f}}},
     .hintAt = {923.94f, 358.80f},
     .burstAt = std::nullopt,
     .home = std::nullopt,
     .arrow = 4},
};

}  // namespace bathroom
