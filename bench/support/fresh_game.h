// What every benchmark run of a real scene starts from: the game-wide state at its load values, the
// recording audio and Java bridge, settings in a folder of the run's own, the links start-up makes;
// and the one core the timing runs on.
#pragma once

#include <filesystem>
#include <vector>

namespace bench_support {

void freshGame(const std::filesystem::path& data);
// One core: the work is measured as the game runs it, without the scheduler moving it around.
void pinToOneCore();
double percentile(std::vector<double> v, double p);

}  // namespace bench_support
