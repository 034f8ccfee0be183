// A stage's progress bar: the bar picture filling inside its frame, made the one way both families
// make it. The skeleton rooms slide it in and out between two points (BarLayout, Enter_Progress_Bar
// and Exit_Progress_Bar in RoomScene); the flight rooms slide it along their rows (BarSlide,
// progressBar(t) in FlightRoom).
#pragma once

#include <optional>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"

namespace room {

inline constexpr const char* kBarBackPicture = "AR_Progress_Back.png";
inline constexpr const char* kBarPicture = "AR_Progress.png";

// The skeleton rooms' bar: its pictures, where it waits and where it stands while a stage runs.
struct BarLayout {
    const char* back = kBarBackPicture;
    const char* bar = kBarPicture;
    engine::Vec2 in{980, 384};
    engine::Vec2 out{1200, 384};
    float move = 1.0f;
};

// The slides a flight room's bar rows name: in at the room's first place, out again, or in at its
// second place.
enum BarSlideType : int { kBarIn = 1, kBarOut = 2, kBarInSecond = 3 };

// One slide of a flight room's bar: where the frame goes and whether the bar restarts from 0 %.
struct BarSlide {
    BarSlideType type;
    engine::Vec2 to;
    bool reset;
};

// How the bar sits and fills in its frame: it grows from `midpoint` upwards, stands at `at` (the
// frame's centre when not given) with `anchor` (the picture's centre when not given), at depth `z`
// in the frame, and starts at `percent`.
struct BarFill {
    engine::Vec2 midpoint;
    std::optional<engine::Vec2> anchor{};
    std::optional<engine::Vec2> at{};
    float percent = 0;
    int z = 0;
};

struct ProgressBar {
    engine::Sprite* frame = nullptr;
    engine::ProgressTimer* bar = nullptr;
};

// The frame of `back` at `frameAt` (depth `frameZ` in `parent`) with the bar of `picture` in it.
ProgressBar Make_Progress_Bar(engine::Node* parent, const char* back, const char* picture,
                              engine::Vec2 frameAt, int frameZ, const BarFill& fill);

}  // namespace room
