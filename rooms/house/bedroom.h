// The bedroom, the room of level 2: dust pieces into the bin, a glass-cleaner spray and a hanky on
// the three dusty patches of the window glass, a brush on five mud spots, a broom that sweeps the
// thermocol beads into a dustpan, the torn chair mended in its popup with a bean pack, the night
// lamp that the girl asks to buy with its pull cord, and the decorate stage for the chair, the
// stool, the mat and the bed sheet.
//
// It runs on the room skeleton; this class holds the bedroom's own objects, its touch order and its
// stages.
#pragma once

#include <array>

#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/decorate_stage.h"
#include "rooms/common/room_scene.h"

class BedRoomCleaning : public room::RoomScene {
public:
    static constexpr int kTools = 6;
    static constexpr int kPieces = 6;
    static constexpr int kGlassDirts = 3;
    static constexpr int kMudSpots = 5;
    static constexpr int kPiles = 4;
    // States held in opacity: the chair whole (it can open its popup) or opened, the first pile swept
    // (unswept piles stay at 255) and the lamp paid for.
    static constexpr uint8_t kChairWhole = 255, kChairOpened = 254;
    static constexpr uint8_t kPileSwept = 254;
    static constexpr uint8_t kLampPaid = 254;
    static constexpr int kDecorItems = 4;
    // The tools by stage.
    static constexpr int kBin = 1, kSpray = 2, kHanky = 3, kBrush = 4, kBroom = 5, kBeanPack = 6;
    static constexpr int kLampStage = 7;
    // The lamp's codes: locked, repaired and paid, switched on (-1: ready to be wished for).
    static constexpr int kLampLocked = 0, kLampRepaired = 10, kLampOn = 11;
    // The chain's codes: locked, ready to be closed.
    static constexpr int kChainLocked = 0;
    // The bean pack waits locked until the chair's popup is open.
    static constexpr int kPackLocked = room::kTagGone;

    BedRoomCleaning();
    static engine::Scene* createScene();
    static BedRoomCleaning* create();

    // The broom's sweep and the bean pack's drop, run on every move while they are held (the wipes
    // of stages 2 to 4 are the skeleton's own).
    void Tool5_Action();
    void Tool6_Action();
    // The decorate stage.
    void Show_Change_Item_Hint() { decor().Show_Change_Item_Hint(); }
    void Open_Change_Thumb() { decor().Open_Change_Thumb(); }
    void Hide_Change_Thumb(float d) { decor().Hide_Change_Thumb(d); }

    void show_hand_hint(int stage) override;
    void show_arrow_hint() override;

    // ---- read back by the tests ------------------------------------------------------------
    engine::Sprite* piece(int k) const { return pickup_.pieces[k - 1]; }
    engine::Sprite* glassDirt(int k) const { return glass_[k]; }
    engine::Sprite* mudSpot(int k) const { return mud_[k]; }
    engine::Sprite* pile(int k) const { return piles_[k]; }
    engine::Sprite* dustpan() const { return dustpan_; }
    engine::Sprite* pileInDustpan() const { return dustpanPile_; }
    engine::ParticleSystem* sprayParticle() const { return spray_; }
    engine::ParticleSystem* dustParticle() const { return dust_; }
    engine::Layer* popup() const { return popup_; }
    engine::Sprite* popupChair() const { return popupChair_; }
    engine::Sprite* chain() const { return chain_; }
    engine::Sprite* beans() const { return beans_; }
    engine::Sprite* tornChair() const { return chair_; }
    engine::Sprite* stool() const { return stool_; }
    engine::Sprite* mat() const { return mat_; }
    engine::Sprite* bedSheet() const { return sheet_; }
    engine::Sprite* lamp() const { return lamp_; }
    engine::Sprite* cord() const { return cord_; }
    engine::Sprite* lightUp() const { return lightUp_; }
    engine::Sprite* lightDown() const { return lightDown_; }
    // The broom-sweep sound (its file name is the bedroom's own).
    static const char* Broom_Sound();

protected:
    void Build_Before_Tools() override;
    bool Build_Room() override;
    void On_Tool_Arrived(int i) override;
    void On_Tool_Picked(int i) override;
    void Stage_Action(int i) override;
    void Room_Taps() override;
    void Touch_Moved_Held() override;
    void Release_Held() override;
    void Reveal_Wish_Item() override;

private:
    void Build_Dirt();
    void Build_Popup();
    void Build_Decor();
    void Build_Wipe_Stages();

    void Open_Chair_Stage();
    void Chair_Tap();
    void Bean_Pack_Pick();
    void Chain_Tap();
    void Lamp_Tap();
    bool Cord_Pull();

    engine::Sprite* lightDown_ = nullptr;
    engine::Sprite* lightUp_ = nullptr;
    engine::Sprite* cord_ = nullptr;
    engine::Sprite* lamp_ = nullptr;
    engine::Sprite* stool_ = nullptr;
    engine::Sprite* sheet_ = nullptr;
    engine::Sprite* mat_ = nullptr;
    engine::Sprite* chair_ = nullptr;
    engine::Sprite* dustpan_ = nullptr;
    engine::Sprite* dustpanPile_ = nullptr;
    std::array<engine::Sprite*, kPiles + 1> piles_{};       // [0] unused
    std::array<engine::Sprite*, kGlassDirts + 1> glass_{};  // [0] unused
    std::array<engine::Sprite*, kMudSpots + 1> mud_{};      // [0] unused
    std::array<engine::Sprite*, kDecorItems + 1> items_{};  // [0] unused
    engine::ParticleSystem* spray_ = nullptr;
    engine::ParticleSystem* dust_ = nullptr;
    engine::Layer* popup_ = nullptr;
    engine::Sprite* popupBack_ = nullptr;
    engine::Sprite* popupChair_ = nullptr;
    engine::Sprite* chain_ = nullptr;
    engine::Sprite* beans_ = nullptr;
};
