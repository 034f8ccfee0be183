// Cake decoration: the scene that takes cake making's place once the cake is baked. The cake stands
// on the plate; three category buttons each fly out a change panel of five variants for one cake
// layer, and choosing a variant shows that layer in the chosen look. Once all three layers have had
// a choice the scene cheers and its own Next button comes in; its tap pops the scene, which brings
// the kitchen back for its decorate stage.
//
// It is the decorate stage in a smaller form: the panel is opened by the buttons rather than by the
// layers, it stays out after a choice, the chosen thumb keeps pulsing, and the visible background
// is the busy timer that keeps taps from overlapping.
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

    // Flies the five variant thumbs of the current category out of its button.
    void Open_Change_Thumb();
    // Calls the Next button in once every layer has had a choice.
    void Check_View_Done();
    void Enter_Kitchen_Next_Btn(float delay);

    // ---- read back by the tests ------------------------------------------------------------
    engine::Sprite* cakeBase() const { return base_; }
    engine::Sprite* cakeLayer(int c) const { return c >= 1 && c <= kCategories ? layers_[c] : nullptr; }
    engine::Sprite* categoryButton(int c) const { return c >= 1 && c <= kCategories ? buttons_[c] : nullptr; }
    engine::Sprite* changeThumb(int j) const { return j >= 1 && j <= kVariants ? variants_[j] : nullptr; }
    engine::Sprite* nextButton() const { return next_; }
    engine::Sprite* oven() const { return oven_; }
    int currentCategory() const { return current_; }
    bool changed(int c) const { return c >= 1 && c <= kCategories && changed_[c]; }
    bool nextShown() const { return nextShown_; }
    // Whether the background, this scene's busy timer, refuses taps at the moment.
    bool backgroundBusy() const;

protected:
    void Touch_Began(engine::Touch* touch) override;

private:
    bool Choose_Variant(engine::Vec2 p);
    bool Open_Category(engine::Vec2 p);
    void Next_Tap(engine::Vec2 p);

    engine::Sprite* oven_ = nullptr;
    engine::Sprite* base_ = nullptr;
    std::array<engine::Sprite*, kCategories + 1> layers_{};   // [0] unused
    std::array<engine::Sprite*, kCategories + 1> buttons_{};  // [0] unused
    std::array<engine::Sprite*, kVariants + 1> variants_{};   // [0] unused
    engine::Sprite* next_ = nullptr;
    int current_ = 0;
    std::array<bool, kCategories + 1> changed_{};
    bool nextShown_ = false;
};
