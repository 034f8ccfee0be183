#include "app/desktop_window.h"

#include "engine/audio/audio.h"
#include "engine/audio/mixer_audio.h"
#include "engine/platform/application.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/game_entry.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/render/frame.h"

namespace app {
namespace {

// A long stall (a debugger, a dragged window) must not make the game jump ahead.
constexpr double kMaxFrameTime = 0.1;

DesktopWindow* g_current = nullptr;

engine::KeyCode keyCode(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return engine::KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::KeyCode::Enter;
        case SDLK_SPACE:
            return engine::KeyCode::Space;
        default:
            return engine::KeyCode::Other;
    }
}

engine::Vec2 vec(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// True when the renderer draws on a graphics card. An OpenGL renderer may run on a software
// rasteriser (llvmpipe and its kin on a machine without a GPU), which costs far more per frame than
// the drawing itself.
bool onGraphicsCard(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return false;
    std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return name != "software";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* gl = getString ? getString(kGlRenderer) : nullptr;
    if (!gl) return false;
    std::string what = reinterpret_cast<const char*>(gl);
    std::transform(what.begin(), what.end(), what.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"})
        if (what.find(soft) != std::string::npos) return false;
    return true;
}

// SDL's window-less video drivers: a window there is seen by no one.
bool windowless(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

// Whether the machine may have a graphics card, told without loading any GL library: the video
// driver is a real one and the kernel offers a render node (/dev/dri/renderD*). Where it may, an
// accelerated renderer is tried and its GL renderer's name checked; where not, the frame goes
// straight into the window's surface.
bool mayHaveGraphicsCard(const std::string& driver) {
    if (windowless(driver)) return false;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// Whether a frame drawn as cairo's ARGB32 (a native-endian 32-bit word, alpha on top) has the
// memory layout of the surface's pixels, the alpha byte aside: then it can be drawn in place.
bool sameLayoutAsFrame(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 &&
           f->Bmask == 0x000000FF && !SDL_MUSTLOCK(s) && s->pitch % 4 == 0 &&
           s->pitch >= cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, s->w);
}

}  // namespace

void installDesktopServices() {
    engine::installMixerAudio();
}

DesktopWindow::DesktopWindow(const Options& options) : options_(options) {}

DesktopWindow::~DesktopWindow() {
    close();
}

DesktopWindow* DesktopWindow::current() {
    return g_current;
}

bool DesktopWindow::open() {
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::logTagged(engine::LogPriority::Error, "pimbrel", "cannot start the video system: %s",
                          SDL_GetError());
        return false;
    }
    // With no display SDL falls back on a window-less driver, and the game would play unseen. A
    // window-less driver asked for by name (SDL_VIDEODRIVER) is used as asked.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (windowless(driver) && !std::getenv("SDL_VIDEODRIVER")) {
        engine::logTagged(engine::LogPriority::Error, "pimbrel",
                          "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run it "
                          "in a desktop session, or headless with --headless --script FILE");
        return false;
    }
    title_ = engine::Director::instance().getViewName();
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::logTagged(engine::LogPriority::Error, "pimbrel", "cannot open the window: %s",
                          SDL_GetError());
        return false;
    }
    SDL_SetWindowMaximumSize(window_, kMaxWindowSide, kMaxWindowSide);
    // A renderer on a graphics card shows the frame as a texture. Without one, the frame is copied
    // into the window's own surface, which costs a copy instead of a software GL pipeline. A
    // renderer asked for by name (SDL_RENDER_DRIVER) is used as asked.
    bool rendererAsked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (rendererAsked || mayHaveGraphicsCard(driver))
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_ || (!rendererAsked && !onGraphicsCard(renderer_))) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        // The window's surface must not be shown through a GL texture either.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(window_))
            engine::logTagged(engine::LogPriority::Warn, "pimbrel",
                              "no window surface (%s); using a renderer", SDL_GetError());
        else
            windowSurface_ = true;
    }
    if (!renderer_ && !windowSurface_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_ && !windowSurface_) {
        engine::logTagged(engine::LogPriority::Error, "pimbrel", "cannot draw into the window: %s",
                          SDL_GetError());
        return false;
    }
    updatePixelSize();
    return true;
}

