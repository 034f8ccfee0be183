/*
 * Carries the set-up, touch routing and payment wait that a derived scene builds on. A new touch
 * stores its point and finger id before Touch_Began runs, so a Hold() made in that hook binds the
 * right finger. Later moves and ends pass through Own, which drops other fingers, and then split
 * on held_ into the Held or Free hooks. Busy time is kept as delay actions running on a sprite,
 * not as a flag.
 */
#include "rooms/common/play_scene.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/view_scale.h"

using namespace engine;

namespace room {

namespace {

constexpr int kHintZ = 100;
constexpr int kCoinZ = 200;

}  // namespace

// Each global is cleared only while it still holds this scene's own pointer, so one that another
// scene has since overwritten keeps its new value.
PlayScene::~PlayScene() {
    // The scene's service globals must not name layers that are gone.
    if (globals_.hand && *globals_.hand == hand_) *globals_.hand = nullptr;
    if (globals_.coins && *globals_.coins == coins_) *globals_.coins = nullptr;
}

// ---- set-up -----------------------------------------------------------------------------------

bool PlayScene::Build_Services(const ServiceGlobals& globals, const char* who, bool withCoins) {
    hand_ = Hand_Indication::create();
    coins_ = withCoins ? coin_panal::create() : nullptr;
    if (!hand_ || (withCoins && !coins_)) {
        log("%s: the hint layer or the coin panel could not be made", who);
        return false;
    }
    // Kept only once both layers exist: after a failed build globals_ stays null and the
    // destructor touches no global.
    globals_ = globals;
    addChild(hand_, kHintZ);
    if (globals_.hand) *globals_.hand = hand_;
    if (coins_) {
        addChild(coins_, kCoinZ);
        if (globals_.coins) *globals_.coins = coins_;
    }
    return true;
}

Sprite* PlayScene::Build_Background(const std::string& picture, int z, Vec2 centre) {
    background_ = Add_Full_Frame(picture, z, centre);
    return background_;
}

Sprite* PlayScene::Build_Busy_Timer(const std::string& picture, Vec2 centre) {
    busy_ = Add_Full_Frame(picture, 0, centre);
    busy_->setVisible(false);
    return busy_;
}

Sprite* PlayScene::Add_Full_Frame(const std::string& picture, int z, Vec2 centre) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(centre);
    addChild(s, z);
    return s;
}

void PlayScene::Finish_Setup(KeyRule keys, bool swallowTouches) {
    keys_ = keys;
    setTouchEnabled(true, swallowTouches);
    if (keys == KeyRule::AnyKeyEnds) {
        setKeyboardEnabled(true);
    } else {
        scheduleOnce([this](float) { EnabledKeyBack(); }, "room:EnabledKeyBack", kKeysDelay);
    }
    viewScale(this);
}

void PlayScene::EnabledKeyBack() {
    setKeyboardEnabled(true);
}

void PlayScene::onKeyReleased(KeyCode) {
    if (keys_ == KeyRule::AnyKeyEnds) Director::instance().end();
}

// ---- play -------------------------------------------------------------------------------------

bool PlayScene::isBusy() const {
    Sprite* b = busyTimer();
    // Overlapping delays are not added up: with 1 s and 0.5 s started together, the scene is busy
    // for 1 s.
    return b && b->getNumberOfRunningActions() > 0;
}

void PlayScene::Busy_For(float seconds) {
    if (Sprite* b = busyTimer()) b->runAction(DelayTime::create(seconds));
}

void PlayScene::Hold() {
    held_ = true;
    // Takes the finger of the latest onTouchBegan, so call this while that touch is being handled;
    // after another finger lands it would bind that one.
    holder_ = beganId_;
}

void PlayScene::Let_Go() {
    held_ = false;
    holder_ = -1;
}

void PlayScene::Play(const char* sound) {
    audio().playEffect(sound);
}

// ---- the payment wait -------------------------------------------------------------------------

void PlayScene::Start_Payment_Wait() {
    waiting_ = true;
    scheduleUpdate();
}

void PlayScene::update(float) {
    log("%s", kPaymentWaitLog);
    if (!is_payment_done) return;
    // Runs with is_payment_done and waiting_ still true; a wait started inside the hook would be
    // ended by the lines after it.
    Reveal_Wish_Item();
    is_payment_done = false;
    waiting_ = false;
    unscheduleUpdate();
}

// ---- touches ----------------------------------------------------------------------------------

bool PlayScene::Own(Touch* touch) {
    // Another finger never moves or drops what this one holds.
    if (held_ && touch->getId() != holder_) return false;
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    return true;
}

bool PlayScene::onTouchBegan(Touch* touch) {
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    beganId_ = touch->getId();
    Touch_Began(touch);
    return true;
}

void PlayScene::onTouchMoved(Touch* touch) {
    if (!Own(touch)) return;
    if (held_) {
        Held_Moved(touch);
    } else {
        Free_Moved(touch);
    }
}

void PlayScene::onTouchEnded(Touch* touch) {
    End(touch, false);
}

void PlayScene::onTouchCancelled(Touch* touch) {
    End(touch, true);
}

void PlayScene::End(Touch* touch, bool cancelled) {
    if (!Own(touch)) return;
    // Also reached by a finger whose object was let go in mid-move; a cancelled free touch ends
    // here too.
    if (!held_) {
        Free_Ended(touch);
        return;
    }
    if (cancelled) {
        Held_Cancelled(touch);
    } else {
        Held_Released(touch);
    }
    // Comes after the hook, which therefore still sees isHeld() as true.
    Let_Go();
}

}  // namespace room
