// The dress-up room of level 3. A girl stands in the middle of the screen; two seconds after the room
// opens she asks for new clothes in the money story, whose button leads through the clothes shop and
// the payment screen. Dressing her is the room's decorate stage: six category buttons each fly out a
// panel of eight looks, and a choice dresses the girl's worn piece of that category while she smiles
// and laughs. Once the dress, necklace, bracelet and hairband have each been chosen, the coin panel's
// Next button shows; goggles and shoes are optional.
//
// No tools, progress bar, hand hints, coin rewards or instruction story. The buttons are live from
// the start, so she can be dressed before the purchase; the payment wait re-arms them and points
// arrows at the categories still undone.
#pragma once

#include <array>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/room_scene.h"

class DressUp : public room::RoomScene {
public:
    static constexpr int kCategories = 6;
    static constexpr int kVariants = 8;
    // The categories that complete the level.
    static constexpr int kNeeded = 4;

    // A plain scene holding a new dress-up room; null (with a log line) when it cannot be made.
    static engine::Scene* createScene();
    static DressUp* create();
    ~DressUp() override;
    bool init() override;

    void Open_Change_Thumb() { decor().Open_Change_Thumb(); }
    void Hide_Change_Thumb(float delay) { decor().Hide_Change_Thumb(delay); }
    void Show_Change_Item_Hint() { decor().Show_Change_Item_Hint(); }
    // One of four laugh voices, drawn from the game's generator.
    void laugh(float dt);

    // ---- read back by the tests ------------------------------------------------------------
    engine::Sprite* categoryButton(int k) const { return k >= 1 && k <= kCategories ? buttons_[k] : nullptr; }
    // The sprite on the girl that shows category k's look.
    engine::Sprite* wornPiece(int k) const { return decor().item(k); }
    engine::Sprite* changeThumb(int j) const { return decor().changeThumb(j); }
    engine::Sprite* expression() const { return expression_; }
    int currentCategory() const { return decor().openItem(); }
    bool done(int k) const { return k >= 1 && k <= kCategories && decor().changed(k); }
    bool nextShown() const { return decor().nextShown(); }

protected:
    void Touch_Began(engine::Touch* touch) override;
    void Reveal_Wish_Item() override;

private:
    void Dressed(int k, int j);

    engine::Sprite* eye_ = nullptr;
    engine::Sprite* expression_ = nullptr;
    std::array<engine::Sprite*, kCategories + 1> buttons_{};  // [0] unused
    std::array<engine::Sprite*, kCategories + 1> worn_{};     // [0] unused
};
