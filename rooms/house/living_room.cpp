#include "rooms/house/living_room.h"

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/place.h"

using namespace engine;
using room::kParked;
using room::kTagFree;
using room::kTagUsed;

namespace {

// ---- the room ---------------------------------------------------------------------------------

const room::Layout kLayout{
    .background = "living-room-bgLR.png",
    .busyPicture = "living-room-bgLR.png",
    .thumbZ = 2,
    .proxyZ = 10,
    .barZ = 1,
};

const Placed kWindowShadow{"window-shadowLR.png", {602, 223}};
const Placed kMat{"mat0LR.png", {512, 132}};
const Placed kFrame{"frame0LR.png", {312, 577}};
const Placed kPillow{"pillow0LR.png", {293, 380}};
const Placed kTable{"tableLR.png", {512, 184}};
const Placed kTv{"tv-old.png", {919, 410}};
const Placed kTvPicture{"cat1LR.png", {895, 393}};
const Placed kRoomPot{"pot0LR.png", {436, 465}};
constexpr const char* kRoomPotAfter = "potLR.png";
constexpr const char* kTvBought = "tv-new-off.png";
constexpr const char* kTvOn = "tv-new-on.png";
constexpr const char* kTvFrames = "cat%dLR.png";
constexpr int kTvFrameCount = 8;
constexpr float kTvFrameTime = 0.2f;
constexpr uint8_t kTvWished = 253;

// The bin, the cloth and the duster; the duster's thumb and proxy are flipped.
const room::Tool kToolTable[LivingRoom::kTools] = {
    {"AR_Thumb_Tool_1.png", "AR_Use_Tool_1.png", {89.81f, 79.87f}},
    {"AR_Thumb_Tool_2.png", "AR_Thumb_Tool_2.png", {99.79f, 78.85f}},
    {"AR_Thumb_Tool_3.png", "AR_Thumb_Tool_3.png", {115.91f, 90.11f}},
};
constexpr int kBin = 1, kCloth = 2, kDuster = 3;

// ---- stage 1: the garbage ---------------------------------------------------------------------

constexpr const char* kPieceFormat = "garbage%dLR.png";
constexpr Vec2 kPieceHomes[LivingRoom::kPieces] = {{357, 76}, {135, 185}, {783, 191}, {630, 83}, {310, 223},
                                                   {33, 181}, {300, 155}, {445, 265}, {529, 99}, {786, 115}};
constexpr float kPieceExitDelay = 1.5f;
constexpr float kPieceEnterDelay = 2.5f;
constexpr float kPulse = 1.05f;
constexpr unsigned kPulseCycles = 4294967295u;

// ---- stages 2 and 3: the cloth and the duster -------------------------------------------------

constexpr const char* kDustFormat = "dust_%dLR.png";
constexpr Vec2 kDustAt[LivingRoom::kPatches] = {{541, 264}, {191, 333}};
constexpr const char* kWebFormat = "web_%dLR.png";
constexpr Vec2 kWebAt[LivingRoom::kPatches] = {{448, 615}, {25, 653}};
constexpr const char* kDustPlist = "YP_Dust_Particle.plist";
constexpr Vec2 kDustParticleAt{45, 60};
constexpr const char* kSpiderPlist = "XK_Spider_Dirt.plist";
constexpr int kParticleZ = 2;
constexpr int kDirtZ = 1;

// The cloth sits at (65, -45) from the finger when picked and at (60, -45) once moved.
constexpr Vec2 kClothPick{65, -45};
constexpr room::ToolMotion kClothMotion{
    .proxyOffset = {60, -45}, .markerOffset = {40, -45}, .particleOffset = {65, -45}};
constexpr float kClothMarkerWidth = 4;
constexpr room::ToolMotion kDusterMotion{
    .proxyOffset = {-50, 87}, .markerOffset = {-50, 40}, .particleOffset = {-40, 45}};

constexpr int kDirtStep = 1;
constexpr int kDirtClearAt = 10;  // live above, cleared at or below
constexpr float kBarIncrement = 0.2024f;
constexpr const char* kRubSound = "QZ_cotton_rub.mp3";
constexpr float kRubGuard = 0.63f;
constexpr float kHandoverDelay = 1.0f;
constexpr float kDusterEnterDelay = 1.0f;

// ---- stage 4: the pot puzzle ------------------------------------------------------------------

constexpr int kPotPuzzleZ = 10;
constexpr const char* kBackdrop = "Black_Bg.png";
constexpr Vec2 kCentre{512, 384};
constexpr const char* kPopupFrame = "popupLR.png";
constexpr const char* kPopupPanel = "popup_panelLR.png";
constexpr Vec2 kPopupPanelAt{512, 69};
constexpr const char* kOutlineFormat = "shadow%dLR.png";
constexpr const char* kPanelPotFormat = "panelpot%dLR.png";
constexpr const char* kLoosePotFormat = "popuppot%dLR.png";
constexpr Vec2 kOutlineAt[LivingRoom::kPots] = {{450, 498}, {528, 496}, {449, 385},
                                                {535, 386}, {445, 294}, {543, 294}};
constexpr Vec2 kPanelPotAt[LivingRoom::kPots] = {{267, 72}, {353, 72}, {458, 69},
                                                 {552, 73}, {655, 71}, {745, 69}};
constexpr uint8_t kPotWaiting = 255, kPotInHand = 254, kPotPlaced = 253;
constexpr int kPotHeldZ = 10;
constexpr const char* kPotPuzzleSound = "pop_up_open.mp3";  // on opening and on closing
constexpr float kPotOpenBusy = 0.5f;
constexpr float kPotHintAfterOpen = 0.5f;
constexpr float kPotPuzzleScale = 0.5f;
constexpr float kOpeningHold = 0.6f;
constexpr float kPotPickBusy = 0.2f;
constexpr float kPotToOutline = 0.3f;
constexpr float kPotRewardDelay = 0.3f;
constexpr float kPotParticleDelay = 0.3f;
constexpr float kPotBackGlide = 0.2f;
constexpr float kPotReleaseBusy = 0.3f;
constexpr float kPotPuzzleCloseAfter = 1.0f;
constexpr float kTvReadyAfter = 2.0f;

// ---- the decorate stage -------------------------------------------------------------------------

constexpr Vec2 kDecorPlaces[LivingRoom::kDecorItems] = {{436, 464}, {293, 380}, {312, 577}, {512, 132}};
constexpr Vec2 kDecorArrows[LivingRoom::kDecorItems] = {{436, 494}, {293, 410}, {312, 607}, {512, 162}};
constexpr Vec2 kFans[LivingRoom::kDecorItems * 5] = {
    {536, 633}, {536, 538}, {536, 444}, {536, 348}, {536, 254},  // the pot
    {112, 262}, {204, 274}, {294, 288}, {385, 308}, {478, 321},  // the pillow
    {275, 685}, {196, 589}, {222, 484}, {336, 481}, {420, 594},  // the frame
    {322, 60},  {420, 60},  {516, 60},  {611, 60},  {705, 60},   // the mat
};
const room::DecorTables kDecorTables{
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
constexpr const char* kDecorFirstLook = "LR_Change_Use_%d_1.png";
constexpr int kDecorZ = 2;
constexpr int kDecorMat = 4;
constexpr int kTableOverMatZ = 5;

// ---- the stage table and the plan ---------------------------------------------------------------

// The bin takes the garbage; the cloth and the duster wipe. The duster's end opens the pot puzzle
// rather than a next tool (After_Handover); no proxy shrinks at a stage's end.
const room::Stage kStages[] = {
    {.tool = kBin, .kind = room::StageKind::PickUp},
    {.tool = kCloth,
     .kind = room::StageKind::Wipe,
     .motion = kClothMotion,
     .pickOffset = kClothPick,
     .markerScaleX = kClothMarkerWidth,
     .bar = true,
     .handover =
         {.delay = kHandoverDelay, .next = kDuster, .nextDelay = kDusterEnterDelay, .shrinkProxy = false}},
    {.tool = kDuster,
     .kind = room::StageKind::Wipe,
     .motion = kDusterMotion,
     .bar = true,
     .handover = {.delay = kHandoverDelay, .next = 0, .nextDelay = 0, .shrinkProxy = false}},
};

const room::RoomPlan kPlan{
    .layout = kLayout,
    .tools = kToolTable,
    .stages = kStages,
    .globals = {.hand = &Hand_Activity_Room1, .coins = &coin_Activity_Room1},
    // Pieces 1 to 10, each followed by entry k of the tools: the cloth, the duster, the room pot.
    .touch = {.heldEndsTouch = true, .passes = LivingRoom::kPieces},
};

// ---- hints --------------------------------------------------------------------------------------

constexpr Vec2 kBinMouth{89.81f, 134.14f};
constexpr int kHandRotation = 90;

}  // namespace

// ---- creation -----------------------------------------------------------------------------------

LivingRoom::LivingRoom() : RoomScene(kPlan) {}

Scene* LivingRoom::createScene() {
    return createRoomScene<LivingRoom>("LivingRoom");
}

LivingRoom* LivingRoom::create() {
    return createAutoreleased<LivingRoom>();
}

void LivingRoom::Build_Before_Tools() {
    Add_Sprite(this, kWindowShadow, 0);
    mat_ = Add_Sprite(this, kMat, 0);
    frame_ = Add_Sprite(this, kFrame, 0);
    pillow_ = Add_Sprite(this, kPillow, 0);
    table_ = Add_Sprite(this, kTable, 0);
    tv_ = Add_Sprite(this, kTv, 0);
    tv_->setTag(kTagLocked);
    tvPicture_ = Add_Sprite(this, kTvPicture, 0);
    tvPicture_->setVisible(false);
}

bool LivingRoom::Build_Room() {
    thumb(kDuster)->setFlippedX(true);
    proxy(kDuster)->setFlippedX(true);
    buildCleaning();
    buildPotPuzzle();
    buildDecor();
    return true;
}

void LivingRoom::buildCleaning() {
    pickup_.exitDelay = kPieceExitDelay;
    pickup_.enterDelay = kPieceEnterDelay;
    for (int k = 1; k <= kPieces; ++k) {
        Sprite* p = Sprite::create(format(kPieceFormat, k));
        p->setPosition(kPieceHomes[k - 1]);
        p->runAction(Repeat::create(Pulse(kPulse), kPulseCycles));
        addChild(p, 1);
        pickup_.pieces.push_back(p);
        pickup_.homes.push_back(kPieceHomes[k - 1]);
    }
    auto dirts = [this](const char* fmt, const Vec2* at, std::array<Sprite*, kPatches>& out) {
        for (int k = 1; k <= kPatches; ++k) {
            Sprite* d = Sprite::create(format(fmt, k));
            d->setPosition(at[k - 1]);
            addChild(d, kDirtZ);
            out[k - 1] = d;
        }
    };
    dirts(kDustFormat, kDustAt, dust_);
    dustParticle_ = ParticleSystem::create(kDustPlist);
    dustParticle_->setPosition(kDustParticleAt);
    Stop_Particle(dustParticle_);
    addChild(dustParticle_, kParticleZ);
    dirts(kWebFormat, kWebAt, webs_);
    spiderParticle_ = ParticleSystem::create(kSpiderPlist);
    spiderParticle_->setPosition(kParked);
    Stop_Particle(spiderParticle_);
    addChild(spiderParticle_, kParticleZ);

    roomPot_ = Sprite::create(kRoomPot.picture);
    roomPot_->setPosition(kRoomPot.at);
    roomPot_->setTag(kTagLocked);
    addChild(roomPot_, 0);

    auto wipeOf = [](std::array<Sprite*, kPatches>& dirts, ParticleSystem* particle) {
        return room::WipeStage{
            .dirts = {dirts.begin(), dirts.end()},
            .live = [](const Sprite* d) { return d->getOpacity() > kDirtClearAt; },
            .step = kDirtStep,
            .cleared = [](const Sprite* d) { return d->getOpacity() <= kDirtClearAt; },
            .markCleared = [](Sprite* d) { d->setOpacity(0); },
            .barIncrement = kBarIncrement,
            .rubSound = kRubSound,
            .guard = kRubGuard,
            .particle = particle,
            .total = kPatches,
        };
    };
    wipe(kCloth) = wipeOf(dust_, dustParticle_);
    wipe(kDuster) = wipeOf(webs_, spiderParticle_);
}

void LivingRoom::buildPotPuzzle() {
    potPuzzle_ = Layer::create();
    potPuzzle_->setPosition(0, 0);
    potPuzzle_->setScale(0);
    addChild(potPuzzle_, kPotPuzzleZ);
    for (const char* picture : {kBackdrop, kPopupFrame}) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(kCentre);
        potPuzzle_->addChild(s, 0);
    }
    Sprite* panel = Sprite::create(kPopupPanel);
    panel->setPosition(kPopupPanelAt);
    potPuzzle_->addChild(panel, 0);
    for (int k = 1; k <= kPots; ++k) {
        Sprite* o = Sprite::create(format(kOutlineFormat, k));
        o->setPosition(kOutlineAt[k - 1]);
        potPuzzle_->addChild(o, 0);
        outlines_[k] = o;
    }
    for (int k = 1; k <= kPots; ++k) {
        Sprite* p = Sprite::create(format(kPanelPotFormat, k));
        p->setPosition(kPanelPotAt[k - 1]);
        p->setOpacity(kPotWaiting);
        potPuzzle_->addChild(p, 1);
        panelPots_[k] = p;
        Sprite* l = Sprite::create(format(kLoosePotFormat, k));
        l->setPosition(kPanelPotAt[k - 1]);
        l->setVisible(false);
        potPuzzle_->addChild(l, 1);
        loosePots_[k] = l;
    }
}

