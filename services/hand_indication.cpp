#include "services/hand_indication.h"

#include <algorithm>
#include <cstdint>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "services/game_state.h"
#include "services/shared_constants.h"

using namespace engine;
using shared::kParked;

namespace {

// Pictures.
constexpr const char* kHandPicture = "A_Hand_Indication.png";
constexpr const char* kRingPicture = "Round_indication.png";
constexpr const char* kArrowPicture = "arrow.png";

// Where a sprite out of play waits.
// The hand's fingertip: the top edge, 30 % in from the left.
constexpr Vec2 kHandAnchor{0.3f, 1.0f};
constexpr Vec2 kArrowAnchor{0.5f, 0.0f};

// Timings of one hint cycle, seconds.
constexpr float kMoveTime = 1.0f;
constexpr float kFadeTime = 0.5f;
constexpr float kBlinkHalf = 0.5f;
constexpr float kTapHalf = 0.3f;
constexpr float kTapShrink = 0.1f;
constexpr float kShakeStep = 0.2f;
constexpr float kShakeDistance = 10.0f;
constexpr float kTurnStep = 0.2f;
constexpr float kTurnDegrees = 5.0f;
constexpr int kTurns = 3;
constexpr float kJumpTime = 0.4f;
constexpr float kJumpHeight = 10.0f;
constexpr float kRingFadeIn = 0.1f;
constexpr float kRingPulseHalf = 0.4f;
constexpr float kRingGrow = 0.1f;
constexpr uint8_t kToolHandOpacity = 150;

// Celebration.
constexpr const char* kSmallPlist = "toolComplete.plist";
constexpr const char* kSmallSound = "tool_complete.mp3";
// The big bursts of Particle and of Particle1.
constexpr const char* kBigPlist = "bg_sparkle.plist";
constexpr const char* kBigSound = "XJ_Full_Screen.mp3";
constexpr const char* kBigPlist1 = "fullscreen_star.plist";
constexpr const char* kBigSound1 = "GQ_Full_Screen.mp3";
constexpr float kPraiseGuard = 1.6f;
constexpr int kPraiseCount = 10;
constexpr const char* kPraiseVoices[kPraiseCount] = {
    "amazing.mp3",
    "awesome.mp3",
    "perfect.mp3",
    "fantastic.mp3",
    "great.mp3",
    "welldone.mp3",
    "wonderful.mp3",
    "you_are_very_telented.mp3",
    "you_have_got_skills.mp3",
    "excellent.mp3",
};

FiniteTimeAction* opacityNow(uint8_t o) {
    return CallFuncN::create([o](Node* n) { n->setOpacity(o); });
}
FiniteTimeAction* rotationNow(float degrees) {
    return CallFuncN::create([degrees](Node* n) { n->setRotation(degrees); });
}
FiniteTimeAction* repeat(FiniteTimeAction* body, int n) {
    return Repeat::create(body, static_cast<unsigned>(n));
}

}  // namespace

Hand_Indication* Hand_Indication::create() {
    return createAutoreleased<Hand_Indication>();
}

Scene* Hand_Indication::createScene() {
    Scene* scene = Scene::create();
    if (Hand_Indication* layer = create()) scene->addChild(layer);
    return scene;
}

void Hand_Indication::park(Sprite* s) {
    s->setPosition(kParked);
}

bool Hand_Indication::init() {
    if (!Layer::init()) return false;

    guard_ = Sprite::create(kHandPicture);
    guard_->setScale(0);
    addChild(guard_);

    hand_ = Sprite::create(kHandPicture);
    hand_->setAnchorPoint(kHandAnchor);
    toolHand_ = Sprite::create(kHandPicture);
    for (Sprite* h : {hand_, toolHand_}) {
        h->setScale(0, 0);
        h->setOpacity(0);
        park(h);
        addChild(h);
    }

    for (int i = 1; i <= kRingCount; ++i) {
        rings_[i] = Sprite::create(kRingPicture);
        rings_[i]->setScale(0);
        rings_[i]->setOpacity(0);
        park(rings_[i]);
        addChild(rings_[i]);
    }

    arrow1_ = Sprite::create(kArrowPicture);
    for (int i = 0; i <= kArrowCount; ++i) {
        Sprite* a = i == 0 ? arrow1_ : (arrows_[i] = Sprite::create(kArrowPicture));
        a->setAnchorPoint(kArrowAnchor);
        a->setScale(1);
        a->setVisible(false);
        park(a);
        addChild(a);
    }
    return true;
}

Sprite* Hand_Indication::arrow(int index) const {
    if (index < 1 || index > kArrowCount) return nullptr;
    return arrows_[index];
}

Sprite* Hand_Indication::ring(int index) const {
    if (index < 1 || index > kRingCount) return nullptr;
    return rings_[index];
}

// ---- hand hints -------------------------------------------------------------------------------

