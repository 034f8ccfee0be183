// Fruit and vegetable sorting: the sub-scene the kitchen pushes when the fruit table is tapped. Six
// vegetables and seven fruits lie on a table; each is dragged into its own basket (vegetables left,
// fruits right). Each basket pays one coin reward with its last item; when all thirteen are in, the
// scene cheers and pops itself 5 s later, and the kitchen goes on.
#pragma once

#include <array>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/sub_scene.h"

class Kitchen_Fruit_Collect : public room::SubScene {
public:
    static constexpr int kItemCount = 13;
    // Item tags: what an item is while it lies on the table, and the mark of one in a basket.
    static constexpr int kTagVegetable = 1;
    static constexpr int kTagFruit = 2;
    static constexpr int kTagInBasket = 100;

    // A plain scene holding a new sorting layer; null when the layer cannot be made.
    static engine::Scene* createScene();
    static Kitchen_Fruit_Collect* create();
    ~Kitchen_Fruit_Collect() override;
    bool init() override;

    // The baskets slide in; the first one then shows the hand hint.
    void Basket_Enter();
    // The hand hint for the next kind still on the table.
    void show_hand_hint();
    // The arrow over the basket the held item belongs in.
    void show_arrow_hint();
    // The drop test, on every move while an item is held.
    void Basket_Item_Action();
    // Puts the current item into its basket and checks for completion.
    void Goes_To_Basket();

    // ---- read back by the tests ------------------------------------------------------------
    // Item k (1..13) and basket i (1 vegetables, 2 fruits); null outside the range.
    engine::Sprite* item(int k) const { return k >= 1 && k <= kItemCount ? items_[k] : nullptr; }
    engine::Sprite* basket(int i) const { return i == 1 || i == 2 ? baskets_[i] : nullptr; }
    int currentItem() const { return current_; }
    int vegetableCount() const { return vegetables_; }
    int fruitCount() const { return fruits_; }
    int totalCount() const { return total_; }

protected:
    void Touch_Began(engine::Touch* touch) override;
    void Held_Moved(engine::Touch* touch) override;
    // The item glides home (a cancelled touch does the same).
    void Held_Released(engine::Touch* touch) override;

private:
    std::array<engine::Sprite*, 3> baskets_{};             // [0] unused
    std::array<engine::Sprite*, kItemCount + 1> items_{};  // [0] unused
    int current_ = 0;
    int vegetables_ = 0;
    int fruits_ = 0;
    int total_ = 0;
};
