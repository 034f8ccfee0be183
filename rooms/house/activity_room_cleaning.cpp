#include "rooms/house/activity_room_cleaning.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "rooms/house/activity_color_draw.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"

using namespace engine;
using room::kParked;
using room::kTagFree;

namespace {

// ---- the room ---------------------------------------------------------------------------------

const room::Layout kLayout{
    .background = "AR_Bg.png",
    .busyPicture = "AR_Bg.png",
    .thumbZ = 2,
};

constexpr int kBin = 1, kCotton = 2, kBrush = 3, kTowel = 4;

// The bin, the cotton, the brush and the towel, which hangs by the board from the start.
const room::Tool kTools[] = {
    {"AR_Thumb_Tool_1.png", "AR_Use_Tool_1.png", {89.81f, 79.87f}},
    {"AR_Thumb_Tool_2.png", "AR_Thumb_Tool_2.png", {99.79f, 78.85f}},
    {"AR_Thumb_Tool_3.png", "AR_Thumb_Tool_3.png", {115.91f, 90.11f}},
    {.thumb = "AR_Thumb_Tool_4.png",
     .proxy = "AR_Use_Tool_4.png",
     .home = {82.13f, 576.51f},
     .inPlace = true},
};

// ---- stage 1: the toys ------------------------------------------------------------------------

constexpr const char* kToyFormat = "AR_Tool_Dirt_1_%d.png";
constexpr Vec2 kToyHomes[Activity_Room_Cleaning::kToys] = {
    {620.23f, 31.74f},  {406.84f, 148.48f}, {526.58f, 212.99f},
    {216.47f, 414.72f}, {297.07f, 152.58f}, {555.75f, 322.56f},
};
constexpr float kToyPulse = 1.05f;
constexpr float kToyPulseStep = 0.2f;
constexpr unsigned kToyPulseTimes = 4294967295u;
constexpr float kBinExitDelay = 1.5f;
constexpr float kCottonEnterDelay = 2.5f;

// ---- stage 2: the cotton on the stains -----------------------------------------------------------

constexpr const char* kStainFormat = "AR_Tool_Dirt_2_%d.png";
constexpr Vec2 kStainPlaces[Activity_Room_Cleaning::kStains] = {
    {135.1f, 271.36f}, {214.16f, 199.68f}, {128.96f, 407.55f}, {582.62f, 179.2f},
    {445.22f, 64.51f}, {872.01f, 30.72f},  {303.21f, 480.26f}, {431.4f, 229.38f},
};
constexpr const char* kDustPlist = "YP_Dust_Particle.plist";
constexpr Vec2 kDustStart{45, 60};
constexpr int kStainStep = 5;
constexpr int kStainClearAt = 5;
constexpr float kStainBar = 0.25f;
constexpr const char* kCottonSound = "QZ_cotton_rub.mp3";
constexpr float kCottonGuard = 0.63f;

// ---- stage 3: the brush on the cobweb ------------------------------------------------------------

constexpr const char* kCobwebPicture = "AR_Tool_Dirt_3_1.png";
constexpr Vec2 kCobwebAt{847.45f, 558.08f};
constexpr const char* kSpiderPlist = "XK_Spider_Dirt.plist";
constexpr int kCobwebClearAt = 1;
constexpr float kCobwebBar = 0.39f;
constexpr const char* kBrushSound = "brush_spider.mp3";
constexpr float kBrushGuard = 0.76f;

// ---- stage 4: the towel on the scribble ----------------------------------------------------------

constexpr const char* kBoardPicture = "AR_Board.png";
constexpr Vec2 kBoardAt{125.89f, 635.9f};
constexpr const char* kScribblePicture = "AR_Tool_Dirt_4_1.png";
constexpr Vec2 kScribbleAt{133, 644};
constexpr const char* kBoardPlist = "L1_Dust.plist";
constexpr Color4F kOpaqueWhite{1, 1, 1, 1};
constexpr int kScribbleClearAt = 2;
constexpr float kScribbleBar = 0.39f;
constexpr const char* kTowelSound = "YP_towel_rub.mp3";
constexpr float kTowelGuard = 0.79f;

// ---- the stage table ------------------------------------------------------------------------------

const room::Stage kStages[] = {
    {.tool = kBin, .kind = room::StageKind::PickUp},
    {.tool = kCotton,
     .kind = room::StageKind::Wipe,
     .motion = {.proxyOffset = {60, -45}, .markerOffset = {40, -45}, .particleOffset = {65, -45}},
     .pickOffset = Vec2{65, -45},
     .markerScaleX = 4,
     .bar = true,
     .handover = {.delay = 2, .next = kBrush, .nextDelay = 1}},
    {.tool = kBrush,
     .kind = room::StageKind::Wipe,
     .motion = {.proxyOffset = {100, 87}, .markerOffset = {40, 45}, .particleOffset = {40, 45}},
     .bar = true,
     .handover = {.delay = 2, .next = kTowel, .nextDelay = 1, .coinAtDirt = true}},
    // The towel stays on its hook; its handover arms the poster.
    {.tool = kTowel,
     .kind = room::StageKind::Wipe,
     .motion = {.proxyOffset = {0, 100}, .markerOffset = {0, 0}, .particleOffset = {0, 0}},
     .pickOffset = Vec2{0, 0},
     .bar = true,
     .handover = {.delay = 1, .coinAtDirt = true, .exitTool = false}},
};

const room::RoomPlan kPlan{
    .layout = kLayout,
    .tools = kTools,
    .stages = kStages,
    .globals = {.hand = &Hand_Activity_Room, .coins = &coin_Activity_Room, .pix = &Pix_Activity_Room},
    // A held tool skips only the picks: the poster, the broken toy and the decor are still tested.
    .touch = {.heldEndsTouch = false, .passes = Activity_Room_Cleaning::kToys, .decorEndsTouch = false},
    .firstLog = "A1111111",
};

// ---- hints ----------------------------------------------------------------------------------------

constexpr int kHandRotation = 90;
constexpr Vec2 kBinMouth{89.81f, 134.14f};

// ---- the poster and the colouring -----------------------------------------------------------------

constexpr const char* kBackingPicture = "AR_Change_Use_1_0_1.png";
constexpr Vec2 kPosterPlace{687.78f, 532.48f};
constexpr float kPosterPulse = 1.1f;
constexpr float kPosterPulseTime = 0.1f;
constexpr float kAfterColouring = 0.1f;
constexpr Vec2 kPainted{697.76f, 524.29f};
constexpr float kPaintedScale = 0.37f;
constexpr float kPaintedRotation = -10;

// ---- the broken toy and the bought toys -----------------------------------------------------------

constexpr const char* kBrokenToyPicture = "AR_Broken_Toy.png";
constexpr Vec2 kBrokenToyAt{250, 64.51f};
constexpr float kBrokenToyArrowDelay = 0.5f;
constexpr const char* kBoughtFormat = "SS_Use_Toy_%d.png";
constexpr Vec2 kBoughtPlaces[Activity_Room_Cleaning::kBoughtToys] = {
    {369.99f, 168.96f}, {274.04f, 100.35f}, {433.7f, 79.87f}};
constexpr float kBoughtDrop = 500;
constexpr int kBoughtZ = 10;
constexpr float kBoughtScale = 0.7f;
constexpr float kBoughtRise = 0.5f;

// ---- the decorate stage ---------------------------------------------------------------------------

constexpr const char* kItemFormat = "AR_Change_Use_%d_0.png";
constexpr int kItemZ = 2;
constexpr Vec2 kItemPlaces[Activity_Room_Cleaning::kDecorItems] = {
    kPosterPlace, {675.5f, 691.2f}, {82.9f, 267.26f}, {190.37f, 494.59f}};
constexpr Vec2 kArrowLift{0, -50};
constexpr Vec2 kItemArrows[Activity_Room_Cleaning::kDecorItems] = {
    kItemPlaces[0] + kArrowLift, kItemPlaces[1] + kArrowLift, kItemPlaces[2] + kArrowLift,
    kItemPlaces[3] + kArrowLift};
constexpr Vec2 kFans[4 * 5] = {
    {585.69f, 561.15f}, {612.56f, 640},     {689.32f, 657.41f}, {763.01f, 635.9f},  {787.57f, 562.18f},
    {777.6f, 631.81f},  {741.52f, 552.96f}, {662.45f, 552.96f}, {584.92f, 596.99f}, {573.41f, 680.96f},
    {154.29f, 96.26f},  {185.76f, 173.06f}, {218.77f, 247.81f}, {183.46f, 324.61f}, {155.06f, 400.38f},
    {107.47f, 438.27f}, {114.37f, 515.07f}, {185.76f, 582.66f}, {251.78f, 519.17f}, {257.92f, 437.25f},
};
const room::DecorTables kDecorTables{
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

ParticleSystem* stoppedParticle(const char* plist, Vec2 at) {
    ParticleSystem* p = ParticleSystem::create(plist);
    p->setPosition(at);
    p->stopSystem();
    p->setVisible(false);
    return p;
}

}  // namespace

// ---- creation -------------------------------------------------------------------------------------

Activity_Room_Cleaning::Activity_Room_Cleaning() : RoomScene(kPlan) {}

Scene* Activity_Room_Cleaning::createScene() {
    return createRoomScene<Activity_Room_Cleaning>("Activity_Room_Cleaning");
}

Activity_Room_Cleaning* Activity_Room_Cleaning::create() {
    return createAutoreleased<Activity_Room_Cleaning>();
}

Vec2 Activity_Room_Cleaning::Toy_Home(int k) {
    return kToyHomes[std::clamp(k, 1, kToys) - 1];
}

Vec2 Activity_Room_Cleaning::Bought_Toy_Place(int k) {
    return kBoughtPlaces[std::clamp(k, 1, kBoughtToys) - 1];
}

void Activity_Room_Cleaning::After_Setup_Step(SetupStep step) {
    switch (step) {
        case SetupStep::Story:
            // The story is on screen; only now is the money story's flag cleared.
            log("A2222222");
            MoneyStoryVar = 0;
            break;
        case SetupStep::HitMarker:
            log("A1100000000");
            break;
        case SetupStep::PixelTest:
            log("A120000000");
            break;
    }
}

void Activity_Room_Cleaning::Build_Before_Tools() {
    log("A3333333");
}

bool Activity_Room_Cleaning::Build_Room() {
    log("A44444444");
    pickup_.exitDelay = kBinExitDelay;
    pickup_.enterDelay = kCottonEnterDelay;
    for (int k = 1; k <= kToys; ++k) {
        Sprite* t = Sprite::create(format(kToyFormat, k));
        t->setPosition(kToyHomes[k - 1]);
        t->runAction(Repeat::create(
            Sequence::create(ScaleTo::create(kToyPulseStep, kToyPulse), ScaleTo::create(kToyPulseStep, 1.0f)),
            kToyPulseTimes));
        addChild(t, 1);
        toys_[k] = t;
        pickup_.pieces.push_back(t);
        pickup_.homes.push_back(kToyHomes[k - 1]);
    }
    log("A5555555");
    buildDirt();
    buildDecor();
    return true;
}

void Activity_Room_Cleaning::buildDirt() {
    std::vector<Sprite*> stains;
    for (int k = 1; k <= kStains; ++k) {
        Sprite* s = Sprite::create(format(kStainFormat, k));
        s->setPosition(kStainPlaces[k - 1]);
        addChild(s, 1);
        stains_[k] = s;
        stains.push_back(s);
    }
    dust_ = stoppedParticle(kDustPlist, kDustStart);
    addChild(dust_, 2);
    auto live = [](const Sprite* d) { return d->getOpacity() != 0; };
    auto wipeOut = [](Sprite* d) { d->setOpacity(0); };
    wipe(kCotton) = room::WipeStage{
        .dirts = stains,
        .live = live,
        .step = kStainStep,
        .cleared = [](const Sprite* d) { return d->getOpacity() <= kStainClearAt; },
        .markCleared = wipeOut,
        .barIncrement = kStainBar,
        .rubSound = kCottonSound,
        .guard = kCottonGuard,
        .particle = dust_,
        .total = kStains,
    };
    log("A66666666");

    cobweb_ = Sprite::create(kCobwebPicture);
    cobweb_->setPosition(kCobwebAt);
    addChild(cobweb_, 0);
    spider_ = stoppedParticle(kSpiderPlist, kParked);
    addChild(spider_, 2);
    wipe(kBrush) = room::WipeStage{
        .dirts = {cobweb_},
        .live = live,
        .step = 1,
        .cleared = [](const Sprite* d) { return d->getOpacity() <= kCobwebClearAt; },
        .markCleared = wipeOut,
        .barIncrement = kCobwebBar,
        .rubSound = kBrushSound,
        .guard = kBrushGuard,
        .particle = spider_,
    };

    board_ = Sprite::create(kBoardPicture);
    board_->setPosition(kBoardAt);
    addChild(board_, 0);
    scribble_ = Sprite::create(kScribblePicture);
    scribble_->setPosition(kScribbleAt);
    addChild(scribble_, 0);
    boardDust_ = stoppedParticle(kBoardPlist, kParked);
    boardDust_->setStartColor(kOpaqueWhite);
    boardDust_->setEndColor(kOpaqueWhite);
    addChild(boardDust_, 2);
    wipe(kTowel) = room::WipeStage{
        .dirts = {scribble_},
        .live = live,
        .step = 1,
        .cleared = [](const Sprite* d) { return d->getOpacity() <= kScribbleClearAt; },
        .markCleared = wipeOut,
        .barIncrement = kScribbleBar,
        .rubSound = kTowelSound,
        .guard = kTowelGuard,
        .particle = boardDust_,
    };

    backing_ = Sprite::create(kBackingPicture);
    backing_->setPosition(kPosterPlace);
    addChild(backing_, 0);
    log("A77777777");
}

void Activity_Room_Cleaning::buildDecor() {
    brokenToy_ = Sprite::create(kBrokenToyPicture);
    brokenToy_->setPosition(kBrokenToyAt);
    addChild(brokenToy_, 0);
    for (int k = 1; k <= kBoughtToys; ++k) {
        Sprite* t = Sprite::create(format(kBoughtFormat, k));
        t->setPosition(kBoughtPlaces[k - 1] - Vec2{0, kBoughtDrop});
        t->setScale(kBoughtScale);
        addChild(t, kBoughtZ);
        bought_[k] = t;
    }
    log("A88888888");
    for (int k = 1; k <= kDecorItems; ++k) {
        Sprite* it = Sprite::create(format(kItemFormat, k));
        it->setPosition(kItemPlaces[k - 1]);
        it->setTag(kPosterLocked);
        addChild(it, kItemZ);
        items_[k] = it;
    }
    decor().Setup(this, kDecorTables, {items_[1], items_[2], items_[3], items_[4]});
    log("A9999999");
    decor().onChosen = [this](int k, int) {
        if (k == 1) {
            // The coloured picture makes way for the variant, at the poster's own place and size.
            Sprite* p = items_[1];
            p->setScale(1);
            p->setRotation(0);
            p->setPosition(kPosterPlace);
            painted_ = false;
        }
        Jelly_Wobble(items_[k]);
    };
    log("A100000000");
}

// ---- hints ----------------------------------------------------------------------------------------

void Activity_Room_Cleaning::show_hand_hint(int i) {
    Vec2 from, to;
    switch (i) {
        case kBin: {
            auto it = std::find_if(toys_.begin() + 1, toys_.end(),
                                   [](const Sprite* t) { return t->getTag() == kTagFree; });
            if (it == toys_.end()) return;
            from = kToyHomes[it - toys_.begin() - 1];
            to = kBinMouth;
            break;
        }
        case kCotton:
            from = toolHome(kCotton), to = kStainPlaces[0];
            break;
        case kBrush:
            from = toolHome(kBrush), to = kCobwebAt;
            break;
        case kTowel:
            from = toolHome(kTowel), to = kScribbleAt;
            break;
        default:
            return;
    }
    hand()->OneWayMove(from, to, kHandRotation, 0, 1.0f, -1);
}

void Activity_Room_Cleaning::show_arrow_hint() {
    switch (stageNumber()) {
        case kBin:
            if (std::any_of(toys_.begin() + 1, toys_.end(),
                            [](const Sprite* t) { return t->getTag() == kTagFree; }))
                hand()->Arrow1Indi(kBinMouth, 0, 1.0f, -1);
            break;
        case kCotton:
            for (int k = 1; k <= kStains; ++k)
                if (stains_[k]->getOpacity() != 0) {
                    hand()->Arrow1Indi(kStainPlaces[k - 1], 0, 1.0f, -1);
                    break;
                }
            break;
        case kBrush:
            hand()->Arrow1Indi(kCobwebAt, 0, 1.0f, -1);
            break;
        case kTowel:
            hand()->Arrow1Indi(kScribbleAt, 0, 1.0f, -1);
            break;
        default:
            break;
    }
}

// ---- the towel's end: the poster -------------------------------------------------------------------

void Activity_Room_Cleaning::After_Handover(int i) {
    if (i != kTowel) return;
    items_[1]->setTag(kArmed);
    hand()->Arrow1Indi(kPosterPlace, 0, 1.0f, -1);
}

void Activity_Room_Cleaning::Room_Taps_After_Decor() {
    // Neither tap asks the busy timer.
    if (items_[1]->getBoundingBox().containsPoint(touchPoint()) && items_[1]->getTag() == kArmed) {
        Poster_Tap();
    } else if (brokenToy_->getBoundingBox().containsPoint(touchPoint()) && brokenToy_->getTag() == kArmed) {
        Broken_Toy_Tap();
    }
}

void Activity_Room_Cleaning::Poster_Tap() {
    Play(room::kTapSound);
    hand()->HideArrow1();
    Sprite* p = items_[1];
    p->setTag(kPosterLocked);
    // Only what this visit's colouring saves may show on the poster.
    Activity_Color_Draw::Start_Visit();
    // The room waits under the colouring: the last steps run once it has popped.
    p->runAction(Sequence::create(ScaleTo::create(kPosterPulseTime, kPosterPulse),
                                  ScaleTo::create(kPosterPulseTime, 1.0f), CallFunc::create([] {
                                      Scene* s = Activity_Color_Draw::createScene();
                                      if (!s) {
                                          log("activity room: the colouring could not be opened");
                                          return;
                                      }
                                      Director::instance().pushScene(s);
                                  }),
                                  DelayTime::create(kAfterColouring),
                                  CallFunc::create([this] { Finish_Poster(); })));
}

void Activity_Room_Cleaning::Set_Draw_Pic() {
    std::string path = FileUtils::instance().getWritablePath() + Activity_Color_Draw::kSavedPoster;
    if (!Activity_Color_Draw::Saved_This_Visit() || !FileUtils::fileExists(path)) return;
    // The colouring emptied the texture cache, so the file is read afresh, whole.
    items_[1]->setTexture(path);
    painted_ = true;
}

void Activity_Room_Cleaning::Finish_Poster() {
    Set_Draw_Pic();
    hand()->Particle(kPosterPlace, 0, false);
    Sprite* p = items_[1];
    p->setPosition(kPainted);
    p->setScale(kPaintedScale);
    p->setRotation(kPaintedRotation);
    coins()->Coin_Add(kPosterPlace);
    brokenToy_->setTag(kArmed);
    hand()->Arrow1Indi(kBrokenToyAt, kBrokenToyArrowDelay, 1.0f, -1);
}

// ---- the broken toy and the purchase ---------------------------------------------------------------

void Activity_Room_Cleaning::Broken_Toy_Tap() {
    if (!Money_Story_Trigger(brokenToy_, true)) return;
    hand()->HideArrow1();
    brokenToy_->setTag(kBrokenToyUsed);
}

void Activity_Room_Cleaning::Reveal_Wish_Item() {
    brokenToy_->setVisible(false);
    Show_Change_Item_Hint();
    // The room holds three bought toys, whatever the count says.
    int n = std::clamp(No_Of_Item_Purchase_By_User, 0, kBoughtToys);
    for (int k = 1; k <= n; ++k)
        bought_[k]->runAction(MoveTo::create(kBoughtRise, kBoughtPlaces[k - 1]));
}