void LivingRoom::buildDecor() {
    std::vector<Sprite*> items;
    for (int k = 1; k <= kDecorItems; ++k) {
        Sprite* it = Sprite::create(format(kDecorFirstLook, k));
        it->setPosition(kDecorPlaces[k - 1]);
        it->setVisible(false);
        it->setTag(kTagLocked);
        addChild(it, kDecorZ);
        items_[k] = it;
        items.push_back(it);
    }
    decor().Setup(this, kDecorTables, items);
    decor().Set_Default_Pictures({roomPot_, pillow_, frame_, mat_});
    decor().onChosen = [this](int k, int) {
        // The table stays over the new mat.
        if (k == kDecorMat) table_->setLocalZOrder(kTableOverMatZ);
        Jelly_Wobble(items_[k]);
    };
}

// ---- touches ------------------------------------------------------------------------------------

bool LivingRoom::Pick_Extra(int pass) {
    if (pass + 1 != kPotEntry || !Room_Pot_Ready()) return false;
    Open_Pot_Puzzle();
    return true;
}

void LivingRoom::Room_Taps() {
    Pick_Pot();
    Tv_Tap();
}

void LivingRoom::Touch_Moved_Held() {
    if (stageNumber() != kStagePots || !Pot_In_Hand()) return;
    Sprite* l = loosePots_[currentPot_];
    l->setPosition(touchPoint());
    l->setLocalZOrder(kPotHeldZ);
    Tool4_Action();
}

