#include "services/view_scale.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/scene/node.h"
#include "services/brimolette.h"
#include "services/game_state.h"

namespace {

constexpr const char* kBackgroundMusic = "MM_Bg.mp3";
// A stopped track is restarted at these volumes, not at the launch's.
constexpr float kRestartMusicVolume = 0.1f;
constexpr float kRestartEffectsVolume = 1.2f;
constexpr float kCheckEvery = 1.0f;

}  // namespace

void GetBannerHeight(engine::Node* node) {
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

void viewScale(engine::Node* node) {
    if (!node) return;
    GetBannerHeight(node);
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(kCheckEvery),
                                 engine::CallFunc::create([node] { GetBannerHeight(node); }))));
}
