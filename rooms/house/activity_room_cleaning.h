// The activity room, the toy room of level 5: six toys into the bin, a cotton pad on eight stains, a
// brush on the cobweb and the towel that hangs by the board on its scribble; then the poster, which
// opens the colouring and shows the child's picture, the broken toy that starts the purchase of
// three new toys through the shelf shop and the payment, and the decorate stage of four items that
// ends in the Next button.
//
// It runs on the room skeleton, which builds it and dispatches its touches from the room's tables;
// this class holds the room's own objects and the steps after the towel.
#pragma once

#include <array>

#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/room_scene.h"

class Activity_Room_Cleaning : public room::RoomScene {
public:
    static constexpr int kToys = 6;
    static constexpr int kStains = 8;
    static constexpr int kBoughtToys = 3;
    static constexpr int kDecorItems = 4;
    // The poster's tags: locked until the towel is done, armed for the colouring, then locked again
    // until the decorate stage.
    static constexpr int kPosterLocked = 20;
    static constexpr int kArmed = 10;
    static constexpr int kBrokenToyUsed = 100;

    Activity_Room_Cleaning();
    static engine::Scene* createScene();
    static Activity_Room_Cleaning* create();

    // The poster reads the picture this visit's colouring saved.
    void Set_Draw_Pic();
    // The decorate stage.
    void Show_Change_Item_Hint() { decor().Show_Change_Item_Hint(); }
    void Open_Change_Thumb() { decor().Open_Change_Thumb(); }
    void Hide_Change_Thumb(float d) { decor().Hide_Change_Thumb(d); }

    void show_hand_hint(int i) override;
    void show_arrow_hint() override;

    // ---- read back by the tests ------------------------------------------------------------
    engine::Sprite* toy(int k) const { return toys_[k]; }
    engine::Sprite* stain(int k) const { return stains_[k]; }
    engine::Sprite* cobweb() const { return cobweb_; }
    engine::Sprite* board() const { return board_; }
    engine::Sprite* scribble() const { return scribble_; }
    engine::Sprite* poster() const { return items_[1]; }
    engine::Sprite* decorItem(int k) const { return items_[k]; }
    engine::Sprite* brokenToy() const { return brokenToy_; }
    engine::Sprite* boughtToy(int k) const { return bought_[k]; }
    engine::ParticleSystem* dustParticle() const { return dust_; }
    engine::ParticleSystem* spiderParticle() const { return spider_; }
    // Whether the poster shows a picture the colouring saved.
    bool posterPainted() const { return painted_; }
    static engine::Vec2 Toy_Home(int k);
    static engine::Vec2 Bought_Toy_Place(int k);

protected:
    void After_Setup_Step(SetupStep step) override;
    void Build_Before_Tools() override;
    bool Build_Room() override;
    void After_Handover(int i) override;
    void Room_Taps_After_Decor() override;
    void Reveal_Wish_Item() override;

private:
    void Build_Dirt();
    void Build_Decor();
    void Poster_Tap();
    void Finish_Poster();
    void Broken_Toy_Tap();

    std::array<engine::Sprite*, kToys + 1> toys_{};          // [0] unused
    std::array<engine::Sprite*, kStains + 1> stains_{};      // [0] unused
    std::array<engine::Sprite*, kBoughtToys + 1> bought_{};  // [0] unused
    std::array<engine::Sprite*, kDecorItems + 1> items_{};   // [0] unused; item 1 is the poster
    engine::ParticleSystem* dust_ = nullptr;
    engine::ParticleSystem* spider_ = nullptr;
    engine::ParticleSystem* boardDust_ = nullptr;
    engine::Sprite* cobweb_ = nullptr;
    engine::Sprite* board_ = nullptr;
    engine::Sprite* scribble_ = nullptr;
    engine::Sprite* backing_ = nullptr;
    engine::Sprite* brokenToy_ = nullptr;
    bool painted_ = false;
};
