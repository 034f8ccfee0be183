// A plain room that stands in for a level whose room is not in the game yet, so that a playthrough
// can follow the loader into it; the level's own room (or none) is put back when the test ends.
#pragma once

#include "engine/scene/scene.h"
#include "shell/room_table.h"

namespace room_test {

class NextLevelStandIn : public engine::Layer {
public:
    static NextLevelStandIn* create() { return engine::createAutoreleased<NextLevelStandIn>(); }
    static engine::Scene* createScene() { return engine::Scene::createWithLayer<NextLevelStandIn>(); }
};

class LevelStandIn {
public:
    explicit LevelStandIn(int level) : level_(level), saved_(roomForLevel(level)) {
        if (!saved_) setRoomForLevel(level_, &NextLevelStandIn::createScene);
    }
    ~LevelStandIn() { setRoomForLevel(level_, saved_); }
    LevelStandIn(const LevelStandIn&) = delete;
    LevelStandIn& operator=(const LevelStandIn&) = delete;

private:
    int level_;
    RoomFactory saved_;
};

}  // namespace room_test
