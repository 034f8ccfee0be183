// The level screen: eight pictures, one per room, all open from the start; Home goes back to the
// title screen.
#pragma once

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "services/levels.h"

class level_screen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static level_screen* create();
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;

private:
    engine::Sprite* background_ = nullptr;
    engine::Sprite* home_ = nullptr;
    engine::Sprite* moreGames_ = nullptr;
    engine::Sprite* levels_[levels::kCount] = {};
    // Set once a pick has opened a room or Home has left: the screen is on its way out.
    bool leaving_ = false;
};