void DesktopWindow::close() {
    if (surface_) cairo_surface_destroy(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    windowSurface_ = inPlace_ = false;
    surface_ = nullptr;
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (SDL_WasInit(0)) SDL_Quit();
}

void DesktopWindow::updatePixelSize() {
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    int w = 0, h = 0;
    if (windowSurface_) {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        w = h = 0;
    }
    if (w <= 0 || h <= 0) {
        w = windowW_;
        h = windowH_;
    }
    // A window manager that ignores the largest size, or a dense display, could still ask for
    // a frame of gigabytes: the frame stops at the largest side and is stretched to the window.
    if ((w > kMaxWindowSide || h > kMaxWindowSide) && !capReported_) {
        engine::logTagged(engine::LogPriority::Warn, "pimbrel",
                          "the window is %dx%d pixels; frames are drawn at most %dx%d and stretched", w, h,
                          kMaxWindowSide, kMaxWindowSide);
        capReported_ = true;
    }
    pixelW_ = std::clamp(w, 1, kMaxWindowSide);
    pixelH_ = std::clamp(h, 1, kMaxWindowSide);
    engine::Director::instance().setWindowSize({static_cast<float>(pixelW_), static_cast<float>(pixelH_)});
}

void DesktopWindow::touch(engine::TouchPhase phase, int id, engine::Vec2 view) {
    if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved) {
        held_[id] = view;
    } else {
        held_.erase(id);
    }
    engine::Director::instance().queueTouch(phase, id, view);
}

void DesktopWindow::enterBackground() {
    if (background_) return;
    background_ = true;
    // Touches held when the window goes away never see their release.
    while (!held_.empty())
        touch(engine::TouchPhase::Cancelled, held_.begin()->first, held_.begin()->second);
    fingers_.clear();
    // The game's delegate decides what going away means (it stops the animation). The sound is
    // the platform's to hold, as a phone holds it for an application in the background.
    if (auto* delegate = engine::Application::instance()) {
        delegate->enterBackground();
    } else {
        engine::Director::instance().stopAnimation();
    }
    engine::audio().setOutputSuspended(true);
    if (onEnterBackground) onEnterBackground();
}

void DesktopWindow::enterForeground() {
    if (!background_) return;
    background_ = false;
    engine::audio().setOutputSuspended(false);
    if (auto* delegate = engine::Application::instance()) {
        delegate->enterForeground();
    } else {
        engine::Director::instance().startAnimation();
    }
    if (onEnterForeground) onEnterForeground();
}

void DesktopWindow::handle(const SDL_Event& e) {
    engine::Director& d = engine::Director::instance();
    // Mouse events come in window units; the engine's view is in pixels.
    double mx = windowW_ > 0 ? static_cast<double>(pixelW_) / windowW_ : 1;
    double my = windowH_ > 0 ? static_cast<double>(pixelH_) / windowH_ : 1;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updatePixelSize();
                    break;
                // Only a minimised window is the phone's background; a window that merely lost
                // the focus plays on.
                case SDL_WINDOWEVENT_MINIMIZED:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    enterForeground();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || held_.count(0))
                break;
            touch(engine::TouchPhase::Began, 0, vec(e.button.x * mx, e.button.y * my));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !held_.count(0)) break;
            touch(engine::TouchPhase::Moved, 0, vec(e.motion.x * mx, e.motion.y * my));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !held_.count(0))
                break;
            touch(engine::TouchPhase::Ended, 0, vec(e.button.x * mx, e.button.y * my));
            break;
        case SDL_FINGERDOWN: {
            // Touch id 0 is the mouse's; each finger takes the lowest free id from 1.
            int id = 1;
            while (held_.count(id))
                ++id;
            fingers_[static_cast<long long>(e.tfinger.fingerId)] = id;
            touch(engine::TouchPhase::Began, id, vec(e.tfinger.x * pixelW_, e.tfinger.y * pixelH_));
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
            if (it == fingers_.end()) break;
            bool up = e.type == SDL_FINGERUP;
            touch(up ? engine::TouchPhase::Ended : engine::TouchPhase::Moved, it->second,
                  vec(e.tfinger.x * pixelW_, e.tfinger.y * pixelH_));
            if (up) fingers_.erase(it);
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) d.queueKey(true, keyCode(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            d.queueKey(false, keyCode(e.key.keysym.sym));
            break;
        default:
            break;
    }
}

