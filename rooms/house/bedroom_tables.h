// The bedroom's tables: its layout and plan, tools and stages, pictures, places, timings and decor
// rows. Shared by the room's files only.
#pragma once

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "rooms/common/popup.h"
#include "rooms/house/bedroom.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/pixel_collision.h"
#include "services/place.h"

namespace bedroom {

using engine::Vec2;

// ---- the room ---------------------------------------------------------------------------------

inline const room::Layout kLayout{
    .background = "BCA_bg.png",
    .busyPicture = "BCA_bg.png",
    .thumbZ = 1,
    .proxyZ = 10,
    .barZ = 1,
};

// The six tools: the bin (never picked itself), the spray, the hanky, the brush, the broom and
// the bean pack, which lies on the floor from the start, locked until the chair's popup is open.
inline const room::Tool kToolTable[BedRoomCleaning::kTools] = {
    {"AR_Thumb_Tool_1.png", "AR_Use_Tool_1.png", {89.81f, 79.87f}},
    {"BCA_glass_cleaner_use.png", "BCA_glass_cleaner_use.png", {99.79f, 110}},
    {"BCA_hanky_use.png", "BCA_hanky_use.png", {115.91f, 90.11f}},
    {"BCA_brush_use_remove_dirt.png", "BCA_brush_use_remove_dirt.png", {82.13f, 110}},
    {"BCA_broom_use_1.png", "BCA_broom_use_1.png", {120, 230}},
    {"BCA_bean_frame_ani_use_1.png", "BCA_bean_frame_ani_use_1.png", {518.31f, 135.6f}, true},
};

// The lamp with its lights and cord, and the furniture the decorate stage re-skins.
inline constexpr const char* kLightDownPicture = "BCA_light_lamp_down_2.png";
// Both lights share x 587.72, one below the lamp and one above it, so a sideways move of the lamp
// has to change the two of them, the cord and the lamp together.
inline constexpr Vec2 kLightDownAt{587.72f, 321.6f};
inline constexpr const char* kLightUpPicture = "BCA_light_lamp_up_1.png";
inline constexpr Vec2 kLightUpAt{587.72f, 674.4f};
inline constexpr const char* kCordPicture = "BCA_dori_hanging_lamp.png";
inline constexpr Vec2 kCordAt{616.56f, 453.6f};
inline constexpr const char* kLampPicture = "BCA_damage_lamp.png";
inline constexpr Vec2 kLampAt{596.73f, 478.8f};
inline constexpr const char* kStoolPicture = "BCA_default_stool_use.png";
inline constexpr Vec2 kStoolAt{170.37f, 290.4f};
inline constexpr const char* kSheetPicture = "BCA_bed_sheet_use_default.png";
inline constexpr Vec2 kSheetAt{606.65f, 374.4f};
inline constexpr const char* kMatPicture = "BCA_mat_default_use.png";
inline constexpr Vec2 kMatAt{365.07f, 210};
inline constexpr const char* kTornChairPicture = "BCA_torn_chair_use_1.png";
// The four furniture places (stool, sheet, mat and torn chair) are used again in kItemPlaces, so
// moving a piece here also moves its decor item and the arrow over it.
inline constexpr Vec2 kTornChairAt{799.55f, 231.6f};
// The chair's two states are opacities one step apart, 255 and 254, so the state can change with
// no visible change in the picture. Any other write to the chair's opacity, such as a fade, would
// overwrite the state.
inline constexpr uint8_t kChairWhole = BedRoomCleaning::kChairWhole;
inline constexpr uint8_t kChairOpened = BedRoomCleaning::kChairOpened;

// ---- the floor: dustpan, thermocol piles and dust pieces -------------------------------------

inline constexpr const char* kDustpanPicture = "BCA_supadi_use_tool_new.png";
inline constexpr Vec2 kDustpanAt{7630.49f, 116.4f};  // off screen until the broom is picked
inline constexpr const char* kDustpanPilePicture = "BCA_thermocol_in_dustpan.png";
inline constexpr Vec2 kDustpanPileAt{73.01f, 51.6f};
inline constexpr const char* kPileFormat = "BCA_thermocol_dirt_use_%d.png";
// The first entry is also the broom stage's hint in kStages, so the order of the piles matters.
inline constexpr Vec2 kPileAt[BedRoomCleaning::kPiles] = {
    {911.32f, 86.4f}, {905.92f, 277.2f}, {894.2f, 235.2f}, {887.89f, 171.6f}};
inline constexpr const char* kPieceFormat = "BCA_dustbin_dust_use_%d.png";
// The array is sized by kPieces: a row too many does not compile, but a missing row compiles and
// leaves that piece at a default Vec2.
inline constexpr Vec2 kPieceAt[BedRoomCleaning::kPieces] = {{543.55f, 404.4f}, {207.32f, 186},
                                                            {458.82f, 103.2f}, {830.2f, 206.4f},
                                                            {740.06f, 394.8f}, {671.55f, 412.8f}};
inline constexpr float kPiecePulse = 1.05f;

// ---- stages 2 to 4: the glass and the mud ---------------------------------------------------

inline constexpr const char* kGlassFormat = "BCA_remove_dust_on_glass_use_%d.png";
// The first patch serves as the hint of both the spray and the hanky stage, since both tools work
// on the same glass.
inline constexpr Vec2 kGlassAt[BedRoomCleaning::kGlassDirts] = {
    {102.76f, 570}, {853.63f, 612}, {254.2f, 576}};
inline constexpr const char* kMudFormat = "BCA_mud_remove_use_%d.png";
inline constexpr Vec2 kMudAt[BedRoomCleaning::kMudSpots] = {
    {925.75f, 645.6f}, {550.76f, 572.4f}, {277.63f, 108}, {573.3f, 116.4f}, {174.87f, 336}};
// A glass dirt's tag is its phase.
inline constexpr int kToSpray = 1, kToWipe = 2, kClean = 3;
inline constexpr uint8_t kSprayedLevel = 150;

inline constexpr const char* kSprayPlist = "spraynew.plist";
inline constexpr const char* kDustPlist = "YP_Dust_Particle.plist";
inline constexpr Vec2 kParticleStart{45, 60};
inline constexpr int kParticleZ = 2;

// Where a picked tool's proxy appears: the touch point plus these (the first move then puts it at
// the move offset below, so the tool jumps).
inline constexpr Vec2 kSprayPick{65, -45};
inline constexpr Vec2 kHankyPick{100, 87};
// With the touch at (300, 200) the brush first shows at (400, 287), and the first move with the
// finger still there puts it at (360, 155).
inline constexpr Vec2 kBrushPick{100, 87};
// Unlike the three offsets above, this is a fixed place in the room. It goes into the stage's
// pickSpot, not pickOffset, so the broom appears here wherever its thumb was touched.
inline constexpr Vec2 kBroomPickAt{196.51f, 393.6f};
// Goes into the spray stage as markerScaleX; the hanky and brush rows leave that field at its
// default.
inline constexpr float kSprayMarkerWidth = 4;
inline constexpr float kBroomMarkerWidth = 5;
// The height is the same as in kDustpanAt, so bringing the pan into view changes only its x, from
// 7630.49 to 763.49.
inline constexpr Vec2 kDustpanShownAt{763.49f, 116.4f};

// All three offsets are counted from the finger. At (500, 600) the spray stands at (500, 645), its
// marker at (440, 685) and its particles at (473, 675).
inline const room::ToolMotion kSprayMotion{
    .proxyOffset = {0, 45}, .markerOffset = {-60, 85}, .particleOffset = {-27, 75}};
inline const room::ToolMotion kHankyMotion{
    .proxyOffset = {0, 45}, .markerOffset = {-10, 40}, .particleOffset = {}};
// The particles share the marker's height and sit 25 to its right, so an edit to the marker offset
// should be carried over to the particle offset.
inline const room::ToolMotion kBrushMotion{
    .proxyOffset = {60, -45}, .markerOffset = {40, -45}, .particleOffset = {65, -45}};
// The broom hangs below the finger, and its marker lies another 70 down and 85 to the left of the
// broom's own position.
inline const room::ToolMotion kBroomMotion{
    .proxyOffset = {75, -140}, .markerOffset = {-10, -210}, .particleOffset = {}};

inline constexpr float kSprayBarIncrement = 0.31666666666666665f;
inline constexpr float kHankyBarIncrement = 0.2222f;
inline constexpr float kBrushBarIncrement = 0.392f;
inline constexpr int kMudStep = 5;
inline constexpr const char* kSpraySound = "Tamor_spray.mp3";
inline constexpr float kSprayGuard = 0.34f;
inline constexpr const char* kTowelSound = "towel_use.mp3";
inline constexpr float kTowelGuard = 2.77f;

// ---- stage 5: the broom ------------------------------------------------------------------------

inline constexpr const char* kBroomSound = "BCA_broom_sweep.mp3";
// The 75 and -140 repeat kBroomMotion.proxyOffset, so this is where the broom stands for a finger
// at (905.92, 399.6), namely (980.92, 259.6). A change to that offset has to be made here as well,
// or the broom jumps when the sweep starts.
inline constexpr Vec2 kBroomSweepFrom{905.92f + 75, 399.6f - 140};
inline constexpr float kBroomSweep = 150;
inline constexpr float kPileSweep = 160;
inline constexpr float kSweepTime = 2.0f;
inline constexpr float kBroomBackTime = 0.2f;
inline constexpr float kSweepRest = 1.0f;
inline constexpr float kPanLeaveY = -300;
inline constexpr float kPanLeaveTime = 0.5f;
// Raised from the layout's thumbZ of 1 to the level of its proxyZ, 10.
inline constexpr int kSweepingThumbZ = 10;
inline constexpr uint8_t kPileSwept = BedRoomCleaning::kPileSwept;
inline constexpr const char* kBroomFrames[] = {"BCA_broom_use_1.png", "BCA_broom_use_2.png"};
// One pass over the two pictures takes 0.5 s, so four whole passes fit into the 2.0 s of
// kSweepTime.
inline constexpr float kBroomFrameTime = 0.25f;
inline constexpr float kChairStageDelay = 1.5f;
inline constexpr float kDustpanParticleDelay = 0.5f;

// ---- stage 6: the chair repair popup ---------------------------------------------------------

inline constexpr int kPopupZ = 3;
inline constexpr const char* kPopupBackPicture = "BCA_Chair_popup.png";
inline constexpr Vec2 kPopupBackAt{512, 384};
inline constexpr const char* kPopupChairPicture = "BCA_repair_chair_popup_use_1.png";
// File names must match the picture files letter for letter, unusual spellings included.
inline constexpr const char* kPopupChairPoured = "BCA_torn_chair_popoup_use_2.png";
inline constexpr Vec2 kPopupChairAt{506.59f, 454.8f};
inline constexpr const char* kChainPicture = "BCA_open_chain_beans_use_1.png";
inline constexpr const char* kChainPoured = "BCA_open_chain_beans_use_2.png";
inline constexpr const char* kChainClosed = "BCA_close_chain_use.png";
inline constexpr Vec2 kChainAt{628.28f, 544.8f};
// Number 1 is the same picture that kToolTable gives to the bean pack, so renaming the frames
// means changing both places.
inline constexpr const char* kBeanFrameFormat = "BCA_bean_frame_ani_use_%d.png";
inline constexpr Vec2 kBeansAt{705.48f, 571.2f};
inline constexpr float kBeanFrameTime = 0.25f;
inline constexpr const char* kChairRepaired = "BCA_repair_chair_use_2.png";

// Equal to kPackShowDelay plus kPackGrow, 0.8 + 0.2, so a change to either of those calls for a
// new value here.
inline constexpr float kChairTapBusy = 1.0f;
// Higher than kPopupZ (3): at the layout's thumbZ of 1 the pack would be drawn beneath the open
// popup.
inline constexpr int kPackOpenZ = 6;
inline constexpr float kPackShowDelay = 0.8f;
inline constexpr float kPackGrow = 0.2f;
inline constexpr float kPackHintDelay = 0.2f;

inline constexpr const char* kPourSound = "pour_seeds.mp3";
inline constexpr float kPourSoundDelay = 0.25f;
// The same height as kBeansAt and 15 to its left.
inline constexpr Vec2 kPourAt{690.48f, 571.2f};
inline constexpr float kPourTime = 1.0f;
inline constexpr float kPackBackTime = 0.2f;
inline constexpr float kPackShrinkDelay = 0.25f;
inline constexpr float kPackShrink = 0.25f;
// As long as kPackShrinkDelay and kPackShrink together, 0.25 + 0.25; keep the three in step.
inline constexpr float kChainArmDelay = 0.5f;
inline constexpr float kChainParticleDelay = 0.5f;
inline constexpr Vec2 kChainTapHint{630.99f, 528};
inline constexpr float kChainTapHintDelay = 0.25f;

inline constexpr const char* kChainCloseSound = "paper-rip-.mp3";
inline constexpr float kPopupCloseDelay = 2.0f;

// ---- stage 7: the night lamp -------------------------------------------------------------------

inline constexpr const char* kLampRepairedPicture = "BCA_repair_lamp_after_purchase.png";
// Four units lower than kLampAt, so the change to the repaired picture needs a new position along
// with the new texture.
inline constexpr Vec2 kLampRepairedAt{596.73f, 474.8f};
inline constexpr uint8_t kLampPaid = BedRoomCleaning::kLampPaid;
inline constexpr const char* kCordSound = "lamp 2.mp3";
inline constexpr const char* kLampOnSound = "lampOn.mp3";
inline constexpr float kCordPull = 6;
inline constexpr float kCordPullTime = 0.5f;
inline constexpr float kDecorAfterLight = 0.3f;
// The same length as kCordPullTime; change the two together.
inline constexpr float kCordBusy = 0.5f;

// ---- the decor items and the decorate stage ----------------------------------------------------

inline constexpr const char* kDecorItemFormat = "BCA_Change_Use_%d_1.png";
inline constexpr int kDecorItemZ = 2;
inline constexpr int kChairHiddenZ = 5;
// The order chair, stool, mat, bed sheet defines items 1 to 4. The rows of kFans, the entries of
// kDecorArrows and the numbers in the picture names have to follow it.
inline constexpr Vec2 kItemPlaces[BedRoomCleaning::kDecorItems] = {kTornChairAt, kStoolAt, kMatAt, kSheetAt};
// One row of five thumbs for each item, so thumb t of item k is entry (k - 1) * 5 + t - 1: the
// mat's second thumb is entry 11, (481, 356). The 5 must agree with kDecorTables.thumbs.
inline constexpr Vec2 kFans[BedRoomCleaning::kDecorItems * 5] = {
    {976.23f, 483.6f}, {976.23f, 386.5f}, {976.23f, 290}, {976.23f, 194}, {976.23f, 97.2f},
    {48.68f, 627},     {48.68f, 530},     {48.68f, 433},  {48.68f, 336},  {48.68f, 239},
    {389, 376},        {481, 356},        {573, 336},     {665, 316},     {757, 296},
    {307, 447},        {399, 467},        {491, 487},     {583, 507},     {675, 527},
};
inline constexpr Vec2 kArrowLift{0, 30};
// Derived from the places so that the arrows follow the furniture; the bed sheet's, for one, comes
// out at (606.65, 404.4).
inline constexpr Vec2 kDecorArrows[BedRoomCleaning::kDecorItems] = {
    kItemPlaces[0] + kArrowLift, kItemPlaces[1] + kArrowLift, kItemPlaces[2] + kArrowLift,
    kItemPlaces[3] + kArrowLift};
inline const room::DecorTables kDecorTables{
    .thumbFormat = "BCA_Change_Thumb_%d_%d.png",
    .useFormat = "BCA_Change_Use_%d_%d.png",
    .firstThumb = "BCA_Change_Thumb_1_1.png",
    .items = BedRoomCleaning::kDecorItems,
    .thumbs = 5,
    .places = kItemPlaces,
    .fans = kFans,
    .arrows = kDecorArrows,
    .arrowDelay = 0.1f,
    .busyOpen = 2.0f,
    .busyChoose = 1.0f,
};

// ---- hints --------------------------------------------------------------------------------------

inline constexpr int kHintRotation = 90;
inline constexpr Vec2 kChairArrow{895.1f, 357.6f};
inline constexpr Vec2 kChainArrow{621.97f, 572.4f};
inline constexpr Vec2 kLampArrow{612.06f, 540};

// ---- the stage table and the plan ---------------------------------------------------------------

// The bin's pieces are picked up; the spray, the hanky and the brush wipe, each handing over to the
// next tool; the broom is dragged to pile 1. The bean pack is the room's own pick (its stage opens
// with the chair's popup).
inline constexpr room::Handover handoverTo(int next) {
    // A shared pace for the three wipe stages. The argument is a tool number counted from 1, as in
    // kBin to kBeanPack, not an index into kToolTable.
    return {.delay = 1.0f, .next = next, .nextDelay = 1.0f, .shrinkProxy = true};
}
// The handovers chain tools 2 to 5: spray, hanky, brush, broom. The broom's row names no handover
// and the bean pack has no row, so what follows the sweep is up to the room's own code.
inline const room::Stage kStages[] = {
    {.tool = BedRoomCleaning::kBin, .kind = room::StageKind::PickUp},
    {.tool = BedRoomCleaning::kSpray,
     .kind = room::StageKind::Wipe,
     .motion = kSprayMotion,
     .pickOffset = kSprayPick,
     .markerScaleX = kSprayMarkerWidth,
     .bar = true,
     .handover = handoverTo(BedRoomCleaning::kHanky),
     .hint = kGlassAt[0]},
    {.tool = BedRoomCleaning::kHanky,
     .kind = room::StageKind::Wipe,
     .motion = kHankyMotion,
     .pickOffset = kHankyPick,
     .bar = true,
     .handover = handoverTo(BedRoomCleaning::kBrush),
     .hint = kGlassAt[0]},
    {.tool = BedRoomCleaning::kBrush,
     .kind = room::StageKind::Wipe,
     .motion = kBrushMotion,
     .pickOffset = kBrushPick,
     .bar = true,
     .handover = handoverTo(BedRoomCleaning::kBroom),
     .hint = kMudAt[0]},
    {.tool = BedRoomCleaning::kBroom,
     .kind = room::StageKind::Drag,
     .motion = kBroomMotion,
     .pickSpot = kBroomPickAt,
     .hint = kPileAt[0]},
};

// Has to stay below the layout, the tools and the stages it names. The globals go in by address,
// so the plan can be built at start-up whatever they hold at that moment.
inline const room::RoomPlan kPlan{
    .layout = kLayout,
    .tools = kToolTable,
    .stages = kStages,
    .globals = {.hand = &BC_Hand_Activity_Room,
                .coins = &BC_coin_Activity_Room,
                .pix = &BC_Pix_Activity_Room},
};

}  // namespace bedroom
