// What the desktop window costs beside the drawing: opens the real window (under whatever display
// the environment gives, Xvfb for a machine without a GPU), starts the game and, on the loading
// screen, times in one run the drawing of a frame alone (into a surface of its own) against the
// window showing one (its drawing plus the hand-over to the display), in CPU time of this thread,
// frames taking turns at the game's pace of 60 a second.
// Also prints the time from the start of the program to the first frame shown and the resident
// memory then and at the end. Says so and exits 0 when no window can be opened.
#include <cairo.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop_window.h"
#include "app/game_entry.h"
#include "bench/support/fresh_game.h"
#include "engine/core/director.h"
#include "engine/render/frame.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double residentMiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Milliseconds since this process was started (the kernel counts in clock ticks, 10 ms here).
double msSinceExec() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    double started = std::stod(field) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6 - started;
}

}  // namespace

int main(int argc, char** argv) {
    auto start = std::chrono::steady_clock::now();
    int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    bench_support::freshGame(std::filesystem::temp_directory_path() / "pimbrel-bench-window");
    app::Options options;
    app::DesktopWindow window(options);
    if (!window.open()) {
        std::printf("bench_window: no window could be opened (%s); nothing measured\n", SDL_GetError());
        return 0;
    }
    engine::Director& d = engine::Director::instance();
    app::launchGame();
    d.step(1.0f / 60);
    window.present();
    double firstFrameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    double sinceExec = msSinceExec();
    double firstRss = residentMiB();

    bench_support::pinToOneCore();
    cairo_surface_t* own = nullptr;
    std::vector<double> drawing, shown;
    // As the game's loop does: a frame every 1/60 s, sleeping between. Frames take turns: one
    // shown in the window, the next drawn alone, so both see the same scene and the same caches.
    auto tick = std::chrono::steady_clock::now();
    for (int i = 0; i < 2 * frames; ++i) {
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        d.step(1.0f / 60);
        double a = threadCpuMs();
        if (i % 2) {
            own = engine::drawFrame(own);
            drawing.push_back(threadCpuMs() - a);
        } else {
            window.present();
            shown.push_back(threadCpuMs() - a);
        }
        tick += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(tick);
    }
    if (own) cairo_surface_destroy(own);
    double drawMs = bench_support::percentile(drawing, 0.5);
    double windowMs = bench_support::percentile(shown, 0.5);
    std::printf("bench_window: %s, %d frames of the loading screen at 1024x768\n",
                window.presentsOnWindowSurface() ? "window surface" : "renderer", frames);
    std::printf("  drawing alone   %.3f ms a frame (median CPU)\n", drawMs);
    std::printf("  window          %.3f ms a frame (median CPU), %.2fx the drawing\n", windowMs,
                drawMs > 0 ? windowMs / drawMs : 0);
    std::printf("  first frame     %.0f ms after main began, %.0f ms after the process started\n",
                firstFrameMs, sinceExec);
    std::printf("  resident        %.1f MiB at the first frame, %.1f MiB at the end\n", firstRss,
                residentMiB());
    d.reset();
    return 0;
}
