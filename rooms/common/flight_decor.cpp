/*
 * Runs the decorate panels as a loop driven by touches and by action call-backs. A tap on a
 * choosable item opens its panel, a tap on a ready thumb makes the choice, and the sparkle, the
 * re-skin and the thumbs' flight home follow on timers until Re_Enable makes the items choosable
 * again. Three things gate each touch: lock_ during animations, the items' opacity codes, and
 * open_, which marks the item whose thumbs may be chosen. Build must run before anything else, and
 * item and thumb numbers count from 1 while the vectors count from 0.
 */
#include "rooms/common/flight_decor.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "rooms/common/flight_room.h"
#include "rooms/common/motions.h"
#include "services/levels.h"

using namespace engine;

namespace room {

namespace {

constexpr const char* kThumbSound = "bandageout.mp3";
constexpr const char* kDonePlist = "doneParticles.plist";
constexpr float kThumbStagger = 0.2f;
constexpr float kHomeTime = 0.5f;
constexpr float kPressScale = 0.95f;
constexpr float kPressTime = 0.2f;
constexpr float kDoneDuration = 0.5f;
constexpr float kSparkleRest = 0.5f;
constexpr float kItemPulse = 1.1f;
constexpr float kItemPulseTime = 0.4f;
// Thumbs up to this number sound when they land; the later ones as they leave. Flying home, the
// order is reversed: thumbs from this number up sound when they land.
constexpr int kLastLandingSound = 3;

FiniteTimeAction* thumbSound() {
    return CallFunc::create([] { audio().playEffect(kThumbSound); });
}

}  // namespace

// The test is for equality and the count grows by one per choice, so the policy answers true once:
// with n = 3 the third choice brings Next and the fourth does not ask again.
NextPolicy Next_At_Choice(int n) {
    return [n](int choices) { return choices == n; };
}

NextPolicy Next_Never() {
    return [](int) { return false; };
}

// A room without a row in the level table gets the same policy as a level that does not end with
// Next.
NextPolicy Next_For(const char* room, int n) {
    const levels::Level* row = levels::ofRoom(room);
    return row && row->endsWithNext ? Next_At_Choice(n) : Next_Never();
}

void FlightDecor::Build(FlightRoom* room, std::vector<DecorRow> rows, std::vector<int> itemOrder,
                        std::vector<int> choiceOrder, int burstType, NextPolicy next,
                        std::function<void()> onNext) {
    room_ = room;
    rows_ = std::move(rows);
    itemOrder_ = std::move(itemOrder);
    choiceOrder_ = std::move(choiceOrder);
    burstType_ = burstType;
    next_ = std::move(next);
    onNext_ = std::move(onNext);
    open_.assign(rows_.size(), 0);
    hintShown_.assign(rows_.size(), 0);
    thumbs_.assign(rows_.size(), {});
    for (int k = 1; k <= kDecorThumbs; ++k)
        for (size_t i = 0; i < rows_.size(); ++i) {
            Sprite* t = Sprite::create(format(rows_[i].thumbFormat, k));
            t->setPosition(rows_[i].thumbStart);
            t->setScale(0);
            room_->addChild(t);
            thumbs_[i][k - 1] = t;
        }
}

// The codes differ from 255 by a few steps at most, so an item can carry its state in its opacity
// and still look solid.
void FlightDecor::Set_All(int code) {
    for (const DecorRow& r : rows_)
        r.item->setOpacity(uint8_t(code));
}

void FlightDecor::Enable() {
    Set_All(kChoosable);
}

void FlightDecor::Touch_Began(Vec2 p) {
    if (lock_) return;
    // Items come first, but while a panel stands open they are all kLocked, so the touch falls
    // through to the thumbs. Another item cannot be opened until a choice has led to Re_Enable or
    // the room calls Enable.
    if (Item_Tap(p)) return;
    Choice(p);
}

bool FlightDecor::Item_Tap(Vec2 p) {
    for (int item : itemOrder_) {
        Sprite* it = rows_[item - 1].item;
        // Where items overlap, the one earlier in itemOrder_ takes the tap.
        if (it->getOpacity() != kChoosable || !it->getBoundingBox().containsPoint(p)) continue;
        Open(item);
        return true;
    }
    return false;
}

void FlightDecor::Open(int item) {
    const DecorRow& r = rows_[item - 1];
    lock_ = true;
    audio().playEffect(kButtonTouchSound);
    Set_All(kLocked);
    // Arrow 0 means no arrow: the room's lookup returns null for a number outside its list, and
    // the test skips it.
    if (Sprite* a = r.arrowSprite ? r.arrowSprite : room_->arrow(r.arrow)) a->setVisible(false);
    open_[item - 1] = 1;
    if (onItemTap) onItemTap();
    for (int k = 1; k <= kDecorThumbs; ++k) {
        Sprite* t = thumbs_[item - 1][k - 1];
        float time = k == 1 ? r.firstThumbTime : 0.3f;
        std::vector<FiniteTimeAction*> fly{ScaleTo::create(time, 1), MoveTo::create(time, r.fans[k - 1])};
        std::vector<FiniteTimeAction*> steps;
        // Thumbs leave 0.2 s apart: thumb 1 at once, thumb 5 after 0.8 s.
        if (k > 1) steps.push_back(DelayTime::create((k - 1) * kThumbStagger));
        if (k <= kLastLandingSound) {
            steps.push_back(Spawn::create(fly));
            steps.push_back(thumbSound());
        } else {
            fly.push_back(thumbSound());
            steps.push_back(Spawn::create(fly));
        }
        // The last thumb lands at 0.8 + 0.3 = 1.1 s and gives the touches back before its wobble
        // starts. The hint shows once per item, and Set_Tap_Hint must have been called by then
        // because tapHint_ is used directly.
        if (k == kDecorThumbs)
            steps.push_back(CallFunc::create([this, item] {
                lock_ = false;
                if (hintShown_[item - 1] == 0) {
                    tapHint_->setPosition(rows_[item - 1].hintAt);
                    tapHint_->setVisible(true);
                    hintShown_[item - 1] = 1;
                }
            }));
        steps.push_back(jellyWobble());
        t->runAction(Sequence::create(steps));
    }
}

bool FlightDecor::Choice(Vec2 p) {
    for (int item : choiceOrder_)
        for (int k = 1; k <= kDecorThumbs; ++k) {
            Sprite* t = thumbs_[item - 1][k - 1];
            // A thumb counts only while its own item is open and its code is kReady, so the thumbs
            // of closed panels never answer.
            if (open_[item - 1] != 1 || t->getOpacity() != kReady || !t->getBoundingBox().containsPoint(p))
                continue;
            Choose(item, k);
            return true;
        }
    return false;
}

void FlightDecor::Choose(int item, int k) {
    const DecorRow& r = rows_[item - 1];
    Sprite* t = thumbs_[item - 1][k - 1];
    lock_ = true;
    audio().playEffect(kButtonTouchSound);
    // Closing the item here keeps its thumbs from being chosen again, even apart from the lock.
    open_[item - 1] = 0;
    tapHint_->setVisible(false);
    chosen_ = k;
    ++choices_;
    t->setOpacity(kHeld);
    // The thumb may still be wobbling from its arrival; a wobble left running would fight the
    // press over the scale.
    t->stopAllActions();
    if (onChoice) onChoice();
    // The count already includes this choice, so the first choice asks the policy with 1. Next is
    // called right away, before the sparkle reaches the item.
    if (next_ && next_(choices_) && onNext_) onNext_();
    t->runAction(Sequence::create(ScaleTo::create(kPressTime, kPressScale), ScaleTo::create(kPressTime, 1)));
    done_ = ParticleSystem::create(kDonePlist);
    done_->setPosition(t->getPosition());
    done_->setScale(1);
    done_->setDuration(kDoneDuration);
    // done_ holds its own reference, so doneParticle() stays usable after a finished sparkle has
    // left the room.
    done_->setAutoRemoveOnFinish(room_->removesFinishedParticles());
    room_->addChild(done_.get());
    done_->runAction(MoveTo::create(r.sparkleTime, r.sparkleTo ? *r.sparkleTo : r.item->getPosition()));
    // The call-backs run on the room, not on the sparkle: a finished sparkle may leave the room
    // without taking the panel's re-enable with it.
    room_->runAction(Sequence::create(
        DelayTime::create(r.sparkleTime), CallFunc::create([this, item] { Sparkle_Arrived(item); }),
        DelayTime::create(kSparkleRest), CallFunc::create([this, item, k] { Thumbs_Home(item, k); })));
}

void FlightDecor::Sparkle_Arrived(int item) {
    const DecorRow& r = rows_[item - 1];
    // chosen_ is still this choice's variant, because the lock lets no other choice in before
    // Re_Enable.
    r.item->setTexture(format(r.wornFormat, chosen_));
    r.item->runAction(
        Sequence::create(ScaleTo::create(kItemPulseTime, kItemPulse), ScaleTo::create(kItemPulseTime, 1)));
    room_->Praise(burstType_, r.burstAt ? *r.burstAt : r.item->getPosition());
}

void FlightDecor::Thumbs_Home(int item, int k) {
    const DecorRow& r = rows_[item - 1];
    // The thumbs rest here rather than at thumbStart, so the next opening of this panel flies them
    // out from this point.
    Vec2 home = r.home ? *r.home : r.item->getPosition();
    for (int j = kDecorThumbs; j >= 1; --j) {
        Sprite* t = thumbs_[item - 1][j - 1];
        std::vector<FiniteTimeAction*> fly{ScaleTo::create(kHomeTime, 0), MoveTo::create(kHomeTime, home)};
        std::vector<FiniteTimeAction*> steps;
        if (j < kDecorThumbs) steps.push_back(DelayTime::create((kDecorThumbs - j) * kThumbStagger));
        if (j >= kLastLandingSound) {
            steps.push_back(Spawn::create(fly));
            steps.push_back(thumbSound());
        } else {
            fly.push_back(thumbSound());
            steps.push_back(Spawn::create(fly));
        }
        // Thumb 1 leaves last, after (5 - 1) * 0.2 = 0.8 s, and flies 0.5 s, so the panel is
        // re-enabled 1.3 s after the flight home begins. Tying this to any other thumb would free
        // the touches while thumbs still move.
        if (j == 1) steps.push_back(CallFunc::create([this, item, k] { Re_Enable(item, k); }));
        t->runAction(Sequence::create(steps));
    }
}

void FlightDecor::Re_Enable(int item, int k) {
    lock_ = false;
    // Choose left this thumb at kHeld; without the reset the variant could not be picked when the
    // panel opens again.
    thumbs_[item - 1][k - 1]->setOpacity(kReady);
    Set_All(kChoosable);
    open_[item - 1] = 0;
}

}  // namespace room
