// The living room, the room of level 4: ten pieces of garbage into the bin, a cloth on two dust
// patches and a duster on two cobwebs; then the room pot opens the pot puzzle, in which six pots go
// onto their own outlines; the old TV is the wish, bought on the payment screen and switched on; and
// the decorate stage re-skins the pot, the pillow, the picture frame and the mat.
//
// It runs on the room skeleton; this class holds the room's own objects, its touch dispatch and its
// stages.
#pragma once

#include <array>

#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/decorate_stage.h"
#include "rooms/common/room_scene.h"

class LivingRoom : public room::RoomScene {
public:
    static constexpr int kTools = 3;
    static constexpr int kPieces = 10;
    static constexpr int kPatches = 2;
    static constexpr int kPots = 6;
    static constexpr int kDecorItems = 4;
    // The stages: garbage, cloth, duster, the pot puzzle, then the TV (there is no stage 5).
    static constexpr int kStageGarbage = 1, kStageCloth = 2, kStageDuster = 3, kStagePots = 4, kStageTv = 6;
    // The hand hint that shows the first waiting pot the way to its outline.
    static constexpr int kHintPotWay = 5;
    // The touch loop's entry after the duster: the room pot.
    static constexpr int kPotEntry = 4;
    // Tags of the room pot, the TV and the decor items.
    static constexpr int kTagLocked = 50;
    // The panel pots' states, held in their opacity, and the TV's once its wish is shown.
    static constexpr uint8_t kPotWaiting = 255, kPotInHand = 254, kPotPlaced = 253;
    static constexpr uint8_t kTvWished = 253;

    LivingRoom();
    static engine::Scene* createScene();
    static LivingRoom* create();

    // One move of a pot in hand: its drop test.
    void Tool4_Action();
    void show_hand_hint(int type) override;
    void show_arrow_hint() override;
    // The decorate stage.
    void Show_Change_Item_Hint() { decor().Show_Change_Item_Hint(); }
    void Open_Change_Thumb() { decor().Open_Change_Thumb(); }
    void Hide_Change_Thumb(float d) { decor().Hide_Change_Thumb(d); }

    // ---- read back by the tests ------------------------------------------------------------
    engine::Sprite* piece(int k) const { return pickup_.pieces[k - 1]; }
    engine::Sprite* dust(int k) const { return dust_[k - 1]; }
    engine::Sprite* web(int k) const { return webs_[k - 1]; }
    engine::ParticleSystem* dustParticle() const { return dustParticle_; }
    engine::ParticleSystem* spiderParticle() const { return spiderParticle_; }
    engine::Sprite* roomPot() const { return roomPot_; }
    engine::Sprite* tv() const { return tv_; }
    engine::Sprite* tvPicture() const { return tvPicture_; }
    engine::Sprite* mat() const { return mat_; }
    engine::Sprite* table() const { return table_; }
    engine::Node* potPuzzle() const { return potPuzzle_; }
    engine::Sprite* panelPot(int k) const { return panelPots_[k]; }
    engine::Sprite* outline(int k) const { return outlines_[k]; }
    engine::Sprite* loosePot(int k) const { return loosePots_[k]; }
    int currentPot() const { return currentPot_; }

protected:
    void Build_Before_Tools() override;
    bool Build_Room() override;
    bool Pick_Extra(int pass) override;
    void Room_Taps() override;
    void After_Handover(int i) override;
    void Touch_Moved_Held() override;
    void Release_Held() override;
    void Reveal_Wish_Item() override;
    void On_Enter_Tool(int i) override;

private:
    void Build_Cleaning();
    void Build_Pot_Puzzle();
    void Build_Decor();
    bool Room_Pot_Ready() const;
    void Open_Pot_Puzzle();
    bool Pick_Pot();
    void Release_Pot();
    void Close_Pot_Puzzle();
    bool Pot_In_Hand() const;
    // The TV's two taps; true when the tap ends the touch handler.
    bool Tv_Tap();
    void Switch_Tv_On();

    engine::Sprite* mat_ = nullptr;
    engine::Sprite* table_ = nullptr;
    engine::Sprite* frame_ = nullptr;
    engine::Sprite* pillow_ = nullptr;
    engine::Sprite* tv_ = nullptr;
    engine::Sprite* tvPicture_ = nullptr;
    engine::Sprite* roomPot_ = nullptr;
    std::array<engine::Sprite*, kPatches> dust_{};
    std::array<engine::Sprite*, kPatches> webs_{};
    engine::ParticleSystem* dustParticle_ = nullptr;
    engine::ParticleSystem* spiderParticle_ = nullptr;

    engine::Layer* potPuzzle_ = nullptr;
    std::array<engine::Sprite*, kPots + 1> panelPots_{};  // [0] unused
    std::array<engine::Sprite*, kPots + 1> outlines_{};
    std::array<engine::Sprite*, kPots + 1> loosePots_{};
    int currentPot_ = 0;
    engine::Vec2 pickedPotHome_;

    std::array<engine::Sprite*, kDecorItems + 1> items_{};  // [0] unused
};
