// Small motions several scenes share: the jelly wobble and a movement with its clip.
#pragma once

#include <vector>

namespace engine {
class FiniteTimeAction;
}

namespace room {

// Six scalings of 0.1 s each: (0.8, 1), (1, 0.8), (1, 1), (1.1, 0.9), (0.9, 1), (1, 1).
engine::FiniteTimeAction* jellyWobble();

// The actions run together with `clip` played for `length` seconds beside them (a sound tied to a
// movement); without the clip when it cannot be made.
engine::FiniteTimeAction* withSound(std::vector<engine::FiniteTimeAction*> actions, const char* clip,
                                    float length);

}  // namespace room
