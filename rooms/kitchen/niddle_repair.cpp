#include "rooms/kitchen/niddle_repair.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/view_scale.h"

using namespace engine;

namespace {

// ---- pictures -------------------------------------------------------------------------------
// The close-up, drawn in this order.
constexpr const char* kBackdrop[] = {"KV_Main_Bg.png", "Black_Bg.png", "KV_popup.png", "KV_Pop_Up.png"};
constexpr const char* kSeamPicture = "KV_Stich_Anim_%d.png";
constexpr const char* kNeedlePicture = "KV_Niddle.png";
constexpr const char* kMarkerPicture = "A_dummy_dot.png";

// ---- sounds ---------------------------------------------------------------------------------
constexpr const char* kEntrySound = "Entry_SFX.mp3";
constexpr const char* kTapSound = "tapbutton.mp3";
constexpr const char* kStitchSound = "QZ_Stich_Sound.mp3";

// ---- layout ---------------------------------------------------------------------------------
constexpr Vec2 kCentre{512, 384};
constexpr int kHintZ = 100;
constexpr int kCoinZ = 200;
constexpr int kNeedleZ = 5;
// Under the backdrop, so never seen.
constexpr int kMarkerZ = -1;
constexpr float kMarkerScale = 0.8f;
constexpr Vec2 kMarkerStart{495.88f, 349.18f};
// The needle is held by its eye; its tip is this far from the finger.
constexpr Vec2 kNeedleAnchor{0.9f, 0.1f};
constexpr Vec2 kTipOffset{-100, 125};
constexpr Vec2 kNeedleStart{1500, 249};
constexpr Vec2 kNeedleHome{721, 249};
// Where the needle runs for each stitch: stitch n goes from point n - 1 to point n.
constexpr Vec2 kStitchPoint[Kitchen_Niddle_Repair::kLastStitch + 1] = {
    {},
    {624.07f, 194.56f},
    {624.07f, 202.75f},
    {624.07f, 217.09f},
    {623.3f, 234.5f},
    {622.54f, 252.93f},
    {622.54f, 274.43f},
    {623.3f, 291.84f},
    {622.54f, 324.61f},
};

// ---- timings --------------------------------------------------------------------------------
constexpr float kNeedleEnterDelay = 0.5f;
constexpr float kNeedleEnterTime = 0.5f;
constexpr float kHintDelay = 1;
constexpr float kKeysAfter = 1.5f;
// One stitch: four wiggles of the needle while it runs along the seam, then back home.
constexpr int kWiggles = 4;
constexpr float kWiggleTime = 0.2f;
constexpr float kWiggleTurn = 20;
constexpr float kSewTime = 1.6f;
constexpr float kBackHomeTime = 0.2f;
constexpr float kPraiseDelay = 0.1f;
constexpr float kPopAfter = 2;

}  // namespace

Scene* Kitchen_Niddle_Repair::createScene() {
    Scene* scene = Scene::createWithLayer<Kitchen_Niddle_Repair>();
    if (!scene) log("Kitchen_Niddle_Repair: the repair scene could not be made");
    return scene;
}

Kitchen_Niddle_Repair* Kitchen_Niddle_Repair::create() {
    return createAutoreleased<Kitchen_Niddle_Repair>();
}

Kitchen_Niddle_Repair::~Kitchen_Niddle_Repair() {
    // The scene's service globals must not name layers that are gone.
    if (Hand_Kitchen_Niddle == hand_) Hand_Kitchen_Niddle = nullptr;
    if (Coin_Kitchen_Niddle == coins_) Coin_Kitchen_Niddle = nullptr;
}

