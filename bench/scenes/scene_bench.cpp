// The program around the scene entries: runs each entry (or those whose name holds the first
// argument), times every frame after its busiest moment, and prints the median, the mean, the 90th
// percentile and the worst frame. "--smoke" runs each entry once over a few frames, to show that
// every drive still reaches its moment.
#include "bench/scenes/scene_bench.h"

#include "bench/support/fresh_game.h"

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/platform/java_bridge.h"
#include "engine/render/frame.h"
#include "services/story_view.h"

namespace scene_bench {

namespace {

constexpr double kBudgetMs = 4.0;

std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
}

}  // namespace

bool Context::waitFor(const std::function<bool()>& done, double limit) {
    for (int i = 0; i < int(limit * 60); ++i) {
        if (done()) return true;
        h.frames(1);
    }
    return done();
}

void Context::tapNode(const engine::Node* n) {
    h.tap(engine::test::Harness::worldCentre(n));
}

bool Context::closeStory() {
    story_view* s = h.findByType<story_view>();
    if (!s) return false;
    if (!waitFor([&] { return s->storyButton()->getOpacity() == 255; })) return false;
    tapNode(s->storyButton());
    h.frames(1);
    return h.findByType<story_view>() == nullptr;
}

int add(Entry entry) {
    entries().push_back(std::move(entry));
    return static_cast<int>(entries().size());
}

}  // namespace scene_bench

int main(int argc, char** argv) {
    using namespace scene_bench;
    bool smoke = false;
    std::string filter;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
        } else {
            filter = argv[i];
        }
    }
    bench_support::pinToOneCore();
    const auto data =
        std::filesystem::temp_directory_path() / ("pimbrel-bench-" + std::to_string(::getpid()));
    std::printf("%-46s %8s %8s %8s %8s %7s\n", "scene (update + drawing, 1024 x 768)", "median", "mean",
                "p90", "worst", "frames");
    int status = 0;
    for (const Entry& e : entries()) {
        if (!filter.empty() && e.name.find(filter) == std::string::npos) continue;
        std::vector<double> ms;
        bool reached = true;
        for (int run = 0; run < (smoke ? 1 : e.runs) && reached; ++run) {
            bench_support::freshGame(data);
            engine::test::Harness h;
            engine::Director& d = engine::Director::instance();
            d.setWindowSize({1024, 768});
            d.setDesignResolution({1024, 768});
            Context c{h};
            reached = e.busiest(c);
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
            for (int f = 0; f < (smoke ? 3 : e.frames) && reached; ++f) {
                auto t0 = std::chrono::steady_clock::now();
                d.step(engine::test::kFrame);
                surface = engine::drawFrame(surface);
                auto t1 = std::chrono::steady_clock::now();
                ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
            cairo_surface_destroy(surface);
        }
        if (!reached || ms.empty()) {
            std::printf("%-46s could not reach its busiest moment\n", e.name.c_str());
            status = 1;
            continue;
        }
        double median = bench_support::percentile(ms, 0.5);
        double mean = 0;
        for (double m : ms)
            mean += m / static_cast<double>(ms.size());
        std::printf("%-46s %6.2fms %6.2fms %6.2fms %6.2fms %7zu%s\n", e.name.c_str(), median, mean,
                    bench_support::percentile(ms, 0.9), bench_support::percentile(ms, 1.0), ms.size(),
                    median > kBudgetMs ? "  over the 4 ms budget" : "");
    }
    engine::JavaBridge::reset();
    engine::setAudioBackend(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return status;
}
