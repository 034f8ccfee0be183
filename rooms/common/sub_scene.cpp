#include "rooms/common/sub_scene.h"

#include "engine/action/actions.h"
#include "engine/core/director.h"
#include "services/coin_panel.h"
#include "services/hand_indication.h"
#include "services/view_scale.h"

using namespace engine;

namespace room {

namespace {

constexpr Vec2 kCentre{512, 384};
constexpr int kHintZ = 100;
constexpr int kCoinZ = 200;

}  // namespace

SubScene::~SubScene() {
    // The scene's service globals must not name layers that are gone.
    if (handGlobal_ && *handGlobal_ == hand_) *handGlobal_ = nullptr;
    if (coinGlobal_ && *coinGlobal_ == coins_) *coinGlobal_ = nullptr;
}

// ---- set-up -----------------------------------------------------------------------------------

bool SubScene::Build_Services(Hand_Indication*& handGlobal, coin_panal** coinGlobal) {
    hand_ = Hand_Indication::create();
    coins_ = coinGlobal ? coin_panal::create() : nullptr;
    if (!hand_ || (coinGlobal && !coins_)) {
        log("sub-scene: the hint layer or the coin panel could not be made");
        return false;
    }
    addChild(hand_, kHintZ);
    handGlobal = hand_;
    handGlobal_ = &handGlobal;
    if (coins_) {
        addChild(coins_, kCoinZ);
        *coinGlobal = coins_;
        coinGlobal_ = coinGlobal;
    }
    return true;
}

Sprite* SubScene::Build_Background(const std::string& picture, int z) {
    background_ = Add_Full_Frame(picture, z);
    return background_;
}

Sprite* SubScene::Build_Busy_Timer(const std::string& picture) {
    busy_ = Add_Full_Frame(picture, 0);
    busy_->setVisible(false);
    return busy_;
}

Sprite* SubScene::Add_Full_Frame(const std::string& picture, int z) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(kCentre);
    addChild(s, z);
    return s;
}

void SubScene::Finish_Setup() {
    setTouchEnabled(true, false);
    scheduleOnce(&SubScene::EnabledKeyBack, kKeysDelay);
    viewScale(this);
}

void SubScene::EnabledKeyBack(float) {
    setKeyboardEnabled(true);
}

// ---- play -------------------------------------------------------------------------------------

bool SubScene::isBusy() const {
    Sprite* b = busyTimer();
    return b && b->getNumberOfRunningActions() > 0;
}

void SubScene::Busy_For(float seconds) {
    if (Sprite* b = busyTimer()) b->runAction(DelayTime::create(seconds));
}

void SubScene::Hold() {
    held_ = true;
    holder_ = beganId_;
}

void SubScene::Let_Go() {
    held_ = false;
    holder_ = -1;
}

void SubScene::Pop_After(float seconds) {
    scheduleOnce(&SubScene::change_scene, seconds);
}

void SubScene::change_scene(float) {
    if (popped_) return;
    popped_ = true;
    Before_Pop();
    Director::instance().popScene();
}

// ---- touches ----------------------------------------------------------------------------------

bool SubScene::Own(Touch* touch) {
    // Another finger never moves or drops what this one holds.
    if (held_ && touch->getId() != holder_) return false;
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    return true;
}

bool SubScene::onTouchBegan(Touch* touch) {
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    beganId_ = touch->getId();
    Touch_Began(touch);
    return true;
}

void SubScene::onTouchMoved(Touch* touch) {
    if (!Own(touch)) return;
    if (held_) {
        Held_Moved(touch);
    } else {
        Free_Moved(touch);
    }
}

void SubScene::onTouchEnded(Touch* touch) {
    End(touch, false);
}

void SubScene::onTouchCancelled(Touch* touch) {
    End(touch, true);
}

void SubScene::End(Touch* touch, bool cancelled) {
    if (!Own(touch)) return;
    if (!held_) {
        Free_Ended(touch);
        return;
    }
    if (cancelled) {
        Held_Cancelled(touch);
    } else {
        Held_Released(touch);
    }
    Let_Go();
}

}  // namespace room
