// Cake making: the sub-scene the kitchen pushes when the bought oven is tapped. Seven tools in a
// fixed order: flour, powder and water go into the bowl, the whisk stirs, the bowl pours into the
// tin, the tin bakes in the oven while a clock turns, and the baked cake goes onto the plate. The
// scene's own Next button then replaces this scene with the cake decoration, whose pop brings the
// kitchen back.
//
// The tool number doubles as the stage number. Which thumb may be picked is kept on the thumbs
// themselves: tag -1 and opacity 255 mean "may be picked", tag 10 used, 20 not yet available, 50
// the tin standing in the oven; opacity 150 marks a pack that waits its turn or is used.
#pragma once

#include <array>
#include <functional>

#include "engine/base/geometry.h"
#include "engine/scene/button.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/room_scene.h"

class Kitchen_Cake_Making : public room::RoomScene {
public:
    static constexpr int kToolCount = 7;
    // The tools by number.
    static constexpr int kFlour = 1;
    static constexpr int kPowder = 2;
    static constexpr int kWater = 3;
    static constexpr int kWhisk = 4;
    static constexpr int kBowl = 5;
    static constexpr int kTin = 6;
    static constexpr int kCake = 7;
    // Thumb, door, switch and Next tags.
    static constexpr int kTagInOven = 50;
    static constexpr int kTagOpenable = 20;
    static constexpr int kTagDone = 100;

    // A plain scene holding a new cake-making layer; null when the layer cannot be made.
    static engine::Scene* createScene();
    static Kitchen_Cake_Making* create();
    ~Kitchen_Cake_Making() override;
    bool init() override;

    // ---- tools ----------------------------------------------------------------------------
    // Thumbs come in with the skeleton's Enter_Tool (from the right, the tin from the left) and leave
    // to the right with its Exit_Tool.
    void On_Tool_Arrived(int tool) override;
    void show_hand_hint(int tool) override;
    void show_arrow_hint() override;
    // The drop tests, run on every move while their tool is held.
    void Tool1_Action();
    void Tool2_Action();
    void Tool3_Action();
    void Tool4_Action();
    void Tool5_Action();
    void Tool6_Action();
    void Tool7_Action();
    // The mixing frames on ingredient layer 2 while the whisk stirs.
    void Bowl_Animation();
    // Ends the whisk stage: the bowl moves aside with the batter and the tin comes in.
    void Bowl_Move_To_Side();

    // ---- oven, clock and plate -------------------------------------------------------------
    void Show_Oven_Open_Hint();
    void Show_Oven_Btn_Hint();
    void open_watch_layer();
    void close_watch_layer();
    void Enter_Kitchen_Next_Btn(float delay);

    // ---- the own Next button, shared with the cake decoration ----------------------------------
    // Builds it off-screen below the frame, free to be tapped once it is called in.
    static engine::Sprite* Build_Next_Button(engine::Node* parent);
    // After `delay` it rises into the frame and then pulses without end.
    static void Raise_Next_Button(engine::Sprite* next, float delay);
    // A tap at `p` on the free button locks it, wiggles it and then runs `then`; false otherwise.
    static bool Tap_Next_Button(engine::Sprite* next, engine::Vec2 p, std::function<void()> then);

    // ---- read back by the tests ------------------------------------------------------------
    int currentTool() const { return stageNumber(); }
    engine::Sprite* bowlFront() const { return bowlFront_; }
    engine::Sprite* ingredient(int i) const { return i >= 1 && i <= 3 ? layers_[i] : nullptr; }
    engine::Sprite* bowlShadow() const { return bowlShadow_; }
    engine::Sprite* oven() const { return oven_; }
    engine::Sprite* ovenDoor() const { return door_; }
    engine::Sprite* ovenSwitch() const { return switch_; }
    engine::Layer* watchLayer() const { return watch_; }
    engine::Sprite* nextButton() const { return next_; }
    unsigned clockSound() const { return clockId_; }

protected:
    void Touch_Began(engine::Touch* touch) override;
    void Touch_Moved_Held() override;
    void Release_Held() override;

private:
    void Build_Tools();
    void Build_Oven();
    void Build_Watch_Layer();
    // The pick of tool i by the touch that just began.
    void Pick(int i);
    // The node that follows the finger while tool i is held: a drag proxy, or the bowl or tin.
    engine::Sprite* Dragged(int i) const;
    // The five steps every successful drop begins with; `tag` is the thumb's new tag.
    void Drop_Common(int i, int tag);
    // Flour and powder pour the same way from their own places into their own layers.
    void Pour_Pack(int i);
    void Door_Tap();
    void Switch_Tap();
    void Next_Tap();
    void Baked();

    engine::Sprite* bowlFront_ = nullptr;
    std::array<engine::Sprite*, 4> layers_{};  // ingredient layers 1..3; [0] unused
    engine::Sprite* bowlShadow_ = nullptr;
    engine::Sprite* tinBatter_ = nullptr;
    engine::Sprite* tinShadow_ = nullptr;
    engine::ParticleSystem* flour_ = nullptr;
    engine::Sprite* oven_ = nullptr;
    engine::Sprite* door_ = nullptr;
    engine::Sprite* switch_ = nullptr;
    engine::Layer* watch_ = nullptr;
    engine::Button* backdrop_ = nullptr;
    engine::Sprite* clock_ = nullptr;
    engine::Sprite* bigHand_ = nullptr;
    engine::Sprite* smallHand_ = nullptr;
    engine::Sprite* dot_ = nullptr;
    engine::Sprite* next_ = nullptr;
    engine::Vec2 ovenTouch_;
    unsigned clockId_ = 0;
};
