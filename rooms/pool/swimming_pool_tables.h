// The swimming pool's tables: pictures, places, timings and the rows its flights, wipes and decor
// run on. Shared by the room's files only.
#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "rooms/common/flight_decor.h"
#include "rooms/common/flight_room.h"
#include "services/place.h"

namespace pool {

using engine::Vec2;

// ---- the room -------------------------------------------------------------------------------------
inline constexpr Vec2 kCentre{512, 384};
inline constexpr float kFirstToolDelay = 0.7f;
inline constexpr Vec2 kHitMarkerAt{600.00f, 184.79f};
inline constexpr Vec2 kMarker2Parked{-1200.00f, 439.08f};
inline constexpr float kMarker2Scale = 2;
inline constexpr Vec2 kDemoHandAt{405.64f, 716.52f};
inline constexpr Vec2 kTapHandAt{292.06f, 129.60f};
inline constexpr Vec2 kBarParked{-960.34f, 459.60f};
inline constexpr room::BarSlide kBarSlides[] = {{room::kBarIn, {39.66f, 459.60f}, true},
                                                {room::kBarOut, {-460.34f, 459.60f}, false}};
inline constexpr int kBurstType = 3;
inline constexpr int kParticleZ = 100;
inline constexpr int kOverlayZ = 500;
inline constexpr float kStageParticleTime = 0.7f;
inline constexpr const char* kStagePlist1 = "BAckgrpund_1.plist";
inline constexpr const char* kStagePlist3 = "BAckgrpund_3.plist";
inline constexpr const char* kArrowPicture = "arrow.png";
inline constexpr const char* kDotPicture = "A_dummy_dot.png";
inline constexpr Vec2 kArrowAbove{0, 50};
inline constexpr float kPulseSmall = 0.95f;
inline constexpr float kPulseTime = 0.3f;
inline constexpr Vec2 kGone{20000, 2000};
inline constexpr const char* kPreloads[] = {"liquid_pour.mp3", "flow.mp3"};

// ---- the stages' tools ----------------------------------------------------------------------------
// What toolsComes(n) flies in, in the order of the level (the jar, the litter bin, the brush, the
// net, the leaf bin, the valve, the liquid, the sponge, the glue, the hose; 10 is not used), and
// what toolsGoes(n) flies out (the net and the leaf bin leave together).
inline constexpr int kJarIn = 1, kLitterBinIn = 2, kBrushIn = 3, kNetIn = 4, kLeafBinIn = 5, kValveIn = 6,
                     kLiquidIn = 7, kSpongeIn = 8, kGlueIn = 9, kHoseIn = 11;
inline constexpr int kJarOut = 1, kLitterBinOut = 2, kBrushOut = 3, kNetOut = 4, kValveOut = 5,
                     kLiquidOut = 6, kSpongeOut = 7, kGlueOut = 8, kHoseOut = 9;

// ---- fixed furniture ------------------------------------------------------------------------------
inline constexpr Placed kBackground{"J_pool_view_bg.png", kCentre};
inline constexpr Placed kFurniture[] = {{"J_bg_slider.png", {128.00f, 429.60f}},
                                        {"J_towel_stand.png", {84.73f, 114.00f}},
                                        {"J_basket_shadow.png", {684.17f, 427.20f}},
                                        {"J_basket_front.png", {684.17f, 427.20f}},
                                        {"J_basket_back.png", {684.17f, 427.20f}}};

// ---- water, pipe, valve and hose ------------------------------------------------------------------
inline constexpr Placed kPoolDirt{"J_pool_dirt.png", {471.44f, 295.20f}};
inline constexpr const char* kDirtyWater = "J_dirt_water.png";
inline constexpr const char* kFreshWater = "J_fresh_water.png";
inline constexpr Vec2 kWaterAt{644.51f, 148.80f};
inline constexpr Vec2 kWaterAnchor{0.68f, 0.14f};
inline constexpr Placed kPipe{"J_pipe_use.png", {1852.73f, 188.40f}};
inline constexpr Placed kPipeWater{"J_pipe_up_water.png", {689.58f, 177.60f}};
inline constexpr Placed kValve{"J_pipe_coke.png", {1783.32f, 241.20f}};
inline constexpr Placed kHoseThumb{"J_pipe_thumb.png", {-587.16f, 55.20f}};
inline constexpr Placed kHose{"J_water_pipe_use.png", {-180.42f, 177.60f}};
inline constexpr Vec2 kHoseAnchor{0.5f, 0.7f};
inline constexpr Placed kHoseSpray{"J_water_pipe_use_animation.png", {-70.00f, 685.00f}};

// ---- decor items ----------------------------------------------------------------------------------
inline constexpr Placed kUmbrella{"J_umbrella_use.png", {320.00f, 641.60f}};
inline constexpr Placed kTable{"J_main_table.png", {320.00f, 561.60f}};
inline constexpr Placed kTableCrack{"J_creck_2.png", {320.00f, 561.60f}};
inline constexpr float kTableCrackScale = 0.8f;
inline constexpr Placed kChair{"J_main_chair.png", {922.14f, 476.40f}};
inline constexpr Placed kTube{"J_tube_main.png", {655.32f, 255.60f}};
inline constexpr Placed kToy{"J_main_toy.png", {353.35f, 297.60f}};
inline constexpr float kDecorArrowScale = 0.5f;
inline constexpr float kDecorArrowBig = 1.1f;

// ---- net, leaves and leaf bin ---------------------------------------------------------------------
inline constexpr Placed kNetThumb{"J_net_thumb.png", {-520.45f, 46.80f}};
inline constexpr Placed kNet{"J_net_use_back.png", {-525.86f, 0.00f}};
inline constexpr Vec2 kNetAnchor{0.6f, 0.2f};
inline constexpr const char* kBinBack = "J_dustbin_back.png";
inline constexpr const char* kBinFront = "J_dustbin_front.png";
inline constexpr Vec2 kBinParked{-723.27f, 87.60f};
inline constexpr int kLeaves = 7;
inline constexpr const char* kLeafFormat = "J_poll_leaves_%d.png";
inline constexpr std::array<Vec2, kLeaves> kLeafAt{{{486.76f, 174.00f},
                                                    {638.20f, 224.40f},
                                                    {543.55f, 316.80f},
                                                    {359.66f, 288.00f},
                                                    {268.62f, 195.60f},
                                                    {284.84f, 445.20f},
                                                    {420.06f, 441.60f}}};
inline constexpr std::array<Vec2, kLeaves> kNetLeafAt{{{110.87f, 188.40f},
                                                       {64.00f, 193.20f},
                                                       {73.92f, 168.00f},
                                                       {83.83f, 186.00f},
                                                       {91.94f, 180.00f},
                                                       {97.35f, 182.40f},
                                                       {125.30f, 187.20f}}};
inline constexpr float kNetLeafScale = 0.98f;
inline constexpr const char* kNetFront = "J_net_use_front.png";
inline constexpr Vec2 kNetFrontAt{80.23f, 118.80f};
inline constexpr Vec2 kOverlayStart{-219.77f, 118.80f};

// ---- jar and germs --------------------------------------------------------------------------------
inline constexpr Placed kJarBack{"J_jar_back.png", {-720.56f, 102.80f}};
inline constexpr Placed kJarFront{"J_jar_front.png", {-723.27f, 105.20f}};
inline constexpr Placed kJarLid{"J_jar_up.png", {-723.27f, 160.40f}};
inline constexpr int kGerms = 5;
inline constexpr const char* kGermPicture = "J_jerms.png";
inline constexpr std::array<Vec2, kGerms> kGermHomes{
    {{500.28f, 475.20f}, {378.59f, 390.00f}, {232.56f, 276.00f}, {460.62f, 262.80f}, {770.70f, 180.00f}}};
inline constexpr std::array<Vec2, kGerms> kJarSpots{
    {{276.73f, 81.60f}, {248.06f, 93.60f}, {301.89f, 90.00f}, {277.63f, 68.40f}, {248.79f, 80.40f}}};

// ---- litter ---------------------------------------------------------------------------------------
inline constexpr int kLitter = 10;
inline constexpr const char* kLitterFormat = "J_dustbin_object_%d.png";
inline constexpr std::array<Vec2, kLitter> kLitterHomes{{{369.58f, 517.20f},
                                                         {527.32f, 60.00f},
                                                         {816.68f, 514.80f},
                                                         {996.06f, 285.60f},
                                                         {887.89f, 350.40f},
                                                         {396.62f, 330.00f},
                                                         {598.54f, 165.60f},
                                                         {301.07f, 361.20f},
                                                         {640.90f, 316.80f},
                                                         {388.51f, 174.00f}}};

// ---- floor dust and brush -------------------------------------------------------------------------
inline constexpr int kDusts = 3;
inline constexpr const char* kDustFormat = "J_floor_dust_%d.png";
inline constexpr std::array<Vec2, kDusts> kDustAt{
    {{897.80f, 326.40f}, {678.76f, 554.40f}, {810.37f, 501.60f}}};
inline constexpr const char* kDustPlist = "DustParticle.plist";
inline constexpr Vec2 kParticlesAt{417.35f, 63.60f};
inline constexpr Placed kBrush{"J_brush.png", {-510.54f, 100.80f}};
inline constexpr Vec2 kBrushAnchor{0.8f, 0.8f};

// ---- liquid and sponge ----------------------------------------------------------------------------
inline constexpr std::array<Vec2, 2> kPourSpots{{{401.13f, 398.40f}, {557.07f, 208.80f}}};
inline constexpr const char* kDropFormat = "J_liquid_drop_%d.png";
inline constexpr const char* kLiquidThumbPicture = "J_liduid_thumb.png";
inline constexpr const char* kBottleUpright = "J_liduid_use_1.png";
inline constexpr const char* kBottleTilted = "J_liduid_use_2.png";
inline constexpr Vec2 kLiquidThumbAt{-554.70f, 81.60f};
inline constexpr Vec2 kLiquidBottleAt{-713.35f, 60.00f};
inline constexpr Placed kSponge{"J_sponge.png", {-713.35f, 60.00f}};
inline constexpr const char* kBubblePlist = "bubblesSoap 4.plist";

// ---- table glue popup -----------------------------------------------------------------------------
inline constexpr const char* kPopupBackdrop = "J_popup_back.png";
inline constexpr Placed kPopupFrame{"J_popu_frame.png", kCentre};
inline constexpr Placed kPopupTable{"J_popup_table.png", kCentre};
inline constexpr const char* kCrackFormat = "J_creck_%d.png";
inline constexpr const char* kGlueFormat = "J_glue-%d.png";
inline constexpr std::array<Vec2, 2> kCrackAt{{{539.04f, 302.40f}, {503.89f, 366.00f}}};
inline constexpr std::array<Vec2, 2> kGlueAt{{{532.73f, 307.20f}, {504.79f, 364.80f}}};
inline constexpr Placed kGlueThumb{"J_glue_bottle_thumb.png", {1726.54f, 271.20f}};
inline constexpr Placed kGlueBottle{"J_glue_bottle_use.png", {1726.54f, 271.20f}};

// ---- the flights ----------------------------------------------------------------------------------
inline constexpr Vec2 kRight{1000, 0};
struct HintPoints {
    int n;
    Vec2 start, end;
};
inline constexpr HintPoints kHintPoints[] = {
    {kJarIn, {276.73f, 115.2f}, {377.69f, 388.8f}},   {kLitterBinIn, {278.54f, 150.0f}, {449.8f, 346.8f}},
    {kBrushIn, {489.46f, 100.8f}, {863.55f, 349.2f}}, {kNetIn, {469.63f, 52.8f}, {278.54f, 198.0f}},
    {kLiquidIn, {449.8f, 120.0f}, {557.07f, 208.8f}}, {kSpongeIn, {417.35f, 45.6f}, {557.07f, 208.8f}},
    {kGlueIn, {729.24f, 274.8f}, {518.31f, 375.6f}},  {kHoseIn, {412.85f, 55.2f}, {525.52f, 268.8f}}};
inline constexpr Vec2 kJarFrontSlot{276.73f, 105.2f};
inline constexpr Vec2 kJarBackSlot{279.44f, 102.8f};
inline constexpr Vec2 kJarLidSlot{276.73f, 160.4f};
inline constexpr float kJarFlight = 0.5f;
inline constexpr float kBinFlight = 0.5f;
inline constexpr Vec2 kContainerMouth{275.83f, 144.0f};
inline constexpr Vec2 kLeafBinHint{276.73f, 73.2f};
inline constexpr Vec2 kValveHint{786.03f, 196.8f};
inline constexpr Vec2 kPipeSlot{852.73f, 188.4f};
inline constexpr std::array<Vec2, 2> kPourArrows{{{401.13f, 428.4f}, {557.07f, 238.8f}}};
inline constexpr Vec2 kSpongeSlot{417.35f, 45.6f};
inline constexpr Vec2 kGlueSlot{729.24f, 274.8f};
inline constexpr Vec2 kHoseSlot{412.85f, 55.2f};
inline constexpr Vec2 kInletArrow{525.52f, 268.8f};
inline constexpr Vec2 kGlueGone{1729.24f, 274.8f};
inline constexpr Vec2 kHoseGone{-587.16f, 55.2f};
inline constexpr float kJarBackGoes = 1.5f;
inline constexpr float kBinGoes = 1.5f;
inline constexpr float kNetGoes = 0.5f;
inline constexpr float kLeafBinGoes = 0.9f;
// handAction(kGermDemo): from the germs to the jar.
inline constexpr Vec2 kGermDemoFrom{459.72f, 266.4f};
inline constexpr Vec2 kGermDemoTo{279.44f, 154.8f};

// ---- stage 1: the jar -----------------------------------------------------------------------------
inline constexpr const char* kGermDropSound = "bring2.mp3";
inline constexpr Vec2 kLidOff{403.83f, 48.0f};
inline constexpr float kLidJumpTime = 0.4f;
inline constexpr float kLidJumpHeight = 120;
inline constexpr Vec2 kJarMouth{274.93f, 151.2f};
inline constexpr Vec2 kGermInJar{274.93f, 152.4f};
inline constexpr float kGermHopHeight = 60;
inline constexpr float kGermPulseTime = 0.4f;
inline constexpr Vec2 kGermBurst{273.13f, 110.4f};
inline constexpr float kJarFullDelay = 1.6f;
inline constexpr Vec2 kLidHint{414.65f, 42.0f};
inline constexpr Vec2 kJarStageParticle{566.08f, 366.0f};

// ---- stage 2: the litter bin ----------------------------------------------------------------------
inline constexpr const char* kLitterDropSound = "item_dust.mp3";
inline constexpr Vec2 kInBin{270.42f, 142.8f};
inline constexpr float kInBinHop = 30;
inline constexpr Vec2 kLitterBurst{274.03f, 139.2f};
inline constexpr float kPraiseDelay = 0.7f;
inline constexpr float kPieceHomeTime = 0.3f;

// ---- stage 3: the brush ---------------------------------------------------------------------------
inline constexpr const char* kRubSound = "rubbing_soap.mp3";
inline constexpr Vec2 kBrushMarker{-60, -50};
inline constexpr Vec2 kBrushParticle{-60, -90};
inline constexpr float kBrushBar = 0.27f;
inline constexpr Vec2 kBrushRest{489.46f, 100.8f};
inline constexpr Vec2 kBrushStageParticle{382.8f, 608.45f};
inline constexpr float kReturnTime = 0.5f;

// ---- stages 4 and 5: the net and the leaf bin -----------------------------------------------------
inline constexpr Vec2 kNetMarker{-30, 90};
inline constexpr Vec2 kOverlayOffset{-20, 72};
inline constexpr Vec2 kNetAtLeaf{40, -100};
inline constexpr float kNetSwing = 20;
inline constexpr float kNetSwingTime = 0.3f;
inline constexpr const char* kCatchSound = "waterFish.mp3";
inline constexpr Vec2 kCatchBurst{-30, 70};
inline constexpr Vec2 kLeafBinMarker{293.86f, 148.8f};
inline constexpr Vec2 kNetWaits{538.14f, 285.6f};
inline constexpr Vec2 kNetOverBin{374.08f, 115.2f};
inline constexpr float kNetTip = -15;
inline constexpr Vec2 kLeafOut{301.07f, 222.0f};
inline constexpr Vec2 kLeafInBin{270.42f, 87.6f};
inline constexpr Vec2 kNetStageParticle{528.23f, 363.6f};

// ---- stages 6 to 9: water -------------------------------------------------------------------------
inline constexpr const char* kValveLoop = "liquid_pour.mp3";
inline constexpr const char* kValveOpen = "water_open.mp3";
inline constexpr float kDrainDelay = 0.7f;
inline constexpr float kDrainTime = 5;
inline constexpr Vec2 kWaterStageParticle{528.23f, 363.60f};
inline constexpr Vec2 kLiquidMarker{-30, 80};
inline constexpr Vec2 kBottleAtDrop{100, 70};
inline constexpr float kDropGrow = 3.2f;
inline constexpr const char* kDropSound = "drop.mp3";
inline constexpr Vec2 kLiquidSlot{445.30f, 81.60f};
inline constexpr Vec2 kSpongeMarker{-40, 50};
inline constexpr float kSpongeBar = 0.4f;
inline constexpr Vec2 kSpongeStageParticle{393.60f, 484.96f};
inline constexpr const char* kFlowLoop = "flow.mp3";
inline constexpr Vec2 kNozzle{-160, 200};
inline constexpr Vec2 kHoseAtInlet{698.59f, 84.00f};
inline constexpr float kFillTime = 2.3f;
inline constexpr float kSquirt = 0.9f;
inline constexpr int kTilts = 4;

// ---- stage 10: the table glue popup ---------------------------------------------------------------
inline constexpr Vec2 kGlueMarker{-60, -30};
inline constexpr float kGlueBar = 0.4f;
inline constexpr int kGlueSealAbove = 250;
inline constexpr const char* kGlueSound = "glue.mp3";
inline constexpr Vec2 kRepairBurst{323.61f, 560.40f};
inline constexpr Vec2 kUmbrellaBurst{318.20f, 673.20f};

// ---- stage 12: the decorate stage -----------------------------------------------------------------
enum Decor { kTableItem = 1, kChairItem, kTubeItem, kToyItem };
inline constexpr int kDecorOrder[] = {kTableItem, kChairItem, kTubeItem, kToyItem};
inline constexpr Vec2 kTableRest{324.51f, 565.20f};
// Rows without their item sprite and arrow, which the room fills in.
inline const room::DecorRow kDecorRows[4] = {
    {.thumbFormat = "J_table_button_%d.png",
     .wornFormat = "J_table_%d.png",
     .thumbStart = {319.10f, 561.60f},
     .fans = {{{459.72f, 649.20f},
               {417.35f, 526.80f},
               {311.89f, 451.20f},
               {207.32f, 534.00f},
               {184.79f, 648.00f}}},
     .hintAt = {319.10f, 442.80f},
     .sparkleTime = 0.3f,
     .firstThumbTime = 0.5f,
     .burstAt = kTableRest,
     .home = kTableRest,
     .arrow = 0,
     .sparkleTo = kTableRest},
    {.thumbFormat = "J_chair_button_%d.png",
     .wornFormat = "J_chair_%d.png",
     .thumbStart = {930.25f, 489.60f},
     .fans = {{{966.31f, 325.20f},
               {832.00f, 325.20f},
               {740.06f, 465.60f},
               {806.76f, 600.00f},
               {934.76f, 600.00f}}},
     .hintAt = {947.38f, 285.60f},
     .sparkleTime = 0.5f,
     .firstThumbTime = 0.3f,
     .burstAt = Vec2{930.25f, 489.60f},
     .home = Vec2{930.25f, 489.60f},
     .arrow = 0,
     .sparkleTo = Vec2{930.25f, 489.60f}},
    {.thumbFormat = "J_pool_tube_%d.png",
     .wornFormat = "J_tube_%d.png",
     .thumbStart = {662.54f, 236.40f},
     .fans = {{{806.76f, 174.00f},
               {703.10f, 103.20f},
               {587.72f, 133.20f},
               {488.56f, 213.60f},
               {487.66f, 332.40f}}},
     .hintAt = {592.23f, 126.00f},
     .sparkleTime = 0.5f,
     .firstThumbTime = 0.3f,
     .burstAt = std::nullopt,
     .home = std::nullopt,
     .arrow = 0,
     .sparkleTo = std::nullopt},
    {.thumbFormat = "J_toy_button_%d.png",
     .wornFormat = "J_toy_%d.png",
     .thumbStart = {355.15f, 294.00f},
     .fans = {{{275.83f, 187.20f},
               {198.31f, 300.00f},
               {221.75f, 441.60f},
               {323.61f, 507.60f},
               {418.25f, 412.80f}}},
     .hintAt = {274.03f, 174.00f},
     .sparkleTime = 0.5f,
     .firstThumbTime = 0.3f,
     .burstAt = std::nullopt,
     .home = std::nullopt,
     .arrow = 0,
     .sparkleTo = std::nullopt},
};

}  // namespace pool