void DesktopWindow::syncTitle() {
    const std::string& name = engine::Director::instance().getViewName();
    if (name != title_) {
        title_ = name;
        SDL_SetWindowTitle(window_, title_.c_str());
    }
}

void DesktopWindow::present() {
    if (surface_ && (cairo_image_surface_get_width(surface_) != pixelW_ ||
                     cairo_image_surface_get_height(surface_) != pixelH_)) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (windowSurface_) drawInPlace();
    if (!surface_) surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelW_, pixelH_);
    surface_ = engine::drawFrame(surface_);
    cairo_surface_flush(surface_);
    if (windowSurface_) {
        presentOnWindowSurface();
        return;
    }
    if (!texture_) {
        // cairo's ARGB32 is a native-endian 32-bit word, which is what ARGB8888 names.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     pixelW_, pixelH_);
        if (!texture_) {
            engine::logTagged(engine::LogPriority::Error, "pimbrel", "cannot make the frame texture: %s",
                              SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(surface_),
                      cairo_image_surface_get_stride(surface_));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void DesktopWindow::drawInPlace() {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    bool fits = target && target->w == pixelW_ && target->h == pixelH_ && sameLayoutAsFrame(target);
    if (fits && surface_ && cairo_image_surface_get_data(surface_) == target->pixels &&
        cairo_image_surface_get_stride(surface_) == target->pitch &&
        cairo_image_surface_get_width(surface_) == target->w &&
        cairo_image_surface_get_height(surface_) == target->h)
        return;
    // A frame over pixels the window may since have dropped (after a resize) is let go, and so is a
    // frame of its own where it can now be drawn in place.
    if (surface_ && (fits || inPlace_)) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
    inPlace_ = fits;
    if (fits)
        surface_ =
            cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels),
                                                CAIRO_FORMAT_ARGB32, target->w, target->h, target->pitch);
}

void DesktopWindow::presentOnWindowSurface() {
    // The surface goes stale when the window changes size; asking again makes a new one.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    // Drawn in place: only the hand-over to the display is left.
    if (cairo_image_surface_get_data(surface_) == target->pixels) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    // cairo's ARGB32 is a native-endian 32-bit word, which is what ARGB8888 names.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(surface_), cairo_image_surface_get_width(surface_),
        cairo_image_surface_get_height(surface_), 32, cairo_image_surface_get_stride(surface_),
        SDL_PIXELFORMAT_ARGB8888);
    if (!frame) return;
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    if (frame->w == target->w && frame->h == target->h) {
        SDL_BlitSurface(frame, nullptr, target, nullptr);
    } else {
        SDL_BlitScaled(frame, nullptr, target, nullptr);
    }
    SDL_FreeSurface(frame);
    SDL_UpdateWindowSurface(window_);
}

int DesktopWindow::run() {
    using Clock = std::chrono::steady_clock;
    if (!window_ && !open()) {
        close();
        return 1;
    }
    g_current = this;
    engine::Director& d = engine::Director::instance();
    installDesktopServices();
    launchGame();
    syncTitle();

    int status = 0;
    Clock::time_point last = Clock::now();
    while (!quit_ && !d.isEnded()) {
        Clock::time_point start = Clock::now();
        for (SDL_Event e; SDL_PollEvent(&e);)
            handle(e);
        if (quit_) break;

        double dt = std::chrono::duration<double>(start - last).count();
        last = start;
        d.step(static_cast<float>(std::min(dt, kMaxFrameTime)));
        syncTitle();

        if (options_.shotAfter >= 0 && d.getTime() >= options_.shotAfter - 1e-9) {
            present();
            if (!surface_ || !engine::writePng(surface_, options_.shotFile)) status = 1;
            break;
        }
        if (!background_) present();

        double interval = d.getAnimationInterval() > 0 ? d.getAnimationInterval() : 1.0 / 60;
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval)));
    }

    d.reset();
    // The mixer goes before SDL does.
    engine::setAudioBackend(nullptr);
    g_current = nullptr;
    close();
    return status;
}

int runWindow(const Options& options) {
    // The window's terminal is for what went wrong; --verbose shows every line, as headless runs do.
    engine::Log::setShownFrom(options.verbose ? engine::LogPriority::Debug : engine::LogPriority::Warn);
    DesktopWindow window(options);
    return window.run();
}

}  // namespace app
