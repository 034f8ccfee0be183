// The pool's own behaviour: its set-up and keys, the jar, litter, brush and net stages, the water
// stages, the glue popup with the purchase it starts, the endless decorate stage, and the mends of
// the flight family that hold here.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/director.h"
#include "tests/rooms/pool/pool_player.h"

using namespace engine;

namespace {

class Pool : public room_test::PoolPlayer {
protected:
    // Steps until `done` holds and returns the game time it first held (-1 after `limit` seconds).
    double timeWhen(const std::function<bool()>& done, double limit = 10) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (done()) return now();
            h.frames(1);
        }
        return done() ? now() : -1;
    }
};

TEST_F(Pool, EveryStageRunsToTheEndlessDecoration) {
    openPool();
    playCleaning();
    if (HasFatalFailure()) return;
    playGlue();
    if (HasFatalFailure()) return;
    payNow();
    if (HasFatalFailure()) return;
    for (int d = 1; d <= 4; ++d)
        choose(d, d);
}

}  // namespace
