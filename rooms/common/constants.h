// What every room and sub-scene shares: the place where nodes out of play wait, the delay before
// the back key is listened to, the hit marker's picture and the sounds the whole game plays.
#pragma once

#include "services/shared_constants.h"

namespace room {

// Shared with the services, which lie below the rooms.
using shared::kEntrySound;
using shared::kEntrySoundLength;
using shared::kKeysDelay;
using shared::kParked;
using shared::kTapSound;

// The sounds every room plays.
inline constexpr const char* kPutSound = "Puzzle_Put.mp3";
inline constexpr const char* kBinCatchSound = "YP_Dustbin_Catch.mp3";
inline constexpr float kBinCatchLength = 0.76f;
inline constexpr const char* kPopupOpenSound = "open_the_popup.mp3";
inline constexpr const char* kPopupCloseSound = "popup_close.mp3";
// The hit marker: an invisible dot whose box is what a held tool touches.
inline constexpr const char* kHitMarkerPicture = "A_dummy_dot.png";
inline constexpr const char* kPaymentWaitLog = "Updaye Callll";

}  // namespace room
