// Small motions several scenes share: the jelly wobble, a movement with its clip, and the rise and
// one-tap wiggle of a scene's own Next button.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

namespace room {

// Six scalings of 0.1 s each: (0.8, 1), (1, 0.8), (1, 1), (1.1, 0.9), (0.9, 1), (1, 1).
engine::FiniteTimeAction* jellyWobble();

// The actions run together with `clip` played for `length` seconds beside them (a sound tied to a
// movement); without the clip when it cannot be made.
engine::FiniteTimeAction* withSound(std::vector<engine::FiniteTimeAction*> actions, const char* clip,
                                    float length);

// After `delay`, a Next button rises to `to` with its sound, then pulses for good.
void raiseNext(engine::Sprite* next, engine::Vec2 to, float delay);
// A Next tap, accepted once (tag -1, then 10): the tap sound, the wiggle, then `then`. False when
// the touch misses the button or it was already tapped.
bool tapNext(engine::Sprite* next, engine::Vec2 p, std::function<void()> then);

}  // namespace room
