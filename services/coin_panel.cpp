/*
 * Keeps the coin balance and its counter in step with flying coin sprites, and answers the top
 * bar's buttons. A reward or purchase is split into coins by fly, which books each coin's share in
 * inFlight_ and s_inFlight before it moves; land turns that share into balance, and settle does
 * the same for whatever is left when the scene ends. Every balance change made here passes through
 * changeBalance, which also updates the label and the stored setting. onTouchBegan picks the
 * button to act on, and Level and Next open nothing until setLinks has been called.
 */
#include "services/coin_panel.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "services/brimolette.h"
#include "services/game_state.h"
#include "services/shared_constants.h"
#include "services/story_view.h"

using namespace engine;
using shared::kKeysDelay;
using shared::kParked;
using shared::kTapSound;

namespace {

// Pictures and font.
constexpr const char* kPanelPicture = "WV_coin_panel.png";
constexpr const char* kPlusPicture = "WV_CoinPlus_Button.png";
constexpr const char* kCoinPicture = "WV_Coin_Image.png";
constexpr const char* kBusyPicture = "AR_Bg.png";
constexpr const char* kNextPicture = "Next_Btn.png";
constexpr const char* kLevelPicture = "Level_Btn.png";
constexpr const char* kMorePicture = "Moregames.png";
constexpr const char* kCounterFont = "SV_Font.ttf";
constexpr float kCounterSize = 35;
constexpr Color3B kCounterColour{152, 50, 28};

// Places, design units.
constexpr Vec2 kPanelAt{465, 734.4f};
constexpr Vec2 kCounterAt{102, 29};  // inside the panel sprite
constexpr Vec2 kPlusAt{170, 39};     // inside the panel sprite
constexpr Vec2 kBusyAt{512, 384};
constexpr Vec2 kBackAt{690, 715};
constexpr Vec2 kNextHidden{964, 1500};
constexpr Vec2 kNextShown{964, 715};
constexpr Vec2 kLevelAt{784, 715};
constexpr Vec2 kMoreAt{875, 715};
// The coins land just left of the counter: (panel x - 68, 738).
constexpr float kCoinTargetDx = -68;
constexpr float kCoinTargetY = 738;

// Z orders.
constexpr int kCoinZ = 100;
constexpr int kPopUpZ = 100;

// Timings, seconds.
constexpr float kCoinGap = 0.3f;     // coin i leaves (i + 1) * this after the call
constexpr float kCoinFlight = 0.3f;  // one coin's flight
constexpr float kBackKeyDelay = 2.0f;

// Sounds.
constexpr const char* kRewardSound = "ZV_Coin Collect.mp3";
constexpr const char* kSpendSound = "Coin collect.mp3";

constexpr const char* kBalanceLog = "Total_Coin---%d";

}  // namespace

// Shared by every panel, so a panel in a pushed scene also counts the coins still in flight on the
// covered one.
int coin_panal::s_inFlight = 0;

namespace {
// Both pointers start null, and onLevel and onNext test them before calling.
coin_panal::Links g_links;
}

void coin_panal::setLinks(const Links& links) {
    g_links = links;
}

coin_panal* coin_panal::create() {
    return createAutoreleased<coin_panal>();
}

// After cleanup the sum is already zero and this does nothing; it matters for a panel destroyed
// with coins still booked.
coin_panal::~coin_panal() {
    settle();
}

// With 100 coins and a purchase of 50 just started, this gives 50 at once while the counter still
// shows 100, so a second purchase cannot spend the same coins.
int coin_panal::Net_Total_Coin() {
    return Total_Coin + s_inFlight;
}

