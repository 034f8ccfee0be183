#include "rooms/wet/laundry_room.h"

#include <algorithm>
#include <span>

#include "engine/action/actions.h"
#include "engine/action/progress_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "rooms/common/motions.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/sound_action.h"

using namespace engine;
using room::kParked;
using room::kTagFree;
using room::kTagUsed;

namespace {

using L = LaundryRoomCleaning;

// ---- the room ---------------------------------------------------------------------------------

const room::Layout kLayout{
    .background = "laundry-room-bg_LDC.png",
    .busyPicture = "BCA_bg.png",
    .hitMarkerAt = {-114.48f, 238.8f},
    .hitMarkerZ = 3,
    .hitMarkerScale = 2,
    .barZ = 1,
    .parkMarker = false,
};
// The tools are the room's own sprites (adopted as it builds them), and it dispatches its touches
// itself, so the plan names no tools and no stages.
const room::RoomPlan kPlan{
    .layout = kLayout,
    .globals = {.hand = &LC_Hand_Activity_Room, .coins = &LC_coin_Activity_Room},
};
constexpr Vec2 kOffLeft{-200, 0};  // x where the second basket, the bin and the brush wait
constexpr float kLeftX = -500;     // x where a tool goes once its stage is over
constexpr float kToolSlide = 0.5f;
constexpr float kGlide = 0.2f;
constexpr float kUnlockAfterRelease = 0.2f;
constexpr float kPraiseDelay = 0.1f;
constexpr int kHeldZ = 10;
constexpr int kRestZ = 2;

// Tools 1..4: the basket thumb, the mop, the bin back and the brush.
constexpr int kBasketTool = 1, kMopTool = 2, kBinTool = 3, kBrushTool = 4, kBasketTapTool = 5;
constexpr Vec2 kToolHome[5] = {{}, {147.83f, 75.6f}, {114.48f, 238.8f}, {132.51f, 79.2f}, {132.51f, 79.2f}};
constexpr float kBasketTapWait = 1.5f;

// ---- the pictures and places of the room's objects ----------------------------------------------

constexpr const char* kRoomSpriteFormat = "LCA_Change_Use_%d_6.png";
constexpr Vec2 kDecorPoint[L::kDecorItems] = {
    {254.197f, 634.8f}, {739.155f, 654}, {788.73f, 68.4f}, {524.62f, 459.6f}};
constexpr float kClotheslineShift = -30;
constexpr const char* kCrackedBasket = "laundry room basket_crack_LCA.png";
constexpr const char* kRepairedBasket = "LCA_Change_Use_3_6.png";

constexpr const char* kShadowFormat = "hangigng-cloths-shadow_%d_LCA.png";
constexpr Vec2 kShadowAt[L::kClothes] = {{932.057f, 614.4f}, {855.437f, 601.2f}, {772.507f, 597.6f},
                                         {603.944f, 596.4f}, {517.408f, 609.6f}, {680.563f, 595.2f}};
constexpr const char* kPegPicture = "LCA_Change_Use_2_12.png";
constexpr int kPegZ = 12;
constexpr Vec2 kPegAt[L::kPegs] = {{946.479f, 662.4f}, {912.225f, 662.4f}, {871.662f, 649.2f},
                                   {840.113f, 646.8f}, {791.437f, 644.4f}, {749.972f, 643.2f},
                                   {708.507f, 648},    {673.352f, 649.2f}, {627.38f, 646.8f},
                                   {593.127f, 651.6f}, {548.056f, 657.6f}, {512.901f, 664.8f}};
constexpr int kPegVariantShift = 6;

constexpr const char* kPacketPicture = "detergent packet  2-1_LCA.png";
constexpr const char* kBubblesPlist = "Tamor_Detergent_Bubble.plist";
constexpr Vec2 kBubblesAt{2760.73f, 271.2f};
constexpr float kBubblesScaleX = 0.7f;
constexpr int kBubblesZ = 7;
constexpr const char* kPowderPlist = "powernew.plist";
constexpr Vec2 kPowderAt{227.155f, 541.2f};

constexpr const char* kMachinePicture = "washing-machine_LDC.png";
constexpr Vec2 kMachineAt{296.56f, 170.4f};
constexpr const char* kDirtyMachineClothFormat = "dirty-cloths-machine_%d_LCA.png";
constexpr const char* kCleanMachineClothFormat = "clean-cloths-machine_%d_LCA.png";
constexpr Vec2 kMachineClothAt[L::kClothes] = {{126.197f, 184.8f}, {117.183f, 147.6f}, {129.803f, 158.4f},
                                               {117.183f, 153.6f}, {140.62f, 154.8f},  {128, 148.8f}};
constexpr const char* kClosedDoorPicture = "washing machine close-door_LDC.png";
constexpr Vec2 kClosedDoorAt{46.87f, 156};
constexpr int kClosedDoorZ = 8;
constexpr const char* kOpenDoorPicture = "washing machine open-door_LDC.png";
constexpr Vec2 kOpenDoorAt{193.8f, 300};
constexpr const char* kOnPicture = "washing machine on_LDC.png";
constexpr const char* kOffPicture = "washing machine off_LDC.png";
constexpr const char* kZonePicture = "CloseNormal.png";
constexpr Vec2 kOnAt{214.54f, 294.2f};
constexpr Vec2 kOffAt{214.54f, 269.2f};
constexpr float kZoneScale = 2;
constexpr const char* kDrawerPicture = "washing machine powder-box-open_LDC.png";
constexpr Vec2 kDrawerAt{214.535f, 445.2f};

constexpr const char* kBasketPicture = "clothe-basket_LDC.png";
constexpr const char* kBasketFrontPicture = "clothe-basket-front_LDC.png";
constexpr Vec2 kSecondBasketAt{497.58f, 72};
constexpr Vec2 kSecondSlot[L::kClothes] = {{433.58f, 112.8f}, {561.58f, 133.2f}, {555.27f, 124.8f},
                                           {472.34f, 139.2f}, {563.38f, 134.4f}, {467.83f, 127.2f}};
constexpr const char* kFloorClothFormat = "dirty-cloths-on-floor_%d_LCA.png";
constexpr const char* kCleanBasketClothFormat = "clean-cloths-basket_%d_LCA.png";
constexpr const char* kHangingFormat = "hangigng-clothes_%d_LCA.png";

constexpr const char* kStainFormat = "cleaning-liquid-%d_LDC.png";
constexpr Vec2 kStainAt[L::kStains] = {{676.96f, 216}, {676.06f, 328.8f}};
constexpr const char* kPatchFormat = "floor water%d_LDC.png";
constexpr Vec2 kPatchAt[L::kPatches] = {
    {568.79f, 171.6f}, {547.15f, 61.2f}, {295.66f, 80.4f}, {305.58f, 165.6f}};
constexpr Vec2 kFloorClothAt[L::kClothes] = {{241.58f, 199.2f}, {365.07f, 168},    {441.69f, 62.4f},
                                             {601.24f, 61.2f},  {502.08f, 201.6f}, {765, 212.4f}};
constexpr int kFloorClothZ = 3;
constexpr const char* kBottlePicture = "cleaning-liquid-bottle_LDC.png";
constexpr Vec2 kBottleAt{618.37f, 237.6f};

constexpr const char* kMopPicture = "mop-cleaning floor water_LDC.png";
constexpr Vec2 kMopAnchor{0.2f, 0.8f};
constexpr const char* kRubPlist = "Water_Mob_Particle.plist";
constexpr Vec2 kRubParticleAt{45, 60};
constexpr const char* kBinBackPicture = "BCA_dust_bin_back.png";
constexpr const char* kBinFrontPicture = "BCA_dust_bin_front.png";
constexpr const char* kBrushPicture = "BCA_brush_use_remove_dirt.png";

constexpr const char* kBackdropPicture = "trans-bg_LCA.png";
constexpr const char* kPanelPicture = "Basket_popup_LCA.png";
constexpr const char* kPopupBasketPicture = "popup-basket_LCA.png";
constexpr Vec2 kPopupBasketAt{504.79f, 369.6f};
constexpr const char* kCrackPicture = "popup-basket-crack_LCA.png";
constexpr Vec2 kCrackAt{500.28f, 295.2f};
constexpr const char* kGumToolPicture = "popup-basket-gum-tool_LCA.png";
constexpr Vec2 kGumHome{727.44f, 259.2f};
constexpr const char* kGumPicture = "popup-basket-gum.png";

// ---- stage 1: the clothes into the basket -----------------------------------------------------

constexpr Rect kBasketDrop{150.54f, 150, 2, 2};
constexpr Vec2 kBasketSlot[L::kClothes] = {{100.056f, 141.6f}, {204.62f, 129.6f},  {192, 141.6f},
                                           {122.591f, 142.8f}, {187.493f, 135.6f}, {134.31f, 140.4f}};
constexpr Vec2 kDropJump{150, 172};
constexpr Vec2 kDropRise{150, 250};
constexpr float kDropFall = 0.5f;
constexpr float kDropSpin = 720;
constexpr Vec2 kBasketParticle{149.63f, 135.6f};
constexpr float kDropParticleDelay = 1.0f;
constexpr Vec2 kStageOneReward{100, 172};
constexpr float kBasketExitDelay = 1.0f;
constexpr float kMopEnterDelay = 2.0f;

// ---- stages 2 and 4: the mop and the brush ----------------------------------------------------

const room::ToolMotion kMopMotion{
    .proxyOffset = {0, 0}, .markerOffset = {15, -200}, .particleOffset = {15, -200}};
const room::ToolMotion kBrushMotion{
    .proxyOffset = {60, -45}, .markerOffset = {40, -45}, .particleOffset = {65, -45}};
constexpr int kDirtStep = 2;
constexpr int kDirtLive = 25;
constexpr float kClearedRotation = 1.0f;
constexpr float kMopIncrement = 0.217375f;
constexpr float kBrushIncrement = 0.43475f;
constexpr const char* kMopSound = "Water_Mob.mp3";
constexpr float kMopGuard = 0.72f;
constexpr const char* kBrushSound = "towel_use.mp3";
constexpr float kBrushGuard = 2.77f;
constexpr float kBrushParticleGuard = 0.75f;
constexpr float kClearParticleDelay = 0.1f;
const room::Handover kWipeHandover{.delay = 1.0f, .next = 0, .nextDelay = 1.0f, .shrinkProxy = false};

// ---- stage 3: the bottle into the bin ---------------------------------------------------------

constexpr Vec2 kBottleLift{0, 50};
constexpr Rect kBinDrop{138.82f, 140.4f, 2, 2};
constexpr Vec2 kBottleRest{150, 76.8f};
constexpr float kBottleScale = 0.5f;
constexpr Vec2 kBinParticle{138.82f, 140.4f};
constexpr float kBinExitDelay = 1.0f;
constexpr float kBrushEnterDelay = 2.0f;

// ---- the basket repair popup ------------------------------------------------------------------

constexpr float kPopupToolWait = 0.8f;
constexpr float kPopupToolGrow = 0.2f;
constexpr Vec2 kGumLift{-60, 20};
constexpr Vec2 kGumNozzle{-40, 30};
constexpr Rect kCrackDrop{407.44f, 300, 2, 2};
constexpr const char* kGumSound = "BB_Cream.mp3";
constexpr Vec2 kGumStart{438.08f, 264};
constexpr Vec2 kGumEnd{652.28f, 256.6f};
constexpr float kGumSpread = 3.0f;
constexpr float kGumPause = 0.3f;
constexpr float kGumBack = 0.2f;
constexpr float kGumRest = 1.0f;
constexpr float kGumShrink = 0.2f;
constexpr float kBackdropFade = 1.0f;
constexpr float kStoryAfterClose = 1.0f;

// ---- the payment wait -------------------------------------------------------------------------

constexpr float kBasketArrivesAfter = 1.0f;
constexpr float kBasketSlide = 0.5f;
constexpr float kDoorHintAfter = 1.5f;
constexpr Vec2 kDoorTapHint{280.34f, 325.2f};

// ---- the washing cycle ------------------------------------------------------------------------

constexpr float kTapPause = 0.5f;
constexpr float kShortTapPause = 0.2f;
constexpr Vec2 kClothLift{0, 20};
constexpr const char* kDropSound = "bubble_pop 2.mp3";
constexpr Rect kLoadDrop{290.253418f, 320.400299f, 10, 4};
constexpr Vec2 kLoadPraise{280.337952f, 321.600281f};
constexpr float kClothTurn = 0.3f;
constexpr float kSixthPause = 0.3f;
constexpr Vec2 kOpenDoorTapHint{195.605545f, 308.400299f};
constexpr Vec2 kDrawerTapHint{216.337906f, 454.800323f};
constexpr const char* kPowderSound = "washing_powder.mp3";
constexpr Vec2 kPacketPour{272.22525f, 528.000366f};
constexpr float kPourTime = 2.0f;
constexpr float kBoxBack = 2.2f;
constexpr float kPourPause = 0.3f;
constexpr Vec2 kOnTapHint{365.971802f, 462.000336f};
constexpr const char* kMachineSound = "washing-machine-3.mp3";
constexpr float kWashTurn = 5.0f;
constexpr float kWashSpin = 720;
constexpr float kShakeLeft = -0.3f, kShakeLeftTime = 0.1f;
constexpr float kShakeRight = 2.0f, kShakeRightTime = 0.2f;
constexpr float kWashAtLeast = 5.0f;
constexpr Vec2 kOffTapHint{365.971802f, 432.000336f};
constexpr Vec2 kDoorAfterWashHint{284.844971f, 330.000305f};
constexpr Vec2 kUnloadHome{280.337952f, 339.600311f};
constexpr Rect kUnloadDrop{502.084503f, 156.000229f, 10, 4};
constexpr float kHangBasketReward = 0.4f;
constexpr float kHangBasketPause = 1.0f;
constexpr float kHangFrontDelay = 1.4f;

// Hand hints after a failed drag: the demonstration of the drag that failed.
constexpr int kPourHint = 8, kUnloadHint = 9, kHangHint = 10;

// ---- hints --------------------------------------------------------------------------------------

constexpr int kHintRotation = 90;
constexpr Vec2 kBasketHintTo{148.73f, 142.8f};
constexpr Vec2 kBinHintTo{138.82f, 140.4f};
constexpr Vec2 kBasketTapOffset{0, 18};
constexpr Vec2 kGumHintFrom{722.028f, 262.8f};
constexpr Vec2 kGumHintTo{416.451f, 298.8f};
constexpr Vec2 kMachineMouth{257.8f, 319.2f};
constexpr Vec2 kLineHint{764.394f, 604.8f};
constexpr Vec2 kBasketArrow{150.54f, 160};
constexpr Vec2 kBinArrow{138.82f, 140.4f};
constexpr Vec2 kCrackArrow{407.44f, 300};
constexpr Vec2 kLoadArrow{282.141f, 357.6f};
constexpr Vec2 kOpenDoorArrowLift{0, 20};
constexpr Vec2 kUnloadArrow{500.282f, 145.2f};

// ---- the decorate stage -------------------------------------------------------------------------

constexpr const char* kDecorStartFormat = "LCA_Change_Use_%d_4.png";
constexpr Vec2 kFans[L::kDecorItems * 5] = {
    {125.296f, 578.4f}, {181.183f, 470.4f}, {293.859f, 469.2f}, {397.521f, 476.4f}, {420.056f, 583.2f},
    {486.761f, 570},    {586.761f, 550},    {686.761f, 530},    {786.761f, 550},    {886.761f, 570},
    {591.324f, 69.6f},  {553.465f, 178.8f}, {660.732f, 246},    {778.817f, 260.4f}, {890.592f, 220.8f},
    {544.676f, 580.8f}, {444.62f, 553.2f},  {388.732f, 447.6f}, {442.817f, 338.4f}, {542.873f, 301.2f},
};
const room::DecorTables kDecorTables{
    .thumbFormat = "LCA_Change_Thumb_%d_%d.png",
    .useFormat = "LCA_Change_Use_%d_%d.png",
    .firstThumb = "LCA_Change_Thumb_2_3.png",
    .items = L::kDecorItems,
    .thumbs = 5,
    .builtThumbs = 6,
    .places = kDecorPoint,
    .fans = kFans,
    .arrows = kDecorPoint,
    .arrowDelay = 0.1f,
    .busyOpen = 2.0f,
    .busyChoose = 1.0f,
};
constexpr int kDecorStartTag = 0;
constexpr int kDecorZ = 2;
constexpr int kClothesline = 2;

Sprite* addSprite(Node* parent, const std::string& picture, Vec2 at, int z, bool visible = true) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(at);
    s->setVisible(visible);
    parent->addChild(s, z);
    return s;
}

