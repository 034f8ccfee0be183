// The bathroom's own behaviour: its build, its keys, its six cleaning stages and their handovers,
// the lamp repair popup and the decorate stage.
#include <gtest/gtest.h>

#include "tests/rooms/wet/bathroom_player.h"

using namespace engine;

namespace {

class Bathroom : public room_test::BathroomPlayer {};

TEST_F(Bathroom, CleaningRepairAndDecorRunToTheNextButton) {
    openRoom();
    playCleaning();
    playLamp();
    payNow();
    for (int i = 0; i < 4; ++i)
        choose(Room::kLamp, 2);
    EXPECT_EQ(b->coins()->nextButton()->getPosition(), Vec2(964, 715));
}

}  // namespace
