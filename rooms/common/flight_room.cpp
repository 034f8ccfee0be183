/*
 * Supplies the mechanisms the flight rooms build on: tool flights, hints, the progress bar's
 * slides and praise. Most calls start engine actions and return at once, and their results come
 * later through call-backs. Flights that must not lose their call-back are entered in arrivals_,
 * which Fly fills and which either the landing or Take_Over empties. Set-up has an order: the
 * services come before any praise, because they set the voice counter, and the bar and the hints
 * must be built before the calls that move or show them.
 */
#include "rooms/common/flight_room.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "rooms/common/constants.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/view_scale.h"

using namespace engine;

namespace room {

namespace {

// Action tags: an arrival whose call-back a pick must not lose, and a flight home a pick cancels.
constexpr int kArrivalTag = 7101;
constexpr int kReturnTag = 7102;

// The demo hand's loop.
constexpr float kDemoRotation = -90;
constexpr float kDemoOut = 0.7f;
constexpr float kDemoBack = 0.3f;
constexpr float kHandScale = 0.5f;
constexpr int kHandZ = 10;
constexpr const char* kHandPicture = "A_Hand_Indication.png";
constexpr float kTapPulseTime = 0.3f;
constexpr float kTapPulseBig = 0.6f;

// The arrows: their pulse from the start, then the hop of handRun.
constexpr const char* kArrowPicture = "arrow.png";
constexpr float kArrowPulseTime = 0.3f;
constexpr float kArrowPulseBig = 1.1f;
constexpr float kHopTime = 0.3f;
constexpr float kHopHeight = 5;

// The progress bar.
constexpr Vec2 kBarInFrame{6.31f, 0};
constexpr int kBarZ = 2;
constexpr float kBarSlide = 0.5f;

// The praise burst.
constexpr float kBurstDuration = 0.5f;
constexpr int kBurstZ = 100;

// Wraps the move in the chosen curve; Ease::None hands the same action back unchanged.
FiniteTimeAction* eased(FiniteTimeAction* a, Ease e) {
    switch (e) {
        case Ease::BackIn:
            return EaseBackIn::create(a);
        case Ease::BackOut:
            return EaseBackOut::create(a);
        case Ease::BackInOut:
            return EaseBackInOut::create(a);
        case Ease::None:
            break;
    }
    return a;
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------

bool FlightRoom::Build_Services(const ServiceGlobals& globals) {
    if (!PlayScene::Build_Services(globals, "room", true)) return false;
    Set_Praise_Counter(&app_cnt);
    return true;
}

void FlightRoom::Build_Bar(Vec2 parked, std::vector<BarSlide> slides) {
    // Kept as the table progressBar searches, so a slide does nothing unless its type is listed
    // here.
    slides_ = std::move(slides);
    ProgressBar made = Make_Progress_Bar(
        this, kBarBackPicture, kBarPicture, parked, 0,
        {.midpoint = {1, 0}, .anchor = Vec2{0.1f, 0}, .at = kBarInFrame, .percent = 100, .z = kBarZ});
    barFrame_ = made.frame;
    bar_ = made.bar;
}

void FlightRoom::Build_Hints(Vec2 marker, Vec2 demoHand, Vec2 tapHand, int arrows) {
    hitMarker_ = Sprite::create(kHitMarkerPicture);
    hitMarker_->setPosition(marker);
    hitMarker_->setVisible(false);
    addChild(hitMarker_);

    demoHand_ = Sprite::create(kHandPicture);
    demoHand_->setPosition(demoHand);
    demoHand_->setScale(Design_Scale(kHandScale));
    demoHand_->setVisible(false);
    addChild(demoHand_, kHandZ);

    tapHand_ = Sprite::create(kHandPicture);
    tapHand_->setPosition(tapHand);
    tapHand_->setScale(Design_Scale(kHandScale));
    tapHand_->setVisible(false);
    addChild(tapHand_, kHandZ);
    // The pulse runs on while the hand is hidden, so showing it takes no more than setVisible.
    tapHand_->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kTapPulseTime, kTapPulseBig),
                                                               ScaleTo::create(kTapPulseTime, kHandScale))));

    // Arrows get no position here. The room has to place them before handRun, which takes each
    // arrow's current position as its landing point.
    for (int i = 0; i < arrows; ++i) {
        Sprite* a = Sprite::create(kArrowPicture);
        a->setVisible(false);
        addChild(a);
        a->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kArrowPulseTime, kArrowPulseBig),
                                                            ScaleTo::create(kArrowPulseTime, 1))));
        arrows_.push_back(a);
    }
}

