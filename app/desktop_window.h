// The desktop window: an SDL2 window that plays the game in real time. It feeds the scene manager
// real frame times (clamped), turns mouse, finger and key events into the engine's input, draws
// each frame with cairo and presents it through a streaming texture on a graphics card, or where
// there is none straight into the window's own surface (drawn in its pixels where their layout is
// the frame's, else copied). One window per program.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/base/geometry.h"
#include "engine/core/event_dispatcher.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
typedef union SDL_Event SDL_Event;
typedef struct _cairo_surface cairo_surface_t;

namespace app {

// Where the desktop back ends (audio, ...) are installed before the game starts; the lead wires it.
void installDesktopServices();

class DesktopWindow {
public:
    explicit DesktopWindow(const Options& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window, starts the game and runs the loop until the window closes, the game ends or
    // the --shot-after frame is saved. Returns the exit status (0, or 1 when something failed).
    int run();

    // The window while run() is going (the game's application delegate sets the hooks through it).
    static DesktopWindow* current();

    // Told when the application goes to the background (minimised) and comes back (restored). The
    // window holds the sound meanwhile; losing the focus alone changes nothing.
    std::function<void()> onEnterBackground;
    std::function<void()> onEnterForeground;

    bool isInBackground() const { return background_; }

    // True when frames are copied into the window's own surface (no graphics card).
    bool presentsOnWindowSurface() const { return windowSurface_; }
    SDL_Window* sdlWindow() const { return window_; }
    // The surface the last frame was drawn on (null before the first).
    cairo_surface_t* frame() const { return surface_; }

    // The pieces run() is made of, open to tests: opening the window (which tells the scene manager
    // its pixel size), turning one SDL event into engine input, and showing the current frame.
    bool open();
    void handle(const SDL_Event& e);
    void present();

private:
    void close();
    void updatePixelSize();
    void touch(engine::TouchPhase phase, int id, engine::Vec2 view);
    void enterBackground();
    void enterForeground();
    void presentOnWindowSurface();
    // Makes the frame's surface the window surface's own pixels where their layout is the frame's.
    void drawInPlace();
    void syncTitle();

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    bool windowSurface_ = false;        // the frame goes into the window's own surface, no renderer
    bool inPlace_ = false;              // surface_ is drawn in the window surface's own pixels
    int pixelW_ = 0, pixelH_ = 0;       // the drawable size in pixels
    int windowW_ = 0, windowH_ = 0;     // the window's size in the units mouse events use
    std::map<int, engine::Vec2> held_;  // touches down: engine touch id -> last view point
    std::map<long long, int> fingers_;  // SDL finger id -> engine touch id (1, 2, ...)
    bool background_ = false;
    bool quit_ = false;
    bool capReported_ = false;  // the frame size cap has been logged
    std::string title_;
};

// Runs the game in a desktop window; the exit status.
int runWindow(const Options& options);

}  // namespace app