void LivingRoom::Release_Held() {
    if (stageNumber() == kStagePots && currentPot_ >= 1) Release_Pot();
}

void LivingRoom::On_Enter_Tool(int) {
    hitMarker()->setVisible(false);
}

// ---- the duster's end ----------------------------------------------------------------------------

void LivingRoom::After_Handover(int i) {
    if (i != kDuster) return;
    // The pot puzzle is ready.
    Set_Stage(kStagePots);
    roomPot_->setTag(kTagFree);
    show_hand_hint(kStagePots);
}

// ---- stage 4: the pot puzzle ----------------------------------------------------------------------

bool LivingRoom::Room_Pot_Ready() const {
    return roomPot_->getBoundingBox().containsPoint(touchPoint()) && !isBusy() &&
           roomPot_->getTag() == kTagFree;
}

bool LivingRoom::Pot_In_Hand() const {
    return currentPot_ >= 1 && panelPots_[currentPot_]->getOpacity() == kPotInHand;
}

void LivingRoom::Open_Pot_Puzzle() {
    Play(room::kTapSound);
    Set_Stage(kStagePots);
    hand()->HideHand();
    Busy_For(kPotOpenBusy);
    roomPot_->setTag(kTagUsed);
    runAction(Sequence::create(DelayTime::create(kPotHintAfterOpen),
                               CallFunc::create([this] { show_hand_hint(kHintPotWay); })));
    Play(kPotPuzzleSound);
    potPuzzle_->runAction(EaseBackIn::create(ScaleTo::create(kPotPuzzleScale, 1.0f)));
    // The opening touch holds the room until it is lifted or this runs out. A pot picked in the
    // meantime (the finger lifted, the busy timer over) keeps its hold.
    runAction(Sequence::create(DelayTime::create(kOpeningHold), CallFunc::create([this] {
                                   if (!Pot_In_Hand()) Let_Go();
                               })));
    Hold();
    show_arrow_hint();
}

