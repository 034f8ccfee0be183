#include "shell/level_screen.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "services/brimolette.h"
#include "services/game_state.h"
#include "services/levels.h"
#include "services/view_scale.h"
#include "shell/loading_screen.h"
#include "shell/room_table.h"

using namespace engine;

namespace {

constexpr const char* kBackground = "level-screen-bg.png";
constexpr Vec2 kBackgroundAt{512, 384};
constexpr const char* kHome = "homewibnew.png";
constexpr Vec2 kHomeAt{968.112793f, 700};
constexpr const char* kMoreGames = "more gameswib.png";
constexpr Vec2 kMoreGamesAt{968.112793f, 600};
constexpr const char* kHomeSound = "Button_Drop_Sound.mp3";
constexpr const char* kTouchSound = "button_touch.mp3";

Action* tilt() {
    return RepeatForever::create(
        Sequence::create(RotateTo::create(1, Vec3{-10, 0, 0}), RotateTo::create(1, Vec3{0, 0, 0}),
                         RotateTo::create(1, Vec3{10, 0, 0}), RotateTo::create(1, Vec3{0, 0, 0})));
}

Action* breathe() {
    return RepeatForever::create(Sequence::create(ScaleTo::create(2, 0.95f), ScaleTo::create(2, 1.0f)));
}

}  // namespace

Scene* level_screen::createScene() {
    return Scene::createWithLayer<level_screen>();
}

level_screen* level_screen::create() {
    return createAutoreleased<level_screen>();
}

bool level_screen::init() {
    if (!Layer::init()) return false;
    MoneyStoryVar = 0;
    Brimolette::hideRectangleBanner();
    Brimolette::showBannerAdsTop();

    background_ = Sprite::create(kBackground);
    background_->setPosition(kBackgroundAt);
    addChild(background_);
    for (int i = 0; i < levels::kCount; ++i) {
        const levels::Picture& lp = levels::level(i + 1)->picture;
        Sprite* picture = Sprite::create(lp.file);
        picture->setAnchorPoint({0.5f, 1});
        picture->setPosition(lp.at);
        addChild(picture);
        levels_[i] = picture;
        levels::PictureMotion kind = lp.motion;
        picture->runAction(
            Sequence::create(DelayTime::create(lp.startAfter), CallFunc::create([picture, kind] {
                                 picture->runAction(kind == levels::PictureMotion::Tilt ? tilt() : breathe());
                             })));
    }
    home_ = Sprite::create(kHome);
    home_->setPosition(kHomeAt);
    addChild(home_);
    moreGames_ = Sprite::create(kMoreGames);
    moreGames_->setPosition(kMoreGamesAt);
    addChild(moreGames_);
    moreGames_->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f))));

    setTouchEnabled(true, true);
    setKeyboardEnabled(true);
    viewScale(this);
    return true;
}

bool level_screen::onTouchBegan(Touch* touch) {
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (home_->getBoundingBox().containsPoint(p) && !leaving_) {
        audio().playEffect(kHomeSound);
        leaving_ = true;
        Director::instance().replaceScene(MainScene::createScene());
    }
    if (moreGames_->getBoundingBox().containsPoint(p)) {
        audio().playEffect(kTouchSound);
        Brimolette::showMoreApps();
    }
    // One tap opens at most one room: the first picture that holds the point.
    for (int i = 0; i < levels::kCount && !leaving_; ++i) {
        if (!levels_[i]->getBoundingBox().containsPoint(p)) continue;
        audio().playEffect(kTouchSound);
        LEVELNO = i + 1;
        Brimolette::showInterstitialAds();
        leaving_ = openRoomForLevel(LEVELNO);
        break;
    }
    return true;
}

void level_screen::onTouchMoved(Touch* touch) {
    convertToNodeSpace(touch->getLocation());
}
void level_screen::onTouchEnded(Touch* touch) {
    convertToNodeSpace(touch->getLocation());
}

void level_screen::onKeyReleased(KeyCode) {
    if (leaving_) return;
    leaving_ = true;
    Director::instance().replaceScene(MainScene::createScene());
}