void FlightRoom::Finish_Setup() {
    PlayScene::Finish_Setup(KeyRule::AnyKeyEnds, true);
}

float FlightRoom::Design_Scale(float s) {
    Size visible = Director::instance().getVisibleSize();
    Size design = Director::instance().getDesignResolution();
    // For example, a 400 x 800 design seen as 480 x 880 gives factors 1.2 and 1.1, mean 1.15, so a
    // scale of 0.5 becomes 0.575.
    return s * (visible.width / design.width + visible.height / design.height) / 2;
}

// ---- touches --------------------------------------------------------------------------------------

void FlightRoom::Held_Released(Touch*) {
    // The hold goes first, so Touch_Ended already finds nothing held.
    Let_Go();
    Touch_Ended();
}

// ---- flights --------------------------------------------------------------------------------------

void FlightRoom::Fly(const std::vector<Flight>& rows) {
    for (const Flight& f : rows) {
        Node* n = f.node;
        if (f.stopFirst) n->stopAllActions();
        // The target is fixed now as an absolute point. An arrival cut short can therefore be set
        // exactly where its flight would have ended.
        Vec2 to = n->getPosition() + f.by;
        const char* sound = f.sound;
        auto move = eased(MoveTo::create(f.time, to), f.ease);
        if (!f.then) {
            n->runAction(Sequence::create(move, CallFunc::create([sound] {
                                              if (sound) audio().playEffect(sound);
                                          })));
            continue;
        }
        // An arrival: kept so that a pick during the flight can land it at once.
        std::function<void()> then = f.then;
        // The map has one entry per node, so a later arrival of the same node replaces the earlier
        // call-back.
        arrivals_[n] = [n, to, sound, then] {
            n->setPosition(to);
            if (sound) audio().playEffect(sound);
            then();
        };
        Action* a = n->runAction(Sequence::create(move, CallFunc::create([this, n] {
                                                      auto it = arrivals_.find(n);
                                                      // No entry means Take_Over has already landed this
                                                      // node, and the call-back must not run twice.
                                                      if (it == arrivals_.end()) return;
                                                      auto land = std::move(it->second);
                                                      // The entry is removed before landing because `then`
                                                      // may start a new arrival of the same node; erasing
                                                      // afterwards would delete the new entry.
                                                      arrivals_.erase(it);
                                                      land();
                                                  })));
        a->setTag(kArrivalTag);
    }
}

// Unlike an arrival, this flight is not entered in arrivals_: when Take_Over stops it, `then` is
// dropped and the node stays where it was picked up.
void FlightRoom::Fly_Home(Node* node, Vec2 to, float time, Ease ease, std::function<void()> then) {
    Action* a =
        node->runAction(Sequence::create(eased(MoveTo::create(time, to), ease), CallFunc::create(then)));
    a->setTag(kReturnTag);
}

void FlightRoom::Run_Timeline(Node* on, const std::vector<Beat>& beats) {
    std::vector<FiniteTimeAction*> steps;
    float now = 0;
    for (const Beat& b : beats) {
        // Beats should come in rising time order, since one that is already due runs straight
        // after its predecessor. Beats at 0.5, 1.2 and 1.0 give waits of 0.5 and 0.7 s and then
        // none, so the third runs at 1.2 s. Stopping the actions of `on` drops the beats still to
        // come.
        if (b.at > now) steps.push_back(DelayTime::create(b.at - now));
        now = std::max(now, b.at);
        steps.push_back(CallFunc::create(b.fn));
    }
    if (!steps.empty()) on->runAction(Sequence::create(steps));
}

