// The living room's tables: its layout and plan, tools and stages, pictures, places, timings and
// decor rows. Shared by the room's files only.
#pragma once

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "rooms/house/living_room.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/place.h"

namespace living_room {

using engine::Vec2;

// ---- the room ---------------------------------------------------------------------------------

inline const room::Layout kLayout{
    .background = "living-room-bgLR.png",
    .busyPicture = "living-room-bgLR.png",
    .thumbZ = 2,
    .proxyZ = 10,
    .barZ = 1,
};

inline const Placed kWindowShadow{"window-shadowLR.png", {602, 223}};
// The mat here, and the frame and the pillow below, stand at the same points as rows 4, 3 and 2 of
// kDecorPlaces. Move an item in both tables, or its re-skinned look will land beside the old one.
inline const Placed kMat{"mat0LR.png", {512, 132}};
inline const Placed kFrame{"frame0LR.png", {312, 577}};
inline const Placed kPillow{"pillow0LR.png", {293, 380}};
inline const Placed kTable{"tableLR.png", {512, 184}};
inline const Placed kTv{"tv-old.png", {919, 410}};
inline const Placed kTvPicture{"cat1LR.png", {895, 393}};
inline const Placed kRoomPot{"pot0LR.png", {436, 465}};
inline constexpr const char* kRoomPotAfter = "potLR.png";
inline constexpr const char* kTvBought = "tv-new-off.png";
inline constexpr const char* kTvOn = "tv-new-on.png";
// Filled with a frame number. Number 1 gives the same picture as kTvPicture, and a run of
// kTvFrameCount frames at kTvFrameTime lasts 8 x 0.2 = 1.6 seconds.
inline constexpr const char* kTvFrames = "cat%dLR.png";
inline constexpr int kTvFrameCount = 8;
inline constexpr float kTvFrameTime = 0.2f;
using L = LivingRoom;
// An opacity that doubles as a state mark: 253 looks the same as 255 to the eye, yet an exact
// comparison tells them apart. A fade on the TV would overwrite the mark.
inline constexpr uint8_t kTvWished = L::kTvWished;

// The bin, the cloth and the duster; the duster's thumb and proxy are flipped.
inline const room::Tool kToolTable[LivingRoom::kTools] = {
    {"AR_Thumb_Tool_1.png", "AR_Use_Tool_1.png", {89.81f, 79.87f}},
    {"AR_Thumb_Tool_2.png", "AR_Thumb_Tool_2.png", {99.79f, 78.85f}},
    {"AR_Thumb_Tool_3.png", "AR_Thumb_Tool_3.png", {115.91f, 90.11f}},
};
// Tool numbers count from 1 while kToolTable is indexed from 0, so the cloth, number 2, is
// kToolTable[1]. Reordering the table means renumbering these.
inline constexpr int kBin = 1, kCloth = 2, kDuster = 3;

// ---- stage 1: the garbage ---------------------------------------------------------------------

inline constexpr const char* kPieceFormat = "garbage%dLR.png";
// Piece k has its home at index k - 1. The bound is kPieces, so a list that is too short still
// compiles and leaves the remaining homes default-built; extend it whenever kPieces grows.
inline constexpr Vec2 kPieceHomes[LivingRoom::kPieces] = {{357, 76},  {135, 185}, {783, 191}, {630, 83},
                                                          {310, 223}, {33, 181},  {300, 155}, {445, 265},
                                                          {529, 99},  {786, 115}};
inline constexpr float kPieceExitDelay = 1.5f;
inline constexpr float kPieceEnterDelay = 2.5f;
inline constexpr float kPulse = 1.05f;
// The largest 32-bit unsigned value, which makes the pulse endless in practice: at one cycle a
// second it would run for about 136 years.
inline constexpr unsigned kPulseCycles = 4294967295u;

// ---- stages 2 and 3: the cloth and the duster -------------------------------------------------

inline constexpr const char* kDustFormat = "dust_%dLR.png";
// The first place is also the cloth stage's hint, as the first of kWebAt is the duster's, so
// moving either patch moves its hint too.
inline constexpr Vec2 kDustAt[LivingRoom::kPatches] = {{541, 264}, {191, 333}};
inline constexpr const char* kWebFormat = "web_%dLR.png";
inline constexpr Vec2 kWebAt[LivingRoom::kPatches] = {{448, 615}, {25, 653}};
inline constexpr const char* kDustPlist = "YP_Dust_Particle.plist";
inline constexpr Vec2 kDustParticleAt{45, 60};
inline constexpr const char* kSpiderPlist = "XK_Spider_Dirt.plist";
inline constexpr int kParticleZ = 2;
inline constexpr int kDirtZ = 1;

// The cloth sits at (65, -45) from the finger when picked and at (60, -45) once moved.
inline constexpr Vec2 kClothPick{65, -45};
inline constexpr room::ToolMotion kClothMotion{
    .proxyOffset = {60, -45}, .markerOffset = {40, -45}, .particleOffset = {65, -45}};
// Goes into the cloth row's markerScaleX. The duster row leaves that field out, as it does
// pickOffset, and so gets the defaults of room::Stage.
inline constexpr float kClothMarkerWidth = 4;
inline constexpr room::ToolMotion kDusterMotion{
    .proxyOffset = {-50, 87}, .markerOffset = {-50, 40}, .particleOffset = {-40, 45}};

inline constexpr int kDirtStep = 1;
// The bound itself counts as cleared: dirt at 30 needs twenty steps of kDirtStep, not twenty-one.
inline constexpr int kDirtClearAt = 10;  // live above, cleared at or below
inline constexpr float kBarIncrement = 0.2024f;
inline constexpr const char* kRubSound = "QZ_cotton_rub.mp3";
inline constexpr float kRubGuard = 0.63f;
// Both wipe stages use this delay, so changing it also shifts the moment when the duster's end
// leads on to the pot puzzle.
inline constexpr float kHandoverDelay = 1.0f;
inline constexpr float kDusterEnterDelay = 1.0f;

// ---- stage 4: the pot puzzle ------------------------------------------------------------------

inline constexpr int kPotPuzzleZ = 10;
inline constexpr const char* kBackdrop = "Black_Bg.png";
inline constexpr Vec2 kCentre{512, 384};
inline constexpr const char* kPopupFrame = "popupLR.png";
inline constexpr const char* kPopupPanel = "popup_panelLR.png";
inline constexpr Vec2 kPopupPanelAt{512, 69};
inline constexpr const char* kOutlineFormat = "shadow%dLR.png";
inline constexpr const char* kPanelPotFormat = "panelpot%dLR.png";
inline constexpr const char* kLoosePotFormat = "popuppot%dLR.png";
// Indexed from 0, whereas the class's pot arrays have kPots + 1 slots and start at 1. Pot 3
// therefore belongs on kOutlineAt[2], at (449, 385), and starts from kPanelPotAt[2].
inline constexpr Vec2 kOutlineAt[LivingRoom::kPots] = {{450, 498}, {528, 496}, {449, 385},
                                                       {535, 386}, {445, 294}, {543, 294}};
inline constexpr Vec2 kPanelPotAt[LivingRoom::kPots] = {{267, 72}, {353, 72}, {458, 69},
                                                        {552, 73}, {655, 71}, {745, 69}};
// The states must stay distinct from one another and close to 255, so that a pot looks opaque in
// each of them. Any action that alters a panel pot's opacity alters its state as well.
inline constexpr uint8_t kPotWaiting = L::kPotWaiting, kPotInHand = L::kPotInHand, kPotPlaced = L::kPotPlaced;
inline constexpr int kPotHeldZ = 10;
inline constexpr const char* kPotPuzzleSound = "pop_up_open.mp3";  // on opening and on closing
inline constexpr float kPotOpenBusy = 0.5f;
inline constexpr float kPotHintAfterOpen = 0.5f;
inline constexpr float kPotPuzzleScale = 0.5f;
inline constexpr float kOpeningHold = 0.6f;
inline constexpr float kPotPickBusy = 0.2f;
// The reward and particle delays below have this same length; change the three together to keep
// them in step with the glide. kPotReleaseBusy matches it too, and so also covers the shorter
// glide back.
inline constexpr float kPotToOutline = 0.3f;
inline constexpr float kPotRewardDelay = 0.3f;
inline constexpr float kPotParticleDelay = 0.3f;
inline constexpr float kPotBackGlide = 0.2f;
inline constexpr float kPotReleaseBusy = 0.3f;
inline constexpr float kPotPuzzleCloseAfter = 1.0f;
inline constexpr float kTvReadyAfter = 2.0f;

// ---- the decorate stage -------------------------------------------------------------------------

inline constexpr Vec2 kDecorPlaces[LivingRoom::kDecorItems] = {
    {436, 464}, {293, 380}, {312, 577}, {512, 132}};
// Each arrow point lies 30 units above its item's place, e.g. (436, 464) gives (436, 494). Nothing
// computes this, so a moved item needs its arrow moved by hand.
inline constexpr Vec2 kDecorArrows[LivingRoom::kDecorItems] = {
    {436, 494}, {293, 410}, {312, 607}, {512, 162}};
// One flat list, five places to an item. Thumb j of item i is at (i - 1) * 5 + (j - 1): the
// pillow's third thumb is index 7, (294, 288). The 5 must agree with .thumbs below.
inline constexpr Vec2 kFans[LivingRoom::kDecorItems * 5] = {
    {536, 633}, {536, 538}, {536, 444}, {536, 348}, {536, 254},  // the pot
    {112, 262}, {204, 274}, {294, 288}, {385, 308}, {478, 321},  // the pillow
    {275, 685}, {196, 589}, {222, 484}, {336, 481}, {420, 594},  // the frame
    {322, 60},  {420, 60},  {516, 60},  {611, 60},  {705, 60},   // the mat
};
inline const room::DecorTables kDecorTables{
    .thumbFormat = "LR_Change_Thumb_%d_%d.png",
    .useFormat = "LR_Change_Use_%d_%d.png",
    .firstThumb = "LR_Change_Thumb_4_1.png",
    .items = LivingRoom::kDecorItems,
    .thumbs = 5,
    .places = kDecorPlaces,
    .fans = kFans,
    .arrows = kDecorArrows,
    .arrowDelay = 0.1f,
    .busyOpen = 2.0f,
    .busyChoose = 1.0f,
};
// The useFormat of kDecorTables with the variant fixed at 1, so it takes the item number alone.
inline constexpr const char* kDecorFirstLook = "LR_Change_Use_%d_1.png";
inline constexpr int kDecorZ = 2;
// Counted from 1 in the order of the decor tables; the mat's own row is index 3.
inline constexpr int kDecorMat = 4;
// Higher than kDecorZ, so that the table still covers a mat drawn at that order beneath it.
inline constexpr int kTableOverMatZ = 5;

// ---- the stage table and the plan ---------------------------------------------------------------

// The bin takes the garbage; the cloth and the duster wipe. The duster's end opens the pot puzzle
// rather than a next tool (After_Handover); no proxy shrinks at a stage's end.
inline const room::Stage kStages[] = {
    {.tool = kBin, .kind = room::StageKind::PickUp},
    {.tool = kCloth,
     .kind = room::StageKind::Wipe,
     .motion = kClothMotion,
     .pickOffset = kClothPick,
     .markerScaleX = kClothMarkerWidth,
     .bar = true,
     .handover =
         {.delay = kHandoverDelay, .next = kDuster, .nextDelay = kDusterEnterDelay, .shrinkProxy = false},
     .hint = kDustAt[0]},
    {.tool = kDuster,
     .kind = room::StageKind::Wipe,
     .motion = kDusterMotion,
     .bar = true,
     .handover = {.delay = kHandoverDelay, .next = 0, .nextDelay = 0, .shrinkProxy = false},
     .hint = kWebAt[0]},
};

// The ten passes serve the pieces and the tool entries alike, and the room pot is entry 4
// (LivingRoom::kPotEntry). With kPieces below 4 the loop would end before it reached the pot.
inline const room::RoomPlan kPlan{
    .layout = kLayout,
    .tools = kToolTable,
    .stages = kStages,
    .globals = {.hand = &Hand_Activity_Room1, .coins = &coin_Activity_Room1},
    // Pieces 1 to 10, each followed by entry k of the tools: the cloth, the duster, the room pot.
    .touch = {.heldEndsTouch = true, .passes = LivingRoom::kPieces},
};

// ---- hints --------------------------------------------------------------------------------------

inline constexpr int kHandRotation = 90;

}  // namespace living_room
