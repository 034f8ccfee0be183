#include "rooms/common/motions.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/scene/sprite.h"
#include "rooms/common/constants.h"
#include "services/sound_action.h"

namespace room {
namespace {

constexpr engine::Vec2 kWobble[] = {{0.8f, 1}, {1, 0.8f}, {1, 1}, {1.1f, 0.9f}, {0.9f, 1}, {1, 1}};
constexpr float kWobbleStep = 0.1f;

constexpr float kEntryLength = 0.26f;
constexpr float kNextRise = 0.5f;
constexpr float kNextPulseStep = 0.2f;
constexpr float kNextPulse = 1.1f;
constexpr unsigned kNextPulses = 4294967295u;  // for good
constexpr float kNextTurn = 5;
constexpr float kNextTurnTime = 0.2f;
constexpr int kNextFree = -1;
constexpr int kNextTapped = 10;

}  // namespace

engine::FiniteTimeAction* jellyWobble() {
    std::vector<engine::FiniteTimeAction*> steps;
    for (engine::Vec2 s : kWobble)
        steps.push_back(engine::ScaleTo::create(kWobbleStep, s.x, s.y));
    return engine::Sequence::create(steps);
}

engine::FiniteTimeAction* withSound(std::vector<engine::FiniteTimeAction*> actions, const char* clip,
                                    float length) {
    if (engine::FiniteTimeAction* s = SoundAction::create(clip, length)) actions.push_back(s);
    return engine::Spawn::create(actions);
}

void raiseNext(engine::Sprite* next, engine::Vec2 to, float delay) {
    using namespace engine;
    next->runAction(
        Sequence::create(DelayTime::create(delay),
                         Spawn::create(EaseBackOut::create(MoveTo::create(kNextRise, to)),
                                       SoundAction::create(kEntrySound, kEntryLength)),
                         Repeat::create(Sequence::create(ScaleTo::create(kNextPulseStep, kNextPulse),
                                                         ScaleTo::create(kNextPulseStep, 1.0f)),
                                        kNextPulses)));
}

bool tapNext(engine::Sprite* next, engine::Vec2 p, std::function<void()> then) {
    using namespace engine;
    if (!next->getBoundingBox().containsPoint(p) || next->getTag() != kNextFree) return false;
    audio().playEffect(kTapSound);
    next->stopAllActions();
    next->setScale(1);
    next->setTag(kNextTapped);
    next->runAction(Sequence::create(RotateBy::create(kNextTurnTime, kNextTurn),
                                     RotateBy::create(kNextTurnTime, -kNextTurn),
                                     CallFunc::create(std::move(then))));
    return true;
}

}  // namespace room
