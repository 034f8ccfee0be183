// The shelf shop of levels 5 (toys) and 7 (bath items). Priced items pop in on the shelf, a basket
// rises, and the girl wishes for three items in turn. The player drags the wished item into the
// basket; the shop tests the coins, spends them and asks for the next wish. After the third purchase,
// or at once when the coins do not cover a wish, the Next button rises; its tap replaces the shop
// with the payment screen, whose pop returns to the room.
//
// Any item can be dragged; only the wish's item (on level 7 any copy of the wished kind) goes into
// the basket. A bought item stays in the basket.
#pragma once

#include "engine/scene/scene.h"
#include "rooms/shop/shop_scene.h"

class Purchase_Screen : public shop::ShopScene {
public:
    // The background's tag: the shop is open, or locked after a failed coin test.
    static constexpr int kOpen = -1;
    static constexpr int kLocked = 100;
    // A bought item's tag.
    static constexpr int kBought = 10;

    static engine::Scene* createScene();
    static Purchase_Screen* create();
    ~Purchase_Screen() override;
    bool init() override;

    // The basket test of every move with a held item.
    void Basket_Action();

    bool locked() const { return background()->getTag() == kLocked; }

protected:
    void Touch_Began(engine::Touch* touch) override;
    void Touch_Moved_Held() override;
    void Release_Held() override;
    void Coin_Test_Guard() override;
    void No_Coin() override;
    void Take_Bought_Item() override;

private:
    void Pop_In(engine::Sprite* item, int k);
};
