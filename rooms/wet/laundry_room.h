// The laundry, the room of level 6: six dirty clothes gathered from the floor into a basket, four
// puddles mopped, a cleaning bottle dropped into the bin, two liquid stains scrubbed, a cracked
// basket glued in a popup, the washing machine bought through the money story, six clothes washed
// in it and hung on the line over their shadows, and the decorate stage that ends in Next.
//
// It runs on the room skeleton. Unlike the kitchen it holds touches off with a touch lock (an int
// that refuses every new touch while an action runs) and says what a touch may do with a touch step
// (Step); a hint stage picks the hand and arrow hints and names the tools at the stage ends.
#pragma once

#include <array>

#include "engine/scene/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/decorate_stage.h"
#include "rooms/common/room_scene.h"

class LaundryRoomCleaning : public room::RoomScene {
public:
    static constexpr int kClothes = 6;
    static constexpr int kPatches = 4;
    static constexpr int kStains = 2;
    static constexpr int kPegs = 12;
    static constexpr int kDecorItems = 4;

    // Cloth states in the washing cycle and the hanging, held in their opacity.
    static constexpr uint8_t kClothReady = 255;
    static constexpr uint8_t kClothHeld = 254;
    static constexpr uint8_t kClothPlaced = 253;

    // The touch step: what the next touch may do, in the order of the level.
    enum Step : int {
        kPickFloorCloth,    // pick a floor cloth
        kDragFloorCloth,    // drag it to the basket
        kPickMop,           // pick the mop
        kMop,               // rub the puddles
        kPickBottle,        // pick the bottle
        kDragBottle,        // drag it to the bin
        kPickBrush,         // pick the brush
        kScrub,             // scrub the stains
        kTapCrackedBasket,  // tap the cracked basket: the repair popup opens
        kPickGum,           // pick the gum
        kDragGum,           // drag it along the crack
        kPurchase,          // the purchase runs
        kOpenDoor,          // open the machine's door
        kLoadCloth,         // load a cloth
        kCloseDoor,         // close the door
        kOpenDrawer,        // open the drawer
        kTakeDetergent,     // take the detergent
        kPour,              // pour it
        kCloseDrawer,       // close the drawer
        kSwitchOn,          // ON
        kSwitchOff,         // OFF
        kReopenDoor,        // open the door again
        kUnloadCloth,       // unload a cloth
        kHangCloth,         // hang one
        kDecorOnly,         // only the decor
    };

    // The hint stage, in the order of the level: the hand hint show_hand_hint(n) shows and the arrow
    // show_arrow_hint shows while stage n's object is held. The arrow of the pour and unload stages
    // points one stage ahead of their hand (the open door to close, the drawer, the unload).
    enum Hint : int {
        kClothesHint = 1,
        kMopHint,
        kBottleHint,
        kBrushHint,
        kCrackTapHint,
        kGumHint,
        kLoadHint,
        kPourHint,
        kUnloadHint,
        kHangHint,
        kHintsDone,
    };

    static engine::Scene* createScene();
    static LaundryRoomCleaning* create();
    LaundryRoomCleaning();

    void Enter_Tool(int i, float d) override;
    void Exit_Tool(int i, float d) override;
    void show_hand_hint(int n) override;
    void show_arrow_hint() override;
    void TouchMethod(float);
    void Show_Change_Item_Hint() { decor().Show_Change_Item_Hint(); }

