// Stands in for the next level's room while that room is not in the game yet, so the loader at the
// end of a playthrough has a room to open.
#pragma once

#include "engine/scene/scene.h"
#include "shell/room_table.h"

namespace room_test {

class NextLevelStandIn : public engine::Layer {
public:
    static NextLevelStandIn* create() { return engine::createAutoreleased<NextLevelStandIn>(); }
    static engine::Scene* createScene() { return engine::Scene::createWithLayer<NextLevelStandIn>(); }

    // Puts the stand-in in the level table for `level` while it lives, unless the level is built.
    class Guard {
    public:
        explicit Guard(int level) : level_(level), saved_(roomForLevel(level)) {
            if (!saved_) setRoomForLevel(level, &NextLevelStandIn::createScene);
        }
        ~Guard() { setRoomForLevel(level_, saved_); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        int level_;
        RoomFactory saved_;
    };
};

}  // namespace room_test