ParticleSystem* addParticle(Node* parent, const char* plist, Vec2 at, int z) {
    ParticleSystem* p = ParticleSystem::create(plist);
    p->setPosition(at);
    p->stopSystem();
    p->setVisible(false);
    parent->addChild(p, z);
    return p;
}

FiniteTimeAction* call(std::function<void()> fn) {
    return CallFunc::create(std::move(fn));
}

FiniteTimeAction* entrySound() {
    return call([] { audio().playEffect(room::kEntrySound); });
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------------

Scene* LaundryRoomCleaning::createScene() {
    return createRoomScene<LaundryRoomCleaning>("LaundryRoomCleaning");
}

LaundryRoomCleaning* LaundryRoomCleaning::create() {
    return createAutoreleased<LaundryRoomCleaning>();
}

Rect LaundryRoomCleaning::Basket_Drop() {
    return kBasketDrop;
}
Rect LaundryRoomCleaning::Bin_Drop() {
    return kBinDrop;
}
Rect LaundryRoomCleaning::Crack_Drop() {
    return kCrackDrop;
}
Rect LaundryRoomCleaning::Load_Drop() {
    return kLoadDrop;
}
Rect LaundryRoomCleaning::Unload_Drop() {
    return kUnloadDrop;
}
Vec2 LaundryRoomCleaning::Basket_Slot(int n) {
    return kBasketSlot[std::clamp(n, 1, kClothes) - 1];
}

LaundryRoomCleaning::LaundryRoomCleaning() : RoomScene(kPlan) {}

bool LaundryRoomCleaning::Build_Room() {
    buildRoom();
    buildMachine();
    buildCleaning();
    buildPopup();
    buildDecor();
    return true;
}

void LaundryRoomCleaning::Open_First_Stage() {
    Enter_Tool(kBasketTool, 1.0f);
}

void LaundryRoomCleaning::buildRoom() {
    roomSprites_[4] = addSprite(this, format(kRoomSpriteFormat, 4), kDecorPoint[3], 0);
    roomSprites_[2] = addSprite(this, format(kRoomSpriteFormat, 2), kDecorPoint[1], 0);
    for (int i = 1; i <= kClothes; ++i)
        shadows_[i] = addSprite(this, format(kShadowFormat, i), kShadowAt[i - 1], 0, false);
    for (int i = 1; i <= kPegs; ++i)
        pegs_[i] = addSprite(this, kPegPicture, kPegAt[i - 1], kPegZ);
    detergentBox_ = addSprite(this, format(kRoomSpriteFormat, 1), kDecorPoint[0], 0);
    roomSprites_[1] = detergentBox_;
    packet_ = addSprite(this, kPacketPicture, kDecorPoint[0], 3, false);
    bubbles_ = ParticleSystem::create(kBubblesPlist);
    bubbles_->setPosition(kBubblesAt);
    bubbles_->setScaleX(kBubblesScaleX);
    bubbles_->setVisible(false);
    addChild(bubbles_, kBubblesZ);
    powder_ = addParticle(this, kPowderPlist, kPowderAt, 3);
}

void LaundryRoomCleaning::buildMachine() {
    machine_ = addSprite(this, kMachinePicture, kMachineAt, 0, false);
    machine_->setAnchorPoint({0.5f, 0});
    for (int i = 1; i <= kClothes; ++i)
        machineClothes_[i] =
            addSprite(machine_, format(kDirtyMachineClothFormat, i), kMachineClothAt[i - 1], 0, false);
    closedDoor_ = addSprite(machine_, kClosedDoorPicture, kClosedDoorAt, 0);
    closedDoor_->setAnchorPoint({0, 0.5f});
    openDoor_ = addSprite(this, kOpenDoorPicture, kOpenDoorAt, 0, false);
    addSprite(machine_, kOnPicture, kOnAt, 0);
    addSprite(machine_, kOffPicture, kOffAt, 0);
    onZone_ = addSprite(machine_, kZonePicture, kOnAt, 0, false);
    onZone_->setScale(kZoneScale);
    offZone_ = addSprite(machine_, kZonePicture, kOffAt, 0, false);
    offZone_->setScale(kZoneScale);
    drawer_ = addSprite(this, kDrawerPicture, kDrawerAt, 0, false);
    basket2_ = addSprite(this, kBasketPicture, {kOffLeft.x, kSecondBasketAt.y}, 1);
    for (int i = 1; i <= kClothes; ++i)
        basket2Clothes_[i] =
            addSprite(this, format(kFloorClothFormat, i), {kOffLeft.x, kSecondSlot[i - 1].y}, 2);
    for (int i = 1; i <= kClothes; ++i)
        cleanClothes_[i] = addSprite(this, format(kCleanBasketClothFormat, i), kSecondSlot[i - 1], 2, false);
    for (int i = 1; i <= kClothes; ++i)
        hangingClothes_[i] = addSprite(this, format(kHangingFormat, i), kSecondSlot[i - 1], 2, false);
    basket2Front_ = addSprite(this, kBasketFrontPicture, {kOffLeft.x, kSecondBasketAt.y}, 3);
}

void LaundryRoomCleaning::buildCleaning() {
    for (int i = 1; i <= kStains; ++i)
        stains_[i] = addSprite(this, format(kStainFormat, i), kStainAt[i - 1], 0);
    for (int i = 1; i <= kPatches; ++i)
        patches_[i] = addSprite(this, format(kPatchFormat, i), kPatchAt[i - 1], 0);
    for (int i = 1; i <= kClothes; ++i) {
        floorClothes_[i] = addSprite(this, format(kFloorClothFormat, i), kFloorClothAt[i - 1], kFloorClothZ);
        floorClothes_[i]->setTag(kTagFree);
    }
    bottle_ = addSprite(this, kBottlePicture, kBottleAt, 3);
    crackedBasket_ = addSprite(this, kCrackedBasket, kDecorPoint[2], 0);
    roomSprites_[3] = crackedBasket_;
    basketThumb_ = addSprite(this, kBasketPicture, {-kToolHome[kBasketTool].x, kToolHome[kBasketTool].y}, 0);
    basketFront_ = addSprite(this, kBasketFrontPicture, kToolHome[kBasketTool], 3, false);
    mop_ = addSprite(this, kMopPicture, {-kToolHome[kMopTool].x, kToolHome[kMopTool].y}, 3);
    mop_->setAnchorPoint(kMopAnchor);
    mopParticle_ = addParticle(this, kRubPlist, kRubParticleAt, 2);
    binBack_ = addSprite(this, kBinBackPicture, {kOffLeft.x, kToolHome[kBinTool].y}, 1);
    binFront_ = addSprite(this, kBinFrontPicture, kToolHome[kBinTool], 3, false);
    brush_ = addSprite(this, kBrushPicture, {kOffLeft.x, kToolHome[kBrushTool].y}, 3);
    brushParticle_ = addParticle(this, kRubPlist, kRubParticleAt, 2);
    Adopt_Tool(basketThumb_, kToolHome[kBasketTool]);
    Adopt_Tool(mop_, kToolHome[kMopTool]);
    Adopt_Tool(binBack_, kToolHome[kBinTool]);
    Adopt_Tool(brush_, kToolHome[kBrushTool]);

    auto wipe = [](room::WipeStage& w, std::span<Sprite* const> dirts, float increment, const char* sound,
                   float guard, Node* guardOn, ParticleSystem* particle, float particleGuard) {
        w.dirts.assign(dirts.begin(), dirts.end());
        w.live = [](const Sprite* d) { return d->getOpacity() >= kDirtLive; };
        w.step = kDirtStep;
        w.cleared = [](const Sprite* d) { return d->getRotation() != 0; };
        w.markCleared = [](Sprite* d) {
            d->setOpacity(0);
            d->setRotation(kClearedRotation);
        };
        w.barIncrement = increment;
        w.rubSound = sound;
        w.guard = guard;
        w.guardOn = guardOn;
        w.particle = particle;
        w.particleGuard = particleGuard;
        w.clearDelay = kClearParticleDelay;
        w.everyOverlap = true;
        w.fillsBar = false;
        w.arrowAfterClear = false;
        w.tidiesAtEnd = false;
        w.countsWipes = false;
        w.total = int(dirts.size());
    };
    wipe(mopping_, std::span<Sprite* const>(patches_.data() + 1, kPatches), kMopIncrement, kMopSound,
         kMopGuard, mop_, mopParticle_, 0);
    wipe(scrubbing_, std::span<Sprite* const>(stains_.data() + 1, kStains), kBrushIncrement, kBrushSound,
         kBrushGuard, brush_, brushParticle_, kBrushParticleGuard);
}

void LaundryRoomCleaning::buildPopup() {
    popup_ = Layer::create();
    popup_->setPosition(0, 0);
    popup_->setScale(0);
    addChild(popup_, 3);
    popupBackdrop_ = addSprite(popup_, kBackdropPicture, kLayout.centre, 0);
    addSprite(popup_, kPanelPicture, kLayout.centre, 0);
    addSprite(popup_, kPopupBasketPicture, kPopupBasketAt, 0);
    popupCrack_ = addSprite(popup_, kCrackPicture, kCrackAt, 0);
    gumTool_ = addSprite(popup_, kGumToolPicture, kGumHome, 0);
    gumTool_->setScale(0);
    gumBar_ = ProgressTimer::create(Sprite::create(kGumPicture));
    gumBar_->setType(ProgressTimer::Type::Bar);
    gumBar_->setBarChangeRate({1, 0});
    gumBar_->setMidpoint({0, 1});
    gumBar_->setPercentage(0);
    gumBar_->setPosition(kCrackAt);
    popup_->addChild(gumBar_);
}

void LaundryRoomCleaning::buildDecor() {
    std::vector<Sprite*> items;
    for (int k = 1; k <= kDecorItems; ++k) {
        Vec2 at = kDecorPoint[k - 1];
        if (k == kClothesline) at.x += kClotheslineShift;
        Sprite* s = addSprite(this, format(kDecorStartFormat, k), at, kDecorZ, false);
        s->setTag(kDecorStartTag);
        decorSprites_[k] = s;
        items.push_back(s);
    }
    decor().Setup(this, kDecorTables, items);
    decor().Set_Default_Pictures({roomSprites_[1], roomSprites_[2], roomSprites_[3], roomSprites_[4]});
    decor().onChosen = [this](int k, int j) {
        if (k != kClothesline) return;
        for (int i = 1; i <= kPegs; ++i)
            pegs_[i]->setTexture(format(kDecorTables.useFormat, kClothesline, j + kPegVariantShift));
    };
}

void LaundryRoomCleaning::TouchMethod(float) {
    lock_ = 0;
}

Vec2 LaundryRoomCleaning::toMachine(Vec2 p) const {
    return machine_->getNodeToParentTransform().inverse().apply(p);
}

bool LaundryRoomCleaning::Machine_Hit(const Node* n) const {
    return n->getBoundingBox().containsPoint(toMachine(touchPoint()));
}

// ---- tools --------------------------------------------------------------------------------------

void LaundryRoomCleaning::Enter_Tool(int i, float d) {
    if (i == kBasketTapTool) {
        // Nothing flies in: the brush only times the wait before the basket can be tapped.
        brush_->runAction(Sequence::create(DelayTime::create(kBasketTapWait), call([this] {
                                               lock_ = 0;
                                               show_hand_hint(kBasketTapTool);
                                           })));
        return;
    }
    if (i < kBasketTool || i > kBrushTool) return;
    RoomScene::Enter_Tool(i, d);
}

void LaundryRoomCleaning::On_Tool_Arrived(int i) {
    if (i == kBasketTool) {
        show_hand_hint(kBasketTool);
        basketFront_->setVisible(true);
        return;
    }
    lock_ = 0;
    show_hand_hint(i);
}

void LaundryRoomCleaning::Exit_Tool(int i, float d) {
    auto slideOut = [d](Node* n, float y, bool sound, std::function<void()> first = {}) {
        std::vector<FiniteTimeAction*> steps{DelayTime::create(d)};
        if (first) steps.push_back(call(std::move(first)));
        FiniteTimeAction* move = EaseBackIn::create(MoveTo::create(kToolSlide, {kLeftX, y}));
        steps.push_back(sound ? Spawn::create(move, entrySound()) : move);
        n->runAction(Sequence::create(steps));
    };
    switch (i) {
        case kBasketTool: {
            float y = kToolHome[kBasketTool].y;
            slideOut(basketThumb_, y, true, [this] { coins()->Coin_Add(kStageOneReward); });
            slideOut(basketFront_, y, true);
            for (int k = 1; k <= kClothes; ++k)
                slideOut(floorClothes_[k], kBasketSlot[k - 1].y, false);
            break;
        }
        case kMopTool:
        case kBrushTool:
            slideOut(thumb(i), kToolHome[i].y, true);
            break;
        case kBinTool:
            slideOut(binFront_, kToolHome[kBinTool].y, true);
            slideOut(binBack_, kToolHome[kBinTool].y, true);
            break;
        default:
            break;
    }
}

// ---- touches ------------------------------------------------------------------------------------

void LaundryRoomCleaning::Touch_Began(Touch*) {
    if (lock_ != 0) return;
    Vec2 p = touchPoint();
    auto hit = [&p](const Node* n) { return n->getBoundingBox().containsPoint(p); };
    switch (step_) {
        case 0:
            for (int i = 1; i <= kClothes; ++i) {
                if (!hit(floorClothes_[i])) continue;
                picked_ = i;
                Pick(1, 1, floorClothes_[i], false);
                break;
            }
            break;
        case 2:
            if (hit(mop_)) Pick(3, 2, mop_, true);
            break;
        case 4:
            if (hit(bottle_)) {
                Pick(5, 3, bottle_, false);
                binFront_->setVisible(true);
            }
            break;
        case 6:
            if (hit(brush_)) Pick(7, 4, brush_, true);
            break;
        case 8:
            if (hit(crackedBasket_)) {
                hand()->HideHand();
                Set_Lock(1, 9);
                Open_Popup(popup_);
                gumTool_->runAction(Sequence::create(DelayTime::create(kPopupToolWait), call([this] {
                                                         gumTool_->runAction(
                                                             ScaleTo::create(kPopupToolGrow, 1));
                                                         audio().playEffect(room::kEntrySound);
                                                     }),
                                                     DelayTime::create(kPopupToolGrow), call([this] {
                                                         show_hand_hint(6);
                                                         lock_ = 0;
                                                     })));
            }
            break;
        case 9:
            if (hit(gumTool_)) Pick(10, 6, gumTool_, false);
            break;
        case 12:
        case 21:
            if (Machine_Hit(closedDoor_)) {
                Play(room::kTapSound);
                closedDoor_->setVisible(false);
                openDoor_->setVisible(true);
                hand()->HideHand();
                if (step_ == 12) {
                    Set_Lock(1, 13);
                    Tap_Step(
                        closedDoor_, kTapPause, [this] { return touchPoint(); },
                        [this] { show_hand_hint(7); });
                } else {
                    count_ = 0;
                    Set_Lock(1, 22);
                    Tap_Step(
                        closedDoor_, kShortTapPause, [this] { return touchPoint(); },
                        [this] { show_hand_hint(9); });
                }
            }
            break;
        case 13:
            for (int i = 1; i <= kClothes; ++i) {
                Sprite* c = basket2Clothes_[i];
                if (!hit(c) || c->getOpacity() != kClothReady) continue;
                Play(room::kTapSound);
                lock_ = 1;
                hintStage_ = 7;
                selected_ = i;
                c->setOpacity(kClothHeld);
                c->setLocalZOrder(kHeldZ);
                hand()->HideHand();
                home_ = c->getPosition();
                show_arrow_hint();
                Hold();
                return;
            }
            break;
        case 14:
            if (hit(openDoor_)) {
                Play(room::kTapSound);
                closedDoor_->setVisible(true);
                openDoor_->setVisible(false);
                closedDoor_->setLocalZOrder(kClosedDoorZ);
                Set_Lock(1, 15);
                hand()->HideHand();
                Tap_Step(
                    closedDoor_, kTapPause, [this] { return touchPoint(); },
                    [this] { hand()->TapEffect(kDrawerTapHint, kPraiseDelay, 1, -1, kHintRotation); });
            }
            break;
        case 15:
            if (hit(drawer_)) {
                Play(room::kTapSound);
                drawer_->setVisible(true);
                Set_Lock(1, 16);
                hand()->HideHand();
                Tap_Step(
                    closedDoor_, kTapPause, [this] { return touchPoint(); },
                    [this] {
                        hand()->OneWayMove(detergentBox_->getPosition(), drawer_->getPosition(),
                                           kHintRotation, 0, 1, -1);
                    });
            }
            break;
        case 16:
            if (hit(detergentBox_)) {
                Pick(17, 9, packet_, false);
                detergentBox_->setVisible(false);
                packet_->setVisible(true);
            }
            break;
        case 18:
            if (hit(drawer_)) {
                Play(room::kTapSound);
                drawer_->setVisible(false);
                Set_Lock(1, 19);
                hand()->HideHand();
                Tap_Step(
                    closedDoor_, kTapPause, [this] { return touchPoint(); },
                    [this] { hand()->TapEffect(kOnTapHint, kPraiseDelay, 1, -1, kHintRotation); });
            }
            break;
        case 19:
            if (Machine_Hit(onZone_)) Switch_On();
            break;
        case 20:
            if (Machine_Hit(offZone_)) Switch_Off();
            break;
        case 22:
            for (int i = 1; i <= kClothes; ++i) {
                Sprite* c = basket2Clothes_[i];
                if (!Machine_Hit(machineClothes_[i]) || c->getOpacity() != kClothReady) continue;
                Play(room::kTapSound);
                lock_ = 1;
                hintStage_ = 10;
                selected_ = i;
                c->setOpacity(kClothHeld);
                machineClothes_[i]->setLocalZOrder(kHeldZ);
                machineClothes_[i]->setVisible(false);
                // Out of the machine the cloth already shows clean.
                c->setTexture(format(kCleanBasketClothFormat, i));
                c->setVisible(true);
                hand()->HideHand();
                home_ = kUnloadHome;
                show_arrow_hint();
                Hold();
                return;
            }
            break;
        case 23:
            for (int i = 1; i <= kClothes; ++i) {
                Sprite* c = cleanClothes_[i];
                if (!hit(c) || c->getOpacity() != kClothReady) continue;
                Play(room::kTapSound);
                lock_ = 1;
                selected_ = i;
                c->setOpacity(kClothHeld);
                hangingClothes_[i]->setLocalZOrder(kHeldZ);
                shadows_[i]->setVisible(true);
                hangingClothes_[i]->setVisible(true);
                c->setVisible(false);
                hand()->HideHand();
                home_ = c->getPosition();
                Hold();
                return;
            }
            break;
        default:
            break;
    }
    decor().Thumb_Tap(p);
    decor().Item_Tap(p);
}

void LaundryRoomCleaning::Pick(int step, int hint, Sprite* held, bool withBar) {
    Play(room::kTapSound);
    hintStage_ = hint;
    Set_Lock(1, step);
    if (withBar) Enter_Progress_Bar();
    home_ = held->getPosition();
    hand()->HideHand();
    show_arrow_hint();
    Hold();
}

void LaundryRoomCleaning::Touch_Moved_Held() {
    // Only the finger that holds something gets here. The steps are tested one after the other, so
    // the unload that makes step 23 lets the hang's test run in the same move (and find nothing held).
    if (step_ == 1) Drag_Cloth();
    if (step_ == 3) Rub(kMopTool, mopping_, 4);
    if (step_ == 5) Drag_Bottle();
    if (step_ == 7) Rub(kBrushTool, scrubbing_, 8);
    if (step_ == 10) Drag_Gum();
    if (step_ == 13) Load_Cloth();
    if (step_ == 17) Pour();
    if (step_ == 22) Unload_Cloth();
    if (step_ == 23) Hang_Cloth();
}

void LaundryRoomCleaning::Glide_Home(Node* n, std::function<void()> after, bool hide) {
    std::vector<FiniteTimeAction*> steps{MoveTo::create(kGlide, home_)};
    if (hide) steps.push_back(Hide::create());
    steps.push_back(call(std::move(after)));
    n->runAction(Sequence::create(steps));
    scheduleOnce(&LaundryRoomCleaning::TouchMethod, kUnlockAfterRelease);
}

void LaundryRoomCleaning::Release_Held() {
    auto hint = [this](int n) { return [this, n] { show_hand_hint(n); }; };
    switch (step_) {
        case 1:
            step_ = 0;
            Glide_Home(floorClothes_[picked_], hint(hintStage_));
            break;
        case 3:
            Stop_Particle(mopParticle_);
            step_ = 2;
            Glide_Home(mop_, hint(hintStage_));
            break;
        case 5:
            step_ = 4;
            Glide_Home(bottle_, hint(hintStage_));
            break;
        case 7:
            step_ = 6;
            Glide_Home(brush_, hint(hintStage_));
            break;
        case 13: {
            Sprite* c = basket2Clothes_[selected_];
            c->setOpacity(kClothReady);
            Glide_Home(c, [this, c] {
                if (count_ == 0) show_hand_hint(hintStage_);
                c->setLocalZOrder(kRestZ);
            });
            break;
        }
        case 10:
            step_ = 9;
            Glide_Home(gumTool_, hint(hintStage_));
            break;
        case 22: {
            int i = selected_;
            Sprite* c = basket2Clothes_[i];
            c->setOpacity(kClothReady);
            Glide_Home(
                c,
                [this, c, i] {
                    machineClothes_[i]->setVisible(true);
                    if (count_ == 0) show_hand_hint(kUnloadHint);
                    c->setLocalZOrder(kHeldZ);
                },
                true);
            break;
        }
        case 17:
            step_ = 16;
            detergentBox_->runAction(Sequence::create(DelayTime::create(kGlide), Show::create()));
            Glide_Home(packet_, hint(kPourHint), true);
            break;
        case 23: {
            int i = selected_;
            cleanClothes_[i]->setOpacity(kClothReady);
            shadows_[i]->setVisible(false);
            Glide_Home(
                hangingClothes_[i],
                [this, i] {
                    hangingClothes_[i]->setLocalZOrder(kRestZ);
                    cleanClothes_[i]->setVisible(true);
                    if (count_ == 0) show_hand_hint(kHangHint);
                },
                true);
            break;
        }
        default:
            break;
    }
}

void LaundryRoomCleaning::Tap_Step(Node* runner, float pause, std::function<Vec2()> praiseAt,
                                   std::function<void()> next) {
    runner->runAction(Sequence::create(DelayTime::create(pause), call([this, praiseAt] {
                                           hand()->Particle(praiseAt(), kPraiseDelay, false);
                                       }),
                                       DelayTime::create(pause), call([this, next] {
                                           next();
                                           lock_ = 0;
                                       })));
}

void LaundryRoomCleaning::Drop_Flight(Sprite* s, Vec2 to, float scale, std::vector<FiniteTimeAction*> tail) {
    std::vector<FiniteTimeAction*> steps{
        MoveTo::create(kGlide, kDropRise), call([s] { s->setLocalZOrder(kRestZ); }),
        room::withSound({MoveTo::create(kDropFall, to), RotateTo::create(kDropFall, kDropSpin),
                         ScaleTo::create(kDropFall, scale)},
                        room::kBinCatchSound, room::kBinCatchLength)};
    steps.insert(steps.end(), tail.begin(), tail.end());
    s->runAction(Sequence::create(steps));
}

// ---- stage 1: the clothes into the basket -------------------------------------------------------

void LaundryRoomCleaning::Drag_Cloth() {
    Sprite* c = floorClothes_[picked_];
    c->setPosition(touchPoint());
    c->setLocalZOrder(kHeldZ);
    if (!c->getBoundingBox().intersectsRect(kBasketDrop) || c->getTag() != kTagFree) return;
    Let_Go();
    Play(room::kPutSound);
    step_ = 2;
    ++count_;
    c->setTag(kTagUsed);
    hand()->HideArrow1();
    basketFront_->runAction(room::jellyWobble());
    basketThumb_->runAction(room::jellyWobble());
    c->setPosition(kDropJump);
    Drop_Flight(c, Basket_Slot(count_), 1.0f, {call([this] {
                    if (count_ < kClothes) {
                        Set_Lock(0, 0);
                        show_hand_hint(hintStage_);
                        return;
                    }
                    count_ = 0;
                    hand()->HideHand();
                    Exit_Tool(hintStage_, kBasketExitDelay);
                    Enter_Tool(hintStage_ + 1, kMopEnterDelay);
                })});
    hand()->Particle(kBasketParticle, kDropParticleDelay, false);
}

// ---- stages 2 and 4: the mop and the brush ------------------------------------------------------

void LaundryRoomCleaning::Rub(int tool, room::WipeStage& stage, int nextStep) {
    const room::ToolMotion& m = tool == kMopTool ? kMopMotion : kBrushMotion;
    Follow_Finger(tool, {m.proxyOffset, m.markerOffset, m.particleOffset, stage.particle});
    if (Wipe_Step(stage).result != room::WipeResult::Completed) return;
    Let_Go();
    step_ = nextStep;
    Stop_Particle(stage.particle);
    room::Handover plan = kWipeHandover;
    plan.next = hintStage_ + 1;
    Stage_Handover(hintStage_, plan);
}

// ---- stage 3: the bottle into the bin -----------------------------------------------------------

void LaundryRoomCleaning::Drag_Bottle() {
    bottle_->setPosition(touchPoint() + kBottleLift);
    if (!bottle_->getBoundingBox().intersectsRect(kBinDrop)) return;
    Let_Go();
    Play(room::kPutSound);
    hand()->HideArrow1();
    step_ = 6;
    binFront_->runAction(room::jellyWobble());
    binBack_->runAction(room::jellyWobble());
    Drop_Flight(bottle_, kBottleRest, kBottleScale, {Hide::create(), ScaleTo::create(0, 0), call([this] {
                                                         coins()->Coin_Add(kStageOneReward);
                                                         Exit_Tool(hintStage_, kBinExitDelay);
                                                         Enter_Tool(hintStage_ + 1, kBrushEnterDelay);
                                                         hand()->Particle(kBinParticle, kDropParticleDelay,
                                                                          false);
                                                     })});
}

// ---- the basket repair popup and the purchase ---------------------------------------------------

void LaundryRoomCleaning::Drag_Gum() {
    gumTool_->setPosition(touchPoint() + kGumLift);
    hitMarker()->setScale(1);
    hitMarker()->setVisible(false);
    hitMarker()->setPosition(gumTool_->getPosition() + kGumNozzle);
    if (hitMarker()->getBoundingBox().intersectsRect(kCrackDrop)) Apply_Gum();
}

void LaundryRoomCleaning::Apply_Gum() {
    Let_Go();
    workSound_ = audio().playEffect(kGumSound, true);
    step_ = 11;
    MoneyStoryVar = 1;
    hand()->HideArrow1();
    gumTool_->setLocalZOrder(kHeldZ);
    gumTool_->setPosition(kGumStart);
    gumTool_->runAction(Sequence::create(
        MoveTo::create(kGumSpread, kGumEnd), call([this] {
            audio().stopEffect(workSound_);
            crackedBasket_->setTexture(kRepairedBasket);
        }),
        DelayTime::create(kGumPause),
        call([this] { hand()->Particle(popupCrack_->getPosition(), kPraiseDelay, false); }),
        MoveTo::create(kGumBack, home_), call([this] { coins()->Coin_Add(home_); }),
        DelayTime::create(kGumRest), entrySound(), ScaleTo::create(kGumShrink, 0),
        call([this] { popupBackdrop_->runAction(FadeOut::create(kBackdropFade)); }),
        // The close's move goes to where the popup already is, so only its shrinking shows.
        call([this] { Close_Popup(popup_, 0, [] {}); }), DelayTime::create(kStoryAfterClose), call([this] {
            // The flag comes after the story, so the money story shows no wish bubble.
            coins()->Story_Call();
            is_purchse_screen_open = true;
            Start_Payment_Wait();
        })));
    gumBar_->runAction(ProgressTo::create(kGumSpread, 100));
}

void LaundryRoomCleaning::Reveal_Wish_Item() {
    machine_->setVisible(true);
    hintStage_ = 7;
    auto slideIn = [](Node* n, Vec2 to, FiniteTimeAction* before, FiniteTimeAction* after) {
        std::vector<FiniteTimeAction*> steps{DelayTime::create(kBasketArrivesAfter)};
        if (before) steps.push_back(before);
        steps.push_back(EaseBackInOut::create(MoveTo::create(kBasketSlide, to)));
        if (after) steps.push_back(after);
        n->runAction(Sequence::create(steps));
    };
    slideIn(basket2_, kSecondBasketAt, entrySound(), nullptr);
    slideIn(basket2Front_, kSecondBasketAt, nullptr, call([this] { Set_Lock(0, 12); }));
    for (int i = 1; i <= kClothes; ++i)
        slideIn(basket2Clothes_[i], kSecondSlot[i - 1], nullptr, nullptr);
    runAction(Sequence::create(DelayTime::create(kDoorHintAfter), call([this] {
                                   hand()->TapEffect(kDoorTapHint, kPraiseDelay, 1, -1, kHintRotation);
                               })));
}

// ---- the washing cycle and the hanging ----------------------------------------------------------

void LaundryRoomCleaning::Load_Cloth() {
    Sprite* c = basket2Clothes_[selected_];
    c->setPosition(touchPoint() + kClothLift);
    if (!c->getBoundingBox().intersectsRect(kLoadDrop)) return;
    Let_Go();
    Play(kDropSound);
    step_ = 14;
    ++count_;
    hand()->HideArrow1();
    c->setOpacity(kClothPlaced);
    c->setVisible(false);
    Sprite* m = machineClothes_[selected_];
    m->setVisible(true);
    m->setLocalZOrder(count_);
    if (count_ < kClothes) {
        m->runAction(Sequence::create(RotateBy::create(kClothTurn, 360), call([this] {
                                          Set_Lock(0, 13);
                                          hand()->Particle(kLoadPraise, kPraiseDelay, false);
                                      })));
        return;
    }
    count_ = 0;
    m->runAction(Sequence::create(RotateBy::create(kClothTurn, 360), call([this] {
                                      hand()->Particle(kLoadPraise, kPraiseDelay, false);
                                      coins()->Coin_Add(basket2_->getPosition());
                                  }),
                                  DelayTime::create(kSixthPause), call([this] {
                                      hand()->TapEffect(kOpenDoorTapHint, kPraiseDelay, 1, -1, kHintRotation);
                                      lock_ = 0;
                                      hintStage_ = 8;
                                  })));
}

void LaundryRoomCleaning::Pour() {
    packet_->setPosition(touchPoint() + kClothLift);
    Rect box = drawer_->getBoundingBox();
    if (!packet_->getBoundingBox().intersectsRect({box.midX(), box.midY(), 2, 2})) return;
    Let_Go();
    workSound_ = audio().playEffect(kPowderSound, true);
    step_ = 18;
    hand()->HideArrow1();
    powder_->resetSystem();
    powder_->setVisible(true);
    packet_->setPosition(kPacketPour);
    packet_->runAction(Sequence::create(DelayTime::create(kPourTime), MoveTo::create(kGlide, home_),
                                        Hide::create(), call([this] { audio().stopEffect(workSound_); })));
    detergentBox_->runAction(
        Sequence::create(DelayTime::create(kBoxBack), Show::create(),
                         call([this] { hand()->Particle(drawer_->getPosition(), kPraiseDelay, false); }),
                         DelayTime::create(kPourPause), call([this] { coins()->Coin_Add(home_); }),
                         DelayTime::create(kPourPause), call([this] {
                             lock_ = 0;
                             hand()->TapEffect(drawer_->getPosition(), kPraiseDelay, 1, -1, kHintRotation);
                         })));
}

void LaundryRoomCleaning::Switch_On() {
    workSound_ = audio().playEffect(kMachineSound);
    Set_Lock(1, 20);
    bubbles_->setVisible(true);
    hand()->HideHand();
    for (int i = 1; i <= kClothes; ++i) {
        machineClothes_[i]->runAction(RepeatForever::create(RotateBy::create(kWashTurn, kWashSpin)));
        basket2Clothes_[i]->setOpacity(kClothReady);
    }
    machine_->runAction(RepeatForever::create(Sequence::create(
        RotateTo::create(kShakeLeftTime, kShakeLeft), RotateTo::create(kShakeRightTime, kShakeRight))));
    machine_->runAction(Sequence::create(DelayTime::create(kWashAtLeast), call([this] {
                                             bubbles_->setVisible(false);
                                             hand()->TapEffect(kOffTapHint, kPraiseDelay, 1, -1,
                                                               kHintRotation);
                                             lock_ = 0;
                                         })));
}

void LaundryRoomCleaning::Switch_Off() {
    audio().stopEffect(workSound_);
    Play(room::kTapSound);
    Set_Lock(1, 21);
    hand()->HideHand();
    machine_->stopAllActions();
    for (int i = 1; i <= kClothes; ++i) {
        machineClothes_[i]->setTexture(format(kCleanMachineClothFormat, i));
        machineClothes_[i]->stopAllActions();
    }
    Tap_Step(
        machine_, kShortTapPause, [this] { return machine_->getPosition(); },
        [this] { hand()->TapEffect(kDoorAfterWashHint, kPraiseDelay, 1, -1, kHintRotation); });
}

void LaundryRoomCleaning::Unload_Cloth() {
    Sprite* c = basket2Clothes_[selected_];
    c->setPosition(touchPoint() + kClothLift);
    if (!c->getBoundingBox().intersectsRect(kUnloadDrop)) return;
    Let_Go();
    Play(kDropSound);
    step_ = 23;
    ++count_;
    hand()->HideArrow1();
    c->setOpacity(kClothPlaced);
    c->setVisible(false);
    Sprite* clean = cleanClothes_[selected_];
    clean->setVisible(true);
    clean->setLocalZOrder(kRestZ);
    if (count_ < kClothes) {
        clean->runAction(Sequence::create(RotateBy::create(kClothTurn, 360), call([this, clean] {
                                              Set_Lock(0, 22);
                                              hand()->Particle(clean->getPosition(), kPraiseDelay, false);
                                          })));
        return;
    }
    count_ = 0;
    openDoor_->setVisible(false);
    closedDoor_->setVisible(true);
    clean->runAction(Sequence::create(RotateBy::create(kClothTurn, 360), call([this, clean] {
                                          hand()->Particle(clean->getPosition(), kPraiseDelay, false);
                                          coins()->Coin_Add(basket2_->getPosition());
                                      }),
                                      DelayTime::create(kSixthPause), call([this] {
                                          show_hand_hint(kHangHint);
                                          lock_ = 0;
                                          hintStage_ = 11;
                                      })));
}

void LaundryRoomCleaning::Hang_Cloth() {
    int i = selected_;
    if (i < 1 || cleanClothes_[i]->getOpacity() != kClothHeld) return;
    Sprite* h = hangingClothes_[i];
    h->setPosition(touchPoint() + kClothLift);
    if (!h->getBoundingBox().intersectsRect(shadows_[i]->getBoundingBox())) return;
    Let_Go();
    Play(kDropSound);
    step_ = 24;
    ++count_;
    hand()->HideArrow1();
    cleanClothes_[i]->setOpacity(kClothPlaced);
    h->setPosition(shadows_[i]->getPosition());
    for (int k = 1; k <= kPegs; ++k)
        pegs_[k]->setLocalZOrder(kPegZ);
    auto praise = [this, h] { hand()->Particle(h->getPosition(), kPraiseDelay, false); };
    if (count_ < kClothes) {
        h->runAction(Sequence::create(RotateBy::create(kClothTurn, 360), call([this, praise] {
                                          Set_Lock(0, 23);
                                          praise();
                                      })));
        return;
    }
    count_ = 0;
    h->runAction(Sequence::create(RotateBy::create(kClothTurn, 360), call(praise)));
    Vec2 away{kLeftX, kSecondBasketAt.y};
    basket2_->runAction(Sequence::create(DelayTime::create(kHangBasketReward),
                                         call([this] { coins()->Coin_Add(basket2_->getPosition()); }),
                                         DelayTime::create(kHangBasketPause), entrySound(),
                                         EaseBackInOut::create(MoveTo::create(kBasketSlide, away))));
    basket2Front_->runAction(Sequence::create(DelayTime::create(kHangFrontDelay),
                                              EaseBackInOut::create(MoveTo::create(kBasketSlide, away)),
                                              call([this] {
                                                  lock_ = 0;
                                                  Show_Change_Item_Hint();
                                              })));
}

// ---- hints --------------------------------------------------------------------------------------

void LaundryRoomCleaning::show_hand_hint(int n) {
    Hand_Indication* h = hand();
    auto move = [h](Vec2 from, Vec2 to) { h->OneWayMove(from, to, kHintRotation, 0, 1, -1); };
    switch (n) {
        case 1:
            for (int i = 1; i <= kClothes; ++i) {
                if (floorClothes_[i]->getTag() != kTagFree) continue;
                move(kFloorClothAt[i - 1], kBasketHintTo);
                break;
            }
            break;
        case 2:
            move(kToolHome[kMopTool], kPatchAt[0]);
            break;
        case 3:
            move(bottle_->getPosition(), kBinHintTo);
            break;
        case 4:
            move(kToolHome[kBrushTool], kStainAt[0]);
            break;
        case 5:
            h->TapEffect(crackedBasket_->getPosition() + kBasketTapOffset, kPraiseDelay, 1, -1,
                         kHintRotation);
            break;
        case 6:
            move(kGumHintFrom, kGumHintTo);
            break;
        case 7:
            move(basket2_->getPosition(), kMachineMouth);
            break;
        case 8:
            move(detergentBox_->getPosition(), drawer_->getPosition());
            break;
        case 9:
            move(kMachineMouth, basket2_->getPosition());
            break;
        case 10:
            move(basket2_->getPosition(), kLineHint);
            break;
        default:
            break;
    }
}

void LaundryRoomCleaning::show_arrow_hint() {
    Hand_Indication* h = hand();
    auto arrow = [h](Vec2 at) { h->Arrow1Indi(at, 0, 1, -1); };
    auto firstDirty = [&arrow](auto& dirts, const Vec2* points, int n) {
        for (int i = 1; i <= n; ++i)
            if (dirts[i]->getOpacity() != 0) {
                arrow(points[i - 1]);
                return;
            }
    };
    switch (hintStage_) {
        case 1:
            arrow(kBasketArrow);
            break;
        case 2:
            firstDirty(patches_, kPatchAt, kPatches);
            break;
        case 3:
            arrow(kBinArrow);
            break;
        case 4:
            firstDirty(stains_, kStainAt, kStains);
            break;
        case 5:
        case 6:
            arrow(kCrackArrow);
            break;
        case 7:
            arrow(kLoadArrow);
            break;
        case 8:
            arrow(openDoor_->getPosition() + kOpenDoorArrowLift);
            break;
        case 9:
            arrow(drawer_->getPosition());
            break;
        case 10:
            arrow(kUnloadArrow);
            break;
        default:
            break;
    }
}
