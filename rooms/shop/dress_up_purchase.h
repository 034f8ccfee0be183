// The clothes shop of level 3. A two-page shelf of clothes and accessories slides in; the girl wishes
// for a necklace, shoes and goggles in turn. The player drags a picture of the wished item into the
// basket (the item itself stays on the shelf and shows its empty spot), pays coins, and the bought
// wish shows in the basket. After the third purchase, or at once when the coins do not cover a
// wish, the page arrows go and the Next button rises; its tap replaces the shop with the payment
// screen.
//
// Only the current wish's item can be dragged; items 13 and up answer a touch but never buy; the
// others ignore it. A page turn and the second after a coin test block every touch.
#pragma once

#include <array>

#include "engine/scene/scene.h"
#include "rooms/shop/shop_scene.h"

class DressUpPurchase : public shop::ShopScene {
public:
    // Opacity of an item that has been through a coin test: it can no longer be picked.
    static constexpr int kTested = 250;
    static constexpr int kReady = 255;
    // Items from this number on react to a touch without buying.
    static constexpr int kFirstLooseItem = 13;

    static engine::Scene* createScene();
    static DressUpPurchase* create();
    ~DressUpPurchase() override;
    bool init() override;

    engine::Layer* pageLayer() const { return page_; }
    engine::Sprite* dragProxy() const { return proxy_; }
    engine::Sprite* rightArrow() const { return right_; }
    engine::Sprite* leftArrow() const { return left_; }
    engine::Sprite* bought(int k) const { return k >= 1 && k <= shop::kWishes ? bought_[k] : nullptr; }
    // The drag proxy's box in the shop layer's space.
    engine::Rect proxyBox() const;

protected:
    void Touch_Began(engine::Touch* touch) override;
    void Touch_Moved_Held() override;
    void Release_Held() override;
    std::vector<engine::Node*> Basket_Parts() const override { return {basketBack_, basketFront_}; }
    void Wish_Shown() override;
    bool Hand_Hint_Allowed() const override { return dragMoves_ == 0; }
    void Coin_Test_Guard() override;
    void No_Coin() override;
    void Take_Bought_Item() override;
    void Show_Bought(int k) override;
    void Before_Next() override;

private:
    engine::Vec2 pagePoint() const;
    bool Turn_Page(engine::Sprite* arrow, engine::Sprite* other, float pageX, engine::Vec2 p);
    // The item's shelf look while its picture is dragged, and back.
    void Empty_Spot(int k);
    void Restore_Spot(int k);

    engine::Layer* page_ = nullptr;
    engine::Sprite* floor_ = nullptr;
    engine::Sprite* proxy_ = nullptr;
    engine::Sprite* right_ = nullptr;
    engine::Sprite* left_ = nullptr;
    std::array<engine::Sprite*, shop::kWishes + 1> bought_{};  // [0] unused
    int dragMoves_ = 0;
};
