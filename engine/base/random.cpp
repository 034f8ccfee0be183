#include "engine/base/random.h"

namespace engine {
namespace {
// splitmix64 to seed, xorshift64* to draw: small, fast and the same on every platform.
uint64_t g_state = 0x9E3779B97F4A7C15ull;
}  // namespace

void Random::seed(uint64_t s) {
    uint64_t z = s + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    g_state = (z ^ (z >> 31)) | 1;
}

uint64_t Random::next() {
    g_state ^= g_state >> 12;
    g_state ^= g_state << 25;
    g_state ^= g_state >> 27;
    return g_state * 0x2545F4914F6CDD1Dull;
}

int Random::intBetween(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(next() % span));
}

float Random::unit() {
    return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace engine
