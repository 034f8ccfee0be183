// Pieces the payment screen and both shops share: the girl who watches the purchase, the price tag
// under every priced item, and the Next button's rise, pulse and one-tap wiggle.
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/skeleton_node.h"
#include "engine/scene/sprite.h"

namespace shop {

// Where the girl stands, how deep and how fast she moves.
struct GirlPlace {
    engine::Vec2 at;
    int z;
    float timeScale;
};
// The shops' girl; the payment screen's stands at the top edge and moves faster.
inline constexpr GirlPlace kShopGirl{{16, 530}, 3, 0.4f};
inline constexpr GirlPlace kPaymentGirl{{10, 780}, 2, 0.7f};

// The girl at half size: happy once, then her normal loop.
engine::SkeletonNode* Build_Girl(engine::Node* parent, const GirlPlace& place);

// A price tag at the item's lower edge with the price in black, tilted; returns its label. The tag
// itself is the label's parent.
engine::Label* Add_Price_Tag(engine::Sprite* item, int price);

// Where every shop's Next button waits below the screen, and where it rises to.
inline constexpr engine::Vec2 kNextStart{880, -500};
inline constexpr engine::Vec2 kNextAt{880, 126};
// After `delay`: the rise with its sound, then a pulse for good.
void Raise_Next(engine::Sprite* next, float delay);
// The Next tap, accepted once (tag -1 then 10): the tap sound, the wiggle, then `then`. False when
// the touch misses the button or it was already tapped.
bool Tap_Next(engine::Sprite* next, engine::Vec2 p, std::function<void()> then);

}  // namespace shop
