// The desktop window: the real binary run under a virtual X server must open, play, save the frame
// it shows and quit cleanly; and the window's event translation must hand the engine the right
// touches and keys.
#include "app/desktop_window.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <cairo.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/render/frame.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

int exitStatus(int raw) {
    return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// xvfb-run -a races when several start at once (the tests run in parallel): each process starts
// its search for a free display at its own number.
std::string xvfb() {
    return "xvfb-run -a -n " + std::to_string(100 + getpid() % 800) + " -s \"-screen 0 1024x768x24\" ";
}

// Under the sanitizers the window draws through SDL's software renderer: the GL driver the
// accelerated one loads keeps memory it never frees and is unloaded before the leak check can name it.
#ifdef __SANITIZE_ADDRESS__
const char* kSanitizerEnv = "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0";
#else
const char* kSanitizerEnv = "";
#endif

struct ShotCase {
    const char* name;
    friend void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }
    const char* env;    // more environment for the binary
    const char* extra;  // more command-line arguments
    int width, height;
};

class WindowSmoke : public ::testing::TestWithParam<ShotCase> {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        if (exitStatus(std::system((std::string("timeout 30 ") + xvfb() + "true >/dev/null 2>&1").c_str())) !=
            0)
            GTEST_SKIP() << "no virtual X server could be started with xvfb-run";
        dir_ = std::filesystem::temp_directory_path() / ("pimbrel-window-test-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

TEST_P(WindowSmoke, SavesTheShownFrameAndQuits) {
    const ShotCase& c = GetParam();
    std::string png = (dir_ / "shot.png").string();
    std::string log = (dir_ / "run.log").string();
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + kSanitizerEnv + " " + c.env + " timeout 60 " +
                      xvfb() + shellQuoted(PIMBREL_BINARY) + " --shot-after 0.5 " + shellQuoted(png) +
                      " --data-dir " + shellQuoted(dir_.string()) + " " + c.extra + " >" + shellQuoted(log) +
                      " 2>&1";
    int status = exitStatus(std::system(cmd.c_str()));
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    ASSERT_EQ(status, 0) << cmd << "\n" << output.str();
    ASSERT_TRUE(std::filesystem::exists(png)) << output.str();

    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), c.width);
    EXPECT_EQ(cairo_image_surface_get_height(s), c.height);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    const auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    };
    // The scene was drawn: the frame is not one flat colour.
    uint32_t first = pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < cairo_image_surface_get_height(s) && !varied; ++y)
        for (int x = 0; x < cairo_image_surface_get_width(s) && !varied; ++x)
            varied = pixel(x, y) != first;
    EXPECT_TRUE(varied) << "the saved frame is all one colour";
    cairo_surface_destroy(s);
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, WindowSmoke,
    ::testing::Values(ShotCase{"Default", "", "", 1024, 768},
                      ShotCase{"Small", "", "--size 640x400", 640, 400},
                      ShotCase{"SoftwareRenderer", "SDL_RENDER_DRIVER=software", "--size 800x600", 800, 600}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

// The window's event translation, fed SDL events directly on SDL's window-less video driver.
class WindowInput : public ::testing::Test {
protected:
    struct Seen {
        engine::TouchPhase phase;
        int id;
        engine::Vec2 view, design;
    };

    void SetUp() override {
        engine::Director::instance().reset();
        const char* old = std::getenv("SDL_VIDEODRIVER");
        oldDriver_ = old ? old : "";
        hadDriver_ = old != nullptr;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        options_.width = 512;
        options_.height = 384;
        window_ = std::make_unique<app::DesktopWindow>(options_);
        if (!window_->open()) GTEST_SKIP() << "SDL's dummy video driver is not available: " << SDL_GetError();

        engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
        auto* touches = engine::TouchListener::create();
        auto record = [this](engine::TouchPhase p) {
            return [this, p](engine::Touch* t) {
                seen_.push_back({p, t->getId(), t->getLocationInView(), t->getLocation()});
            };
        };
        touches->onTouchBegan = [this, record](engine::Touch* t) {
            record(engine::TouchPhase::Began)(t);
            return true;
        };
        touches->onTouchMoved = record(engine::TouchPhase::Moved);
        touches->onTouchEnded = record(engine::TouchPhase::Ended);
        touches->onTouchCancelled = record(engine::TouchPhase::Cancelled);
        events.addListenerWithFixedPriority(touches, 1);
        auto* keys = engine::KeyListener::create();
        keys->onKeyPressed = [this](engine::KeyCode k) { keys_.push_back({true, k}); };
        keys->onKeyReleased = [this](engine::KeyCode k) { keys_.push_back({false, k}); };
        events.addListenerWithFixedPriority(keys, 1);
        engine::Director::instance().runWithScene(engine::Scene::create());
    }
    void TearDown() override {
        engine::Director::instance().reset();
        window_.reset();
        if (hadDriver_) {
            setenv("SDL_VIDEODRIVER", oldDriver_.c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }

    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        window_->handle(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        window_->handle(e);
    }
    void key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        window_->handle(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        window_->handle(e);
    }
    void step() { engine::Director::instance().step(1.0f / 60); }

    app::Options options_;
    std::unique_ptr<app::DesktopWindow> window_;
    std::vector<Seen> seen_;
    std::vector<std::pair<bool, engine::KeyCode>> keys_;
    std::string oldDriver_;
    bool hadDriver_ = false;
};

TEST_F(WindowInput, TheWindowSizeReachesTheSceneManager) {
    engine::Size w = engine::Director::instance().getWindowSize();
    EXPECT_EQ(w.width, 512);
    EXPECT_EQ(w.height, 384);
}

TEST_F(WindowInput, MouseIsTouchZeroAndFingersTakeTheirOwnIds) {
    mouse(SDL_MOUSEMOTION, 5, 5);  // not pressed: no touch
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    mouse(SDL_MOUSEBUTTONDOWN, 256, 96, SDL_TOUCH_MOUSEID);  // SDL's copy of the finger: ignored
    mouse(SDL_MOUSEMOTION, 256, 100, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    finger(SDL_FINGERDOWN, 12, 0.0f, 1.0f);
    mouse(SDL_MOUSEMOTION, 120, 60);
    finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f);
    finger(SDL_FINGERUP, 77, 0.75f, 0.5f);
    mouse(SDL_MOUSEBUTTONUP, 256, 96, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 120, 60);
    step();

    using P = engine::TouchPhase;
    struct Want {
        P phase;
        int id;
        float vx, vy, dx, dy;  // view (pixels, y down) and design (y up, twice the window's size)
    };
    const Want want[] = {
        {P::Began, 1, 256, 96, 512, 576},  {P::Began, 0, 100, 50, 200, 668},
        {P::Began, 2, 0, 384, 0, 0},       {P::Moved, 0, 120, 60, 240, 648},
        {P::Moved, 1, 384, 192, 768, 384}, {P::Ended, 1, 384, 192, 768, 384},
        {P::Ended, 0, 120, 60, 240, 648},
    };
    ASSERT_EQ(seen_.size(), std::size(want));
    for (size_t i = 0; i < seen_.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen_[i].phase, want[i].phase);
        EXPECT_EQ(seen_[i].id, want[i].id);
        EXPECT_FLOAT_EQ(seen_[i].view.x, want[i].vx);
        EXPECT_FLOAT_EQ(seen_[i].view.y, want[i].vy);
        EXPECT_FLOAT_EQ(seen_[i].design.x, want[i].dx);
        EXPECT_FLOAT_EQ(seen_[i].design.y, want[i].dy);
    }
}

// A window the player resizes shows the design frame stretched over its new size, so a click must
// be read against the new size too, for a window made larger, smaller and of another shape.
TEST_F(WindowInput, AResizedWindowReadsClicksAgainstItsNewSize) {
    struct Case {
        int w, h;      // the new window size
        int x, y;      // a click in window units
        float dx, dy;  // where it lands in the 1024 x 768 design frame, y up
    };
    const Case cases[] = {
        {1024, 768, 302, 268, 302, 500},
        {800, 600, 400, 150, 512, 576},
        {640, 900, 160, 675, 256, 192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        SDL_SetWindowSize(window_->sdlWindow(), c.w, c.h);
        for (SDL_Event e; SDL_PollEvent(&e);)
            window_->handle(e);
        window_->present();
        SDL_Surface* shown = SDL_GetWindowSurface(window_->sdlWindow());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->w, c.w);
        EXPECT_EQ(shown->h, c.h);
        seen_.clear();
        mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        step();
        ASSERT_EQ(seen_.size(), 2u);
        EXPECT_FLOAT_EQ(seen_[0].design.x, c.dx);
        EXPECT_FLOAT_EQ(seen_[0].design.y, c.dy);
    }
}

// A frame is drawn at the window's size: a resize stops at the largest side, as --size does.
TEST_F(WindowInput, AResizeStopsAtTheLargestSideWithOneLine) {
    SDL_Window* w = window_->sdlWindow();
    auto resized = [this] {
        for (SDL_Event e; SDL_PollEvent(&e);)
            window_->handle(e);
    };
    SDL_SetWindowSize(w, 30000, 30000);
    resized();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    EXPECT_EQ(ww, app::kMaxWindowSide);
    EXPECT_EQ(wh, app::kMaxWindowSide);
    // A window manager that lets the window grow past its largest size: the frame still stops.
    SDL_SetWindowMaximumSize(w, 40000, 40000);
    engine::Log::clear();
    for (int side : {9000, 9500}) {
        SDL_SetWindowSize(w, side, 300);
        resized();
        EXPECT_EQ(engine::Director::instance().getWindowSize(), (engine::Size{8192, 300}));
    }
    size_t said = 0;
    for (const auto& l : engine::Log::lines())
        said += l.text.find("frames are drawn at most 8192x8192") != std::string::npos;
    EXPECT_EQ(said, 1u);
    // A click at the window's right edge is the frame's right edge.
    seen_.clear();
    mouse(SDL_MOUSEBUTTONDOWN, 9500, 150);
    step();
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_FLOAT_EQ(seen_[0].view.x, 8192);
}

TEST_F(WindowInput, KeysReachTheKeyListenersWithEscapeAsBack) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // auto-repeat: not a new press
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_AC_BACK);
    key(SDL_KEYUP, SDLK_a);
    step();
    using K = engine::KeyCode;
    std::vector<std::pair<bool, K>> want = {
        {true, K::Back}, {false, K::Back}, {false, K::Back}, {false, K::Other}};
    EXPECT_EQ(keys_, want);
}

