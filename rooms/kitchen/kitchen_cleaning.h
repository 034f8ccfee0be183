// The kitchen, the room of level 1: the fruit table that opens the sorting scene, the cloth on the
// wall stain, the screwdriver on the dripping pipe, the fridge switch, the fridge filled from its
// object panel, the torn tablecloth that opens the needle repair, the money story for the oven, the
// oven that opens cake making, and the decorate stage that ends in the Next button.
//
// It runs on the room skeleton, which builds it and dispatches its touches from the kitchen's
// tables; this class holds the kitchen's own objects and the stages the skeleton does not run.
#pragma once

#include <array>

#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/decorate_stage.h"
#include "rooms/common/room_scene.h"

class Kitchen_Cleaning : public room::RoomScene {
public:
    static constexpr int kTools = 5;
    static constexpr int kFridgeObjects = 11;
    static constexpr int kPanelSlots = 6;
    static constexpr int kDecorItems = 5;  // items 1..4 can be re-skinned; 5 is basket B
    // The fridge's tag while it waits to be opened and, once filled, to be closed (taken: closed for
    // good), and the tablecloth's while it waits for its tap.
    static constexpr int kFridgeWaitsOpen = 10, kFridgeWaitsClose = 50;
    static constexpr int kTableclothWaits = 10;

    Kitchen_Cleaning();
    static engine::Scene* createScene();
    static Kitchen_Cleaning* create();

    // Stage 1: back from the sorting scene.
    void Basket_Set_Back();
    // The screwdriver's action, on every move (the cloth is the skeleton's wipe).
    void Tool3_Action();
    // The fridge.
    void Show_Fridge_Switch_Hint();
    void Show_Fridge_Open_Hint();
    void Show_Fridge_Close_Hint();
    void Enter_Panal();
    void Exit_Panal();
    void change_position(int k);
    void Fridge_Item_Action();
    // The tablecloth and the money story.
    void Stich_Dining_Cloth_Hint();
    void Show_Story();
    // The decorate stage.
    void Show_Change_Item_Hint() { decor().Show_Change_Item_Hint(); }
    void Open_Change_Thumb() { decor().Open_Change_Thumb(); }
    void Hide_Change_Thumb(float d) { decor().Hide_Change_Thumb(d); }
    void Check_View_Done();

    void show_hand_hint(int tool) override;
    void show_arrow_hint() override;

    // ---- read back by the tests ------------------------------------------------------------
    engine::Sprite* dirt() const { return dirt_; }
    engine::Sprite* switchZone() const { return switchZone_; }
    engine::ParticleSystem* dustParticle() const { return dust_; }
    engine::ParticleSystem* dripParticle() const { return drip_; }
    engine::Sprite* fridge() const { return fridge_; }
    engine::Sprite* fridgePanel() const { return panel_; }
    engine::Sprite* silhouette(int k) const { return silhouettes_[k]; }
    engine::Sprite* panelObject(int k) const { return objects_[k]; }
    engine::Sprite* decorItem(int k) const { return items_[k]; }
    engine::Sprite* basketFill(int b) const { return fills_[b]; }
    engine::Sprite* basketFront(int b) const { return fronts_[b]; }
    int currentObject() const { return currentObject_; }
    bool levelDone() const { return done_; }
    // The screw the screwdriver's tip must reach, and the panel slots (slot 0 is the origin).
    static engine::Rect Screw_Rect();
    static engine::Vec2 Panel_Slot(int slot);

protected:
    void Build_Before_Tools() override;
    bool Build_Room() override;
    void Open_First_Stage() override;
    bool Pick_Extra(int pass) override;
    void Room_Taps_After_Decor() override;
    void Tool_Tapped(int t) override;
    void Stage_Action(int t) override;
    void Touch_Moved_Held() override;
    void Release_Held() override;
    void Reveal_Wish_Item() override;

private:
    void Build_Fridge();
    void Build_Decor();
    void Pick_Fridge_Object(int k);
    void Tablecloth_Tap();
    void Fridge_Tap();

    engine::Sprite* switchZone_ = nullptr;
    engine::Sprite* dirt_ = nullptr;
    engine::ParticleSystem* dust_ = nullptr;
    engine::ParticleSystem* drip_ = nullptr;
    engine::Sprite* fridge_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    std::array<engine::Sprite*, kFridgeObjects + 1> silhouettes_{};  // [0] unused
    std::array<engine::Sprite*, kFridgeObjects + 1> objects_{};      // [0] unused
    std::array<engine::Sprite*, kDecorItems + 1> items_{};           // [0] unused
    std::array<engine::Sprite*, 3> fills_{};                         // [1] basket A, [2] basket B
    std::array<engine::Sprite*, 3> fronts_{};
    int currentObject_ = 0;
    engine::Vec2 objectHome_;
    int objectZ_ = 0;
    int placed_ = 0;
    bool done_ = false;
};
