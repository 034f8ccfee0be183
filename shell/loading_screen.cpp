#include "shell/loading_screen.h"

#include "engine/action/actions.h"
#include "engine/action/progress_actions.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/skeleton_node.h"
#include "services/brimolette.h"
#include "services/place.h"
#include "services/view_scale.h"
#include "shell/level_screen.h"

using namespace engine;

namespace {

// ---- the loading screen --------------------------------------------------------------------
struct LoadingLayout {
    const char* background = "Loding_Screen_Landscape_Bg.png";
    Vec2 backgroundAt{512, 384};
    const char* title = "Loding_Screen_Title.png";
    Vec2 titleAt{493.070435f, 480.000366f};
    const char* barFrame = "Loding_Screen_Progress_2.png";
    Vec2 barFrameStart{-512, 265.200256f};
    Vec2 barFrameRest{512, 265.200256f};
    const char* bar = "Loding_Screen_Progress_1.png";
    Vec2 barAt{512, 265.200256f};
    const char* counterFont = "arial.ttf";
    float counterSize = 40;
    Vec2 counterAt{508.394379f, 198.000244f};
    const char* play = "play_button.png";
    Vec2 playStart{512, -200};
    Vec2 playRest{512, 121.200226f};
    const char* moreGames = "button_more_games_.png";
    Vec2 moreStart{1250, 111};
    Vec2 moreRest{908.619812f, 111.600197f};
    const char* buttonSound = "button_sound.mp3";
    float tick = 0.1f;
    int step = 2;
};
constexpr LoadingLayout kLoading;

// ---- the title screen ----------------------------------------------------------------------
struct TitleLayout {
    const char* background = "mainscreen_bgvyx.png";
    Vec2 backgroundAt{512, 384};
    const char* girlJson = "girl.json";
    const char* girlAtlas = "girl.atlas";
    Vec2 girlAt{2.704044f, 544.800415f};
    float girlTimeScale = 0.4f;
    float girlScale = 0.5f;
    const char* girlAnimation = "normal_animation";
    const char* title = "tittlevyx.png";
    Vec2 titleAt{350.647858f, 585.600403f};
    Vec2 titleAnchor{0.1f, 0.5f};
    const char* play = "play_buttonvyx.png";
    Vec2 playStart{509.295776f, -181.999695f};
    const char* moreGames = "more gameswib.png";
    Vec2 moreStart{1428.450806f, 92.400154f};
    float slide = 500;
    const char* panelSound = "panel_come.mp3";
    const char* dropSound = "drop.mp3";
    const char* burst = "activitySelection.plist";
};
constexpr TitleLayout kTitle;

constexpr uint8_t kHandled = 254;  // Play's opacity once its tap has been taken

// A scale to 0.9 and back in `half` seconds each, forever.
Action* pulse(float half) {
    return RepeatForever::create(Sequence::create(ScaleTo::create(half, 0.9f), ScaleTo::create(half, 1.0f)));
}

}  // namespace

// ============================================================================================
// Loading_Screen

Scene* Loading_Screen::createScene() {
    return Scene::createWithLayer<Loading_Screen>();
}

Loading_Screen* Loading_Screen::create() {
    return createAutoreleased<Loading_Screen>();
}

bool Loading_Screen::init() {
    if (!Layer::init()) return false;
    const LoadingLayout& L = kLoading;
    background_ = Add_Sprite(this, L.background, L.backgroundAt);
    title_ = Add_Sprite(this, L.title, L.titleAt);
    barFrame_ = Add_Sprite(this, L.barFrame, L.barFrameStart);
    bar_ = ProgressTimer::create(Sprite::create(L.bar));
    bar_->setType(ProgressTimer::Type::Bar);
    bar_->setMidpoint({0, 0.5f});
    bar_->setBarChangeRate({1, 0});
    bar_->setPercentage(0);
    bar_->setPosition(L.barAt);
    addChild(bar_);
    counterLabel_ = Label::createWithTTF("0", L.counterFont, L.counterSize, {}, TextHAlignment::Center,
                                         TextVAlignment::Top);
    counterLabel_->setColor(Color3B::white());
    counterLabel_->setPosition(L.counterAt);
    counterLabel_->setScale(0);
    addChild(counterLabel_);
    play_ = Add_Sprite(this, L.play, L.playStart);
    moreGames_ = Add_Sprite(this, L.moreGames, L.moreStart);

    barFrame_->runAction(EaseBackInOut::create(MoveTo::create(0.5f, L.barFrameRest)));
    title_->runAction(Sequence::create(
        DelayTime::create(1), ScaleTo::create(0.5f, 1, 1), ScaleTo::create(0.5f, 0, 1),
        ScaleTo::create(0.5f, 1, 1),
        CallFunc::create([this] { schedule(&Loading_Screen::progress_done, kLoading.tick); })));

    setTouchEnabled(true, false);
    setKeyboardEnabled(true);
    return true;
}

void Loading_Screen::progressbar_fill_start(float) {
    schedule(&Loading_Screen::progress_done, kLoading.tick);
}

