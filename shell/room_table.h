// Which room scene each level opens. The level screen and the between-level loader both open rooms
// through this one table; a level whose room is not built yet logs one line and opens nothing.
#pragma once

namespace engine {
class Scene;
}

using RoomFactory = engine::Scene* (*)();

// The room scene factory of a level (1 to 8), or null when that room is not built.
RoomFactory roomForLevel(int level);
// Replaces the running scene with the room of `level`; false (with a log line for a level in range)
// when there is none.
bool openRoomForLevel(int level);
// Replaces a level's factory (tests stand a fake room in; null marks it not built).
void setRoomForLevel(int level, RoomFactory factory);
