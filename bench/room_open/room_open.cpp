// How long a room takes to open the first time it is visited: from the tap that opens it (its
// scene made and shown in place of the last) to its first frame drawn, with every picture it shows
// made afresh (PNG decoded, drawing rasterised or box made) as on a first visit. Each room of the
// level table and each scene a room pushes, on one core; prints the median of a few runs, how many
// pictures the first frame loaded, and how many of them are still labelled boxes.
#include <cairo.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/fresh_game.h"
#include "engine/core/director.h"
#include "engine/render/frame.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "rooms/house/activity_color_draw.h"
#include "rooms/kitchen/cake_decoration.h"
#include "rooms/kitchen/cake_making.h"
#include "rooms/kitchen/fruit_collect.h"
#include "rooms/kitchen/niddle_repair.h"
#include "rooms/shop/dress_up_purchase.h"
#include "rooms/shop/money_give.h"
#include "rooms/shop/purchase_screen.h"
#include "services/game_state.h"
#include "shell/level_screen.h"
#include "shell/loading_screen.h"
#include "shell/room_table.h"

namespace {

constexpr double kBudgetMs = 300.0;

struct Entry {
    const char* name;
    int level;
    std::function<engine::Scene*()> make;
    bool pushed;  // pushed over the room, as the game does, rather than in its place
};

std::vector<Entry> entries() {
    std::vector<Entry> all = {
        {"loading screen", 0, Loading_Screen::createScene, false},
        {"title screen", 0, MainScene::createScene, false},
        {"level screen", 0, level_screen::createScene, false},
    };
    static const char* rooms[] = {"kitchen",       "bedroom", "dress-up corner", "living room",
                                  "activity room", "laundry", "bathroom",        "swimming pool"};
    for (int level = 1; level <= 8; ++level)
        all.push_back({rooms[level - 1], level, [level] { return roomForLevel(level)(); }, false});
    all.push_back({"fruit sorting", 1, Kitchen_Fruit_Collect::createScene, true});
    all.push_back({"needle repair", 1, Kitchen_Niddle_Repair::createScene, true});
    all.push_back({"cake making", 1, Kitchen_Cake_Making::createScene, true});
    all.push_back({"cake decoration", 1, Kitchen_Cake_Decoration::createScene, true});
    all.push_back({"clothes shop", 3, DressUpPurchase::createScene, true});
    all.push_back({"shelf shop (toys)", 5, Purchase_Screen::createScene, true});
    all.push_back({"shelf shop (bath)", 7, Purchase_Screen::createScene, true});
    all.push_back({"colouring", 5, Activity_Color_Draw::createScene, true});
    all.push_back({"payment screen", 5, Money_Give::createScene, true});
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    std::string filter = argc > 1 ? argv[1] : "";
    const int runs = 5;
    bench_support::pinToOneCore();
    const auto data = std::filesystem::temp_directory_path() / ("pimbrel-open-" + std::to_string(::getpid()));
    std::printf("%-22s %9s %9s %9s %7s\n", "scene (first visit)", "median", "worst", "pictures", "boxes");
    int status = 0;
    for (const Entry& e : entries()) {
        if (!filter.empty() && std::string(e.name).find(filter) == std::string::npos) continue;
        std::vector<double> ms;
        size_t pictures = 0, boxes = 0;
        for (int run = 0; run < runs; ++run) {
            bench_support::freshGame(data);
            engine::test::Harness h;
            engine::Director& d = engine::Director::instance();
            d.setWindowSize({1024, 768});
            d.setDesignResolution({1024, 768});
            h.boot(engine::Scene::createWithLayer<engine::Layer>());
            h.frames(1);
            LEVELNO = e.level;
            engine::TextureCache& cache = engine::TextureCache::instance();
            cache.removeAll();
            cache.reloadTable();
            size_t boxesBefore = 0;
            for (const auto& [name, count] : cache.boxesMade())
                boxesBefore += static_cast<size_t>(count);
            cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
            auto t0 = std::chrono::steady_clock::now();
            engine::Scene* s = e.make();
            if (!s) {
                std::printf("%-22s could not be made\n", e.name);
                status = 1;
                cairo_surface_destroy(frame);
                break;
            }
            if (e.pushed)
                d.pushScene(s);
            else
                d.replaceScene(s);
            d.step(engine::test::kFrame);
            frame = engine::drawFrame(frame);
            auto t1 = std::chrono::steady_clock::now();
            cairo_surface_destroy(frame);
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            pictures = cache.size();
            boxes = 0;
            for (const auto& [name, count] : cache.boxesMade())
                boxes += static_cast<size_t>(count);
            boxes -= boxesBefore;
        }
        if (ms.size() < static_cast<size_t>(runs)) continue;
        double median = bench_support::percentile(ms, 0.5);
        std::printf("%-22s %7.1fms %7.1fms %9zu %7zu%s\n", e.name, median, bench_support::percentile(ms, 1.0),
                    pictures, boxes, median > kBudgetMs ? "  over the 300 ms target" : "");
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return status;
}