TEST_F(WindowInput, BackgroundStopsTheFramesAndCancelsHeldTouches) {
    int background = 0, foreground = 0;
    window_->onEnterBackground = [&] { ++background; };
    window_->onEnterForeground = [&] { ++foreground; };
    step();
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    step();
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // still one trip to the background, told once
    engine::Director& d = engine::Director::instance();
    EXPECT_FALSE(d.isAnimating());
    double t = d.getTime();
    step();
    EXPECT_EQ(d.getTime(), t);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(d.isAnimating());
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 1);
    step();
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[1].phase, engine::TouchPhase::Cancelled);
    mouse(SDL_MOUSEBUTTONUP, 10, 10);  // the release of the cancelled press is not a touch
    step();
    EXPECT_EQ(seen_.size(), 2u);
}

// Minimising is the background: the frames stop and the window holds the sound, and restoring
// brings back both, with what the game itself had paused (the exit pop-up pauses everything) still
// paused. Losing the focus alone changes nothing.
TEST_F(WindowInput, MinimisingHoldsFramesAndSoundAndFocusAloneChangesNothing) {
    struct Case {
        const char* name;
        std::vector<Uint8> events;
        bool gamePausedSound;  // as the exit pop-up does before the events
        bool animating;
        bool soundPlaying;  // the music and the effect the game left playing
    };
    const Case cases[] = {
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, false, true, true},
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, false, false, false},
        {"minimised, focus back",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED},
         false,
         false,
         false},
        {"minimised and restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false, true, true},
        {"restored under the game's own pause",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         true,
         true,
         false},
    };
    engine::Director& d = engine::Director::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::setAudioBackend(nullptr);
        engine::RecordingAudio& rec = *engine::recordingAudio();
        engine::Audio& audio = engine::audio();
        audio.playBackgroundMusic("MM_Bg.mp3", true);
        unsigned effect = audio.playEffect("cheer.mp3", true);
        unsigned pausedAlone = audio.playEffect("drop.mp3", true);
        audio.pauseEffect(pausedAlone);
        if (c.gamePausedSound) {
            audio.pauseAllEffects();
            audio.pauseBackgroundMusic();
        }
        for (Uint8 e : c.events)
            windowEvent(e);
        step();

        EXPECT_EQ(d.isAnimating(), c.animating);
        EXPECT_EQ(window_->isInBackground(), !c.animating);
        auto state = c.soundPlaying ? engine::EffectState::Playing : engine::EffectState::Paused;
        EXPECT_EQ(rec.effectState(effect), state);
        EXPECT_EQ(rec.music().state,
                  c.soundPlaying ? engine::MusicState::Playing : engine::MusicState::Paused);
        EXPECT_EQ(rec.effectState(pausedAlone), engine::EffectState::Paused);
        // What the game reads is its own doing only.
        EXPECT_EQ(audio.backgroundMusicState(),
                  c.gamePausedSound ? engine::MusicState::Paused : engine::MusicState::Playing);
        windowEvent(SDL_WINDOWEVENT_RESTORED);
        if (!c.gamePausedSound) {
            EXPECT_EQ(rec.effectState(effect), engine::EffectState::Playing);
            EXPECT_EQ(rec.effectState(pausedAlone), engine::EffectState::Paused);
        }
    }
    engine::setAudioBackend(nullptr);
}

