// The laundry's tables: pictures, places, timings, the plan and the decor rows its stages run on,
// and the small action helpers its files share. Shared by the room's files only.
#pragma once

#include <functional>
#include <string>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/geometry.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "rooms/common/constants.h"
#include "rooms/common/room_scene.h"
#include "rooms/wet/laundry_room.h"
#include "services/game_state.h"
#include "services/place.h"

namespace laundry {

using engine::audio;
using engine::CallFunc;
using engine::FiniteTimeAction;
using engine::Node;
using engine::ParticleSystem;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

using L = LaundryRoomCleaning;

// ---- the room ---------------------------------------------------------------------------------

inline const room::Layout kLayout{
    .background = "laundry-room-bg_LDC.png",
    .busyPicture = "BCA_bg.png",
    .barZ = 1,
};
// The tools are the room's own sprites (adopted as it builds them), and it dispatches its touches
// itself, so the plan names no tools and no stages.
inline const room::RoomPlan kPlan{
    .layout = kLayout,
    .globals = {.hand = &LC_Hand_Activity_Room, .coins = &LC_coin_Activity_Room},
};
// The hit marker: twice its size, under the tools, first off the left edge; it stays where the last
// move left it after a release.
inline constexpr Vec2 kHitMarkerAt{-114.48f, 238.8f};
inline constexpr int kHitMarkerZ = 3;
// Drag_Gum sets the marker to single size for its finer test, so this value does not hold during
// the gum step.
inline constexpr float kHitMarkerScale = 2;
inline constexpr Vec2 kOffLeft{-200, 0};  // x where the second basket, the bin and the brush wait
inline constexpr float kLeftX = -500;     // x where a tool goes once its stage is over
using room::kToolSlide;
// Shared by the flight home, the rise of a drop and the packet's return. kBoxBack contains it as
// well, so the two have to change together.
inline constexpr float kGlide = 0.2f;
// Equal to kGlide. A shorter value would run TouchMethod while the released thing is still on its
// way home.
inline constexpr float kUnlockAfterRelease = 0.2f;
inline constexpr float kPraiseDelay = 0.1f;
// Something held is drawn over resting things at 2, yet under the pegs at 12.
inline constexpr int kHeldZ = 10;
inline constexpr int kRestZ = 2;

// Tools 1..4: the basket thumb, the mop, the bin back and the brush.
inline constexpr int kBasketTool = 1, kMopTool = 2, kBinTool = 3, kBrushTool = 4, kBasketTapTool = 5;
// Entry 0 is filler so that a tool's number is its index. The table ends at 4: kBasketTapTool,
// number 5, has no entry and must not be used as an index.
inline constexpr Vec2 kToolHome[5] = {
    {}, {147.83f, 75.6f}, {114.48f, 238.8f}, {132.51f, 79.2f}, {132.51f, 79.2f}};
inline constexpr float kBasketTapWait = 1.5f;
// The first five hint stages are these tools' numbers.
static_assert(L::kClothesHint == kBasketTool && L::kMopHint == kMopTool && L::kBottleHint == kBinTool &&
              L::kBrushHint == kBrushTool && L::kCrackTapHint == kBasketTapTool);

// ---- the pictures and places of the room's objects ----------------------------------------------

inline constexpr const char* kRoomSpriteFormat = "LCA_Change_Use_%d_6.png";
// Serves the decorate stage twice, as the items' places and as the targets of its arrows, so
// moving a point moves both.
inline constexpr Vec2 kDecorPoint[L::kDecorItems] = {
    {254.197f, 634.8f}, {739.155f, 654}, {788.73f, 68.4f}, {524.62f, 459.6f}};
inline constexpr float kClotheslineShift = -30;
inline constexpr const char* kCrackedBasket = "laundry room basket_crack_LCA.png";
// The same name that kRoomSpriteFormat yields for 3, so the repaired basket matches that picture.
inline constexpr const char* kRepairedBasket = "LCA_Change_Use_3_6.png";

inline constexpr const char* kShadowFormat = "hangigng-cloths-shadow_%d_LCA.png";
// The places are not sorted along the line: the sixth, at x 680.563, lies between the third and
// the fourth. Keep the order when editing, since it ties a shadow to its cloth's number.
inline constexpr Vec2 kShadowAt[L::kClothes] = {{932.057f, 614.4f}, {855.437f, 601.2f}, {772.507f, 597.6f},
                                                {603.944f, 596.4f}, {517.408f, 609.6f}, {680.563f, 595.2f}};
inline constexpr const char* kPegPicture = "LCA_Change_Use_2_12.png";
// Must stay above kHeldZ, or a cloth still at the held z-order would cover its pegs.
inline constexpr int kPegZ = 12;
// Two pegs per hanging place, running from right to left: the first shadow, at x 932.057, lies
// between the pegs at 946.479 and 912.225. Moving a shadow means moving its pair.
inline constexpr Vec2 kPegAt[L::kPegs] = {{946.479f, 662.4f}, {912.225f, 662.4f}, {871.662f, 649.2f},
                                          {840.113f, 646.8f}, {791.437f, 644.4f}, {749.972f, 643.2f},
                                          {708.507f, 648},    {673.352f, 649.2f}, {627.38f, 646.8f},
                                          {593.127f, 651.6f}, {548.056f, 657.6f}, {512.901f, 664.8f}};
inline constexpr int kPegVariantShift = 6;

inline constexpr const char* kPacketPicture = "detergent packet  2-1_LCA.png";
inline constexpr const char* kBubblesPlist = "Tamor_Detergent_Bubble.plist";
inline constexpr Vec2 kBubblesAt{2760.73f, 271.2f};
inline constexpr float kBubblesScaleX = 0.7f;
inline constexpr int kBubblesZ = 7;
inline constexpr const char* kPowderPlist = "powernew.plist";
inline constexpr Vec2 kPowderAt{227.155f, 541.2f};

inline constexpr const char* kMachinePicture = "washing-machine_LDC.png";
inline constexpr Vec2 kMachineAt{296.56f, 170.4f};
inline constexpr const char* kDirtyMachineClothFormat = "dirty-cloths-machine_%d_LCA.png";
inline constexpr const char* kCleanMachineClothFormat = "clean-cloths-machine_%d_LCA.png";
// These are places within the machine, not the room, which is why taps on the cloths go through
// Machine_Hit.
inline constexpr Vec2 kMachineClothAt[L::kClothes] = {{126.197f, 184.8f}, {117.183f, 147.6f},
                                                      {129.803f, 158.4f}, {117.183f, 153.6f},
                                                      {140.62f, 154.8f},  {128, 148.8f}};
inline constexpr const char* kClosedDoorPicture = "washing machine close-door_LDC.png";
// Also within the machine: the room's hint for this door points at {280.34, 325.2}. The open door
// below is placed in the room and is tested with plain Hit.
inline constexpr Vec2 kClosedDoorAt{46.87f, 156};
// Above the loaded cloths, whose z-orders run from 1 to 6, and below a held thing at 10.
inline constexpr int kClosedDoorZ = 8;
inline constexpr const char* kOpenDoorPicture = "washing machine open-door_LDC.png";
inline constexpr Vec2 kOpenDoorAt{193.8f, 300};
inline constexpr const char* kOnPicture = "washing machine on_LDC.png";
inline constexpr const char* kOffPicture = "washing machine off_LDC.png";
inline constexpr const char* kZonePicture = "CloseNormal.png";
inline constexpr Vec2 kOnAt{214.54f, 294.2f};
// Just 25 below the on zone. Overlapping boxes do no harm, because Step_Touch asks for one zone at
// a time according to step_.
inline constexpr Vec2 kOffAt{214.54f, 269.2f};
inline constexpr float kZoneScale = 2;
inline constexpr const char* kDrawerPicture = "washing machine powder-box-open_LDC.png";
inline constexpr Vec2 kDrawerAt{214.535f, 445.2f};

inline constexpr const char* kBasketPicture = "clothe-basket_LDC.png";
inline constexpr const char* kBasketFrontPicture = "clothe-basket-front_LDC.png";
// The target of both the basket and its front, which have to share it to look like one basket. Its
// y is used again when they slide away, so they leave level.
inline constexpr Vec2 kSecondBasketAt{497.58f, 72};
inline constexpr Vec2 kSecondSlot[L::kClothes] = {{433.58f, 112.8f}, {561.58f, 133.2f}, {555.27f, 124.8f},
                                                  {472.34f, 139.2f}, {563.38f, 134.4f}, {467.83f, 127.2f}};
inline constexpr const char* kFloorClothFormat = "dirty-cloths-on-floor_%d_LCA.png";
inline constexpr const char* kCleanBasketClothFormat = "clean-cloths-basket_%d_LCA.png";
inline constexpr const char* kHangingFormat = "hangigng-clothes_%d_LCA.png";

inline constexpr const char* kStainFormat = "cleaning-liquid-%d_LDC.png";
inline constexpr Vec2 kStainAt[L::kStains] = {{676.96f, 216}, {676.06f, 328.8f}};
inline constexpr const char* kPatchFormat = "floor water%d_LDC.png";
inline constexpr Vec2 kPatchAt[L::kPatches] = {
    {568.79f, 171.6f}, {547.15f, 61.2f}, {295.66f, 80.4f}, {305.58f, 165.6f}};
inline constexpr Vec2 kFloorClothAt[L::kClothes] = {{241.58f, 199.2f}, {365.07f, 168},    {441.69f, 62.4f},
                                                    {601.24f, 61.2f},  {502.08f, 201.6f}, {765, 212.4f}};
inline constexpr int kFloorClothZ = 3;
inline constexpr const char* kBottlePicture = "cleaning-liquid-bottle_LDC.png";
inline constexpr Vec2 kBottleAt{618.37f, 237.6f};

inline constexpr const char* kMopPicture = "mop-cleaning floor water_LDC.png";
// The mop is held near its top left, so its head hangs well below the position that follows the
// finger; kMopMotion's marker offset of -200 reaches down to it.
inline constexpr Vec2 kMopAnchor{0.2f, 0.8f};
inline constexpr const char* kRubPlist = "Water_Mob_Particle.plist";
inline constexpr Vec2 kRubParticleAt{45, 60};
inline constexpr const char* kBinBackPicture = "BCA_dust_bin_back.png";
inline constexpr const char* kBinFrontPicture = "BCA_dust_bin_front.png";
inline constexpr const char* kBrushPicture = "BCA_brush_use_remove_dirt.png";

inline constexpr const char* kBackdropPicture = "trans-bg_LCA.png";
inline constexpr const char* kPanelPicture = "Basket_popup_LCA.png";
inline constexpr const char* kPopupBasketPicture = "popup-basket_LCA.png";
inline constexpr Vec2 kPopupBasketAt{504.79f, 369.6f};
inline constexpr const char* kCrackPicture = "popup-basket-crack_LCA.png";
inline constexpr Vec2 kCrackAt{500.28f, 295.2f};
inline constexpr const char* kGumToolPicture = "popup-basket-gum-tool_LCA.png";
inline constexpr Vec2 kGumHome{727.44f, 259.2f};
inline constexpr const char* kGumPicture = "popup-basket-gum.png";

// ---- stage 1: the clothes into the basket -----------------------------------------------------

inline constexpr Rect kBasketDrop{150.54f, 150, 2, 2};
inline constexpr Vec2 kBasketSlot[L::kClothes] = {{100.056f, 141.6f}, {204.62f, 129.6f},  {192, 141.6f},
                                                  {122.591f, 142.8f}, {187.493f, 135.6f}, {134.31f, 140.4f}};
// Straight below kDropRise, so the flight begins with a vertical hop of 78 before it falls toward
// the slot.
inline constexpr Vec2 kDropJump{150, 172};
inline constexpr Vec2 kDropRise{150, 250};
inline constexpr float kDropFall = 0.5f;
inline constexpr Vec2 kBasketParticle{149.63f, 135.6f};
// Counted from the drop, while the flight takes 0.2 + 0.5 s, so the particles come about 0.3 s
// after the landing.
inline constexpr float kDropParticleDelay = 1.0f;
inline constexpr Vec2 kStageOneReward{100, 172};
inline constexpr float kBasketExitDelay = 1.0f;
// Counted from the same moment as the exit delay, so the mop starts in 1.0 s after the basket
// starts out. The bin and the brush use the same pair of values.
inline constexpr float kMopEnterDelay = 2.0f;

// ---- stages 2 and 4: the mop and the brush ----------------------------------------------------

inline const room::ToolMotion kMopMotion{
    .proxyOffset = {0, 0}, .markerOffset = {15, -200}, .particleOffset = {15, -200}};
// The three offsets are handed to Follow_Finger by Rub. With the brush the marker and the
// particles sit apart, at x 40 and 65, while the mop has them at one point.
inline const room::ToolMotion kBrushMotion{
    .proxyOffset = {60, -45}, .markerOffset = {40, -45}, .particleOffset = {65, -45}};
inline constexpr int kDirtStep = 2;
inline constexpr int kDirtLive = 25;
inline constexpr float kClearedRotation = 1.0f;
inline constexpr float kMopIncrement = 0.217375f;
// Exactly twice the mop's increment.
inline constexpr float kBrushIncrement = 0.43475f;
inline constexpr const char* kMopSound = "Water_Mob.mp3";
inline constexpr float kMopGuard = 0.72f;
inline constexpr const char* kBrushSound = "towel_use.mp3";
inline constexpr float kBrushGuard = 2.77f;
inline constexpr float kBrushParticleGuard = 0.75f;
inline constexpr float kClearParticleDelay = 0.1f;
// The next of 0 is never used as it stands: Rub copies the plan and fills in the tool that
// follows.
inline const room::Handover kWipeHandover{.delay = 1.0f, .next = 0, .nextDelay = 1.0f, .shrinkProxy = false};

// ---- stage 3: the bottle into the bin ---------------------------------------------------------

inline constexpr Vec2 kBottleLift{0, 50};
inline constexpr Rect kBinDrop{138.82f, 140.4f, 2, 2};
inline constexpr Vec2 kBottleRest{150, 76.8f};
inline constexpr float kBottleScale = 0.5f;
inline constexpr Vec2 kBinParticle{138.82f, 140.4f};
inline constexpr float kBinExitDelay = 1.0f;
inline constexpr float kBrushEnterDelay = 2.0f;

// ---- the basket repair popup ------------------------------------------------------------------

inline constexpr float kPopupToolWait = 0.8f;
inline constexpr float kPopupToolGrow = 0.2f;
inline constexpr Vec2 kGumLift{-60, 20};
// Measured from the tool, which itself sits at kGumLift from the finger. Together the nozzle is at
// {-100, 50} from the touch, so changing either one shifts where the player must point.
inline constexpr Vec2 kGumNozzle{-40, 30};
inline constexpr Rect kCrackDrop{407.44f, 300, 2, 2};
inline constexpr const char* kGumSound = "BB_Cream.mp3";
inline constexpr Vec2 kGumStart{438.08f, 264};
inline constexpr Vec2 kGumEnd{652.28f, 256.6f};
// Drives both the tool's move from kGumStart to kGumEnd and the filling of the gum bar, which
// keeps the two in step.
inline constexpr float kGumSpread = 3.0f;
inline constexpr float kGumPause = 0.3f;
inline constexpr float kGumBack = 0.2f;
inline constexpr float kGumRest = 1.0f;
inline constexpr float kGumShrink = 0.2f;
inline constexpr float kBackdropFade = 1.0f;
inline constexpr float kStoryAfterClose = 1.0f;

// ---- the payment wait -------------------------------------------------------------------------

inline constexpr float kBasketArrivesAfter = 1.0f;
inline constexpr float kBasketSlide = 0.5f;
// The sum of kBasketArrivesAfter and kBasketSlide: the hint for the door appears as the basket
// stops and the room unlocks. A smaller value would invite a tap that is still locked out.
inline constexpr float kDoorHintAfter = 1.5f;
inline constexpr Vec2 kDoorTapHint{280.34f, 325.2f};

// ---- the washing cycle ------------------------------------------------------------------------

inline constexpr float kTapPause = 0.5f;
inline constexpr float kShortTapPause = 0.2f;
inline constexpr Vec2 kClothLift{0, 20};
inline constexpr const char* kDropSound = "bubble_pop 2.mp3";
inline constexpr Rect kLoadDrop{290.253418f, 320.400299f, 10, 4};
inline constexpr Vec2 kLoadPraise{280.337952f, 321.600281f};
// One full turn of 360 degrees, which leaves the cloth at the angle it had.
inline constexpr float kClothTurn = 0.3f;
inline constexpr float kSixthPause = 0.3f;
inline constexpr Vec2 kOpenDoorTapHint{195.605545f, 308.400299f};
inline constexpr Vec2 kDrawerTapHint{216.337906f, 454.800323f};
inline constexpr const char* kPowderSound = "washing_powder.mp3";
inline constexpr Vec2 kPacketPour{272.22525f, 528.000366f};
inline constexpr float kPourTime = 2.0f;
// kPourTime plus kGlide, 2.0 + 0.2, so the box comes back as the packet hides. It does not follow
// by itself when one of them changes.
inline constexpr float kBoxBack = 2.2f;
inline constexpr float kPourPause = 0.3f;
inline constexpr Vec2 kOnTapHint{365.971802f, 462.000336f};
inline constexpr const char* kMachineSound = "washing-machine-3.mp3";
inline constexpr float kWashTurn = 5.0f;
// Degrees per kWashTurn: two full turns in 5 s, so the endless repeat joins without a jump.
inline constexpr float kWashSpin = 720;
inline constexpr float kShakeLeft = -0.3f, kShakeLeftTime = 0.1f;
inline constexpr float kShakeRight = 2.0f, kShakeRightTime = 0.2f;
// A minimum, not the length of the wash: it is when the off switch starts to answer.
inline constexpr float kWashAtLeast = 5.0f;
inline constexpr Vec2 kOffTapHint{365.971802f, 432.000336f};
inline constexpr Vec2 kDoorAfterWashHint{284.844971f, 330.000305f};
// Where a cloth let go during unloading flies back to before its twin in the machine reappears.
inline constexpr Vec2 kUnloadHome{280.337952f, 339.600311f};
inline constexpr Rect kUnloadDrop{502.084503f, 156.000229f, 10, 4};
inline constexpr float kHangBasketReward = 0.4f;
inline constexpr float kHangBasketPause = 1.0f;
// Has to equal kHangBasketReward plus kHangBasketPause, 0.4 + 1.0, or the basket's front would
// part from its back as they leave.
inline constexpr float kHangFrontDelay = 1.4f;

// Hand hints after a failed drag: the demonstration of the drag that failed. The hint stages are
// the room's own (LaundryRoomCleaning::Hint); the first five are the numbers of the tools whose
// stages they are (kBasketTool ... kBasketTapTool).

// ---- hints --------------------------------------------------------------------------------------

inline constexpr int kHintRotation = 90;
inline constexpr Vec2 kBasketHintTo{148.73f, 142.8f};
inline constexpr Vec2 kBinHintTo{138.82f, 140.4f};
inline constexpr Vec2 kBasketTapOffset{0, 18};
inline constexpr Vec2 kGumHintFrom{722.028f, 262.8f};
inline constexpr Vec2 kGumHintTo{416.451f, 298.8f};
inline constexpr Vec2 kMachineMouth{257.8f, 319.2f};
inline constexpr Vec2 kLineHint{764.394f, 604.8f};
inline constexpr Vec2 kBasketArrow{150.54f, 160};
inline constexpr Vec2 kBinArrow{138.82f, 140.4f};
inline constexpr Vec2 kCrackArrow{407.44f, 300};
inline constexpr Vec2 kLoadArrow{282.141f, 357.6f};
inline constexpr Vec2 kOpenDoorArrowLift{0, 20};
inline constexpr Vec2 kUnloadArrow{500.282f, 145.2f};

// ---- the decorate stage -------------------------------------------------------------------------

inline constexpr const char* kDecorStartFormat = "LCA_Change_Use_%d_4.png";
// One row of five thumb places per decor item, in the order of kDecorPoint: the third row
// surrounds {788.73, 68.4}. The row length has to agree with the thumbs value in the table below.
inline constexpr Vec2 kFans[L::kDecorItems * 5] = {
    {125.296f, 578.4f}, {181.183f, 470.4f}, {293.859f, 469.2f}, {397.521f, 476.4f}, {420.056f, 583.2f},
    {486.761f, 570},    {586.761f, 550},    {686.761f, 530},    {786.761f, 550},    {886.761f, 570},
    {591.324f, 69.6f},  {553.465f, 178.8f}, {660.732f, 246},    {778.817f, 260.4f}, {890.592f, 220.8f},
    {544.676f, 580.8f}, {444.62f, 553.2f},  {388.732f, 447.6f}, {442.817f, 338.4f}, {542.873f, 301.2f},
};
inline const room::DecorTables kDecorTables{
    .thumbFormat = "LCA_Change_Thumb_%d_%d.png",
    .useFormat = "LCA_Change_Use_%d_%d.png",
    .firstThumb = "LCA_Change_Thumb_2_3.png",
    .items = L::kDecorItems,
    .thumbs = 5,
    .places = kDecorPoint,
    .fans = kFans,
    .arrows = kDecorPoint,
    .arrowDelay = 0.1f,
    .busyOpen = 2.0f,
    .busyChoose = 1.0f,
};
inline constexpr int kDecorStartTag = 0;
inline constexpr int kDecorZ = 2;
inline constexpr int kClothesline = 2;

// Returns the emitter stopped and hidden, already added to the parent. Whoever uses it must
// restart and show it, as Pour does with the powder.
inline ParticleSystem* addParticle(Node* parent, const char* plist, Vec2 at, int z) {
    ParticleSystem* p = ParticleSystem::create(plist);
    p->setPosition(at);
    p->stopSystem();
    p->setVisible(false);
    parent->addChild(p, z);
    return p;
}

// Wraps a function as a step of a sequence that takes no time. It runs when the sequence gets
// there, so what the lambda refers to must still exist by then; values that may change meanwhile
// should be captured by copy.
inline FiniteTimeAction* call(std::function<void()> fn) {
    return CallFunc::create(std::move(fn));
}

// Builds a new action at each call, and the sound plays when the sequence reaches it, not when the
// sequence is put together.
inline FiniteTimeAction* entrySound() {
    return call([] { audio().playEffect(room::kEntrySound); });
}

}  // namespace laundry
