// The engine's one random generator. Seeded once (--seed), it makes every run with the same input
// repeat exactly. The mapping to ranges is our own, so results do not depend on the standard library.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint64_t s);
    static uint64_t next();
    // A whole number in [lo, hi], both included.
    static int intBetween(int lo, int hi);
    // A float in [0, 1).
    static float unit();
    // A float in [-1, 1), as the particle variances use.
    static float minus1to1() { return unit() * 2.0f - 1.0f; }
};

}  // namespace engine
