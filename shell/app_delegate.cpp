#include "shell/app_delegate.h"

#include <cmath>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "services/brimolette.h"
#include "services/game_state.h"
#include "shell/loading_screen.h"
#include "shell/scene_links.h"

namespace {

constexpr const char* kViewName = "Pimbrel";
constexpr const char* kBackgroundMusic = "MM_Bg.mp3";
constexpr float kLaunchMusicVolume = 0.2f;
constexpr float kLaunchEffectsVolume = 1.3f;
constexpr engine::Size kDesignSize{1024, 768};

std::unique_ptr<AppDelegate> g_delegate;

}  // namespace

void pimbrel_native_init(void*) {
    engine::logTagged(engine::LogPriority::Debug, "main", "native init: creating the application delegate");
    g_delegate.reset();
    g_delegate = std::make_unique<AppDelegate>();
}

AppDelegate* appDelegate() {
    return g_delegate.get();
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initContextAttributes() {
    engine::Application::setContextAttributes({8, 8, 8, 8, 24, 8, 0});
}

bool AppDelegate::launch() {
    // Before any scene: the services learn what their buttons open.
    linkScenes();
    engine::Director& director = engine::Director::instance();
    if (!director.hasView()) director.createView(kViewName);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);

    ResolutionSize = director.getWindowSize();
    Device_Resosultion_Height = ResolutionSize.height;
    director.setDesignResolution(kDesignSize);

    // A write killed half-way leaves its temporary file behind; another copy's write in progress stays.
    engine::FileUtils::removeStaleTemporaries(engine::FileUtils::instance().getWritablePath());
    engine::Settings& settings = engine::Settings::instance();
    if (!settings.getBool(kKeyIsFirst, false)) {
        settings.setBool(kKeyIsFirst, true);
        settings.flush();
    }

    engine::Audio& audio = engine::audio();
    audio.playBackgroundMusic(kBackgroundMusic, true);
    audio.setBackgroundMusicVolume(kLaunchMusicVolume);
    audio.setEffectsVolume(kLaunchEffectsVolume);
    // A preload of a wildcard path: nothing relies on it, and it finds nothing.
    std::string wildcard = engine::FileUtils::instance().fullPathForFilename("/assets/*.mp3");
    audio.preloadEffect(wildcard.empty() ? "/assets/*.mp3" : wildcard);

    settings.setInt(kKeyTotalGameCoin, Total_Coin);
    settings.flush();
    settings.setBool(kKeyIsFirst, true);
    settings.flush();
    Total_Coin = settings.getInt(kKeyTotalGameCoin, 0);

    engine::log("Total_Coin=%d", Total_Coin);
    engine::log("Open a1");

    director.runWithScene(Loading_Screen::createScene());
    Brimolette::showBannerAdsTop();
    return true;
}

void AppDelegate::enterBackground() {
    engine::Director::instance().stopAnimation();
}

void AppDelegate::enterForeground() {
    engine::Director::instance().startAnimation();
}
