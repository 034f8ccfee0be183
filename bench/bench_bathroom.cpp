// The cost of one frame of the real bathroom at 1024x768: the room as built, its instruction story
// open over it, the bin landed with its five pulsing pieces and bobbing arrows and the demo hand
// looping; the update (Director::step) plus the drawing into a surface kept from frame to frame.
// Reports the median and the 90th percentile of the frame times.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "bench/frame_timing.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/render/frame.h"
#include "rooms/wet/bathroom_view.h"
#include "services/game_state.h"

using namespace engine;

namespace {

void BM_BathroomFrame(benchmark::State& state) {
    Log::setQuiet(true);
    resetGameState();
    LEVELNO = 7;
    Director& d = Director::instance();
    d.reset();
    d.setWindowSize({1024, 768});
    d.setDesignResolution({1024, 768});
    d.runWithScene(BathRoomVIew::createScene());
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    for (int i = 0; i < 120; ++i)
        d.step(1 / 60.f);  // the bin lands and the hints start
    drawFrame(target);

    timeFrames(state, target);
    cairo_surface_destroy(target);
    d.reset();
}
BENCHMARK(BM_BathroomFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