bool LivingRoom::Pick_Pot() {
    // Pots are taken only once the puzzle has opened fully.
    if (potPuzzle_->getScale() != 1.0f) return false;
    for (int k = 1; k <= kPots; ++k) {
        Sprite* p = panelPots_[k];
        if (!p->getBoundingBox().containsPoint(touchPoint()) || p->getOpacity() != kPotWaiting ||
            !p->isVisible() || isBusy())
            continue;
        hand()->HideHand();
        Play(room::kTapSound);
        currentPot_ = k;
        pickedPotHome_ = p->getPosition();
        p->setVisible(false);
        loosePots_[k]->setVisible(true);
        p->setOpacity(kPotInHand);
        Busy_For(kPotPickBusy);
        Hold();
        return true;
    }
    return false;
}

void LivingRoom::Tool4_Action() {
    int k = currentPot_;
    Sprite* l = loosePots_[k];
    Sprite* o = outlines_[k];
    // Each pot fits its own outline only.
    if (!l->getBoundingBox().intersectsRect(o->getBoundingBox())) return;
    Let_Go();
    ++count_;
    Vec2 at = o->getPosition();
    l->runAction(MoveTo::create(kPotToOutline, at));
    runAction(Sequence::create(DelayTime::create(kPotRewardDelay),
                               CallFunc::create([this, at] { coins()->Coin_Add(at); })));
    hand()->Particle(at, kPotParticleDelay, false);
    panelPots_[k]->setOpacity(kPotPlaced);
    if (count_ == kPots) Close_Pot_Puzzle();
}