void Hand_Indication::placeHand(Sprite* s, Vec2 at, int rotation, float scale) {
    s->setPosition(at);
    s->setRotation(static_cast<float>(rotation));
    s->setScale(scale);
}

void Hand_Indication::OneWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int n) {
    placeHand(hand_, from, rotation, scale);
    auto* cycle = Sequence::create(
        {opacityNow(255), MoveTo::create(kMoveTime, to), FadeTo::create(kFadeTime, 0), Place::create(from)});
    hand_->runAction(Sequence::create(
        {DelayTime::create(delay), repeat(cycle, n), opacityNow(0), Place::create(kParked)}));
}

void Hand_Indication::TowWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int n) {
    placeHand(hand_, from, rotation, scale);
    auto* cycle = Sequence::create({MoveTo::create(kMoveTime, to), MoveTo::create(kMoveTime, from)});
    hand_->runAction(Sequence::create({DelayTime::create(delay), opacityNow(255), repeat(cycle, n),
                                       opacityNow(0), Place::create(kParked)}));
}

void Hand_Indication::TwoMove(Vec2 p0, Vec2 p1, Vec2 p2, int rotation, float delay, float scale, int n) {
    placeHand(hand_, p0, rotation, scale);
    auto* cycle =
        Sequence::create({opacityNow(255), MoveTo::create(kMoveTime, p1), MoveTo::create(kMoveTime, p2),
                          FadeTo::create(kFadeTime, 0), Place::create(p0)});
    hand_->runAction(Sequence::create(
        {DelayTime::create(delay), repeat(cycle, n), opacityNow(0), Place::create(kParked)}));
}

void Hand_Indication::Blink(Vec2 pos, int rotation, float delay, float scale, int n) {
    hand_->stopAllActions();
    placeHand(hand_, pos, rotation, scale);
    auto* cycle = Sequence::create({FadeTo::create(kBlinkHalf, 255), FadeTo::create(kBlinkHalf, 0)});
    hand_->runAction(Sequence::create(
        {DelayTime::create(delay), repeat(cycle, n), opacityNow(0), Place::create(kParked)}));
}

void Hand_Indication::TapEffect(Vec2 pos, float delay, float scale, int n, int rotation) {
    // The scale is left as it is: the first press grows from wherever the hand stood.
    hand_->setPosition(pos);
    hand_->setOpacity(0);
    hand_->setRotation(static_cast<float>(rotation));
    auto* cycle =
        Sequence::create({ScaleTo::create(kTapHalf, scale - kTapShrink), ScaleTo::create(kTapHalf, scale)});
    hand_->runAction(Sequence::create({DelayTime::create(delay), opacityNow(255), repeat(cycle, n)}));
}

void Hand_Indication::OneWayMove_MoveTool(Vec2 from, Vec2 to, int rotation, float delay, float scale, int n) {
    placeHand(toolHand_, from, rotation, scale);
    auto* cycle = Sequence::create(
        {rotationNow(0), opacityNow(kToolHandOpacity), MoveTo::create(kMoveTime, to),
         MoveBy::create(kShakeStep, {kShakeDistance, 0}), MoveBy::create(kShakeStep, {-kShakeDistance, 0}),
         MoveBy::create(kShakeStep, {kShakeDistance, 0}), MoveBy::create(kShakeStep, {-kShakeDistance, 0}),
         FadeTo::create(kFadeTime, 0), Place::create(from)});
    toolHand_->runAction(Sequence::create(
        {DelayTime::create(delay), repeat(cycle, n), opacityNow(0), Place::create(kParked)}));
}

void Hand_Indication::OneWayMove_Blink(Vec2 from, Vec2 to, int rotation, float delay, float scale, int n) {
    placeHand(toolHand_, from, rotation, scale);
    auto* cycle = Sequence::create({opacityNow(kToolHandOpacity), MoveTo::create(kMoveTime, to),
                                    FadeTo::create(kFadeTime, 0), Place::create(from)});
    toolHand_->runAction(Sequence::create(
        {DelayTime::create(delay), repeat(cycle, n), opacityNow(0), Place::create(kParked)}));
}

void Hand_Indication::OneWayMove_Rotate(Vec2 from, Vec2 to, int rotation, float delay, float scale, int n) {
    placeHand(toolHand_, from, rotation, scale);
    auto* turn = Sequence::create(
        {RotateBy::create(kTurnStep, kTurnDegrees), RotateBy::create(kTurnStep, -kTurnDegrees)});
    auto* cycle =
        Sequence::create({rotationNow(0), opacityNow(kToolHandOpacity), MoveTo::create(kMoveTime, to),
                          repeat(turn, kTurns), FadeTo::create(kFadeTime, 0), Place::create(from)});
    toolHand_->runAction(Sequence::create(
        {DelayTime::create(delay), repeat(cycle, n), opacityNow(0), Place::create(kParked)}));
}

