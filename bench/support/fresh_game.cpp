#include "bench/support/fresh_game.h"

#include <sched.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/settings.h"
#include "services/game_state.h"
#include "shell/scene_links.h"

namespace bench_support {

void freshGame(const std::filesystem::path& data) {
    resetGameState();
    linkScenes();
    engine::setAudioBackend(nullptr);
    engine::JavaBridge::installRecorder();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::FileUtils::instance().setWritablePath(data.string());
    engine::Settings::instance().reload();
    engine::Log::setQuiet(true);
}

void pinToOneCore() {
    int cpu = sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace bench_support