bool coin_panal::init() {
    if (!Layer::init()) return false;

    panel_ = Sprite::create(kPanelPicture);
    panel_->setPosition(kPanelAt);
    addChild(panel_, 0);

    counter_ = Label::createWithTTF(format("%d", Total_Coin), kCounterFont, kCounterSize);
    counter_->setColor(kCounterColour);
    counter_->setPosition(kCounterAt);
    panel_->addChild(counter_);

    plus_ = Sprite::create(kPlusPicture);
    plus_->setPosition(kPlusAt);
    plus_->setVisible(false);
    panel_->addChild(plus_);

    for (auto& c : coins_) {
        c = Sprite::create(kCoinPicture);
        c->setPosition(kParked);
        c->setVisible(false);
        addChild(c, kCoinZ);
    }

    busy_ = Sprite::create(kBusyPicture);
    // At scale 0 the sprite cannot be seen; it serves as the carrier of the Back key's delay
    // action.
    busy_->setScale(0);
    busy_->setPosition(kBusyAt);
    addChild(busy_, 0);

    // The Back button is placed and then parked for good: no touch ever reaches it.
    back_ = Sprite::create(kNextPicture);
    back_->setFlippedX(true);
    back_->setPosition(kBackAt);
    back_->setPosition(kParked);
    addChild(back_, 0);

    next_ = Sprite::create(kNextPicture);
    next_->setPosition(kNextHidden);
    addChild(next_, 0);

    level_ = Sprite::create(kLevelPicture);
    level_->setPosition(kLevelAt);
    addChild(level_, 0);

    more_ = Sprite::create(kMorePicture);
    more_->setPosition(kMoreAt);
    addChild(more_, 0);

    // Each new panel puts the reward back to 20, which is two coins, so a different reward has to
    // be set after init and before Coin_Add.
    How_Many_Coin_Give = 20;

    setTouchEnabled(true, false);
    // Until this delay has passed, a Back release does not reach onKeyReleased.
    scheduleOnce([this](float) { setKeyboardEnabled(true); }, "coin_panal:keys", kKeysDelay);
    return true;
}

void coin_panal::Story_Call() {
    story_view* story = story_view::create();
    if (!story) {
        log("Story_Call: the story pop-up could not be made");
        return;
    }
    addChild(story, kPopUpZ);
}

// ---- coins ----------------------------------------------------------------------------------------

void coin_panal::Coin_Add(Vec2 from) {
    if (How_Many_Coin_Give < kCoinValue) return;
    int coins = How_Many_Coin_Give / kCoinValue;
    // There are only 20 sprites, so bigger rewards put the surplus on the last coin. The default
    // 20 gives two coins and a last value of (2 - 2 + 1) * 10 = 10.
    int shown = std::min(coins, kCoinSprites);
    fly(from, {panel_->getPositionX() + kCoinTargetDx, kCoinTargetY}, kRewardSound, +1, shown,
        (coins - shown + 1) * kCoinValue);
}

void coin_panal::Coin_Reduce(Vec2 to, int amount) {
    if (amount < kCoinValue) return;
    // For 250 this is 25 coins but 20 shown: 19 carry 10 each and the last carries (25 - 20 + 1) *
    // 10 = 60, which adds up to 250.
    int coins = amount / kCoinValue;
    int shown = std::min(coins, kCoinSprites);
    fly({panel_->getPositionX() + kCoinTargetDx, kCoinTargetY}, to, kSpendSound, -1, shown,
        (coins - shown + 1) * kCoinValue);
}

// The coins leave one after another: the first lands 0.6 s after the call and a twentieth after
// 6.3 s. Each callback holds its own delta, so the sum stays right whatever order the coins land
// in.
void coin_panal::fly(Vec2 start, Vec2 end, const char* sound, int sign, int coins, int lastValue) {
    for (int i = 0; i < coins; ++i) {
        int delta = sign * (i == coins - 1 ? lastValue : kCoinValue);
        // Booked before the action starts, so Net_Total_Coin already includes the whole flight
        // when this call returns.
        inFlight_ += delta;
        s_inFlight += delta;
        Sprite* c = coins_[i];
        c->setPosition(start);
        c->setVisible(false);
        c->runAction(
            Sequence::create({DelayTime::create(kCoinGap * static_cast<float>(i + 1)), Show::create(),
                              Spawn::create({MoveTo::create(kCoinFlight, end),
                                             CallFunc::create([sound] { audio().playEffect(sound); })}),
                              CallFunc::create([this, delta] { land(delta); }), Hide::create()}));
    }
}

// The share leaves the in-flight sums and enters Total_Coin by the same amount, so Net_Total_Coin
// is the same before and after a landing.
void coin_panal::land(int delta) {
    inFlight_ -= delta;
    s_inFlight -= delta;
    changeBalance(delta);
}

void coin_panal::settle() {
    // Zero can also mean that a reward and a purchase in flight cancel out, and then the balance
    // needs no change either.
    if (inFlight_ == 0) return;
    int rest = inFlight_;
    inFlight_ = 0;
    s_inFlight -= rest;
    changeBalance(rest);
}

