/*
 * Runs cake making as a chain of drags and taps: packs and jug fill the bowl, the whisk mixes, the
 * bowl fills the tin, the tin bakes in the oven and the cake goes onto a plate. A touch picks one
 * tool; each drag move then places it and tries that tool's step, which fires as soon as the
 * target is reached, not when the finger lifts. The steps run action sequences whose callbacks
 * unlock what comes next, so the order of play lives in those callbacks. Sprite tags, thumb
 * opacity, the current tool and the busy time are the shared state that decides what a touch may
 * do.
 */
#include "rooms/kitchen/cake_making.h"

#include "rooms/common/motions.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "rooms/kitchen/cake_decoration.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/sound_action.h"

using namespace engine;
using room::kEntrySound;
using room::kParked;
using room::kTagFree;
using room::kTagTaken;
using room::kTagUsed;
using room::kTapSound;

namespace {

// ---- pictures -------------------------------------------------------------------------------
constexpr const char* kBackground = "KV_FV_Bg.png";
constexpr const char* kBusyPicture = "AR_Bg.png";
constexpr const char* kBowlFront = "KV_CM_Thumb_Tool_5_1.png";
constexpr const char* kBowlWithBatter = "KV_CM_Thumb_Tool_5_2.png";
constexpr const char* kLayerFormat = "KV_CM_Use_Bowl_Img_%d.png";
constexpr const char* kBowlShadow = "KV_CM_Tool_5_Shadow.png";
constexpr const char* kTinBatter = "KV_CM_Use_Bowl_Img_6.png";
constexpr const char* kTinShadow = "KV_CM_Tool_6_Shadow.png";
constexpr const char* kFlourPlist = "flour.plist";
constexpr const char* kJugPicture = "KV_CM_Use_Tool_3.png";
constexpr const char* kWaterFrames = "KV_CM_Water_Anim_%d.png";
constexpr const char* kMixFrames = "KV_CM_Floor_Anim_%d.png";
constexpr const char* kBowlFrames = "KV_CM_Bowl_Anim_%d.png";
constexpr const char* kWhiskStirring = "KV_CM_Use_Tool_4.png";
constexpr const char* kWhiskResting = "KV_CM_Thumb_Tool_4.png";
constexpr const char* kOven = "KV_CM_oven.png";
constexpr const char* kDoorClosed = "KV_CM_oven_door_Close.png";
constexpr const char* kDoorOpen = "KV_CM_oven_door_Open.png";
constexpr const char* kSwitchOff = "KV_CM_oven_off_btn.png";
constexpr const char* kSwitchOn = "KV_CM_oven_on_btn.png";
constexpr const char* kBlackBackdrop = "Black_Bg.png";
constexpr const char* kClock = "CM_Clock.png";
constexpr const char* kBigHand = "CM_big_hand.png";
constexpr const char* kSmallHand = "CM_small_hand.png";
constexpr const char* kClockDot = "CM_clock_dot.png";
constexpr const char* kNextPicture = "Next_Btn.png";
constexpr const char* kBakedCake = "KV_CM_Thumb_Tool_6_2.png";

// ---- sounds ---------------------------------------------------------------------------------
constexpr const char* kPutSound = "YP_Put_Sound.mp3";
constexpr const char* kPowderSound = "add_powder.mp3";
constexpr const char* kPourSound = "Pour_water.mp3";
constexpr const char* kStirSound = "QZ_snd_liquidsuck.mp3";
constexpr float kStirLength = 0.44f;
constexpr const char* kDoorSound = "CM_door_close.mp3";
constexpr const char* kSwitchSound = "jump_once.mp3";
constexpr const char* kClockSound = "YP_Clock.mp3";
constexpr const char* kCheerSound = "cheer.mp3";
constexpr float kCheerLength = 3.35f;

// ---- layout ---------------------------------------------------------------------------------
constexpr int kThumbZ = 2;
// Above the thumbs at 2, so the bowl front, which is a child of the scene and not of the bowl,
// covers the ingredient layers growing inside the bowl.
constexpr int kProxyZ = 10;
constexpr int kHeldZ = 50;
constexpr int kNextZ = 100;
constexpr int kFlourZ = 200;
constexpr int kWatchZ = 1000;
constexpr int kOvenPartZ = 2;
constexpr int kTinInOvenZ = 1;
constexpr float kThumbInX = 1300;   // thumbs wait right of the screen ...
constexpr float kTinInX = -500;     // ... except the tin, which comes from the left
constexpr float kThumbOutX = 1500;  // where a used thumb leaves to
constexpr uint8_t kWaiting = 150;   // the opacity of a pack that waits its turn or is used
// Touch_Began compares a thumb's opacity with exactly this value, so a pack dimmed to 150 is
// refused even while its tag is free.
constexpr uint8_t kReady = 255;

// Tool homes and pictures, by tool number (index 0 unused). The bowl's home changes once, when it
// moves aside for the tin; the tin has no proxy of its own (it is dragged itself), and the bowl's
// second sprite is the bowl front that stands on it while the ingredients go in.
const room::Tool kTools[Kitchen_Cake_Making::kToolCount] = {
    {"KV_CM_Thumb_Tool_1.png", "KV_CM_Use_Tool_1.png", {587.23f, 439.3f}},
    {"KV_CM_Thumb_Tool_2.png", "KV_CM_Use_Tool_2.png", {760.71f, 408.58f}},
    {"KV_CM_Thumb_Tool_3.png", "KV_CM_Use_Tool_3.png", {904.25f, 414.72f}},
    {"KV_CM_Thumb_Tool_4.png", "KV_CM_Thumb_Tool_4.png", {854.36f, 232.45f}},
    {"KV_CM_Thumb_Tool_5.png", kBowlFront, {602, 185}},
    {"KV_CM_Thumb_Tool_6.png", nullptr, {482, 161}},
    {"KV_CM_Thumb_Tool_6_2.png", "KV_CM_Thumb_Tool_6_2.png", {218.77f, 492.54f}},
};
constexpr Vec2 kBowlAsideHome{744.59f, 206.85f};

// How a held tool follows the finger and what its drop must meet (index = tool number).
struct DragRule {
    Vec2 proxyOffset;
    Vec2 markerOffset;
    Rect drop;  // the hit marker must meet it (the cake tests its proxy against the plate point)
};
// Spans x 487 to 717 and y 192 to 242. The two packs, the jug and the whisk all share this target.
constexpr Rect kBowlDrop{487, 192, 230, 50};
// The marker offset is added to the dragged sprite's position, not to the finger. With the whisk,
// a finger at (650, 480) puts the sprite at (615, 300) and the marker at (580, 210), inside the
// bowl's rectangle. With the jug, a finger at (600, 120) gives (600, 180) and then (600, 220).
const DragRule kDrag[Kitchen_Cake_Making::kToolCount + 1] = {
    {},
    {{0, 60}, {0, 0}, kBowlDrop},
    {{0, 60}, {0, 0}, kBowlDrop},
    {{0, 60}, {0, 40}, kBowlDrop},
    {{-35, -180}, {-35, -90}, kBowlDrop},
    {{0, 60}, {0, 0}, {360, 145, 220, 60}},
    {{0, 60}, {0, 0}, {52, 416, 312, 116}},
    {{0, 60}, {0, 0}, {}},
};

// Hint targets.
constexpr Vec2 kBowlPoint{594.14f, 232.45f};
constexpr Vec2 kTinPoint{478.99f, 188.42f};
constexpr Vec2 kOvenPoint{203.42f, 470.02f};
constexpr Vec2 kPlatePoint{609.49f, 156.67f};
// Indexed by tool number like the drag table. The first four tools point at the bowl, the bowl at
// the tin, the tin at the oven and the cake at the plate.
const Vec2 kArrowTarget[Kitchen_Cake_Making::kToolCount + 1] = {
    {}, kBowlPoint, kBowlPoint, kBowlPoint, kBowlPoint, kTinPoint, kOvenPoint, kPlatePoint,
};

// Nodes inside the bowl and the tin, in their parent's coordinates.
constexpr Vec2 kLayerAt[4] = {{}, {120.54f, 87.18f}, {120.54f, 102.54f}, {124.68f, 88.32f}};
constexpr Vec2 kBowlShadowAt{121, 13};
constexpr Vec2 kTinBatterAt{125.03f, 71.3f};
constexpr Vec2 kTinShadowAt{129, 18};
constexpr Vec2 kFlourAt{610, 373};
constexpr float kFlourRotation = -40;

// ---- timings --------------------------------------------------------------------------------
constexpr float kOpeningBusy = 5;
constexpr float kPickBusy = 0.5f;
constexpr float kToolSlide = 0.5f;
constexpr float kReturnGlide = 0.2f;
// Indexed by tool number. Flour, powder, water and bowl count from init, so they come in one after
// another at 1, 2, 3 and 4 s. The whisk's 1 s counts from the end of the water step, and the tin
// starts at once when the bowl moves aside.
constexpr float kToolDelay[Kitchen_Cake_Making::kToolCount + 1] = {0, 1, 2, 3, 1, 4, 0, 0};

// Flour and powder: the pack tilts, pours for a while and goes home.
struct PackPour {
    Vec2 placeAt;
    int layer;     // the ingredient layer that grows
    int nextTool;  // the pack whose turn comes after
};
// Row 1 is flour: it grows layer 1 and readies tool 2. Row 2 is powder: it grows layer 2 and
// readies tool 3, the water. Row 0 is a filler, so the tool number can be the index.
const PackPour kPacks[3] = {{}, {{720.79f, 356.96f}, 1, 2}, {{686.25f, 365}, 2, 3}};
constexpr float kPackTilt = -60;
constexpr float kTiltTime = 0.2f;
constexpr float kBeforePour = 0.2f;
constexpr float kPourTime = 2.2f;
// Shorter than the 2.2 s pour, so the layer has reached full size before the pack tilts back.
constexpr float kLayerGrow = 2;
constexpr Vec2 kPourParticle{603.35f, 215.04f};
constexpr float kPackParticleDelay = 2;

// Water.
constexpr Vec2 kJugPlace{699, 361};
constexpr float kJugTilt = -70;
constexpr Vec2 kJugPouring{671, 321};
constexpr Vec2 kJugAfter{692, 382};
// Matches the pouring pictures: six frames of 0.5 s each make 3 s. Change the frame count or the
// frame time and this has to follow.
constexpr float kJugPour = 3;
constexpr float kJugRest = 1;
constexpr float kFrameTime = 0.5f;
constexpr float kWaterGrow = 2.4f;
constexpr int kWaterAnimationTag = 31;

// Whisk.
constexpr Vec2 kWhiskPlace{548.85f, 278.53f};
// A sweep to the right that is undone by its negative, so each stroke ends where it began and the
// repeats do not drift across the bowl.
constexpr Vec2 kStroke{137, 0};
constexpr float kStrokeHalf = 0.2f;
constexpr unsigned kStrokes = 4;
constexpr float kBeforeMoveAside = 1;

// Bowl into the tin.
constexpr Vec2 kBowlPour{530, 274};
constexpr float kBeforeBowlPour = 0.2f;
// Equals the length of the bowl's own pouring pictures, six frames of 0.5 s, so the bowl tilts and
// leaves once they have run.
constexpr float kBowlPourTime = 3;
constexpr float kBowlTilt = 45;
constexpr float kTinGrow = 2.4f;
constexpr float kBowlExitDelay = 1;
constexpr Vec2 kTinParticle{474.39f, 190.46f};
constexpr float kTinParticleDelay = 0.5f;
constexpr float kMoveAsideTime = 0.2f;
constexpr float kMoveAsideHintDelay = 0.3f;
constexpr float kMoveAsideBusy = 1;

// Oven.
constexpr Vec2 kOvenAt{252.55f, 513.02f};
constexpr Vec2 kDoorClosedAt{260, 183};
constexpr Vec2 kDoorOpenAt{476.7f, 154.36f};
constexpr Vec2 kSwitchAt{428, 215};
constexpr Vec2 kDoorHint{201.88f, 478.21f};
constexpr Vec2 kSwitchHint{419.89f, 548.86f};
constexpr Vec2 kSwitchParticle{418.35f, 550.91f};
constexpr Vec2 kTinInOvenAt{227.99f, 160.5f};
constexpr Vec2 kOvenMouth{221.84f, 516.1f};
constexpr Vec2 kBakedParticle{221.84f, 500.74f};
constexpr float kDoorParticleDelay = 0.2f;
constexpr float kTinHintDelay = 0.3f;
constexpr float kCakeHintDelay = 1;
// The cake's home lies within the oven, near the spot where the door is tapped. Keeping the cake
// locked for this second means a quick repeated tap on the door does not grab it, and it comes
// free just as its hint starts.
constexpr float kCakeReady = 1;
constexpr float kDoorClosesAfterTin = 1;
constexpr float kSwitchHintDelay = 1;
constexpr float kSwitchToClock = 0.2f;

// The clock.
constexpr Vec2 kCentre{512, 384};
constexpr Vec2 kBigHandAt{128.46f, 139.19f};
constexpr Vec2 kBigHandAnchor{0.5f, 0.1f};
constexpr Vec2 kSmallHandAt{102.37f, 126.9f};
constexpr Vec2 kSmallHandAnchor{0.5f, 0};
constexpr float kWatchOpenDelay = 1;
constexpr float kWatchOpenTime = 0.5f;
// The sum of the 1 s wait and the 0.5 s growth of the watch layer, so the hand starts to turn when
// the clock has reached full size.
constexpr float kClockStart = 1.5f;
constexpr float kBakingTime = 7;
constexpr float kWatchCloseTime = 0.2f;
constexpr float kBakedParticleDelay = 0.3f;

// The plate and the own Next button.
constexpr float kPlateParticleDelay = 0.5f;
constexpr float kDoorClosesAfterCake = 0.5f;
constexpr float kCheerDelay = 1;
constexpr Vec2 kBigBurstAt{512, 384};
constexpr float kBigBurstDelay = 1;
constexpr float kNextDelay = 3;
// Same x as the resting place but far below the screen, so the button comes straight up and cannot
// be touched before it is raised.
constexpr Vec2 kNextOff{950, -500};
constexpr Vec2 kNextIn{950, 126};

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

Scene* Kitchen_Cake_Making::createScene() {
    return room::RoomScene::createRoomScene<Kitchen_Cake_Making>("Kitchen_Cake_Making");
}

Kitchen_Cake_Making* Kitchen_Cake_Making::create() {
    return createAutoreleased<Kitchen_Cake_Making>();
}

Kitchen_Cake_Making::~Kitchen_Cake_Making() = default;

// The order matters. The services come first, because later code reaches the hand and the coins
// through them; the sprites must exist before Enter_Tool slides them in. Only four tools enter
// here: the whisk and the tin are sent in by later steps, and the cake is put in place by Baked.
bool Kitchen_Cake_Making::init() {
    if (!RoomScene::init()) return false;

    // Without the hint hand or the coin panel the scene gives up here, before any sprite has been
    // made.
    if (!Build_Services({&Hand_Kitchen_Cake_Making, &Coin_Kitchen_Cake_Making})) return false;

    room::Layout layout{kBackground, kBusyPicture};
    layout.thumbZ = kThumbZ;
    layout.proxyZ = kProxyZ;
    layout.toolEntryEase = EaseCurve::CircleIn;
    layout.thumbLeaveX = kThumbOutX;
    Build_Backdrop(layout);
    Build_Tools();
    Build_Oven();
    Build_Watch_Layer();
    Build_Hit_Marker();

    next_ = Build_Next_Button(this);

    Finish_Setup();

    Enter_Tool(kFlour, kToolDelay[kFlour]);
    Enter_Tool(kPowder, kToolDelay[kPowder]);
    Enter_Tool(kWater, kToolDelay[kWater]);
    Enter_Tool(kBowl, kToolDelay[kBowl]);
    // No tool can be picked while the tools are still coming in.
    Busy_For(kOpeningBusy);
    return true;
}

void Kitchen_Cake_Making::Build_Tools() {
    // A copy of the table, because Bowl_Move_To_Side later rewrites the bowl's home; the constant
    // table keeps the first one.
    tools_.assign(std::begin(kTools), std::end(kTools));
    for (int i = 1; i <= kToolCount; ++i) {
        const room::Tool& t = kTools[i - 1];
        Sprite* thumb = Sprite::create(t.thumb);
        // Only x is off the screen. The thumb already has its home height, so its entry is a level
        // slide.
        thumb->setPosition(i == kTin ? kTinInX : kThumbInX, t.home.y);
        addChild(thumb, kThumbZ);
        thumbs_.push_back(thumb);

        Sprite* proxy = nullptr;
        if (i == kBowl) {
            // The bowl's second picture is kept in its own member and not as a proxy, since the
            // bowl is dragged as its thumb. It stays parked until the bowl has arrived.
            bowlFront_ = Sprite::create(t.proxy);
            bowlFront_->setPosition(kParked);
            addChild(bowlFront_, kProxyZ);
        } else if (t.proxy) {
            proxy = Sprite::create(t.proxy);
            proxy->setPosition(kParked);
            proxy->setVisible(false);
            addChild(proxy, kProxyZ);
        }
        // Pushed even when null, for the bowl and the tin, so that thumbs and proxies keep the
        // same index for the same tool.
        proxies_.push_back(proxy);
    }
    // Flour alone starts at full opacity; powder and water are lit one at a time by the pack
    // before them.
    thumb(kPowder)->setOpacity(kWaiting);
    thumb(kWater)->setOpacity(kWaiting);

    Sprite* bowl = thumb(kBowl);
    Sprite* tin = thumb(kTin);
    bowlShadow_ = Sprite::create(kBowlShadow);
    bowlShadow_->setPosition(kBowlShadowAt);
    // A negative order draws the shadow behind the bowl it belongs to, and as a child it travels
    // with the bowl.
    bowl->addChild(bowlShadow_, -1);
    tinShadow_ = Sprite::create(kTinShadow);
    tinShadow_->setPosition(kTinShadowAt);
    tin->addChild(tinShadow_, -1);

    flour_ = ParticleSystem::create(kFlourPlist);
    flour_->setPosition(kFlourAt);
    flour_->setRotation(kFlourRotation);
    // Stopped at once so nothing pours while the scene opens. Both packs share this one system and
    // restart it when their own pour begins.
    flour_->stopSystem();
    addChild(flour_, kFlourZ);

    for (int i = 1; i <= 3; ++i) {
        Sprite* layer = Sprite::create(engine::format(kLayerFormat, i));
        layer->setPosition(kLayerAt[i]);
        // Scale 0 stands for an empty bowl. The steps grow a layer to 1 to add an ingredient and
        // set it back to 0 to take it away.
        layer->setScale(0);
        bowl->addChild(layer, 1);
        layers_[i] = layer;
    }
    tinBatter_ = Sprite::create(kTinBatter);
    tinBatter_->setPosition(kTinBatterAt);
    tinBatter_->setScale(0);
    tin->addChild(tinBatter_, 1);

    // These three stay locked until the round reaches them: the bowl is freed when it moves aside,
    // the tin when the door first opens, and the cake after the second opening.
    thumb(kBowl)->setTag(kTagTaken);
    thumb(kTin)->setTag(kTagTaken);
    thumb(kCake)->setTag(kTagTaken);
}

void Kitchen_Cake_Making::Build_Oven() {
    oven_ = Sprite::create(kOven);
    oven_->setPosition(kOvenAt);
    addChild(oven_, 0);
    door_ = Sprite::create(kDoorClosed);
    // Door and switch are children of the oven, so their places, and the boxes that taps are
    // tested against, are in the oven's coordinates.
    door_->setPosition(kDoorClosedAt);
    oven_->addChild(door_, kOvenPartZ);
    switch_ = Sprite::create(kSwitchOff);
    switch_->setPosition(kSwitchAt);
    oven_->addChild(switch_, kOvenPartZ);
}

void Kitchen_Cake_Making::Build_Watch_Layer() {
    // The watch layer grows from the screen's centre; while it is at scale 0 its backdrop covers
    // nothing, so it takes no touches.
    watch_ = Layer::create();
    watch_->setPosition(0, 0);
    watch_->setScale(0);
    addChild(watch_, kWatchZ);

    backdrop_ = Button::create(kBlackBackdrop);
    // No zoom and no pressed action: the clock hangs on this button, so either effect would move
    // the clock whenever the backdrop is pressed.
    backdrop_->setZoomScale(0);
    backdrop_->setPressedActionEnabled(false);
    backdrop_->setPosition(kCentre);
    watch_->addChild(backdrop_);

    clock_ = Sprite::create(kClock);
    clock_->setPosition(kCentre);
    backdrop_->addChild(clock_);
    bigHand_ = Sprite::create(kBigHand);
    // The anchor is the point the hand turns about. At a tenth of its height the hand swings round
    // near its lower end instead of round its middle.
    bigHand_->setAnchorPoint(kBigHandAnchor);
    bigHand_->setPosition(kBigHandAt);
    clock_->addChild(bigHand_);
    smallHand_ = Sprite::create(kSmallHand);
    smallHand_->setAnchorPoint(kSmallHandAnchor);
    smallHand_->setPosition(kSmallHandAt);
    clock_->addChild(smallHand_);
    // Added after both hands at the same order, so it is drawn over the point where they meet.
    dot_ = Sprite::create(kClockDot);
    Size s = clock_->getContentSize();
    dot_->setPosition(s.width / 2, s.height / 2);
    clock_->addChild(dot_);
}

// ---- tool thumbs ------------------------------------------------------------------------------

// Only the bowl's arrival matters: its front goes on and the first hint starts.
void Kitchen_Cake_Making::On_Tool_Arrived(int tool) {
    if (tool != kBowl) return;
    bowlFront_->setPosition(toolHome(kBowl));
    show_hand_hint(kFlour);
}

void Kitchen_Cake_Making::show_hand_hint(int tool) {
    // Covers only the four tools that are dragged to the bowl; any other number is ignored. The
    // test relies on those tools being numbered first and in a row.
    if (tool < kFlour || tool > kWhisk) return;
    hand()->OneWayMove(toolHome(tool), kBowlPoint, 0, 0, 1, -1);
}

void Kitchen_Cake_Making::show_arrow_hint() {
    int tool = currentTool();
    // Set_Stage must have run for the picked tool before this is called, since the target is
    // looked up by the current tool. Outside 1 to 7 there is no arrow.
    if (tool < 1 || tool > kToolCount) return;
    hand()->Arrow1Indi(kArrowTarget[tool], 0, 1, -1);
}

// ---- touches ----------------------------------------------------------------------------------

Sprite* Kitchen_Cake_Making::Dragged(int i) const {
    // The one place that knows which sprite follows the finger. Bowl and tin move as themselves
    // and have a null proxy; the others hide their thumb and move a proxy.
    return i == kBowl || i == kTin ? thumb(i) : proxy(i);
}

// Tries to pick a tool, then offers the same touch to the door, the switch and the Next button.
// Those check their own state, so they are asked every time.
void Kitchen_Cake_Making::Touch_Began(Touch* touch) {
    // Saved for Door_Tap and Switch_Tap, whose sprites have boxes in the oven's space and not in
    // the scene's.
    ovenTouch_ = oven_->convertToNodeSpace(touch->getLocation());
    Vec2 p = touchPoint();

    // A second finger picks nothing while a tool is held.
    if (!isHeld()) {
        for (int i = 1; i <= kToolCount; ++i) {
            Sprite* t = thumb(i);
            Sprite* dragged = Dragged(i);
            // A tool still gliding home from a release cannot be caught in mid-glide.
            bool gliding = dragged && dragged->getNumberOfRunningActions() > 0;
            // All the conditions are needed. Once the tin is in the oven, for instance, its box is
            // in the oven's coordinates and could match an unrelated point of the scene; its tag
            // is what rules it out.
            if (t->getBoundingBox().containsPoint(p) && !isBusy() && t->getTag() == kTagFree &&
                t->getOpacity() == kReady && !gliding) {
                Pick(i);
                // One touch picks one tool: where thumbs overlap, the lowest tool number wins.
                break;
            }
        }
    }

    // The oven and the Next button answer every touch, also while another finger holds a tool.
    Door_Tap();
    Switch_Tap();
    Next_Tap();
}

void Kitchen_Cake_Making::Pick(int i) {
    Play(kTapSound);
    // Has to come before show_arrow_hint, which reads the current tool to find its target.
    Set_Stage(i);
    hand()->HideHand();
    Busy_For(kPickBusy);
    show_arrow_hint();
    Hold();
    Sprite* t = thumb(i);
    if (i == kBowl || i == kTin) {
        // Raised above the proxies and the bowl front while it is carried. The shadow is hidden
        // because the tool is off the table; Release_Held shows it again if the tool goes back.
        t->setLocalZOrder(kHeldZ);
        (i == kBowl ? bowlShadow_ : tinShadow_)->setVisible(false);
        return;
    }
    t->setVisible(false);
    Sprite* p = proxy(i);
    p->setVisible(true);
    // Placed right under the finger for now; the tool's own offset is added with the first move.
    p->setPosition(touchPoint());
    p->setLocalZOrder(kHeldZ);
}

// Runs for each move while a tool is held. The sprite and the marker are placed first, because the
// step called below tests exactly those positions. A step that finds no target returns without
// changing anything, so it can be tried again on the next move.
void Kitchen_Cake_Making::Touch_Moved_Held() {
    int i = currentTool();
    if (i < 1 || i > kToolCount) return;
    Sprite* d = Dragged(i);
    d->setPosition(touchPoint() + kDrag[i].proxyOffset);
    hitMarker()->setPosition(d->getPosition() + kDrag[i].markerOffset);
    switch (i) {
        case kFlour:
            Tool1_Action();
            break;
        case kPowder:
            Tool2_Action();
            break;
        case kWater:
            Tool3_Action();
            break;
        case kWhisk:
            Tool4_Action();
            break;
        case kBowl:
            Tool5_Action();
            break;
        case kTin:
            Tool6_Action();
            break;
        case kCake:
            Tool7_Action();
            break;
        default:
            break;
    }
}

// Handles a finger lifted before the tool met its target. Bowl and tin glide back themselves and
// get their shadow only on arrival, while the others go home through their proxy. The glide is the
// running action that Touch_Began checks before it allows another pick.
void Kitchen_Cake_Making::Release_Held() {
    int i = currentTool();
    if (i == kBowl || i == kTin) {
        Sprite* t = thumb(i);
        Sprite* shadow = i == kBowl ? bowlShadow_ : tinShadow_;
        t->runAction(Sequence::create(MoveTo::create(kReturnGlide, toolHome(i)),
                                      CallFunc::create([shadow] { shadow->setVisible(true); })));
    } else if (i >= 1 && i <= kToolCount) {
        Return_Tool(i);
    }
    // The skeleton's common end follows: arrow hidden, nothing held, hit marker parked.
}

void Kitchen_Cake_Making::Drop_Common(int i, int tag) {
    Play(kPutSound);
    // Parked at once, so that the marker no longer lies on the target that was just met.
    hitMarker()->setPosition(kParked);
    hand()->HideArrow1();
    // Locked from this moment, so the step can never be done, or paid, twice.
    thumb(i)->setTag(tag);
    Let_Go();
}

// ---- flour, powder, water, whisk ----------------------------------------------------------------

void Kitchen_Cake_Making::Pour_Pack(int i) {
    // Shared by flour and powder. From the drop, the pack tilts until 0.2 s, pours from 0.4 s to
    // 2.6 s, is upright again at 2.8 s and home at 3 s. Only then does the next pack light up, so
    // powder cannot be picked while flour is still pouring.
    if (!hitMarker()->getBoundingBox().intersectsRect(kDrag[i].drop) || thumb(i)->getTag() != kTagFree)
        return;
    Drop_Common(i, kTagUsed);
    const PackPour& pack = kPacks[i];
    hand()->Particle(kPourParticle, kPackParticleDelay, false);
    Sprite* p = proxy(i);
    Sprite* layer = layers_[pack.layer];
    p->runAction(Sequence::create(Place::create(pack.placeAt), RotateTo::create(kTiltTime, kPackTilt),
                                  DelayTime::create(kBeforePour), CallFunc::create([this, layer] {
                                      flour_->resetSystem();
                                      // Runs on the layer and not on the pack, so the growth goes
                                      // on beside the pack's own sequence.
                                      layer->runAction(ScaleTo::create(kLayerGrow, 1));
                                      Play(kPowderSound);
                                  }),
                                  DelayTime::create(kPourTime), RotateTo::create(kTiltTime, 0),
                                  MoveTo::create(kReturnGlide, toolHome(i)), Hide::create(),
                                  CallFunc::create([this, i, pack] {
                                      // The thumb was hidden by Pick and comes back dimmed, which
                                      // shows that the pack is used; its tag already keeps it from
                                      // being picked again.
                                      thumb(i)->setVisible(true);
                                      thumb(i)->setOpacity(kWaiting);
                                      thumb(pack.nextTool)->setOpacity(kReady);
                                      coins()->Coin_Add(toolHome(i));
                                      show_hand_hint(pack.nextTool);
                                  })));
}

void Kitchen_Cake_Making::Tool1_Action() {
    Pour_Pack(kFlour);
}

void Kitchen_Cake_Making::Tool2_Action() {
    Pour_Pack(kPowder);
}

void Kitchen_Cake_Making::Tool3_Action() {
    // Like a pack's pour, but with animated pictures in place of the particle system, and ending
    // with the whisk's entry instead of a pack lighting up. The jug is home about 4.6 s after the
    // drop.
    if (!hitMarker()->getBoundingBox().intersectsRect(kDrag[kWater].drop) ||
        thumb(kWater)->getTag() != kTagFree)
        return;
    Drop_Common(kWater, kTagUsed);
    Sprite* jug = proxy(kWater);
    jug->runAction(Sequence::create(
        Place::create(kJugPlace), RotateTo::create(kTiltTime, kJugTilt), DelayTime::create(kBeforePour),
        CallFunc::create([this, jug] {
            Action* frames = Animate::create(Animation::numberedPictures(kWaterFrames, 1, 6), kFrameTime);
            // The tag lets the later callback stop this one animation without touching the
            // sequence that runs on the same sprite.
            frames->setTag(kWaterAnimationTag);
            jug->runAction(frames);
            // The pictures take over from the tilted jug. Left at -70 degrees, they would be drawn
            // turned as well.
            jug->setRotation(0);
            jug->setPosition(kJugPouring);
            layers_[3]->runAction(ScaleTo::create(kWaterGrow, 1));
            Play(kPourSound);
        }),
        DelayTime::create(kJugPour), CallFunc::create([jug] {
            // The pouring frames end in this very frame; stopping them first makes sure the jug
            // shows its own picture again whichever runs first.
            jug->stopActionByTag(kWaterAnimationTag);
            jug->setTexture(kJugPicture);
            jug->setPosition(kJugAfter);
            jug->setRotation(0);
        }),
        DelayTime::create(kJugRest), MoveTo::create(kReturnGlide, toolHome(kWater)), Hide::create(),
        CallFunc::create([this] {
            thumb(kWater)->setVisible(true);
            thumb(kWater)->setOpacity(kWaiting);
            coins()->Coin_Add(toolHome(kWater));
            Enter_Tool(kWhisk, kToolDelay[kWhisk]);
            hand()->Particle(kPourParticle, 0, false);
        })));
}

void Kitchen_Cake_Making::Tool4_Action() {
    // Stirs on the whisk's proxy while Bowl_Animation changes the pictures of the mix. The same
    // sequence also clears the loose ingredients, sends the whisk away and, 1 s later, moves the
    // bowl aside. It keeps running after the proxy is hidden.
    if (!hitMarker()->getBoundingBox().intersectsRect(kDrag[kWhisk].drop) ||
        thumb(kWhisk)->getTag() != kTagFree)
        return;
    Drop_Common(kWhisk, kTagUsed);
    Sprite* whisk = proxy(kWhisk);
    FiniteTimeAction* stroke = Sequence::create(
        Spawn::create(MoveBy::create(kStrokeHalf, kStroke), SoundAction::create(kStirSound, kStirLength)),
        MoveBy::create(kStrokeHalf, -kStroke));
    whisk->runAction(Sequence::create(
        CallFunc::create([whisk] { whisk->setTexture(kWhiskStirring); }), Place::create(kWhiskPlace),
        Repeat::create(stroke, kStrokes), CallFunc::create([this, whisk] {
            whisk->setTexture(kWhiskResting);
            // Flour and water vanish into the mix. Layer 2 stays, because it now shows the mixed
            // batter left by Bowl_Animation.
            layers_[1]->setScale(0);
            layers_[3]->setScale(0);
            coins()->Coin_Add(toolHome(kWhisk));
            hand()->Particle(kPourParticle, 0, false);
        }),
        MoveTo::create(kReturnGlide, toolHome(kWhisk)), Hide::create(), CallFunc::create([this] {
            thumb(kWhisk)->setVisible(true);
            Exit_Tool(kWhisk, 0);
        }),
        DelayTime::create(kBeforeMoveAside), CallFunc::create([this] { Bowl_Move_To_Side(); })));
    Bowl_Animation();
}

void Kitchen_Cake_Making::Bowl_Animation() {
    // Uses the powder layer as the canvas for the mixing pictures: four frames of 0.5 s, so 2 s in
    // all.
    layers_[2]->runAction(Animate::create(Animation::numberedPictures(kMixFrames, 1, 4), kFrameTime));
}

// Makes room for the tin and turns the bowl into a tool that can be dragged. The tin slides in but
// stays locked until the oven door is opened.
void Kitchen_Cake_Making::Bowl_Move_To_Side() {
    Enter_Tool(kTin, kToolDelay[kTin]);
    // Changed before the bowl moves, so that a later release or the end of the pour brings it back
    // here and not to its first place.
    tools_[kBowl - 1].home = kBowlAsideHome;
    Sprite* bowl = thumb(kBowl);
    // This picture has the batter in it, which is why the mixed layer and the separate bowl front
    // are taken away below.
    bowl->setTexture(kBowlWithBatter);
    bowl->runAction(MoveTo::create(kMoveAsideTime, kBowlAsideHome));
    bowl->setTag(kTagFree);
    layers_[2]->setScale(0);
    bowlFront_->setVisible(false);
    hand()->OneWayMove(kBowlAsideHome, toolHome(kTin), 0, kMoveAsideHintDelay, 1, -1);
    // The bowl is already free, so this is what keeps it from being picked during its own 0.2 s
    // glide and while the tin comes in.
    Busy_For(kMoveAsideBusy);
}

// ---- bowl, tin, oven ----------------------------------------------------------------------------

void Kitchen_Cake_Making::Tool5_Action() {
    // The bowl's marker has no offset of its own: a finger at (470, 115) puts both bowl and marker
    // at (470, 175), within the tin's area of x 360 to 580 and y 145 to 205. The used tag is set
    // before the sequence starts, so further moves cannot pour a second time.
    Sprite* bowl = thumb(kBowl);
    if (!hitMarker()->getBoundingBox().intersectsRect(kDrag[kBowl].drop) || bowl->getTag() != kTagFree)
        return;
    Play(kPutSound);
    hitMarker()->setPosition(kParked);
    hand()->HideArrow1();
    bowl->setTag(kTagUsed);
    bowl->runAction(Sequence::create(
        Place::create(kBowlPour), DelayTime::create(kBeforeBowlPour), CallFunc::create([this, bowl] {
            bowl->runAction(Animate::create(Animation::numberedPictures(kBowlFrames, 1, 6), kFrameTime));
            // Grows over 2.4 s inside the 3 s pour, so the tin is full before the bowl leaves it.
            tinBatter_->runAction(ScaleTo::create(kTinGrow, 1));
            Play(kPourSound);
        }),
        DelayTime::create(kBowlPourTime), RotateTo::create(kTiltTime, kBowlTilt),
        MoveTo::create(kReturnGlide, toolHome(kBowl)), CallFunc::create([this] {
            Exit_Tool(kBowl, kBowlExitDelay);
            hand()->Particle(kTinParticle, kTinParticleDelay, false);
            Show_Oven_Open_Hint();
        })));
    // The bowl lets go of the finger last.
    Let_Go();
}

// Called twice in a round, after the batter is in the tin and again after baking. Door_Tap tells
// the two apart by the tin's tag, so the tin must carry the right one by then.
void Kitchen_Cake_Making::Show_Oven_Open_Hint() {
    hand()->Blink(kDoorHint, 0, 0, 1, -1);
    door_->setTag(kTagOpenable);
}

// Works once for each unlocking: the tag goes to done with the tap, and the open door ignores
// touches until Show_Oven_Open_Hint tags it again.
void Kitchen_Cake_Making::Door_Tap() {
    if (!door_->getBoundingBox().containsPoint(ovenTouch_) || door_->getTag() != kTagOpenable) return;
    hand()->HideHand();
    Play(kDoorSound);
    door_->setTexture(kDoorOpen);
    door_->setPosition(kDoorOpenAt);
    door_->setTag(kTagDone);
    hand()->Particle(kDoorHint, kDoorParticleDelay, false);

    Sprite* tin = thumb(kTin);
    if (tin->getTag() == kTagTaken) {
        // First opening: the tin may go in.
        hand()->OneWayMove(toolHome(kTin), kOvenPoint, 0, kTinHintDelay, 1, -1);
        // The tin has stood on the table locked until now, so it could not be dragged towards a
        // closed oven.
        tin->setTag(kTagFree);
    } else if (tin->getTag() == kTagInOven) {
        // Second opening: the cake is baked and waits to go onto the plate.
        hand()->OneWayMove(kOvenMouth, kPlatePoint, 0, kCakeHintDelay, 1, -1);
        Sprite* cake = thumb(kCake);
        cake->runAction(Sequence::create(DelayTime::create(kCakeReady),
                                         CallFunc::create([cake] { cake->setTag(kTagFree); })));
    }
}

void Kitchen_Cake_Making::Tool6_Action() {
    Sprite* tin = thumb(kTin);
    if (!hitMarker()->getBoundingBox().intersectsRect(kDrag[kTin].drop) || tin->getTag() != kTagFree) return;
    // Does more than lock the tin: Door_Tap later reads this tag to know that the cake is inside.
    tin->setTag(kTagInOven);
    Play(kPutSound);
    hitMarker()->setPosition(kParked);
    hand()->HideArrow1();

    // Into the oven, under its door; held across the move so it is not freed on the way.
    RefPtr<Sprite> keep(tin);
    // The tin changes parent and is not thrown away, so its actions and callbacks are not cleaned
    // up.
    tin->removeFromParentAndCleanup(false);
    oven_->addChild(tin, kTinInOvenZ);
    // From here the tin's position is in the oven's coordinates, so it is placed anew. One second
    // later the door shuts over it and the switch is unlocked.
    tin->runAction(Sequence::create(Place::create(kTinInOvenAt), DelayTime::create(kDoorClosesAfterTin),
                                    CallFunc::create([this] {
                                        Play(kDoorSound);
                                        door_->setTexture(kDoorClosed);
                                        door_->setPosition(kDoorClosedAt);
                                        Show_Oven_Btn_Hint();
                                    })));
    Let_Go();
    hand()->Particle(kDoorHint, kDoorParticleDelay, false);
}

void Kitchen_Cake_Making::Show_Oven_Btn_Hint() {
    switch_->setTag(kTagOpenable);
    hand()->Blink(kSwitchHint, 0, kSwitchHintDelay, 1, -1);
}

// Starts the baking once. The tag is done from the first tap on, so tapping again during the 0.2 s
// before the clock is sent for does not open a second one.
void Kitchen_Cake_Making::Switch_Tap() {
    if (!switch_->getBoundingBox().containsPoint(ovenTouch_) || switch_->getTag() != kTagOpenable) return;
    hand()->HideHand();
    Play(kSwitchSound);
    switch_->runAction(Sequence::create(CallFunc::create([this] { switch_->setTexture(kSwitchOn); }),
                                        DelayTime::create(kSwitchToClock),
                                        CallFunc::create([this] { open_watch_layer(); })));
    switch_->setTag(kTagDone);
    hand()->Particle(kSwitchParticle, kDoorParticleDelay, false);
}

// Two sequences start together: the layer waits 1 s and grows for 0.5 s, and the big hand starts
// at 1.5 s, makes one full turn in 7 s and then closes the layer. The end of that turn is what
// ends the baking; there is no other timer.
void Kitchen_Cake_Making::open_watch_layer() {
    watch_->runAction(
        Sequence::create(DelayTime::create(kWatchOpenDelay),
                         Spawn::create(EaseBackOut::create(ScaleTo::create(kWatchOpenTime, 1)),
                                       CallFunc::create([] { audio().playEffect(kEntrySound); }))));
    // The ticking is looped and does not end by itself, so its id is kept for close_watch_layer to
    // stop it.
    bigHand_->runAction(Sequence::create(
        DelayTime::create(kClockStart),
        Spawn::create(CallFunc::create([this] { clockId_ = audio().playEffect(kClockSound, true); }),
                      RotateBy::create(kBakingTime, 360)),
        CallFunc::create([this] { close_watch_layer(); })));
}

// The ticking stops at once, while Baked waits until the layer has shrunk to nothing, so the oven
// is reset before the player is asked to open it.
void Kitchen_Cake_Making::close_watch_layer() {
    watch_->runAction(
        Sequence::create(Spawn::create(EaseBackOut::create(ScaleTo::create(kWatchCloseTime, 0)),
                                       CallFunc::create([] { audio().playEffect(kEntrySound); })),
                         CallFunc::create([this] { Baked(); })));
    audio().stopEffect(clockId_);
    hand()->Particle(kBakedParticle, kBakedParticleDelay, false);
}

// Swaps the tin for the cake, which is a tool of its own with its own tag. The tin is hidden but
// keeps its in-oven tag, and Door_Tap needs that to take its second path.
void Kitchen_Cake_Making::Baked() {
    switch_->setTexture(kSwitchOff);
    tinBatter_->setScale(0);
    Sprite* tin = thumb(kTin);
    tin->setTexture(kBakedCake);
    tin->setVisible(false);
    tin->setPosition(kParked);
    Sprite* cake = thumb(kCake);
    // Set straight at its home in the oven, without the slide the other tools make. It is still
    // locked here; the second door tap frees it.
    cake->setPosition(toolHome(kCake));
    cake->setVisible(true);
    Show_Oven_Open_Hint();
}

// ---- the plate and the own Next button ----------------------------------------------------------

void Kitchen_Cake_Making::Tool7_Action() {
    // Tests the cake's own box against the plate point, which is why this tool's drop rectangle is
    // left empty.
    Sprite* cake = proxy(kCake);
    if (!cake->getBoundingBox().containsPoint(kPlatePoint) || thumb(kCake)->getTag() != kTagFree) return;
    Drop_Common(kCake, kTagUsed);
    // The proxy stays here as the finished cake: unlike the other tools, nothing sends it home or
    // shows its thumb again.
    cake->setPosition(kPlatePoint);
    hand()->Particle(kPlatePoint, kPlateParticleDelay, false);
    // Timed from the drop: at 0.5 s the coin is paid and the door shuts, and at 1.5 s the cheer
    // plays. The Next button has its own 3 s delay, counted from the drop as well.
    door_->runAction(Sequence::create(DelayTime::create(kDoorClosesAfterCake), CallFunc::create([this] {
                                          coins()->Coin_Add(kPlatePoint);
                                          door_->setTexture(kDoorClosed);
                                          door_->setPosition(kDoorClosedAt);
                                          Play(kDoorSound);
                                          background()->runAction(Sequence::create(
                                              DelayTime::create(kCheerDelay),
                                              SoundAction::create(kCheerSound, kCheerLength)));
                                          hand()->Particle(kBigBurstAt, kBigBurstDelay, true);
                                      })));
    Enter_Kitchen_Next_Btn(kNextDelay);
}

void Kitchen_Cake_Making::Enter_Kitchen_Next_Btn(float delay) {
    Raise_Next_Button(next_, delay);
}

void Kitchen_Cake_Making::Next_Tap() {
    // The callback captures nothing, so it does not depend on this scene while the scene is being
    // replaced or popped.
    Tap_Next_Button(next_, touchPoint(), [] {
        // The decoration takes this scene's place, so its pop returns to the kitchen below.
        if (Scene* decoration = Kitchen_Cake_Decoration::createScene()) {
            Director::instance().replaceScene(decoration);
        } else {
            log("Kitchen_Cake_Making: the cake decoration could not be made; back to the kitchen");
            Director::instance().popScene();
        }
    });
}

// Takes the parent as an argument and hands the button back, so the caller keeps the pointer it
// needs for raising and tapping.
Sprite* Kitchen_Cake_Making::Build_Next_Button(Node* parent) {
    Sprite* next = Sprite::create(kNextPicture);
    next->setPosition(kNextOff);
    next->setTag(kTagFree);
    parent->addChild(next, kNextZ);
    return next;
}

void Kitchen_Cake_Making::Raise_Next_Button(Sprite* next, float delay) {
    room::raiseNext(next, kNextIn, delay);
}

bool Kitchen_Cake_Making::Tap_Next_Button(Sprite* next, Vec2 p, std::function<void()> then) {
    // The callback is moved on, not copied; it must not be used here after this call.
    return room::tapNext(next, p, std::move(then));
}
