// What the shared services and every room and sub-scene share: the place where nodes out of play
// wait, the delay before a scene listens to the back key, and the sounds played all over the game.
// Rooms reach them through rooms/common/constants.h.
#pragma once

#include "engine/base/geometry.h"

namespace shared {

// Where a node out of play waits.
inline constexpr engine::Vec2 kParked{10000, 10000};
// A scene (and its coin panel and story pop-up) listens to the back key only this long after it
// is built.
inline constexpr float kKeysDelay = 1.5f;

inline constexpr const char* kEntrySound = "Entry_SFX.mp3";
inline constexpr float kEntrySoundLength = 0.26f;
inline constexpr const char* kTapSound = "tapbutton.mp3";

}  // namespace shared
