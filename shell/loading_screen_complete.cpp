#include "shell/loading_screen_complete.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/core/director.h"
#include "services/brimolette.h"
#include "services/game_state.h"
#include "shell/room_table.h"

using namespace engine;

namespace {

struct LoaderLayout {
    const char* background = "mainscreen_bgvyx.png";
    Vec2 backgroundAt{512, 384};
    const char* moreGames = "more gameswib.png";
    Vec2 moreGamesAt{968.112793f, 60};
    const char* barFrame = "loadingProgress_Bar_Down.png";
    Vec2 barFrameStart{-500, 177.600235f};
    Vec2 barFrameRest{518, 156};
    const char* bar = "loadingProgress_Bar_Up.png";
    Vec2 barInFrame{0, 39.600174f};
    const char* labelFont = "arial.ttf";
    float labelSize = 50;
    Vec2 labelAt{840.112793f, 157.200256f};
    const char* animationFrames[3] = {"loading-Ani-1.png", "loading-Ani-2.png", "loading-Ani-3.png"};
    Vec2 animationAt{527.323914f, 91.200226f};
    float frameDelay = 0.2f;
    float fillStart = 0.7f;
    float tick = 0.1f;
    const char* touchSound = "button_touch.mp3";
};
constexpr LoaderLayout kLoader;

}  // namespace

Scene* loading_screen_complete::createScene() {
    return Scene::createWithLayer<loading_screen_complete>();
}

loading_screen_complete* loading_screen_complete::create() {
    return createAutoreleased<loading_screen_complete>();
}

bool loading_screen_complete::init() {
    if (!Layer::init()) return false;
    const LoaderLayout& L = kLoader;
    MoneyStoryVar = 0;
    Brimolette::hideBannerAds();
    Brimolette::showRectangleBanner(Brimolette::kRectanglePosition4);

    Sprite* background = Sprite::create(L.background);
    background->setPosition(L.backgroundAt);
    addChild(background);
    moreGames_ = Sprite::create(L.moreGames);
    moreGames_->setPosition(L.moreGamesAt);
    addChild(moreGames_);
    moreGames_->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f))));

    barFrame_ = Sprite::create(L.barFrame);
    barFrame_->setPosition(L.barFrameStart);
    addChild(barFrame_);
    bar_ = ProgressTimer::create(Sprite::create(L.bar));
    bar_->setType(ProgressTimer::Type::Bar);
    bar_->setAnchorPoint({0, 1});
    bar_->setMidpoint({0, 1});
    bar_->setBarChangeRate({1, 0});
    bar_->setPercentage(0);
    bar_->setPosition(L.barInFrame);
    barFrame_->addChild(bar_);
    barFrame_->runAction(Sequence::create(
        DelayTime::create(0.5f), EaseElasticInOut::create(MoveTo::create(0.2f, L.barFrameRest), 0.3f)));

    percentLabel_ = Label::createWithSystemFont("0%", L.labelFont, L.labelSize, {}, TextHAlignment::Left,
                                                TextVAlignment::Top);
    percentLabel_->setColor({255, 255, 255});
    percentLabel_->setPosition(L.labelAt);
    addChild(percentLabel_);

    loadingAnimation_ = Sprite::create(L.animationFrames[0]);
    loadingAnimation_->setPosition(L.animationAt);
    addChild(loadingAnimation_);
    loadingAnimation_->runAction(RepeatForever::create(
        Animate::create(std::vector<std::string>(std::begin(L.animationFrames), std::end(L.animationFrames)),
                        L.frameDelay, false)));

    scheduleOnce(&loading_screen_complete::progressbar_fill_start, L.fillStart);
    setTouchEnabled(true, true);
    return true;
}

void loading_screen_complete::progressbar_fill_start(float) {
    schedule(&loading_screen_complete::progress_done, kLoader.tick);
}

void loading_screen_complete::progress_done(float) {
    if (bar_->getPercentage() < 100) {
        bar_->setPercentage(bar_->getPercentage() + 1);
        // The whole number right-aligned in three characters, then a percent sign.
        percentLabel_->setString(format("%3.0f%%", bar_->getPercentage()));
        return;
    }
    percentLabel_->setVisible(false);
    loadingAnimation_->setVisible(false);
    unschedule(&loading_screen_complete::progress_done);
    if (opened_ || LEVELNO == 0) return;
    opened_ = true;
    Brimolette::hideRectangleBanner();
    Brimolette::showInterstitialAds();
    Brimolette::showBannerAdsTop();
    openRoomForLevel(LEVELNO);
}

bool loading_screen_complete::onTouchBegan(Touch* touch) {
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (moreGames_->getBoundingBox().containsPoint(p)) {
        audio().stopAllEffects();
        audio().playEffect(kLoader.touchSound);
        moreGames_->runAction(Sequence::create(ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f)));
        Brimolette::showMoreApps();
    }
    return true;
}
