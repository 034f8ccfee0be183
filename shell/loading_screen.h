// The first screen: the title flips, a bar fills while a counter climbs to 100, then Play and
// More games slide in. Play leads to the title screen.
#pragma once

#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class Loading_Screen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Loading_Screen* create();
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    // One tick of the count.
    void progress_done(float dt);
    // Starts the count's tick (kept for symmetry with the loader; nothing calls it).
    void progressbar_fill_start(float dt);
    void menuCloseCallback();

    int counter() const { return counter_; }

private:
    engine::Sprite* background_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* barFrame_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    engine::Label* counterLabel_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::Sprite* moreGames_ = nullptr;
    int counter_ = 0;
};

// The title screen: the skeleton girl, the title revealed from the left, Play and More games.
class MainScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScene* create();
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;

private:
    engine::Sprite* background_ = nullptr;
    engine::Node* girl_ = nullptr;
    engine::ProgressTimer* title_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::Sprite* moreGames_ = nullptr;
};