bool FlightRoom::Take_Over(Node* node) {
    bool changed = false;
    if (node->getActionByTag(kReturnTag)) {
        node->stopActionByTag(kReturnTag);
        changed = true;
    }
    auto it = arrivals_.find(node);
    if (it != arrivals_.end()) {
        // The move is stopped before landing; otherwise it would keep pulling the node away from
        // the finger.
        node->stopActionByTag(kArrivalTag);
        auto land = std::move(it->second);
        arrivals_.erase(it);
        // Landing puts the node at its target, plays the sound and runs `then` inside this call,
        // so the caller sees the room's state as if the flight had finished.
        land();
        changed = true;
    }
    return changed;
}

// ---- hints ----------------------------------------------------------------------------------------

void FlightRoom::Demo_Loop(Vec2 a, Vec2 b) {
    demoHand_->stopAllActions();
    demoHand_->setRotation(kDemoRotation);
    demoHand_->setPosition(a);
    demoHand_->setVisible(true);
    demoHand_->stopAllActions();
    // One round takes 1 s: 0.7 s visible on the way to b, then 0.3 s hidden on the way back, so
    // the hand appears to move in one direction only.
    demoHand_->runAction(RepeatForever::create(Sequence::create(
        MoveTo::create(kDemoOut, b), Hide::create(), MoveTo::create(kDemoBack, a), Show::create())));
}

void FlightRoom::Hide_Demo_Hand() {
    demoHand_->stopAllActions();
    demoHand_->setVisible(false);
}

void FlightRoom::handRun() {
    for (Sprite* a : arrows_) {
        // This ends the scale pulse from Build_Hints, so an arrow hops instead of pulsing.
        a->stopAllActions();
        a->runAction(RepeatForever::create(
            Sequence::create(JumpTo::create(kHopTime, a->getPosition(), kHopHeight, 1))));
    }
}

void FlightRoom::progressBar(BarSlideType t) {
    for (const BarSlide& s : slides_) {
        if (s.type != t) continue;
        // The bar is emptied before its frame slides, so it does not come into view with the last
        // stage's progress.
        if (s.reset) bar_->setPercentage(0);
        // A slide still under way is stopped, or two moves would pull the frame to different
        // places.
        barFrame_->stopAllActions();
        barFrame_->runAction(MoveTo::create(kBarSlide, s.to));
        return;
    }
}

// ---- praise ---------------------------------------------------------------------------------------

void FlightRoom::ParticleCallTools(int t) {
    Play(kChangeSound);
    if (t < 1 || t > kBurstTypes) return;
    ParticleSystem* p = ParticleSystem::create(format(kBurstFormat, t));
    p->setScale(Design_Scale(1));
    p->setDuration(kBurstDuration);
    p->setAutoRemoveOnFinish(removeFinished_);
    addChild(p, kBurstZ);
    // The slot keeps a reference, so burst(t) stays valid after the system has left the layer. A
    // new burst of the same type takes over the slot.
    bursts_[t - 1] = p;
}

// The returned system is not kept here. When finished systems are removed, a caller that needs it
// after `duration` must hold its own reference.
ParticleSystem* FlightRoom::Add_Particle(const std::string& plist, Vec2 at, float duration, int z) {
    ParticleSystem* p = ParticleSystem::create(plist);
    p->setPosition(at);
    p->setScale(Design_Scale(1));
    p->setDuration(duration);
    p->setAutoRemoveOnFinish(removeFinished_);
    addChild(p, z);
    return p;
}

void FlightRoom::randomSound() {
    int& n = *praiseCounter_;
    // The voices run 0 to 9 and wrap: at 9 voice 9 plays and the counter becomes 10, then the next
    // call plays voice 0 and stores 1. The counter belongs to the room or the game, so its value
    // carries over from whatever else uses it.
    if (n >= 10) {
        n = 1;
        Play(Hand_Indication::Praise_Voice(0));
        return;
    }
    int v = n;
    n = v + 1;
    // A negative counter still counts up by one, but silently, until it reaches 0.
    if (v >= 0) Play(Hand_Indication::Praise_Voice(v));
}

void FlightRoom::Praise(int type, Vec2 at) {
    ParticleCallTools(type);
    randomSound();
    // The burst is looked up after ParticleCallTools has stored the new one, so the older burst of
    // this type is not moved. A type outside 1..4 gives null, leaving the sound and the voice.
    if (ParticleSystem* p = burst(type)) p->setPosition(at);
}

}  // namespace room
