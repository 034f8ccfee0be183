#include "rooms/common/motions.h"

#include "engine/action/actions.h"
#include "services/sound_action.h"

namespace room {
namespace {

constexpr engine::Vec2 kWobble[] = {{0.8f, 1}, {1, 0.8f}, {1, 1}, {1.1f, 0.9f}, {0.9f, 1}, {1, 1}};
constexpr float kWobbleStep = 0.1f;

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

}  // namespace room