void LivingRoom::Release_Pot() {
    int k = currentPot_;
    Sprite* p = panelPots_[k];
    hand()->HideHand();
    loosePots_[k]->runAction(Sequence::create(
        EaseBackInOut::create(MoveTo::create(kPotBackGlide, pickedPotHome_)), Hide::create()));
    p->runAction(Sequence::create(DelayTime::create(kPotBackGlide), Show::create()));
    runAction(Sequence::create(DelayTime::create(kPotBackGlide),
                               CallFunc::create([this] { show_hand_hint(kHintPotWay); })));
    p->setOpacity(kPotWaiting);
    Busy_For(kPotReleaseBusy);
}

void LivingRoom::Close_Pot_Puzzle() {
    hand()->HideHand();
    runAction(Sequence::create(DelayTime::create(kPotPuzzleCloseAfter),
                               CallFunc::create([] { audio().playEffect(kPotPuzzleSound); })));
    potPuzzle_->runAction(Sequence::create(DelayTime::create(kPotPuzzleCloseAfter),
                                           EaseBackOut::create(ScaleTo::create(kPotPuzzleScale, 0.0f))));
    roomPot_->setTexture(kRoomPotAfter);
    Set_Stage(kStageTv);
    runAction(Sequence::create(DelayTime::create(kTvReadyAfter), CallFunc::create([this] {
                                   show_hand_hint(kStageTv);
                                   tv_->setTag(kTagFree);
                               })));
    count_ = 0;
}

