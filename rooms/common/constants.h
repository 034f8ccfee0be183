// What every room and sub-scene shares: the place where nodes out of play wait, the delay before
// the back key is listened to, and the sounds the whole game plays.
#pragma once

#include "engine/base/geometry.h"

namespace room {

// Where a node out of play waits.
inline constexpr engine::Vec2 kParked{10000, 10000};
// A scene listens to the back key only this long after it is built.
inline constexpr float kKeysDelay = 1.5f;

// The sounds every room plays.
inline constexpr const char* kEntrySound = "Entry_SFX.mp3";
inline constexpr const char* kTapSound = "tapbutton.mp3";
inline constexpr const char* kPutSound = "Puzzle_Put.mp3";
inline constexpr const char* kBinCatchSound = "YP_Dustbin_Catch.mp3";
inline constexpr float kBinCatchLength = 0.76f;
inline constexpr const char* kPopupOpenSound = "open_the_popup.mp3";
inline constexpr const char* kPopupCloseSound = "popup_close.mp3";
inline constexpr const char* kPaymentWaitLog = "Updaye Callll";

}  // namespace room