    // ---- read back by the tests ------------------------------------------------------------
    int touchLock() const { return lock_; }
    int touchStep() const { return step_; }
    int hintStage() const { return hintStage_; }
    int dropCount() const { return count_; }
    int selectedCloth() const { return selected_; }
    engine::Sprite* floorCloth(int i) const { return floorClothes_[i]; }
    engine::Sprite* basketThumb() const { return basketThumb_; }
    engine::Sprite* basketFront() const { return basketFront_; }
    engine::Sprite* mop() const { return mop_; }
    engine::Sprite* patch(int i) const { return patches_[i]; }
    engine::Sprite* stain(int i) const { return stains_[i]; }
    engine::Sprite* bottle() const { return bottle_; }
    engine::Sprite* binBack() const { return binBack_; }
    engine::Sprite* binFront() const { return binFront_; }
    engine::Sprite* brush() const { return brush_; }
    engine::ParticleSystem* mopParticle() const { return mopParticle_; }
    engine::ParticleSystem* brushParticle() const { return brushParticle_; }
    engine::Sprite* crackedBasket() const { return crackedBasket_; }
    engine::Node* popup() const { return popup_; }
    engine::Sprite* popupBackdrop() const { return popupBackdrop_; }
    engine::Sprite* popupCrack() const { return popupCrack_; }
    engine::Sprite* gumTool() const { return gumTool_; }
    engine::ProgressTimer* gumBar() const { return gumBar_; }
    engine::Sprite* machine() const { return machine_; }
    engine::Sprite* machineCloth(int i) const { return machineClothes_[i]; }
    engine::Sprite* closedDoor() const { return closedDoor_; }
    engine::Sprite* openDoor() const { return openDoor_; }
    engine::Sprite* onZone() const { return onZone_; }
    engine::Sprite* offZone() const { return offZone_; }
    engine::Sprite* drawer() const { return drawer_; }
    engine::Sprite* detergentBox() const { return detergentBox_; }
    engine::Sprite* packet() const { return packet_; }
    engine::ParticleSystem* bubbles() const { return bubbles_; }
    engine::ParticleSystem* powder() const { return powder_; }
    engine::Sprite* secondBasket() const { return basket2_; }
    engine::Sprite* secondBasketFront() const { return basket2Front_; }
    engine::Sprite* secondBasketCloth(int i) const { return basket2Clothes_[i]; }
    engine::Sprite* cleanCloth(int i) const { return cleanClothes_[i]; }
    engine::Sprite* hangingCloth(int i) const { return hangingClothes_[i]; }
    engine::Sprite* shadow(int i) const { return shadows_[i]; }
    engine::Sprite* peg(int i) const { return pegs_[i]; }
    engine::Sprite* decorSprite(int k) const { return decorSprites_[k]; }
    engine::Sprite* roomSprite(int k) const { return roomSprites_[k]; }
    // The sixth change thumb, which the decor panel never flies.
    engine::Sprite* spareThumb() const { return spareThumb_; }
    // A room-space point in the washing machine's own space (through its own transform).
    engine::Vec2 toMachine(engine::Vec2 p) const;

    // The fixed rectangles the drags aim at.
    static engine::Rect Basket_Drop();
    static engine::Rect Bin_Drop();
    static engine::Rect Crack_Drop();
    static engine::Rect Load_Drop();
    static engine::Rect Unload_Drop();
    static engine::Vec2 Basket_Slot(int n);

protected:
    bool Build_Room() override;
    void Open_First_Stage() override;
    void After_Setup_Step(SetupStep step) override;
    void Touch_Began(engine::Touch* touch) override;
    void Touch_Moved_Held() override;
    void Release_Held() override;
    // The skeleton's release, but the hit marker stays where the last move left it.
    void Held_Released(engine::Touch* touch) override;
    void On_Tool_Arrived(int i) override;
    void Reveal_Wish_Item() override;

private:
    // The mop's and the brush's stages: each rubs every dirt the marker meets.
    struct Rubbing {
        room::WipeStage wipe;
        room::RubEveryDirt everyDirt;
    };

    void Build_Objects();
    void Build_Machine();
    void Build_Cleaning();
    void Build_Popup();
    void Build_Decor();

    void Set_Lock(int lock, int step) {
        lock_ = lock;
        step_ = step;
    }
    // The praise and then the next hint of a tap step, run on `runner` (a delay, the praise, a
    // delay, then `next` and the unlock).
    void Tap_Step(engine::Node* runner, float pause, std::function<engine::Vec2()> praiseAt,
                  std::function<void()> next);
    // The end of a release: the held object glides home, then `after`; the lock clears 0.2 s later.
    void Glide_Home(engine::Node* n, std::function<void()> after, bool hide = false);
    // The flight of a dropped cloth or bottle: up out of the way, behind the basket or bin front,
    // then into its place spinning, with the catch sound; `tail` follows.
    void Drop_Flight(engine::Sprite* s, engine::Vec2 to, float scale,
                     std::vector<engine::FiniteTimeAction*> tail);

