// The popups a room opens over itself for a repair, in the two looks the families use.
//   Open_Popup, Close_Popup   the skeleton rooms' popup: a layer that eases to the frame's corner
//                             while it grows (with its sound), and shrinks away again after
//                             `delay` with "popup_close.mp3", then `then`.
//   BackdropPopup             the flight rooms' popup: a backdrop over the room and a layer parked
//                             beside the frame at scale 0; it opens at (0, 0) as the backdrop fades
//                             in and the layer grows with "pop_up_open.mp3", then `then`; its
//                             closing actions shrink it with "popup_close.mp3" and fade the backdrop.
#pragma once

#include <functional>

#include "engine/action/action.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "rooms/common/constants.h"

namespace room {

void Open_Popup(engine::Node* popup, const char* sound = kPopupOpenSound);
void Close_Popup(engine::Node* popup, float delay, std::function<void()> then);

// Where a flight room's popup layer waits.
inline constexpr engine::Vec2 kPopupParked{1200, 0};

class BackdropPopup {
public:
    // The backdrop and the parked layer, added to `room`; returns the layer the popup's parts go on.
    engine::Node* Build(engine::Node* room, const char* backdrop);
    void Open(std::function<void()> then);
    engine::FiniteTimeAction* Close_Action();

    engine::Node* layer() const { return layer_; }
    engine::Sprite* backdrop() const { return backdrop_; }

private:
    engine::Node* layer_ = nullptr;
    engine::Sprite* backdrop_ = nullptr;
};

}  // namespace room
