#include "shell/exit_popup.h"

#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "services/brimolette.h"
#include "services/game_state.h"
#include "services/shared_constants.h"
#include "shell/level_screen.h"

using namespace engine;

namespace {

struct ExitLayout {
    const char* background = "exitTransparent_Bg.png";
    const char* popup = "exit-popup.png";
    Vec2 popupAt{472.999146f, 123.000122f};
    const char* yes = "exitYes_Button.png";
    Vec2 yesAt{950, 600};
    const char* no = "exitNo_Button.png";
    Vec2 noAt{950, 450};
    const char* more = "exitMore_Games_Button.png";
    Vec2 moreAt{950, 300};
    const char* touchSound = "button_touch.mp3";
    Vec2 parked = shared::kParked;
};
constexpr ExitLayout kExit;

Button* makeButton(const char* picture, Vec2 at) {
    Button* b = Button::create(picture, picture);
    b->setPosition(at);
    return b;
}

}  // namespace

Exit_PopUp_Ad_View* Exit_PopUp_Ad_View::create() {
    return createAutoreleased<Exit_PopUp_Ad_View>();
}

bool Exit_PopUp_Ad_View::init() {
    if (!Layer::init()) return false;
    Brimolette::hideBannerAds();
    Brimolette::showRectangleBanner(Brimolette::kRectanglePosition4);

    Director& d = Director::instance();
    winSize_ = d.getVisibleSize();
    scaleX_ = winSize_.width / 1024;
    scaleY_ = winSize_.height / 768;

    background_ = makeButton(kExit.background, {winSize_.width / 2, winSize_.height / 2});
    background_->addTouchEventListener([this](Ref* s, TouchEventType t) { touchEvent(s, t); });
    addChild(background_);
    popup_ = Sprite::create(kExit.popup);
    popup_->setScale(scaleX_, scaleY_);
    popup_->setPosition(kExit.popupAt);
    addChild(popup_);
    yes_ = makeButton(kExit.yes, kExit.yesAt);
    yes_->addTouchEventListener([this](Ref* s, TouchEventType t) { Yes_touchEvent(s, t); });
    addChild(yes_);
    no_ = makeButton(kExit.no, kExit.noAt);
    no_->addTouchEventListener([this](Ref* s, TouchEventType t) { No_touchEvent(s, t); });
    addChild(no_);
    more_ = makeButton(kExit.more, kExit.moreAt);
    more_->addTouchEventListener([this](Ref* s, TouchEventType t) { More_touchEvent(s, t); });
    addChild(more_);
    return true;
}

void Exit_PopUp_Ad_View::touchEvent(Ref*, TouchEventType) {}

void Exit_PopUp_Ad_View::Yes_touchEvent(Ref*, TouchEventType type) {
    if (type != TouchEventType::Began || closed_) return;
    closed_ = true;
    open_check = 0;
    audio().stopAllEffects();
    audio().playEffect(kExit.touchSound);
    Director& d = Director::instance();
    d.resume();
    Brimolette::showBannerAdsTop();
    Brimolette::hideRectangleBanner();
    audio().resumeAllEffects();
    audio().resumeBackgroundMusic();
    // Leaving the level leaves nothing behind: a room under a pushed sub-scene, shop or payment
    // screen goes too, so the level screen is the only scene.
    d.popToRootScene();
    d.replaceScene(level_screen::createScene());
}

void Exit_PopUp_Ad_View::No_touchEvent(Ref*, TouchEventType type) {
    if (type != TouchEventType::Began || closed_) return;
    closed_ = true;
    open_check = 0;
    audio().playEffect(kExit.touchSound);
    audio().resumeAllEffects();
    audio().resumeBackgroundMusic();
    Director::instance().resume();
    Brimolette::hideRectangleBanner();
    Brimolette::showBannerAdsTop();
    for (Node* n : {static_cast<Node*>(background_), static_cast<Node*>(yes_), static_cast<Node*>(no_),
                    static_cast<Node*>(more_), static_cast<Node*>(popup_)})
        n->setPosition(kExit.parked);
}

void Exit_PopUp_Ad_View::More_touchEvent(Ref*, TouchEventType type) {
    if (type != TouchEventType::Began) return;
    audio().playEffect(kExit.touchSound);
    Brimolette::showMoreApps();
}
