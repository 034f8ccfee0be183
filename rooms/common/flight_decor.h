// The flight rooms' decorate stage: decor items whose opacity code is the state (251 inactive, 250
// choosable, 249 locked), five variant thumbs per item at scale 0 that fly out of the tapped item to
// fixed fan positions and wobble, a panel lock while a panel opens and while a choice is shown, a
// sparkle that carries the choice to the item, the item re-skinned with a praise burst, the thumbs
// flown home in reverse, and a Next policy the room chooses.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace room {

class FlightRoom;

inline constexpr int kDecorThumbs = 5;

// One decor item's row.
struct DecorRow {
    engine::Sprite* item = nullptr;
    const char* thumbFormat = "";  // %d = 1..5
    const char* wornFormat = "";   // %d = the chosen variant
    engine::Vec2 thumbStart;
    std::array<engine::Vec2, kDecorThumbs> fans;
    engine::Vec2 hintAt;
    float sparkleTime = 0.5f;
    float firstThumbTime = 0.3f;
    std::optional<engine::Vec2> burstAt;  // else the item's position
    std::optional<engine::Vec2> home;     // where the thumbs rest after a choice; else the item's position
    int arrow = 0;
    // Where the sparkle flies, when not to the item's place; the arrow sprite over the item when it
    // is not one of the room's arrows.
    std::optional<engine::Vec2> sparkleTo = std::nullopt;
    engine::Sprite* arrowSprite = nullptr;
};

// Which choice brings the Next button: the room's call with the number of choices made so far.
using NextPolicy = std::function<bool(int choices)>;
NextPolicy Next_At_Choice(int n);
NextPolicy Next_Never();
// The policy of the level whose room scene is `room`: Next at choice n when the level table says the
// level ends with Next, else never.
NextPolicy Next_For(const char* room, int n);

class FlightDecor {
public:
    // Makes the twenty thumbs in the order item 1 thumb k, item 2 thumb k, ... for k = 1 to 5.
    void Build(FlightRoom* room, std::vector<DecorRow> rows, std::vector<int> itemOrder,
               std::vector<int> choiceOrder, int burstType, NextPolicy next, std::function<void()> onNext);
    // The hand that points at a panel's first thumb the first time each panel opens.
    void Set_Tap_Hint(engine::Sprite* hand) { tapHint_ = hand; }
    // Extras on an item tap and on a choice (the pool hides its hint layer there).
    std::function<void()> onItemTap;
    std::function<void()> onChoice;

    // Every item becomes choosable.
    void Enable();
    // The stage's part of a touch: the gate, then item taps, then choices.
    void Touch_Began(engine::Vec2 p);

    engine::Sprite* thumb(int item, int k) const { return thumbs_[item - 1][k - 1]; }
    const DecorRow& row(int item) const { return rows_[item - 1]; }
    bool locked() const { return lock_; }
    int choices() const { return choices_; }
    int chosen() const { return chosen_; }
    engine::ParticleSystem* doneParticle() const { return done_.get(); }

private:
    bool Item_Tap(engine::Vec2 p);
    bool Choice(engine::Vec2 p);
    void Open(int item);
    void Choose(int item, int k);
    void Sparkle_Arrived(int item);
    void Thumbs_Home(int item, int k);
    void Re_Enable(int item, int k);
    void Set_All(int code);

    FlightRoom* room_ = nullptr;
    std::vector<DecorRow> rows_;
    std::vector<std::array<engine::Sprite*, kDecorThumbs>> thumbs_;
    std::vector<int> itemOrder_, choiceOrder_;
    std::vector<int> open_, hintShown_;
    engine::Sprite* tapHint_ = nullptr;
    int burstType_ = 2;
    NextPolicy next_;
    std::function<void()> onNext_;
    bool lock_ = false;
    int choices_ = 0;
    int chosen_ = 0;
    engine::RefPtr<engine::ParticleSystem> done_;
};

}  // namespace room
