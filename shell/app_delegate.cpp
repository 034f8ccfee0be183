#include "shell/app_delegate.h"

#include <cmath>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "engine/scene/node.h"
#include "services/game_state.h"
#include "shell/brimolette.h"
#include "shell/loading_screen.h"

namespace {

constexpr const char* kViewName = "Pimbrel";
constexpr const char* kBackgroundMusic = "MM_Bg.mp3";
constexpr float kLaunchMusicVolume = 0.2f;
constexpr float kLaunchEffectsVolume = 1.3f;
// The banner fit restarts a stopped track at these volumes.
constexpr float kRestartMusicVolume = 0.1f;
constexpr float kRestartEffectsVolume = 1.2f;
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
    engine::Director& director = engine::Director::instance();
    if (!director.hasView()) director.createView(kViewName);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);

    ResolutionSize = director.getWindowSize();
    Device_Resosultion_Height = ResolutionSize.height;
    director.setDesignResolution(kDesignSize);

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

void AppDelegate::GetBannerHeight(engine::Node* node) {
    engine::Audio& audio = engine::audio();
    if (!audio.isBackgroundMusicPlaying()) {
        audio.playBackgroundMusic(kBackgroundMusic, true);
        audio.setBackgroundMusicVolume(kRestartMusicVolume);
        audio.setEffectsVolume(kRestartEffectsVolume);
    }
    if (node->getScaleY() != 1.0f) return;
    float banner = static_cast<float>(Brimolette::getBannerHeight());
    // The bridge's answer is not trusted: only a height between 0 and the window's squeezes.
    if (!(banner > 0) || !(Device_Resosultion_Height > 0) || !(banner < Device_Resosultion_Height)) return;
    node->setAnchorPoint({0.5f, 0});
    node->setScaleY(node->getScaleY() - banner / Device_Resosultion_Height);
}