// ---- stage 6: the TV ------------------------------------------------------------------------------

bool LivingRoom::Tv_Tap() {
    if (!tv_->getBoundingBox().containsPoint(touchPoint())) return false;
    if (tv_->getTag() == kTagFree) {
        // The wish, without a tap sound; the TV locks itself until the payment is done.
        hand()->HideHand();
        hand()->HideArrow1();
        tv_->setTag(kTagLocked);
        Let_Go();
        tv_->setOpacity(kTvWished);
        Money_Story_Trigger(tv_, false, false);
        return true;
    }
    if (tv_->getTag() == kTagUsed) Switch_Tv_On();
    return false;
}

void LivingRoom::Reveal_Wish_Item() {
    hand()->HideHand();
    hand()->HideArrow1();
    tv_->setTag(kTagUsed);
    tv_->setTexture(kTvBought);
    Set_Stage(kStageTv);
    runAction(CallFunc::create([this] { show_hand_hint(kStageTv); }));
    Let_Go();
}

void LivingRoom::Switch_Tv_On() {
    hand()->HideHand();
    hand()->HideArrow1();
    tv_->setTexture(kTvOn);
    tvPicture_->runAction(RepeatForever::create(Sequence::create(
        Show::create(),
        Animate::create(Animation::numberedPictures(kTvFrames, 1, kTvFrameCount), kTvFrameTime))));
    tv_->setTag(kTagLocked);
    Show_Change_Item_Hint();
}

// ---- hints --------------------------------------------------------------------------------------

void LivingRoom::show_hand_hint(int type) {
    switch (type) {
        case kStageGarbage:
            for (int k = 1; k <= kPieces; ++k)
                if (piece(k)->getTag() == kTagFree) {
                    hand()->OneWayMove(kPieceHomes[k - 1], kBinMouth, kHandRotation, 0, 1, -1);
                    return;
                }
            break;
        case kStageCloth:
            hand()->OneWayMove(toolHome(kCloth), kDustAt[0], kHandRotation, 0, 1, -1);
            break;
        case kStageDuster:
            hand()->OneWayMove(toolHome(kDuster), kWebAt[0], kHandRotation, 0, 1, -1);
            break;
        case kStagePots:
            hand()->Blink(roomPot_->getPosition(), 0, 0, 1, -1);
            break;
        case kHintPotWay:
            for (int k = 1; k <= kPots; ++k)
                if (panelPots_[k]->getOpacity() == kPotWaiting) {
                    hand()->OneWayMove(kPanelPotAt[k - 1], kOutlineAt[k - 1], kHandRotation, 0, 1, -1);
                    return;
                }
            break;
        case kStageTv:
            hand()->Blink(tv_->getPosition(), 0, 0, 1, -1);
            break;
        default:
            break;
    }
}

void LivingRoom::show_arrow_hint() {
    auto firstLive = [this](const std::array<Sprite*, kPatches>& dirts) {
        for (Sprite* d : dirts)
            if (d->getOpacity() > kDirtClearAt) {
                hand()->Arrow1Indi(d->getPosition(), 0, 1, -1);
                return;
            }
    };
    switch (stageNumber()) {
        case kStageGarbage:
            for (Sprite* p : pickup_.pieces)
                if (p->getTag() == kTagFree) {
                    hand()->Arrow1Indi(kBinMouth, 0, 1, -1);
                    return;
                }
            break;
        case kStageCloth:
            firstLive(dust_);
            break;
        case kStageDuster:
            firstLive(webs_);
            break;
        default:
            break;
    }
}