// The setting is flushed on every change, so each landed coin is stored without waiting for the
// rest of its flight.
void coin_panal::changeBalance(int delta) {
    Total_Coin += delta;
    if (counter_) counter_->setString(format("%d", Total_Coin));
    Settings::instance().setInt(kKeyTotalGameCoin, Total_Coin);
    Settings::instance().flush();
    log(kBalanceLog, Total_Coin);
}

void coin_panal::Coin_value_plus() {
    changeBalance(+kCoinValue);
}

void coin_panal::Coin_value_minus() {
    changeBalance(-kCoinValue);
}

void coin_panal::Enter_Next_Btn() {
    // Set directly, without an action, because onTouchBegan passes over a button that has actions
    // running.
    next_->setPosition(kNextShown);
}

// ---- life -------------------------------------------------------------------------------------------

void coin_panal::onEnter() {
    Layer::onEnter();
    // A pushed scene may have changed the balance while this one was covered.
    counter_->setString(format("%d", Total_Coin));
}

void coin_panal::cleanup() {
    // The scene is ending: whatever is still in flight is applied now, before the flights stop.
    settle();
    // pausedGame_ stays set after the pop-up closes normally, so the director is asked as well
    // whether the game is still paused.
    if (pausedGame_ && Director::instance().isPaused()) {
        // The exit pop-up goes with this scene, and nothing else could ever resume the game.
        log("Level: the scene ended under its exit pop-up; the game goes on");
        pausedGame_ = false;
        audio().resumeAllEffects();
        audio().resumeBackgroundMusic();
        Director::instance().resume();
    }
    Layer::cleanup();
}

// ---- input ------------------------------------------------------------------------------------------

bool coin_panal::onTouchBegan(Touch* touch) {
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    struct Entry {
        Sprite* button;
        void (coin_panal::*act)();
    };
    // The Back button has no entry: it is parked for good.
    const Entry order[] = {
        {level_, &coin_panal::onLevel}, {next_, &coin_panal::onNext}, {more_, &coin_panal::onMore}};
    const unsigned long long frame = Director::instance().getFrameCount();
    // The touch is still claimed when a button has already acted in this frame; only the button
    // search is skipped.
    if (frame == actedFrame_) return true;
    for (const Entry& e : order) {
        if (!e.button->getBoundingBox().containsPoint(touchPoint_)) continue;
        if (e.button->getNumberOfRunningActions() > 0) continue;
        // Marked before the handler runs, so a second touch in the same frame is refused whatever
        // the handler does.
        actedFrame_ = frame;
        (this->*e.act)();
        break;
    }
    return true;
}

void coin_panal::onTouchMoved(Touch* touch) {
    touchPoint_ = convertToNodeSpace(touch->getLocation());
}

void coin_panal::onTouchEnded(Touch* touch) {
    touchPoint_ = convertToNodeSpace(touch->getLocation());
}

void coin_panal::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back) return;
    // The running delay is the whole effect: further Back releases within its 2 seconds start
    // nothing new.
    if (busy_->getNumberOfRunningActions() == 0) busy_->runAction(DelayTime::create(kBackKeyDelay));
}

void coin_panal::onLevel() {
    // The tap sound is paused with every other effect at once and resumes when the pop-up closes.
    audio().playEffect(kTapSound);
    if (open_check != 0) return;
    audio().pauseAllEffects();
    audio().pauseBackgroundMusic();
    Director::instance().pause();
    if (Node* popUp = g_links.exitPopUp ? g_links.exitPopUp() : nullptr) {
        pausedGame_ = true;
        addChild(popUp, kPopUpZ);
    } else {
        // Without a pop-up nothing could resume the game: carry on as if No had been tapped.
        log("Level: the exit pop-up could not be made");
        audio().resumeAllEffects();
        audio().resumeBackgroundMusic();
        Director::instance().resume();
    }
}

void coin_panal::onNext() {
    audio().playEffect(kTapSound);
    Scene* loader = g_links.nextLevel ? g_links.nextLevel() : nullptr;
    if (!loader) {
        // The level stays as it is, so a later tap can still lead on.
        log("Next: the between-level loader could not be made");
        return;
    }
    // Raised only once the loader exists, so nextLevel runs while LEVELNO still holds the level
    // being left, and a failed attempt does not skip a level.
    ++LEVELNO;
    Director::instance().replaceScene(loader);
}

void coin_panal::onMore() {
    audio().playEffect(kTapSound);
    Brimolette::showMoreApps();
}