    // The stages' picks and drags. Step_Touch runs the touch step's own pick or tap, true when a
    // cloth is picked up (which ends the touch).
    bool Hit(const engine::Node* n) const;
    bool Machine_Hit(const engine::Node* n) const;
    bool Step_Touch();
    void Pick_Floor_Cloth();
    void Open_Repair();
    void Open_Door();
    void Close_Door();
    // The drawer opened (the detergent's hint follows) or closed (the ON button's).
    void Tap_Drawer(bool open);
    // A cloth of the washing cycle taken up (the tap, the lock, the cloth marked held), then held
    // with its home and, if asked, the arrow.
    void Take_Cloth(int i, engine::Sprite* cloth);
    void Hold_Cloth(engine::Vec2 home, bool arrow);
    bool Pick_Basket_Cloth();
    bool Pick_Machine_Cloth();
    bool Pick_Clean_Cloth();
    void Pick(int step, int hint, engine::Sprite* held, bool withBar);
    void Drag_Cloth();
    void Rub(int tool, Rubbing& stage, int nextStep);
    void Drag_Bottle();
    void Drag_Gum();
    void Apply_Gum();
    void Load_Cloth();
    void Pour();
    void Unload_Cloth();
    void Hang_Cloth();
    void Switch_On();
    void Switch_Off();

    // The touch lock: 1 refuses every new touch while an action runs.
    int lock_ = 0;
    // What the next touch may do (a Step).
    int step_ = kPickFloorCloth;
    // The hint shown (a Hint) and, at the ends of the first four stages, the tool that leaves.
    int hintStage_ = 0;
    int picked_ = 0;
    int selected_ = 0;
    engine::Vec2 home_;
    unsigned workSound_ = 0;  // the gum's, the powder's or the machine's sound

    std::array<engine::Sprite*, kDecorItems + 1> roomSprites_{};  // [0] unused
    std::array<engine::Sprite*, kDecorItems + 1> decorSprites_{};
    std::array<engine::Sprite*, kClothes + 1> shadows_{};
    std::array<engine::Sprite*, kPegs + 1> pegs_{};
    std::array<engine::Sprite*, kClothes + 1> machineClothes_{};
    std::array<engine::Sprite*, kClothes + 1> basket2Clothes_{};
    std::array<engine::Sprite*, kClothes + 1> cleanClothes_{};
    std::array<engine::Sprite*, kClothes + 1> hangingClothes_{};
    std::array<engine::Sprite*, kClothes + 1> floorClothes_{};
    std::array<engine::Sprite*, kPatches + 1> patches_{};
    std::array<engine::Sprite*, kStains + 1> stains_{};
    engine::Sprite* detergentBox_ = nullptr;
    engine::Sprite* packet_ = nullptr;
    engine::ParticleSystem* bubbles_ = nullptr;
    engine::ParticleSystem* powder_ = nullptr;
    engine::Sprite* machine_ = nullptr;
    engine::Sprite* closedDoor_ = nullptr;
    engine::Sprite* openDoor_ = nullptr;
    engine::Sprite* onZone_ = nullptr;
    engine::Sprite* offZone_ = nullptr;
    engine::Sprite* drawer_ = nullptr;
    engine::Sprite* basket2_ = nullptr;
    engine::Sprite* basket2Front_ = nullptr;
    engine::Sprite* bottle_ = nullptr;
    engine::Sprite* crackedBasket_ = nullptr;
    engine::Sprite* basketThumb_ = nullptr;
    engine::Sprite* basketFront_ = nullptr;
    engine::Sprite* mop_ = nullptr;
    engine::ParticleSystem* mopParticle_ = nullptr;
    engine::Sprite* binBack_ = nullptr;
    engine::Sprite* binFront_ = nullptr;
    engine::Sprite* brush_ = nullptr;
    engine::ParticleSystem* brushParticle_ = nullptr;
    engine::Layer* popup_ = nullptr;
    engine::Sprite* popupBackdrop_ = nullptr;
    engine::Sprite* popupCrack_ = nullptr;
    engine::Sprite* gumTool_ = nullptr;
    engine::ProgressTimer* gumBar_ = nullptr;
    engine::Sprite* spareThumb_ = nullptr;
    Rubbing mopping_;
    Rubbing scrubbing_;
};
