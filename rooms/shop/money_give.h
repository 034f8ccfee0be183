// The payment screen that ends every level's purchase. The level's bill is split into 50, 20 and
// 10 notes that fly from a stack onto the table; the player drags each note into the drawer
// compartment of its value, closes the drawer and taps Next. The screen then marks the payment done
// and pops back to the room that started the purchase, whose payment wait reveals the wish item.
// No coins are spent here: the notes pay the bill exactly.
#pragma once

#include <array>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/skeleton_node.h"
#include "engine/scene/sprite.h"
#include "rooms/common/sub_scene.h"
#include "services/levels.h"

class Money_Give : public room::SubScene {
public:
    // Sizes of the tables numbered from 1 (index 0 stays unused).
    static constexpr int kMaxItems = 3;
    static constexpr int kMaxNotes = 20;
    static constexpr int kTableSpots = 9;
    static constexpr int kDrawerSlots = 10;  // slots 1..9 of a compartment; 0 unused

    // The drawer's state, kept in its tag.
    static constexpr int kDrawerIdle = -1;     // closed, not yet offered
    static constexpr int kDrawerOffered = 10;  // closed, arrow over it: a tap opens it
    static constexpr int kDrawerOpen = 30;     // open, notes still outside
    static constexpr int kDrawerFull = 50;     // every note inside: a tap closes it
    static constexpr int kDrawerClosed = 100;  // closed for good
    // The tag of a note that has gone into the drawer.
    static constexpr int kNoteInDrawer = 500;

    // A plain scene holding a new payment screen; null when the screen cannot be made, so the caller
    // keeps its scene.
    static engine::Scene* createScene();
    static Money_Give* create();
    ~Money_Give() override;
    bool init() override;

    void Entry_Effect();
    void Enter_Purchased_Item(float dt);
    void Enter_Note(float dt);
    void Offer_Drawer();
    void Show_Hint_To_Put_Money(float dt);
    void Money_Goes_To_Drawer();
    void Check_Done();
    void Enter_Money_Give_Next_Btn(float delay);
    void Finish_Payment();

    // The drop rectangle of the compartment for notes of `value` (50, 20 or 10); empty otherwise.
    static engine::Rect Drop_Rect(int value);

    // ---- what the screen shows (read by tests and by nothing else) -----------------------------
    engine::Sprite* drawer() const { return drawer_; }
    engine::Sprite* ghostNote() const { return ghost_; }
    engine::Sprite* nextButton() const { return next_; }
    engine::Sprite* item(int i) const { return i >= 1 && i <= itemCount_ ? items_[i] : nullptr; }
    engine::Label* priceLabel(int i) const { return i >= 1 && i <= itemCount_ ? priceLabels_[i] : nullptr; }
    engine::SkeletonNode* girl() const { return girl_; }
    // Note n, 1..noteCount().
    engine::Sprite* note(int n) const { return n >= 1 && n <= noteCount_ ? notes_[n] : nullptr; }
    int noteCount() const { return noteCount_; }
    int noteCountOf(int value) const;
    int placedCountOf(int value) const;
    int bill() const { return bill_; }
    // True once note n has flown onto the table and may be picked.
    bool noteLanded(int n) const { return n >= 1 && n <= noteCount_ && landed_[n]; }
    // The note being dragged, 0 when none.
    int heldNote() const { return isHeld() ? heldNote_ : 0; }

    // One compartment of the drawer (defined with its table in the source).
    struct Compartment;

protected:
    void Touch_Began(engine::Touch* touch) override;
    void Held_Moved(engine::Touch* touch) override;
    // The held note jumps back to its table spot (a cancelled touch does the same).
    void Held_Released(engine::Touch* touch) override;
    // The payment is marked done for the room's payment wait.
    void Before_Pop() override;

private:
    // The set-up's parts: the table, drawer, book and calendar; the level's bill and its items; the
    // notes that pay it, the ghost note and the drawer's slots.
    void Build_Props();
    void Build_Bill(const levels::Bill& row);
    void Build_Notes();

    const Compartment* compartmentFor(int value) const;
    bool allNotesPlaced() const;
    void pickNote(int n, engine::Vec2 at);
    void stopGhost();

    engine::Sprite* tableFront_ = nullptr;
    engine::Sprite* tableBack_ = nullptr;
    engine::Sprite* drawer_ = nullptr;
    engine::Sprite* book_ = nullptr;
    engine::Sprite* calendar_ = nullptr;
    engine::SkeletonNode* girl_ = nullptr;

    int itemCount_ = 0;
    std::array<std::string, kMaxItems + 1> itemPictures_{};
    std::array<engine::Sprite*, kMaxItems + 1> items_{};
    std::array<engine::Sprite*, kMaxItems + 1> priceTags_{};
    std::array<engine::Label*, kMaxItems + 1> priceLabels_{};
    std::array<engine::Vec2, kMaxItems + 1> itemSpots_{};

    int bill_ = 0;
    int rest_ = 0;
    int noteCount_ = 0;
    int fiftyCount_ = 0, twentyCount_ = 0, tenCount_ = 0;
    std::array<engine::Sprite*, kMaxNotes + 1> notes_{};
    std::array<bool, kMaxNotes + 1> landed_{};
    std::array<engine::Vec2, kTableSpots + 1> tableSpots_{};
    engine::Sprite* ghost_ = nullptr;

    int placedTens_ = 0, placedTwenties_ = 0, placedFifties_ = 0;
    std::array<engine::Vec2, kDrawerSlots> tenSlots_{};
    std::array<engine::Vec2, kDrawerSlots> twentySlots_{};
    std::array<engine::Vec2, kDrawerSlots> fiftySlots_{};

    engine::Sprite* next_ = nullptr;
    int heldNote_ = 0;
};
