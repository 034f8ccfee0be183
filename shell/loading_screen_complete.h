// The between-level loader the Next button shows: a bar fills to 100 %, then the room of the new
// LEVELNO opens.
#pragma once

#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class loading_screen_complete : public engine::Layer {
public:
    static engine::Scene* createScene();
    static loading_screen_complete* create();
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;

    void progressbar_fill_start(float dt);
    void progress_done(float dt);

private:
    engine::Sprite* moreGames_ = nullptr;
    engine::Sprite* barFrame_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    engine::Label* percentLabel_ = nullptr;
    engine::Sprite* loadingAnimation_ = nullptr;
    bool opened_ = false;
};
