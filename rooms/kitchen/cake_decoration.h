// Cake decoration: the scene that takes cake making's place once the cake is baked. The cake stands
// on the plate; three category buttons each fly out a change panel of five variants for one cake
// layer, and choosing a variant shows that layer in the chosen look. Once all three layers have had
// a choice the scene cheers and its own Next button comes in; its tap pops the scene, which brings
// the kitchen back for its decorate stage.
//
// It runs on the decorate stage: the panels are opened by the buttons rather than by the layers,
// the panel stays out after a choice, the chosen thumb keeps pulsing, there is no praise burst of
// the stage's own, and the visible background is the busy timer that keeps taps from overlapping.
#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/room_scene.h"

class Kitchen_Cake_Decoration : public room::RoomScene {
public:
    static constexpr int kCategories = 3;
    static constexpr int kVariants = 5;

    // A plain scene holding a new decoration layer; null (with a log line) when it cannot be made.
    static engine::Scene* createScene();
    ~Kitchen_Cake_Decoration() override;
    bool init() override;

    // The cheer and the Next button, once every layer has had a choice.
    void Enter_Kitchen_Next_Btn(float delay);

    // ---- read back by the tests ------------------------------------------------------------
    engine::Sprite* cakeBase() const { return base_; }
    engine::Sprite* cakeLayer(int c) const { return c >= 1 && c <= kCategories ? layers_[c] : nullptr; }
    engine::Sprite* categoryButton(int c) const { return c >= 1 && c <= kCategories ? buttons_[c] : nullptr; }
    engine::Sprite* changeThumb(int j) const { return decor().changeThumb(j); }
    engine::Sprite* nextButton() const { return next_; }
    engine::Sprite* oven() const { return oven_; }
    int currentCategory() const { return decor().openItem(); }
    bool changed(int c) const { return c >= 1 && c <= kCategories && decor().changed(c); }
    bool nextShown() const { return decor().nextShown(); }
    // Whether the background, this scene's busy timer, refuses taps at the moment.
    bool backgroundBusy() const;

protected:
    void Touch_Began(engine::Touch* touch) override;

private:
    void Next_Tap(engine::Vec2 p);

    engine::Sprite* oven_ = nullptr;
    engine::Sprite* base_ = nullptr;
    std::array<engine::Sprite*, kCategories + 1> layers_{};   // [0] unused
    std::array<engine::Sprite*, kCategories + 1> buttons_{};  // [0] unused
    engine::Sprite* next_ = nullptr;
};