// Without a graphics card (SDL's dummy driver has none) the frame is copied into the window's own
// surface, pixel for pixel.
TEST_F(WindowInput, WithoutAGraphicsCardTheFrameGoesIntoTheWindowsOwnSurface) {
    ASSERT_TRUE(window_->presentsOnWindowSurface());
    engine::Sprite* picture = engine::Sprite::create("Level_Btn.png");
    picture->setPosition(300, 500);
    engine::Director::instance().getRunningScene()->addChild(picture);
    step();
    window_->present();

    SDL_Surface* shown = SDL_GetWindowSurface(window_->sdlWindow());
    ASSERT_NE(shown, nullptr);
    cairo_surface_t* frame = engine::drawFrame();
    ASSERT_EQ(shown->w, cairo_image_surface_get_width(frame));
    ASSERT_EQ(shown->h, cairo_image_surface_get_height(frame));
    const unsigned char* data = cairo_image_surface_get_data(frame);
    int stride = cairo_image_surface_get_stride(frame);
    int differing = 0, coloured = 0;
    for (int y = 0; y < shown->h; ++y) {
        for (int x = 0; x < shown->w; ++x) {
            uint32_t want = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            uint32_t raw = 0;
            std::memcpy(&raw, static_cast<const unsigned char*>(shown->pixels) + y * shown->pitch + x * 4, 4);
            Uint8 r, g, b;
            SDL_GetRGB(raw, shown->format, &r, &g, &b);
            uint32_t got = 0xff000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
            if (got != (want | 0xff000000u)) ++differing;
            if ((want & 0xffffffu) != 0) ++coloured;
        }
    }
    cairo_surface_destroy(frame);
    EXPECT_GT(coloured, 0);
    EXPECT_EQ(differing, 0);
}

