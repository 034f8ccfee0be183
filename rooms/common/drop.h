// A piece dropped into a container, as every room drops one: into the bin, the basket, the jar.
//   Fall_Into  the skeleton rooms' fall: the piece rises out of the way (`rise`), takes depth `z`,
//              then falls (`fall`, over `time`) spinning to 720 and scaling to `scale` with the
//              bin's catch sound; `tail` follows (the pick-up pieces, the laundry's clothes and bottle).
//   Drop_Into  the flight rooms' drop: placed at `at`, the piece spins to 720 while it hops onto the
//              same point, hides and is parked at `parkAt`; the container's parts pulse.
#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine

namespace room {

// The spin every dropped piece turns to.
inline constexpr float kDropSpin = 720;

void Fall_Into(engine::Sprite* piece, engine::FiniteTimeAction* rise, int z, engine::FiniteTimeAction* fall,
               float time, float scale, std::vector<engine::FiniteTimeAction*> tail);

void Drop_Into(engine::Sprite* piece, engine::Vec2 at, float hopHeight,
               const std::vector<engine::Node*>& container, engine::Vec2 parkAt);

}  // namespace room
