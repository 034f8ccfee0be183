// The coin panel every room and sub-scene lays over itself (at z 200, above its hint layer): the
// counter of Total_Coin at the top of the screen, the coins that fly into it for a reward and out
// of it for a purchase, the story pop-up launcher, and the top bar's Level, More and Next buttons.
// Every change of the balance is stored at once under "TotalGameCoin".
//
// The balance moves coin by coin as the coins land. Coins still in flight when the panel's scene
// ends are settled there and then, so a replace or pop in mid-flight never loses or invents coins;
// Net_Total_Coin() is the balance with every flight already counted, which is what a shop must
// test a price against.
//
// The panel's touch listener claims every touch but does not swallow it, so a tap on one of its
// buttons also reaches the room below.
//
// What the Level and Next buttons open (the exit pop-up, the between-level loader) belongs to the
// shell, above the services: the shell hands it over once at start-up through setLinks.
#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class coin_panal : public engine::Layer {
public:
    static constexpr int kCoinSprites = 20;
    static constexpr int kCoinValue = 10;

    struct Links {
        // The exit pop-up the Level button lays over the panel; it resumes the game when it closes.
        engine::Node* (*exitPopUp)() = nullptr;
        // The scene the Next button replaces the running one with.
        engine::Scene* (*nextLevel)() = nullptr;
    };
    static void setLinks(const Links& links);

    static coin_panal* create();
    ~coin_panal() override;
    bool init() override;

    // Opens a new story pop-up above the room and the panel's buttons.
    void Story_Call();
    // The coin reward: How_Many_Coin_Give / 10 coins fly from `from` (screen space) to the counter,
    // each adding 10 as it lands.
    void Coin_Add(engine::Vec2 from);
    // Spends amount / 10 coins, each flying from the counter to `to`. At most 20 coins fly; the
    // last one then carries the rest, so the whole amount is taken. Amounts under 10 do nothing.
    // The caller checks Net_Total_Coin() against the price first.
    void Coin_Reduce(engine::Vec2 to, int amount);
    // Total_Coin plus or minus 10, shown, stored and logged.
    void Coin_value_plus();
    void Coin_value_minus();
    // Brings the Next button on screen.
    void Enter_Next_Btn();

    // The balance once every coin in flight on any panel has landed.
    static int Net_Total_Coin();
    // The signed sum this panel's flights still have to apply.
    int coinsInFlight() const { return inFlight_; }

    void onEnter() override;
    void cleanup() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    engine::Sprite* panelSprite() const { return panel_; }
    engine::Label* counter() const { return counter_; }
    engine::Sprite* coin(int i) const { return coins_[i]; }
    engine::Sprite* nextButton() const { return next_; }
    engine::Sprite* levelButton() const { return level_; }
    engine::Sprite* moreButton() const { return more_; }
    engine::Sprite* busyTimer() const { return busy_; }
    engine::Vec2 lastTouch() const { return touchPoint_; }

private:
    // Flies `coins` coins from `start` to `end`, each worth `sign` * 10, the last one carrying
    // `sign` * `lastValue`.
    void fly(engine::Vec2 start, engine::Vec2 end, const char* sound, int sign, int coins, int lastValue);
    void land(int delta);
    void changeBalance(int delta);
    // Applies what is still in flight at once.
    void settle();
    void onLevel();
    void onNext();
    void onMore();

    engine::Sprite* panel_ = nullptr;
    engine::Label* counter_ = nullptr;
    engine::Sprite* plus_ = nullptr;
    std::array<engine::Sprite*, kCoinSprites> coins_{};
    engine::Sprite* busy_ = nullptr;
    engine::Sprite* back_ = nullptr;
    engine::Sprite* next_ = nullptr;
    engine::Sprite* level_ = nullptr;
    engine::Sprite* more_ = nullptr;
    engine::Vec2 touchPoint_;
    int inFlight_ = 0;
    // The frame a button last acted in. One button wins per frame: two fingers can neither skip a
    // level nor pause the game under the loader that is about to replace this scene.
    unsigned long long actedFrame_ = ~0ull;
    // Level paused the game for the exit pop-up; if the scene goes while it is still paused, the
    // pop-up goes with it and the panel resumes the game itself.
    bool pausedGame_ = false;

    static int s_inFlight;
};