// Where the window surface's pixels have the frame's layout (the dummy driver's are XRGB8888, as
// X's are without a graphics card), the frame is drawn in them: nothing is converted or copied,
// and a resized window's new surface is drawn in as well.
TEST_F(WindowInput, TheFrameIsDrawnInTheWindowSurfacesOwnPixels) {
    ASSERT_TRUE(window_->presentsOnWindowSurface());
    engine::Director::instance().getRunningScene()->addChild(engine::LayerColor::create({255, 0, 0, 255}));
    for (int width : {512, 640}) {
        SCOPED_TRACE(width);
        SDL_SetWindowSize(window_->sdlWindow(), width, 400);
        for (SDL_Event e; SDL_PollEvent(&e);)
            window_->handle(e);
        step();
        window_->present();
        SDL_Surface* shown = SDL_GetWindowSurface(window_->sdlWindow());
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(window_->frame(), nullptr);
        EXPECT_EQ(static_cast<void*>(cairo_image_surface_get_data(window_->frame())), shown->pixels);
        EXPECT_EQ(cairo_image_surface_get_width(window_->frame()), shown->w);
        uint32_t pixel = 0;
        std::memcpy(&pixel, static_cast<const unsigned char*>(shown->pixels) + 10 * shown->pitch + 40, 4);
        EXPECT_EQ(pixel & 0xffffffu, 0xff0000u);
    }
}

