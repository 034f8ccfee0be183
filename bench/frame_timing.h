// Times the benchmark's frames: each iteration is one step of 1/60 s plus the drawing into `target`;
// the median (and, when asked, the 90th percentile) go into the state's counters in milliseconds.
#pragma once

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/director.h"
#include "engine/render/frame.h"

inline void timeFrames(benchmark::State& state, cairo_surface_t* target, bool p90 = true) {
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        engine::Director::instance().step(1 / 60.f);
        engine::drawFrame(target);
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["median_ms"] = ms[ms.size() / 2];
    if (p90) state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
}
