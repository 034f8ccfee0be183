// The one way the game's screens place a picture: a sprite made from its file, put at a point,
// shown or hidden, at an opacity (the flight rooms keep state codes in it), and added to a parent at
// a depth. `Placed` is a picture with its place, as the rooms' tables list them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

struct Placed {
    const char* picture;
    engine::Vec2 at;
};

engine::Sprite* Add_Sprite(engine::Node* parent, const std::string& picture, engine::Vec2 at, int z = 0,
                           bool visible = true, int opacity = 255);
inline engine::Sprite* Add_Sprite(engine::Node* parent, const Placed& p, int z = 0, bool visible = true,
                                  int opacity = 255) {
    return Add_Sprite(parent, p.picture, p.at, z, visible, opacity);
}