bool Kitchen_Niddle_Repair::init() {
    if (!Layer::init()) return false;
    stitch_ = 1;

    hand_ = Hand_Indication::create();
    coins_ = coin_panal::create();
    if (!hand_ || !coins_) {
        log("Kitchen_Niddle_Repair: the hint layer or the coin panel could not be made");
        return false;
    }
    addChild(hand_, kHintZ);
    Hand_Kitchen_Niddle = hand_;
    addChild(coins_, kCoinZ);
    Coin_Kitchen_Niddle = coins_;

    for (const char* picture : kBackdrop) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(kCentre);
        addChild(s, 0);
    }
    seam_ = Sprite::create(format(kSeamPicture, 1));
    seam_->setPosition(kCentre);
    addChild(seam_, 0);

    needle_ = Sprite::create(kNeedlePicture);
    needle_->setAnchorPoint(kNeedleAnchor);
    needle_->setPosition(kNeedleStart);
    needle_->setTag(kTagReady);
    addChild(needle_, kNeedleZ);
    needle_->runAction(
        Sequence::create({DelayTime::create(kNeedleEnterDelay),
                          Spawn::create({EaseBackIn::create(MoveTo::create(kNeedleEnterTime, kNeedleHome)),
                                         CallFunc::create([] { audio().playEffect(kEntrySound); })})}));

    marker_ = Sprite::create(kMarkerPicture);
    marker_->setPosition(kMarkerStart);
    marker_->setScale(kMarkerScale);
    addChild(marker_, kMarkerZ);

    viewScale(this);
    setTouchEnabled(true, false);
    scheduleOnce(&Kitchen_Niddle_Repair::EnabledKeyBack, kKeysAfter);
    hand_->OneWayMove(kNeedleHome, kCentre, 0, kHintDelay, 1, -1);
    return true;
}

void Kitchen_Niddle_Repair::EnabledKeyBack(float) {
    setKeyboardEnabled(true);
}

void Kitchen_Niddle_Repair::onKeyReleased(KeyCode) {}

bool Kitchen_Niddle_Repair::onTouchBegan(Touch* touch) {
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (needle_->getBoundingBox().containsPoint(p) && !held_ && needle_->getTag() == kTagReady) {
        audio().playEffect(kTapSound);
        // Picked while still arriving: the finger takes over from the arrival move.
        needle_->stopAllActions();
        held_ = true;
        holder_ = touch->getId();
        hand_->HideHand();
    }
    return true;
}

void Kitchen_Niddle_Repair::onTouchMoved(Touch* touch) {
    if (!held_ || touch->getId() != holder_) return;
    needle_->setPosition(convertToNodeSpace(touch->getLocation()));
    marker_->setPosition(needle_->getPosition() + kTipOffset);
    Niddle_Action();
}

void Kitchen_Niddle_Repair::Niddle_Action() {
    if (!marker_->getBoundingBox().intersectsRect(seam_->getBoundingBox())) return;
    if (needle_->getTag() != kTagReady || stitch_ < 1 || stitch_ >= kLastStitch) return;
    int n = ++stitch_;
    hand_->HideArrow1();
    held_ = false;
    holder_ = -1;
    needle_->setTag(kTagSewing);
    needle_->setPosition(kStitchPoint[n - 1]);

    FiniteTimeAction* wiggle =
        Sequence::create({RotateBy::create(kWiggleTime, kWiggleTurn), RotateTo::create(kWiggleTime, 0),
                          CallFunc::create([] { audio().playEffect(kStitchSound); })});
    needle_->runAction(Repeat::create(wiggle, kWiggles));
    needle_->runAction(Sequence::create(
        {MoveTo::create(kSewTime, kStitchPoint[n]),
         CallFunc::create([this, n] { seam_->setTexture(format(kSeamPicture, n)); }),
         MoveTo::create(kBackHomeTime, kNeedleHome), CallFunc::create([this, n] { Stitch_Done(n); })}));
}

void Kitchen_Niddle_Repair::Stitch_Done(int n) {
    if (n < kLastStitch) {
        needle_->setTag(kTagReady);
        return;
    }
    // Locked for good straight away: the finished needle is never ready again.
    needle_->setTag(kTagFinished);
    hand_->Particle(kCentre, kPraiseDelay, false);
    scheduleOnce(&Kitchen_Niddle_Repair::change_scene, kPopAfter);
    stitch_ = 0;
}

void Kitchen_Niddle_Repair::onTouchEnded(Touch* touch) {
    if (!held_ || touch->getId() != holder_) return;
    needle_->setPosition(kNeedleHome);
    hand_->HideHand();
    held_ = false;
    holder_ = -1;
}

void Kitchen_Niddle_Repair::onTouchCancelled(Touch* touch) {
    onTouchEnded(touch);
}

void Kitchen_Niddle_Repair::change_scene(float) {
    Director::instance().popScene();
}
