// The exit pop-up the coin panel's Level button opens over the paused game: Yes leaves the level for
// the level screen, No goes back to the room, More games shows the more-games page.
#pragma once

#include "engine/scene/button.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class Exit_PopUp_Ad_View : public engine::Layer {
public:
    static Exit_PopUp_Ad_View* create();
    bool init() override;

    void Yes_touchEvent(engine::Ref* sender, engine::TouchEventType type);
    void No_touchEvent(engine::Ref* sender, engine::TouchEventType type);
    void More_touchEvent(engine::Ref* sender, engine::TouchEventType type);
    void touchEvent(engine::Ref* sender, engine::TouchEventType type);

private:
    engine::Size winSize_;
    float scaleX_ = 1, scaleY_ = 1;
    engine::Button* background_ = nullptr;
    engine::Sprite* popup_ = nullptr;
    engine::Button* yes_ = nullptr;
    engine::Button* no_ = nullptr;
    engine::Button* more_ = nullptr;
    bool closed_ = false;
};