// What a player sees of the start: with no display the game says so and stops, rather than
// playing unseen; the terminal shows warnings and errors only unless --verbose asks for every
// line; with no sound card the game is silent with one line of its own; and with no graphics card
// no GL library is loaded at all.
class WindowStart : public WindowSmoke {
protected:
    // Runs the binary for a short while and returns its exit status, its output in `output`.
    int run(const std::string& env, const std::string& args, bool underX, std::string& output) {
        std::string log = (dir_ / "run.log").string();
        std::string cmd = env + " " + kSanitizerEnv + " timeout 60 " + (underX ? xvfb() : std::string()) +
                          shellQuoted(PIMBREL_BINARY) + " --data-dir " + shellQuoted(dir_.string()) + " " +
                          args + " >" + shellQuoted(log) + " 2>&1";
        int status = exitStatus(std::system(cmd.c_str()));
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        output = text.str();
        return status;
    }
    static bool has(const std::string& output, const std::string& what) {
        return output.find(what) != std::string::npos;
    }
    // Whether a device folder holds an entry whose name starts so (a sound card's pcm, a GPU's
    // render node).
    static bool hasDevice(const char* folder, const char* prefix) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
        return false;
    }
};

TEST_F(WindowStart, WithNoDisplayTheGameSaysSoAndExitsNonZero) {
    std::string shot = (dir_ / "shot.png").string(), output;
    int status = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy",
                     "--shot-after 0.2 " + shellQuoted(shot), false, output);
    EXPECT_NE(status, 0) << output;
    EXPECT_NE(status, 124) << "timed out: " << output;
    EXPECT_TRUE(has(output, "no display to open a window on")) << output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST_F(WindowStart, TheTerminalShowsWarningsAndErrorsUnlessAskedForMore) {
    std::string shot = (dir_ / "shot.png").string();
    const struct {
        const char* args;
        bool everything;
    } cases[] = {{"", false}, {"--verbose", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string output;
        ASSERT_EQ(run("SDL_AUDIODRIVER=dummy", std::string(c.args) + " --shot-after 1.2 " + shellQuoted(shot),
                      true, output),
                  0)
            << output;
        EXPECT_EQ(has(output, "D/main: native init"), c.everything) << output;
        EXPECT_EQ(has(output, "\nI/") || output.rfind("I/", 0) == 0, c.everything) << output;
    }
}

TEST_F(WindowStart, WithNoSoundCardTheGameIsSilentWithOneLine) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcm", 0) == 0)
            GTEST_SKIP() << "this machine has a sound card";
    std::string output;
    ASSERT_EQ(run("SDL_AUDIODRIVER=alsa", "--shot-after 0.2 " + shellQuoted((dir_ / "shot.png").string()),
                  true, output),
              0)
        << output;
    EXPECT_FALSE(has(output, "ALSA lib")) << output;
    size_t lines = 0;
    for (size_t at = output.find("no audio device"); at != std::string::npos;
         at = output.find("no audio device", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << output;
}

TEST_F(WindowStart, WithNoGraphicsCardNoGlLibraryIsLoaded) {
    if (hasDevice("/dev/dri", "renderD")) GTEST_SKIP() << "this machine has a graphics card";
    std::string output;
    // The loader names every library it loads, SDL's own dlopen calls included.
    ASSERT_EQ(run("SDL_AUDIODRIVER=dummy LD_DEBUG=libs",
                  "--shot-after 0.2 " + shellQuoted((dir_ / "shot.png").string()), true, output),
              0)
        << output.substr(0, 2000);
    EXPECT_TRUE(has(output, "libSDL2")) << "the loader named no library";
    for (const char* gl : {"libGL.so", "libGLX", "libEGL", "swrast_dri", "libgallium"})
        EXPECT_FALSE(has(output, gl)) << gl;
}

}  // namespace
