/*
 * Runs a sewing close-up in which the player drags a needle to a seam until the last stitch is in.
 * A touch picks up the needle, moves carry it along with a hidden marker at its tip, and the
 * marker meeting the seam takes the needle from the finger and plays one stitch. The needle's tag
 * and stitch_ together decide whether a stitch may start. Each stitch needs its own drag, and the
 * last one plays the praise and schedules the pop.
 */
#include "rooms/kitchen/niddle_repair.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"

using namespace engine;
using room::kEntrySound;
using room::kTapSound;

namespace {

// ---- pictures -------------------------------------------------------------------------------
// The close-up, drawn in this order: the kitchen, then the frame over it.
constexpr const char* kBackground = "KV_Main_Bg.png";
constexpr const char* kBackdrop[] = {"Black_Bg.png", "KV_popup.png", "KV_Pop_Up.png"};
constexpr const char* kSeamPicture = "KV_Stich_Anim_%d.png";
constexpr const char* kNeedlePicture = "KV_Niddle.png";
constexpr const char* kMarkerPicture = "A_dummy_dot.png";

// ---- sounds ---------------------------------------------------------------------------------
constexpr const char* kStitchSound = "QZ_Stich_Sound.mp3";

// ---- layout ---------------------------------------------------------------------------------
constexpr Vec2 kCentre{512, 384};
constexpr int kNeedleZ = 5;
// Under the backdrop, so never seen.
constexpr int kMarkerZ = -1;
constexpr float kMarkerScale = 0.8f;
constexpr Vec2 kMarkerStart{495.88f, 349.18f};
// The needle is held by its eye; its tip is this far from the finger.
constexpr Vec2 kNeedleAnchor{0.9f, 0.1f};
// With the finger at (721, 249), the tip marker sits at (621, 374).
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
// One stitch: four wiggles of the needle while it runs along the seam, then back home.
constexpr int kWiggles = 4;
// A wiggle is a turn out and a turn back, 0.4 s, so four of them fill the 1.6 s of kSewTime.
// Change these together or the wiggling and the run along the seam end apart.
constexpr float kWiggleTime = 0.2f;
constexpr float kWiggleTurn = 20;
constexpr float kSewTime = 1.6f;
constexpr float kBackHomeTime = 0.2f;
constexpr float kPraiseDelay = 0.1f;
constexpr float kPopAfter = 2;

}  // namespace

Scene* Kitchen_Niddle_Repair::createScene() {
    return Wrap<Kitchen_Niddle_Repair>("Kitchen_Niddle_Repair");
}

Kitchen_Niddle_Repair* Kitchen_Niddle_Repair::create() {
    return createAutoreleased<Kitchen_Niddle_Repair>();
}

Kitchen_Niddle_Repair::~Kitchen_Niddle_Repair() = default;

bool Kitchen_Niddle_Repair::init() {
    if (!Layer::init()) return false;
    // Matches the first seam picture, which is already on show, so the first drag sews stitch 2.
    stitch_ = 1;

    if (!Build_Services(Hand_Kitchen_Niddle, &Coin_Kitchen_Niddle)) return false;
    Build_Background(kBackground);
    for (const char* picture : kBackdrop)
        Add_Full_Frame(picture);
    seam_ = Add_Full_Frame(format(kSeamPicture, 1));

    needle_ = Sprite::create(kNeedlePicture);
    needle_->setAnchorPoint(kNeedleAnchor);
    needle_->setPosition(kNeedleStart);
    // Ready before it arrives, so the needle can be grabbed during its entrance.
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

    Finish_Setup();
    hand()->OneWayMove(kNeedleHome, kCentre, 0, kHintDelay, 1, -1);
    return true;
}

void Kitchen_Niddle_Repair::Touch_Began(Touch*) {
    if (needle_->getBoundingBox().containsPoint(touchPoint()) && !isHeld() &&
        needle_->getTag() == kTagReady) {
        audio().playEffect(kTapSound);
        // Picked while still arriving: the finger takes over from the arrival move.
        needle_->stopAllActions();
        Hold();
        hand()->HideHand();
    }
}

void Kitchen_Niddle_Repair::Held_Moved(Touch*) {
    needle_->setPosition(touchPoint());
    // The marker must follow before the seam test below, which reads the marker's box and not the
    // needle's.
    marker_->setPosition(needle_->getPosition() + kTipOffset);
    Niddle_Action();
}

void Kitchen_Niddle_Repair::Niddle_Action() {
    // Boxes are compared, not drawn pixels, so the player needn't hit the exact stitch point.
    if (!marker_->getBoundingBox().intersectsRect(seam_->getBoundingBox())) return;
    // Keeps n between 2 and kLastStitch, so both table reads stay in range and the empty entry 0
    // is never used. The tag blocks a second stitch while one is running.
    if (needle_->getTag() != kTagReady || stitch_ < 1 || stitch_ >= kLastStitch) return;
    int n = ++stitch_;
    hand()->HideArrow1();
    // The hold ends before the needle is placed, so that further finger moves don't pull it off
    // the seam.
    Let_Go();
    needle_->setTag(kTagSewing);
    needle_->setPosition(kStitchPoint[n - 1]);

    // RotateTo returns to an absolute 0, so the tilt can't build up over the repeats.
    FiniteTimeAction* wiggle =
        Sequence::create({RotateBy::create(kWiggleTime, kWiggleTurn), RotateTo::create(kWiggleTime, 0),
                          CallFunc::create([] { audio().playEffect(kStitchSound); })});
    needle_->runAction(Repeat::create(wiggle, kWiggles));
    // Runs beside the wiggle. For n = 2 the needle goes from point 1 to point 2, the picture
    // changes to number 2 on arrival at 1.6 s, and Stitch_Done follows at 1.8 s, once the needle
    // is home.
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
    hand()->Particle(kCentre, kPraiseDelay, false);
    Pop_After(kPopAfter);
    // Zero also fails the range check in Niddle_Action, a second lock besides the tag.
    stitch_ = 0;
}

void Kitchen_Niddle_Repair::Held_Released(Touch*) {
    // Letting go short of the seam costs nothing: the needle jumps home, still ready, and stitch_
    // is unchanged.
    needle_->setPosition(kNeedleHome);
    hand()->HideHand();
}
