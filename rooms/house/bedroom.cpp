#include "rooms/house/bedroom.h"

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "rooms/common/popup.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/pixel_collision.h"
#include "services/place.h"

using namespace engine;
using room::kParked;
using room::kTagFree;
using room::kTagUsed;

namespace {

// ---- the room ---------------------------------------------------------------------------------

const room::Layout kLayout{
    .background = "BCA_bg.png",
    .busyPicture = "BCA_bg.png",
    .thumbZ = 1,
    .proxyZ = 10,
    .barZ = 1,
};

// The six tools: the bin (never picked itself), the spray, the hanky, the brush, the broom and
// the bean pack, which lies on the floor from the start, locked until the chair's popup is open.
const room::Tool kToolTable[BedRoomCleaning::kTools] = {
    {"AR_Thumb_Tool_1.png", "AR_Use_Tool_1.png", {89.81f, 79.87f}},
    {"BCA_glass_cleaner_use.png", "BCA_glass_cleaner_use.png", {99.79f, 110}},
    {"BCA_hanky_use.png", "BCA_hanky_use.png", {115.91f, 90.11f}},
    {"BCA_brush_use_remove_dirt.png", "BCA_brush_use_remove_dirt.png", {82.13f, 110}},
    {"BCA_broom_use_1.png", "BCA_broom_use_1.png", {120, 230}},
    {"BCA_bean_frame_ani_use_1.png", "BCA_bean_frame_ani_use_1.png", {518.31f, 135.6f}, true},
};

// The lamp with its lights and cord, and the furniture the decorate stage re-skins.
constexpr const char* kLightDownPicture = "BCA_light_lamp_down_2.png";
constexpr Vec2 kLightDownAt{587.72f, 321.6f};
constexpr const char* kLightUpPicture = "BCA_light_lamp_up_1.png";
constexpr Vec2 kLightUpAt{587.72f, 674.4f};
constexpr const char* kCordPicture = "BCA_dori_hanging_lamp.png";
constexpr Vec2 kCordAt{616.56f, 453.6f};
constexpr const char* kLampPicture = "BCA_damage_lamp.png";
constexpr Vec2 kLampAt{596.73f, 478.8f};
constexpr const char* kStoolPicture = "BCA_default_stool_use.png";
constexpr Vec2 kStoolAt{170.37f, 290.4f};
constexpr const char* kSheetPicture = "BCA_bed_sheet_use_default.png";
constexpr Vec2 kSheetAt{606.65f, 374.4f};
constexpr const char* kMatPicture = "BCA_mat_default_use.png";
constexpr Vec2 kMatAt{365.07f, 210};
constexpr const char* kTornChairPicture = "BCA_torn_chair_use_1.png";
constexpr Vec2 kTornChairAt{799.55f, 231.6f};
constexpr uint8_t kChairWhole = 255;  // the chair can open its popup
constexpr uint8_t kChairOpened = 254;

// ---- the floor: dustpan, thermocol piles and dust pieces -------------------------------------

constexpr const char* kDustpanPicture = "BCA_supadi_use_tool_new.png";
constexpr Vec2 kDustpanAt{7630.49f, 116.4f};  // off screen until the broom is picked
constexpr const char* kDustpanPilePicture = "BCA_thermocol_in_dustpan.png";
constexpr Vec2 kDustpanPileAt{73.01f, 51.6f};
constexpr const char* kPileFormat = "BCA_thermocol_dirt_use_%d.png";
constexpr Vec2 kPileAt[BedRoomCleaning::kPiles] = {
    {911.32f, 86.4f}, {905.92f, 277.2f}, {894.2f, 235.2f}, {887.89f, 171.6f}};
constexpr const char* kPieceFormat = "BCA_dustbin_dust_use_%d.png";
constexpr Vec2 kPieceAt[BedRoomCleaning::kPieces] = {{543.55f, 404.4f}, {207.32f, 186},    {458.82f, 103.2f},
                                                     {830.2f, 206.4f},  {740.06f, 394.8f}, {671.55f, 412.8f}};
constexpr float kPiecePulse = 1.05f;

// ---- stages 2 to 4: the glass and the mud ---------------------------------------------------

constexpr const char* kGlassFormat = "BCA_remove_dust_on_glass_use_%d.png";
constexpr Vec2 kGlassAt[BedRoomCleaning::kGlassDirts] = {{102.76f, 570}, {853.63f, 612}, {254.2f, 576}};
constexpr const char* kMudFormat = "BCA_mud_remove_use_%d.png";
constexpr Vec2 kMudAt[BedRoomCleaning::kMudSpots] = {
    {925.75f, 645.6f}, {550.76f, 572.4f}, {277.63f, 108}, {573.3f, 116.4f}, {174.87f, 336}};
// A glass dirt's tag is its phase.
constexpr int kToSpray = 1, kToWipe = 2, kClean = 3;
constexpr uint8_t kSprayedLevel = 150;

constexpr const char* kSprayPlist = "spraynew.plist";
constexpr const char* kDustPlist = "YP_Dust_Particle.plist";
constexpr Vec2 kParticleStart{45, 60};
constexpr int kParticleZ = 2;

// Where a picked tool's proxy appears: the touch point plus these (the first move then puts it at
// the move offset below, so the tool jumps).
constexpr Vec2 kSprayPick{65, -45};
constexpr Vec2 kHankyPick{100, 87};
constexpr Vec2 kBrushPick{100, 87};
constexpr Vec2 kBroomPickAt{196.51f, 393.6f};
constexpr float kSprayMarkerWidth = 4;
constexpr float kBroomMarkerWidth = 5;
constexpr Vec2 kDustpanShownAt{763.49f, 116.4f};

const room::ToolMotion kSprayMotion{
    .proxyOffset = {0, 45}, .markerOffset = {-60, 85}, .particleOffset = {-27, 75}};
const room::ToolMotion kHankyMotion{.proxyOffset = {0, 45}, .markerOffset = {-10, 40}, .particleOffset = {}};
const room::ToolMotion kBrushMotion{
    .proxyOffset = {60, -45}, .markerOffset = {40, -45}, .particleOffset = {65, -45}};
const room::ToolMotion kBroomMotion{
    .proxyOffset = {75, -140}, .markerOffset = {-10, -210}, .particleOffset = {}};

constexpr float kSprayBarIncrement = 0.31666666666666665f;
constexpr float kHankyBarIncrement = 0.2222f;
constexpr float kBrushBarIncrement = 0.392f;
constexpr int kMudStep = 5;
constexpr const char* kSpraySound = "Tamor_spray.mp3";
constexpr float kSprayGuard = 0.34f;
constexpr const char* kTowelSound = "towel_use.mp3";
constexpr float kTowelGuard = 2.77f;

// ---- stage 5: the broom ------------------------------------------------------------------------

constexpr const char* kBroomSound = "BCA_broom_sweep.mp3";
constexpr Vec2 kBroomSweepFrom{905.92f + 75, 399.6f - 140};
constexpr float kBroomSweep = 150;
constexpr float kPileSweep = 160;
constexpr float kSweepTime = 2.0f;
constexpr float kBroomBackTime = 0.2f;
constexpr float kSweepRest = 1.0f;
constexpr float kPanLeaveY = -300;
constexpr float kPanLeaveTime = 0.5f;
constexpr int kSweepingThumbZ = 10;
constexpr uint8_t kPileSwept = 254;
constexpr const char* kBroomFrames[] = {"BCA_broom_use_1.png", "BCA_broom_use_2.png"};
constexpr float kBroomFrameTime = 0.25f;
constexpr float kChairStageDelay = 1.5f;
constexpr float kDustpanParticleDelay = 0.5f;

// ---- stage 6: the chair repair popup ---------------------------------------------------------

constexpr int kPopupZ = 3;
constexpr const char* kPopupBackPicture = "BCA_Chair_popup.png";
constexpr Vec2 kPopupBackAt{512, 384};
constexpr const char* kPopupChairPicture = "BCA_repair_chair_popup_use_1.png";
constexpr const char* kPopupChairPoured = "BCA_torn_chair_popoup_use_2.png";
constexpr Vec2 kPopupChairAt{506.59f, 454.8f};
constexpr const char* kChainPicture = "BCA_open_chain_beans_use_1.png";
constexpr const char* kChainPoured = "BCA_open_chain_beans_use_2.png";
constexpr const char* kChainClosed = "BCA_close_chain_use.png";
constexpr Vec2 kChainAt{628.28f, 544.8f};
constexpr const char* kBeanFrameFormat = "BCA_bean_frame_ani_use_%d.png";
constexpr Vec2 kBeansAt{705.48f, 571.2f};
constexpr float kBeanFrameTime = 0.25f;
constexpr const char* kChairRepaired = "BCA_repair_chair_use_2.png";

constexpr float kChairTapBusy = 1.0f;
constexpr int kPackOpenZ = 6;
constexpr float kPackShowDelay = 0.8f;
constexpr float kPackGrow = 0.2f;
constexpr float kPackHintDelay = 0.2f;

constexpr const char* kPourSound = "pour_seeds.mp3";
constexpr float kPourSoundDelay = 0.25f;
constexpr Vec2 kPourAt{690.48f, 571.2f};
constexpr float kPourTime = 1.0f;
constexpr float kPackBackTime = 0.2f;
constexpr float kPackShrinkDelay = 0.25f;
constexpr float kPackShrink = 0.25f;
constexpr float kChainArmDelay = 0.5f;
constexpr float kChainParticleDelay = 0.5f;
constexpr Vec2 kChainTapHint{630.99f, 528};
constexpr float kChainTapHintDelay = 0.25f;

constexpr const char* kChainCloseSound = "paper-rip-.mp3";
constexpr float kPopupCloseDelay = 2.0f;

// ---- stage 7: the night lamp -------------------------------------------------------------------

constexpr const char* kLampRepairedPicture = "BCA_repair_lamp_after_purchase.png";
constexpr Vec2 kLampRepairedAt{596.73f, 474.8f};
constexpr uint8_t kLampPaid = 254;
constexpr const char* kCordSound = "lamp 2.mp3";
constexpr const char* kLampOnSound = "lampOn.mp3";
constexpr float kCordPull = 6;
constexpr float kCordPullTime = 0.5f;
constexpr float kDecorAfterLight = 0.3f;
constexpr float kCordBusy = 0.5f;

// ---- the decor items and the decorate stage ----------------------------------------------------

constexpr const char* kDecorItemFormat = "BCA_Change_Use_%d_1.png";
constexpr int kDecorItemZ = 2;
constexpr int kChairHiddenZ = 5;
constexpr Vec2 kItemPlaces[BedRoomCleaning::kDecorItems] = {kTornChairAt, kStoolAt, kMatAt, kSheetAt};
constexpr Vec2 kFans[BedRoomCleaning::kDecorItems * 5] = {
    {976.23f, 483.6f}, {976.23f, 386.5f}, {976.23f, 290}, {976.23f, 194}, {976.23f, 97.2f},
    {48.68f, 627},     {48.68f, 530},     {48.68f, 433},  {48.68f, 336},  {48.68f, 239},
    {389, 376},        {481, 356},        {573, 336},     {665, 316},     {757, 296},
    {307, 447},        {399, 467},        {491, 487},     {583, 507},     {675, 527},
};
constexpr Vec2 kArrowLift{0, 30};
constexpr Vec2 kDecorArrows[BedRoomCleaning::kDecorItems] = {
    kItemPlaces[0] + kArrowLift, kItemPlaces[1] + kArrowLift, kItemPlaces[2] + kArrowLift,
    kItemPlaces[3] + kArrowLift};
const room::DecorTables kDecorTables{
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

constexpr int kHintRotation = 90;
constexpr Vec2 kBinMouth{89.81f, 134.14f};
constexpr Vec2 kChairArrow{895.1f, 357.6f};
constexpr Vec2 kChainArrow{621.97f, 572.4f};
constexpr Vec2 kLampArrow{612.06f, 540};

// ---- the stage table and the plan ---------------------------------------------------------------

// The bin's pieces are picked up; the spray, the hanky and the brush wipe, each handing over to the
// next tool; the broom is dragged to pile 1. The bean pack is the room's own pick (its stage opens
// with the chair's popup).
constexpr room::Handover handoverTo(int next) {
    return {.delay = 1.0f, .next = next, .nextDelay = 1.0f, .shrinkProxy = true};
}
const room::Stage kStages[] = {
    {.tool = BedRoomCleaning::kBin, .kind = room::StageKind::PickUp},
    {.tool = BedRoomCleaning::kSpray,
     .kind = room::StageKind::Wipe,
     .motion = kSprayMotion,
     .pickOffset = kSprayPick,
     .markerScaleX = kSprayMarkerWidth,
     .bar = true,
     .handover = handoverTo(BedRoomCleaning::kHanky)},
    {.tool = BedRoomCleaning::kHanky,
     .kind = room::StageKind::Wipe,
     .motion = kHankyMotion,
     .pickOffset = kHankyPick,
     .bar = true,
     .handover = handoverTo(BedRoomCleaning::kBrush)},
    {.tool = BedRoomCleaning::kBrush,
     .kind = room::StageKind::Wipe,
     .motion = kBrushMotion,
     .pickOffset = kBrushPick,
     .bar = true,
     .handover = handoverTo(BedRoomCleaning::kBroom)},
    {.tool = BedRoomCleaning::kBroom,
     .kind = room::StageKind::Drag,
     .motion = kBroomMotion,
     .pickSpot = kBroomPickAt},
};

const room::RoomPlan kPlan{
    .layout = kLayout,
    .tools = kToolTable,
    .stages = kStages,
    .globals = {.hand = &BC_Hand_Activity_Room,
                .coins = &BC_coin_Activity_Room,
                .pix = &BC_Pix_Activity_Room},
};

}  // namespace

// ---- creation -----------------------------------------------------------------------------------

BedRoomCleaning::BedRoomCleaning() : RoomScene(kPlan) {}

Scene* BedRoomCleaning::createScene() {
    return createRoomScene<BedRoomCleaning>("BedRoomCleaning");
}

BedRoomCleaning* BedRoomCleaning::create() {
    return createAutoreleased<BedRoomCleaning>();
}

const char* BedRoomCleaning::Broom_Sound() {
    return kBroomSound;
}

// The lamp with its lights and cord, the furniture, the dustpan and the piles, under the tools.
void BedRoomCleaning::Build_Before_Tools() {
    lightDown_ = Add_Sprite(this, kLightDownPicture, kLightDownAt, 0);
    lightDown_->setVisible(false);
    lightUp_ = Add_Sprite(this, kLightUpPicture, kLightUpAt, 0);
    lightUp_->setVisible(false);
    cord_ = Add_Sprite(this, kCordPicture, kCordAt, 0);
    cord_->setVisible(false);
    lamp_ = Add_Sprite(this, kLampPicture, kLampAt, 0);
    lamp_->setTag(kLampLocked);
    stool_ = Add_Sprite(this, kStoolPicture, kStoolAt, 0);
    sheet_ = Add_Sprite(this, kSheetPicture, kSheetAt, 0);
    mat_ = Add_Sprite(this, kMatPicture, kMatAt, 0);
    chair_ = Add_Sprite(this, kTornChairPicture, kTornChairAt, 0);
    chair_->setOpacity(kChairWhole);
    dustpan_ = Add_Sprite(this, kDustpanPicture, kDustpanAt, 0);
    dustpanPile_ = Add_Sprite(dustpan_, kDustpanPilePicture, kDustpanPileAt, 0);
    dustpanPile_->setVisible(false);
    dustpanPile_->setFlippedX(true);
    for (int k = 1; k <= kPiles; ++k)
        piles_[k] = Add_Sprite(this, format(kPileFormat, k), kPileAt[k - 1], 1);
}

// The broom flipped, the pieces, the dirt, the particles, the popup and the decor (the bean pack
// already lies at its home, locked).
bool BedRoomCleaning::Build_Room() {
    proxy(kBroom)->setFlippedX(true);
    for (int k = 1; k <= kPieces; ++k) {
        Sprite* p = Add_Sprite(this, format(kPieceFormat, k), kPieceAt[k - 1], 1);
        p->runAction(RepeatForever::create(Pulse(kPiecePulse)));
        pickup_.pieces.push_back(p);
        pickup_.homes.push_back(kPieceAt[k - 1]);
    }
    buildDirt();
    buildPopup();
    buildDecor();
    buildWipeStages();
    decor().decorTapsEnabled = 1;
    return true;
}

void BedRoomCleaning::buildDirt() {
    for (int k = 1; k <= kGlassDirts; ++k) {
        glass_[k] = Add_Sprite(this, format(kGlassFormat, k), kGlassAt[k - 1], 1);
        glass_[k]->setTag(kToSpray);
    }
    for (int k = 1; k <= kMudSpots; ++k)
        mud_[k] = Add_Sprite(this, format(kMudFormat, k), kMudAt[k - 1], 1);
    spray_ = ParticleSystem::create(kSprayPlist);
    dust_ = ParticleSystem::create(kDustPlist);
    for (ParticleSystem* p : {spray_, dust_}) {
        p->setPosition(kParticleStart);
        Stop_Particle(p);
        addChild(p, kParticleZ);
    }
}

void BedRoomCleaning::buildPopup() {
    popup_ = Layer::create();
    popup_->setPosition(0, 0);
    popup_->setScale(0);
    addChild(popup_, kPopupZ);
    popupBack_ = Add_Sprite(popup_, kPopupBackPicture, kPopupBackAt, 0);
    popupChair_ = Add_Sprite(popup_, kPopupChairPicture, kPopupChairAt, 0);
    chain_ = Add_Sprite(popup_, kChainPicture, kChainAt, 0);
    chain_->setTag(kChainLocked);
    beans_ = Add_Sprite(popup_, format(kBeanFrameFormat, 1), kBeansAt, 0);
    beans_->setVisible(false);
}

void BedRoomCleaning::buildDecor() {
    std::vector<Sprite*> items;
    for (int k = 1; k <= kDecorItems; ++k) {
        items_[k] = Add_Sprite(this, format(kDecorItemFormat, k), kItemPlaces[k - 1], kDecorItemZ);
        items_[k]->setVisible(false);
        items_[k]->setTag(0);
        items.push_back(items_[k]);
    }
    decor().Setup(this, kDecorTables, items);
    decor().Set_Default_Pictures({chair_, stool_, mat_, sheet_});
    decor().onChosen = [this](int k, int) {
        if (k == 1) chair_->setLocalZOrder(kChairHiddenZ);
    };
}

void BedRoomCleaning::buildWipeStages() {
    std::vector<Sprite*> glass(glass_.begin() + 1, glass_.end());
    wipe(kSpray) = room::WipeStage{
        .dirts = glass,
        .live = [](const Sprite* d) { return d->getTag() == kToSpray && d->getOpacity() >= kSprayedLevel; },
        .step = 1,
        .cleared =
            [](const Sprite* d) { return d->getTag() == kToSpray && d->getOpacity() <= kSprayedLevel; },
        .markCleared =
            [](Sprite* d) {
                d->setTag(kToWipe);
                d->setOpacity(kSprayedLevel);
            },
        .barIncrement = kSprayBarIncrement,
        .rubSound = kSpraySound,
        .guard = kSprayGuard,
        .particle = spray_,
        .total = kGlassDirts,
    };
    wipe(kHanky) = room::WipeStage{
        .dirts = glass,
        .live = [](const Sprite* d) { return d->getTag() == kToWipe; },
        .step = 1,
        .cleared = [](const Sprite* d) { return d->getTag() == kToWipe && d->getOpacity() == 0; },
        .markCleared =
            [](Sprite* d) {
                d->setTag(kClean);
                d->setOpacity(0);
            },
        .barIncrement = kHankyBarIncrement,
        .rubSound = kTowelSound,
        .guard = kTowelGuard,
        .particle = nullptr,
        .total = kGlassDirts,
    };
    wipe(kBrush) = room::WipeStage{
        .dirts = std::vector<Sprite*>(mud_.begin() + 1, mud_.end()),
        .live = [](const Sprite* d) { return d->getOpacity() != 0; },
        .step = kMudStep,
        .cleared = [](const Sprite* d) { return d->getOpacity() == 0; },
        .markCleared = [](Sprite* d) { d->setOpacity(0); },
        .barIncrement = kBrushBarIncrement,
        .rubSound = kTowelSound,
        .guard = kTowelGuard,
        .particle = dust_,
        .total = kMudSpots,
    };
}

// ---- tool thumbs --------------------------------------------------------------------------------

void BedRoomCleaning::On_Tool_Arrived(int i) {
    if (i == kBeanPack) {
        Open_Chair_Stage();
        return;
    }
    RoomScene::On_Tool_Arrived(i);
}

void BedRoomCleaning::On_Tool_Picked(int i) {
    if (i != kBroom) return;
    dustpan_->setPosition(kDustpanShownAt);
    dustpan_->setVisible(true);
}

// ---- touches ------------------------------------------------------------------------------------

// After the skeleton's picks (pieces 1..6, thumbs 2..5): the chair, the bean pack and the chain;
// the lamp for its story, then for its cord.
void BedRoomCleaning::Room_Taps() {
    Chair_Tap();
    Bean_Pack_Pick();
    Chain_Tap();
    Lamp_Tap();
    Cord_Pull();
}

void BedRoomCleaning::Stage_Action(int i) {
    if (i != kBroom) return;
    hitMarker()->setScaleX(kBroomMarkerWidth);
    Tool5_Action();
}

// The bean pack, the room's own pick, follows the finger itself and goes home when let go.
void BedRoomCleaning::Touch_Moved_Held() {
    if (stageNumber() != kBeanPack) return;
    proxy(kBeanPack)->setPosition(touchPoint());
    Tool6_Action();
}

void BedRoomCleaning::Release_Held() {
    if (stageNumber() == kBeanPack) Return_Tool(kBeanPack);
}

// ---- stage 5: the broom ---------------------------------------------------------------------------

void BedRoomCleaning::Tool5_Action() {
    Sprite* pile1 = piles_[1];
    if (!hitMarker()->getBoundingBox().intersectsRect(pile1->getBoundingBox()) || pile1->getOpacity() != 255)
        return;
    Play(kBroomSound);
    Let_Go();
    hand()->HideArrow1();

    Sprite* broom = proxy(kBroom);
    Sprite* th = thumb(kBroom);
    broom->setPosition(kBroomSweepFrom);
    th->setLocalZOrder(kSweepingThumbZ);
    th->setTag(kTagUsed);
    pile1->setOpacity(kPileSwept);

    broom->runAction(Sequence::create(
        MoveTo::create(kSweepTime, kBroomSweepFrom - Vec2{kBroomSweep, 0}), CallFunc::create([broom] {
            audio().stopAllEffects();
            broom->setTexture(kBroomFrames[0]);
        }),
        MoveTo::create(kBroomBackTime, kBroomPickAt), Hide::create(), CallFunc::create([this, th] {
            th->setVisible(true);
            coins()->Coin_Add(th->getPosition());
            Exit_Progress_Bar();
            hand()->Particle(dustpan_->getPosition(), kDustpanParticleDelay, false);
        }),
        DelayTime::create(kSweepRest), CallFunc::create([this, th] {
            Exit_Tool(kBroom, 0);
            Enter_Tool(kBeanPack, kChairStageDelay);
            th->setTag(kTagUsed);
        })));
    Vec2 pileTo = pile1->getPosition() - Vec2{kPileSweep, 0};
    pile1->runAction(Sequence::create(
        MoveTo::create(kSweepTime, pileTo), CallFunc::create([this, pile1] {
            dustpanPile_->setVisible(true);
            pile1->setVisible(false);
        }),
        DelayTime::create(kSweepRest), CallFunc::create([this, pile1] {
            for (Node* n : {static_cast<Node*>(pile1), static_cast<Node*>(dustpan_)})
                n->runAction(
                    EaseBackIn::create(MoveTo::create(kPanLeaveTime, {n->getPosition().x, kPanLeaveY})));
        })));
    broom->runAction(
        RepeatForever::create(Animate::create({kBroomFrames[0], kBroomFrames[1]}, kBroomFrameTime)));
}

// ---- stage 6: the chair repair popup ----------------------------------------------------------------

void BedRoomCleaning::Open_Chair_Stage() {
    // Called in, the pack stays locked: only the chair's popup frees it, so it can never pour into
    // the closed popup.
    thumb(kBeanPack)->setTag(kPackLocked);
    Set_Stage(kBeanPack);
    show_arrow_hint();
}

void BedRoomCleaning::Chair_Tap() {
    if (stageNumber() != kBeanPack || !chair_->getBoundingBox().containsPoint(touchPoint()) ||
        chair_->getOpacity() != kChairWhole || isBusy())
        return;
    hand()->HideArrow1();
    Busy_For(kChairTapBusy);
    Sprite* th = thumb(kBeanPack);
    Sprite* p = proxy(kBeanPack);
    th->setTag(kTagFree);
    th->setLocalZOrder(kPackOpenZ);
    p->setVisible(true);
    p->setLocalZOrder(10);
    p->setScale(1);
    chair_->setOpacity(kChairOpened);
    room::Open_Popup(popup_);
    th->runAction(Sequence::create(DelayTime::create(kPackShowDelay), CallFunc::create([th] {
                                       th->runAction(ScaleTo::create(kPackGrow, 1.0f));
                                       audio().playEffect(room::kEntrySound);
                                   }),
                                   DelayTime::create(kPackHintDelay),
                                   CallFunc::create([this] { show_hand_hint(kBeanPack); })));
}

void BedRoomCleaning::Bean_Pack_Pick() {
    Sprite* th = thumb(kBeanPack);
    if (!th->getBoundingBox().containsPoint(touchPoint()) || isBusy() || th->getTag() != kTagFree) return;
    Set_Stage(kBeanPack);
    Play(room::kTapSound);
    hand()->HideHand();
    th->setVisible(false);
    Sprite* p = proxy(kBeanPack);
    // A return glide still under way must not hide the pack in the hand.
    p->stopAllActions();
    p->setVisible(true);
    p->setPosition(th->getPosition());
    Hold();
    show_arrow_hint();
}

void BedRoomCleaning::Tool6_Action() {
    Sprite* p = proxy(kBeanPack);
    if (!p->getBoundingBox().intersectsRect(chain_->getBoundingBox())) return;
    Sprite* th = thumb(kBeanPack);
    // Used the moment it pours: it cannot be picked again during the pour or after it.
    th->setTag(kTagUsed);
    p->runAction(Sequence::create(DelayTime::create(kPourSoundDelay),
                                  CallFunc::create([] { audio().playEffect(kPourSound); })));
    Let_Go();
    hand()->HideArrow1();
    p->setPosition(kPourAt);
    p->runAction(Sequence::create(
        Hide::create(), DelayTime::create(kPourTime), Show::create(),
        MoveTo::create(kPackBackTime, th->getPosition()), Hide::create(), CallFunc::create([this, th] {
            th->setVisible(true);
            coins()->Coin_Add(th->getPosition());
        }),
        DelayTime::create(kPackShrinkDelay), CallFunc::create([this, th] {
            th->runAction(ScaleTo::create(kPackShrink, 0));
            hand()->Particle(chain_->getPosition(), kChainParticleDelay, false);
        }),
        DelayTime::create(kChainArmDelay), CallFunc::create([this] {
            hand()->TapEffect(kChainTapHint, kChainTapHintDelay, 1.0f, -1, kHintRotation);
            chain_->setTag(kTagFree);
        })));
    beans_->runAction(Sequence::create(
        Show::create(), Animate::create(Animation::numberedPictures(kBeanFrameFormat, 1, 4), kBeanFrameTime),
        CallFunc::create([this] {
            popupChair_->setTexture(kPopupChairPoured);
            chain_->setTexture(kChainPoured);
        }),
        Hide::create()));
}

void BedRoomCleaning::Chain_Tap() {
    if (!chain_->getBoundingBox().containsPoint(touchPoint()) || isBusy() || chain_->getTag() != kTagFree)
        return;
    Play(kChainCloseSound);
    chain_->setTag(kChainLocked);
    hand()->HideHand();
    chain_->setTexture(kChainClosed);
    for (int k = 1; k <= kPiles; ++k)
        piles_[k]->setVisible(false);
    chain_->runAction(CallFunc::create([this] {
        hand()->Particle(chain_->getPosition(), kChainParticleDelay, false);
        coins()->Coin_Add(chain_->getPosition());
    }));
    chair_->setTexture(kChairRepaired);
    room::Close_Popup(popup_, kPopupCloseDelay, [this] {
        Set_Stage(kLampStage);
        show_arrow_hint();
        lamp_->setTag(kTagFree);
    });
}

// ---- stage 7: the night lamp --------------------------------------------------------------------

void BedRoomCleaning::Lamp_Tap() {
    if (!lamp_->getBoundingBox().containsPoint(touchPoint()) || isBusy() || lamp_->getTag() != kTagFree ||
        lamp_->getOpacity() != 255)
        return;
    // The money-story trigger itself refuses a second tap while its story is on its way.
    Money_Story_Trigger(lamp_, false);
}

void BedRoomCleaning::Reveal_Wish_Item() {
    lamp_->setTag(kLampRepaired);
    lamp_->setOpacity(kLampPaid);
    lamp_->setTexture(kLampRepairedPicture);
    lamp_->setPosition(kLampRepairedAt);
    cord_->setVisible(true);
    Set_Stage(kLampStage);
    runAction(Sequence::create(CallFunc::create([this] { show_arrow_hint(); })));
}

bool BedRoomCleaning::Cord_Pull() {
    if (!lamp_->getBoundingBox().containsPoint(touchPoint()) || lamp_->getTag() != kLampRepaired ||
        lamp_->getOpacity() != kLampPaid || isBusy())
        return false;
    Play(kCordSound);
    lamp_->setTag(kLampOn);
    hand()->HideArrow1();
    Vec2 c = cord_->getPosition();
    cord_->runAction(Sequence::create(MoveTo::create(kCordPullTime, {c.x, c.y - kCordPull}),
                                      CallFunc::create([this] {
                                          audio().playEffect(kLampOnSound);
                                          lightUp_->setVisible(true);
                                          lightDown_->setVisible(true);
                                      }),
                                      DelayTime::create(kDecorAfterLight), CallFunc::create([this] {
                                          Show_Change_Item_Hint();
                                          decor().decorTapsEnabled = 1;
                                      })));
    Busy_For(kCordBusy);
    return true;
}

// ---- hints --------------------------------------------------------------------------------------

void BedRoomCleaning::show_hand_hint(int stage) {
    auto point = [this](Vec2 from, Vec2 to) { hand()->OneWayMove(from, to, kHintRotation, 0, 1.0f, -1); };
    switch (stage) {
        case kBin:
            for (Sprite* p : pickup_.pieces)
                if (p->getTag() == kTagFree) {
                    point(p->getPosition(), kBinMouth);
                    break;
                }
            break;
        case kSpray:
        case kHanky:
            point(toolHome(stage), kGlassAt[0]);
            break;
        case kBrush:
            point(toolHome(stage), kMudAt[0]);
            break;
        case kBroom:
            point(toolHome(stage), kPileAt[0]);
            break;
        case kBeanPack:
            point(toolHome(stage), kChainAt);
            break;
        default:
            break;
    }
}

void BedRoomCleaning::show_arrow_hint() {
    auto arrow = [this](Vec2 at) { hand()->Arrow1Indi(at, 0, 1.0f, -1); };
    auto firstNot = [&](auto& dirts, int from, int to, uint8_t level) {
        for (int k = from; k <= to; ++k)
            if (dirts[k]->getOpacity() != level) {
                arrow(dirts[k]->getPosition());
                return;
            }
    };
    switch (stageNumber()) {
        case kBin:
            for (Sprite* p : pickup_.pieces)
                if (p->getTag() == kTagFree) {
                    arrow(kBinMouth);
                    break;
                }
            break;
        case kSpray:
            firstNot(glass_, 1, kGlassDirts, kSprayedLevel);
            break;
        case kHanky:
            firstNot(glass_, 1, kGlassDirts, 0);
            break;
        case kBrush:
            firstNot(mud_, 1, kMudSpots, 0);
            break;
        case kBroom:
            firstNot(piles_, 1, kPiles, 0);
            break;
        case kBeanPack:
            arrow(popup_->getScale() != 1 ? kChairArrow : kChainArrow);
            break;
        case kLampStage:
            arrow(kLampArrow);
            break;
        default:
            break;
    }
}