void Hand_Indication::HideHand() {
    for (Sprite* h : {hand_, toolHand_}) {
        h->stopAllActions();
        h->setOpacity(0);
        park(h);
    }
}

// ---- arrows and ring markers --------------------------------------------------------------------

void Hand_Indication::runArrow(Sprite* a, Vec2 pos, float delay, float scale, int n) {
    a->setScale(scale);
    a->setPosition(pos);
    auto* jump = JumpBy::create(kJumpTime, {0, 0}, kJumpHeight, 1);
    a->runAction(Sequence::create(
        {DelayTime::create(delay), Show::create(), repeat(jump, n), Hide::create(), Place::create(kParked)}));
}

void Hand_Indication::Arrow1Indi(Vec2 pos, float delay, float scale, int n) {
    runArrow(arrow1_, pos, delay, scale, n);
}

void Hand_Indication::HideArrow1() {
    arrow1_->stopAllActions();
    arrow1_->setVisible(false);
    park(arrow1_);
}

void Hand_Indication::Arrow2Indi(Vec2 pos, float delay, float scale, int n, int index) {
    Sprite* a = arrow(index);
    if (!a) {
        log("Arrow2Indi: no arrow %d", index);
        return;
    }
    a->setOpacity(255);
    runArrow(a, pos, delay, scale, n);
}

void Hand_Indication::HideArrow2(int index) {
    Sprite* a = arrow(index);
    if (!a) {
        log("HideArrow2: no arrow %d", index);
        return;
    }
    a->stopAllActions();
    a->setOpacity(0);
    park(a);
}

void Hand_Indication::HideAllArrow2(int n) {
    if (n > kArrowCount) log("HideAllArrow2: only %d arrows, not %d", kArrowCount, n);
    for (int i = 1; i <= std::min(n, kArrowCount); ++i) {
        arrows_[i]->stopAllActions();
        arrows_[i]->setVisible(false);
        park(arrows_[i]);
    }
}

void Hand_Indication::Round1Indi1(Vec2 pos, float delay, float scale, int n, int index, int /*spare*/) {
    Sprite* r = ring(index);
    if (!r) {
        log("Round1Indi1: no ring %d", index);
        return;
    }
    r->setScale(scale);
    r->setPosition(pos);
    auto* pulse = Sequence::create(
        {ScaleTo::create(kRingPulseHalf, scale + kRingGrow), ScaleTo::create(kRingPulseHalf, scale)});
    r->runAction(Sequence::create({DelayTime::create(delay), FadeTo::create(kRingFadeIn, 255),
                                   repeat(pulse, n), opacityNow(0), Place::create(kParked)}));
}

void Hand_Indication::HideRound1(int index) {
    Sprite* r = ring(index);
    if (!r) {
        log("HideRound1: no ring %d", index);
        return;
    }
    r->stopAllActions();
    r->setOpacity(0);
    park(r);
}

void Hand_Indication::HideAllRound1(int n) {
    if (n > kRingCount) log("HideAllRound1: only %d rings, not %d", kRingCount, n);
    for (int i = 1; i <= std::min(n, kRingCount); ++i) {
        rings_[i]->stopAllActions();
        rings_[i]->setOpacity(0);
        park(rings_[i]);
    }
}

// ---- celebration --------------------------------------------------------------------------------

void Hand_Indication::burst(ParticleSlots& slots, const char* bigPlist, const char* bigSound, Vec2 pos,
                            float delay, bool big) {
    ParticleSystem* p = ParticleSystem::create(big ? bigPlist : kSmallPlist);
    p->setScale(1);
    p->setPosition(pos);
    p->stopSystem();
    addChild(p);
    (big ? slots.big : slots.small) = p;
    // The call-back restarts whatever system is in the slot when it runs, not the one made here.
    ParticleSlots* s = &slots;
    runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this, s, big, bigSound] {
                                    if (big) {
                                        s->big->resetSystem();
                                        audio().playEffect(bigSound);
                                    } else {
                                        s->small->resetSystem();
                                        audio().playEffect(kSmallSound);
                                        Appriciation();
                                    }
                                })}));
}

void Hand_Indication::Particle(Vec2 pos, float delay, bool big) {
    burst(particle_, kBigPlist, kBigSound, pos, delay, big);
}

void Hand_Indication::Particle1(Vec2 pos, float delay, bool big) {
    burst(particle1_, kBigPlist1, kBigSound1, pos, delay, big);
}

const char* Hand_Indication::Praise_Voice(int index) {
    return index >= 0 && index < kPraiseCount ? kPraiseVoices[index] : nullptr;
}

void Hand_Indication::Appriciation() {
    if (app_cnt >= kPraiseCount) app_cnt = 0;
    if (guard_->getNumberOfRunningActions() > 0) return;
    ++app_cnt;
    guard_->runAction(DelayTime::create(kPraiseGuard));
    log("cnt %d", app_cnt);
    audio().playEffect(kPraiseVoices[app_cnt - 1]);
}