void Loading_Screen::progress_done(float) {
    if (bar_->getPercentage() < 100) bar_->setPercentage(bar_->getPercentage() + kLoading.step);
    if (counter_ > 99) {
        unschedule(&Loading_Screen::progress_done);
        counterLabel_->runAction(ScaleTo::create(0.5f, 0));
        counterLabel_->setVisible(false);
        play_->runAction(EaseBackOut::create(MoveTo::create(1, kLoading.playRest)));
        moreGames_->runAction(EaseBackOut::create(MoveTo::create(1, kLoading.moreRest)));
    } else {
        counterLabel_->setScale(1);
        counter_ += kLoading.step;
        counterLabel_->setString(std::to_string(counter_));
    }
}

bool Loading_Screen::onTouchBegan(Touch* touch) {
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (play_->getBoundingBox().containsPoint(p)) {
        audio().playEffect(kLoading.buttonSound);
        Brimolette::ShowAlertAD();
        Director::instance().replaceScene(MainScene::createScene());
    }
    if (moreGames_->getBoundingBox().containsPoint(p)) {
        audio().playEffect(kLoading.buttonSound);
        Brimolette::showMoreApps();
    }
    return true;
}

void Loading_Screen::onTouchMoved(Touch* touch) {
    convertToNodeSpace(touch->getLocation());
}
void Loading_Screen::onTouchEnded(Touch* touch) {
    convertToNodeSpace(touch->getLocation());
}
void Loading_Screen::onKeyReleased(KeyCode) {
    Director::instance().end();
}
void Loading_Screen::menuCloseCallback() {
    Director::instance().end();
}

// ============================================================================================
// MainScene

Scene* MainScene::createScene() {
    return Scene::createWithLayer<MainScene>();
}

MainScene* MainScene::create() {
    return createAutoreleased<MainScene>();
}

bool MainScene::init() {
    if (!Layer::init()) return false;
    const TitleLayout& T = kTitle;
    Brimolette::hideRectangleBanner();
    Brimolette::showBannerAdsTop();

    background_ = Add_Sprite(this, T.background, T.backgroundAt);
    SkeletonNode* girl = SkeletonNode::create(T.girlJson, T.girlAtlas, 1);
    girl->setPosition(T.girlAt);
    girl->setTimeScale(T.girlTimeScale);
    girl->setAnimation(0, T.girlAnimation, true);
    girl->setScale(T.girlScale);
    addChild(girl);
    girl_ = girl;
    title_ = ProgressTimer::create(Sprite::create(T.title));
    title_->setType(ProgressTimer::Type::Bar);
    title_->setAnchorPoint(T.titleAnchor);
    title_->setMidpoint({0, 1});
    title_->setBarChangeRate({1, 0});
    title_->setPercentage(0);
    title_->setPosition(T.titleAt);
    addChild(title_, 10);
    play_ = Add_Sprite(this, T.play, T.playStart, 3);
    moreGames_ = Add_Sprite(this, T.moreGames, T.moreStart, 3);

    title_->runAction(Sequence::create(DelayTime::create(0.5f), ProgressTo::create(2, 100)));
    title_->runAction(Sequence::create(DelayTime::create(2.5f), CallFunc::create([this] {
                                           title_->runAction(RepeatForever::create(Sequence::create(
                                               FadeTo::create(0.5f, 200), FadeTo::create(0.5f, 255))));
                                       })));
    title_->runAction(
        Sequence::create(DelayTime::create(3), CallFunc::create([this] {
                             title_->runAction(RepeatForever::create(Sequence::create(
                                 RotateTo::create(1, Vec3{-3, 0, 0}), RotateTo::create(1, Vec3{0, 0, 0}),
                                 RotateTo::create(1, Vec3{3, 0, 0}), RotateTo::create(1, Vec3{0, 0, 0}))));
                         })));
    play_->runAction(pulse(0.5f));
    moreGames_->runAction(pulse(0.5f));
    play_->runAction(Sequence::create(CallFunc::create([] { audio().playEffect(kTitle.panelSound); }),
                                      MoveBy::create(0.5f, {0, T.slide})));
    moreGames_->runAction(Sequence::create(DelayTime::create(0.5f),
                                           CallFunc::create([] { audio().playEffect(kTitle.panelSound); }),
                                           MoveBy::create(0.5f, {-T.slide, 0})));

    setTouchEnabled(true, true);
    setKeyboardEnabled(true);
    viewScale(this);
    return true;
}

bool MainScene::onTouchBegan(Touch* touch) {
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (play_->getBoundingBox().containsPoint(p) && play_->getOpacity() == 255) {
        play_->setOpacity(kHandled);
        audio().stopAllEffects();
        audio().playEffect(kTitle.dropSound);
        ParticleSystem* burst = ParticleSystem::create(kTitle.burst);
        burst->setPosition(play_->getPosition());
        burst->setScale(1);
        addChild(burst, 100);
        runAction(Sequence::create(DelayTime::create(1), CallFunc::create([] {
                                       audio().stopAllEffects();
                                       Director::instance().replaceScene(level_screen::createScene());
                                   })));
    }
    if (moreGames_->getBoundingBox().containsPoint(p)) {
        audio().playEffect(kTitle.dropSound);
        moreGames_->runAction(Sequence::create(ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f)));
        Brimolette::showMoreApps();
    }
    return true;
}

void MainScene::onTouchMoved(Touch*) {}
void MainScene::onTouchEnded(Touch*) {}
void MainScene::onKeyReleased(KeyCode) {
    Director::instance().end();
}
