// The game's first 20 s from start-up (the loading screen): the drawing the desktop window shows,
// without the window, to set the window's own cost against.
#include "app/game_entry.h"
#include "bench/scenes/scene_bench.h"

namespace {

bool startUp(scene_bench::Context&) {
    app::launchGame();
    return true;
}

const int kAdded = scene_bench::add({"loading screen: first 20 s from start-up", startUp, 1200, 1});

}  // namespace
