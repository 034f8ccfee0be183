// Fruit and vegetable sorting: the sub-scene the kitchen pushes when the fruit table is tapped. Six
// vegetables and seven fruits lie on a table; each is dragged into its own basket (vegetables left,
// fruits right). Each basket pays one coin reward with its last item; when all thirteen are in, the
// scene cheers and pops itself 5 s later, and the kitchen goes on.
#pragma once

#include <array>

#include "engine/core/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class Hand_Indication;
class coin_panal;

class Kitchen_Fruit_Collect : public engine::Layer {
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

    void onKeyReleased(engine::KeyCode key) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // A cancelled touch lets go of the item like a release, so the scene is never left holding it.
    void onTouchCancelled(engine::Touch* touch) override;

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
    void change_scene(float dt);
    void EnabledKeyBack(float dt);

    // ---- read back by the tests ------------------------------------------------------------
    // Item k (1..13) and basket i (1 vegetables, 2 fruits); null outside the range.
    engine::Sprite* item(int k) const { return k >= 1 && k <= kItemCount ? items_[k] : nullptr; }
    engine::Sprite* basket(int i) const { return i == 1 || i == 2 ? baskets_[i] : nullptr; }
    engine::Sprite* background() const { return background_; }
    engine::Sprite* busyTimer() const { return busy_; }
    Hand_Indication* hand() const { return hand_; }
    coin_panal* coins() const { return coins_; }
    int currentItem() const { return current_; }
    bool isHeld() const { return held_; }
    int vegetableCount() const { return vegetables_; }
    int fruitCount() const { return fruits_; }
    int totalCount() const { return total_; }

private:
    bool isBusy() const;
    // Drops whatever the holding finger holds: the item glides home.
    void release();

    Hand_Indication* hand_ = nullptr;
    coin_panal* coins_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* busy_ = nullptr;
    std::array<engine::Sprite*, 3> baskets_{};             // [0] unused
    std::array<engine::Sprite*, kItemCount + 1> items_{};  // [0] unused
    int current_ = 0;
    bool held_ = false;
    // The finger that holds the current item; only its moves and its release act on it.
    int holder_ = -1;
    int vegetables_ = 0;
    int fruits_ = 0;
    int total_ = 0;
};
