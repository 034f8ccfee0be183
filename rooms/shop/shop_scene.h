// What the shelf shop and the clothes shop share: the wishes bought one after the other, the wish
// bubble whose picture carries the current wish in its tag, the basket that rises and takes the
// bought item, the coin test with its message box, the coins spent through the coin panel, and the
// Next button whose tap replaces the shop with the payment screen.
//
// A shop is a sub-scene: it derives from ShopScene, builds its own shelf between the shared build
// steps and keeps only what it does differently: how a pick works, where the dragged thing is, what
// the basket test asks and how a purchase or a failed coin test shows on its shelf.
//
// The coin test reads the balance with every coin still in flight already counted, so quick
// purchases cannot spend coins a previous one is still taking off. The sub-scene base gives a
// dragged item to the finger that picked it: a second finger neither moves nor drops it, and a
// cancelled touch is a release. The shop's held flag is its own: it may outlast the finger (the
// clothes shop's second after a coin test) or be set with no finger at all (a page turn).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/skeleton_node.h"
#include "engine/scene/sprite.h"
#include "rooms/common/sub_scene.h"

class Hand_Indication;
class coin_panal;

namespace shop {

// The wishes of every shop.
inline constexpr int kWishes = 3;
// The drop rectangle: the basket's mouth.
inline const engine::Rect kBasketMouth{356, 155, 180, 31};
// Where the bought coins fly to, and where the hints point.
inline constexpr engine::Vec2 kCoinsTo{468.25f, 171.01f};
inline constexpr engine::Vec2 kBasketPoint{472.85f, 172.03f};
// The message box of a failed coin test.
inline constexpr const char* kNoCoinMessage = "Open Coin Get Popup Here";
inline constexpr const char* kNoCoinTitle = "You Don't Have Suffiencet coin";

// One item on a shelf: its picture, its place and its price.
struct ShelfItem {
    const char* picture;
    engine::Vec2 home;
    int price;
};

class ShopScene : public room::SubScene {
public:
    ~ShopScene() override;

    // The basket rises after 2 s.
    void Enter_Trolly();
    // The next wish in its bubble after `delay`, or the Next button once every wish is bought.
    void Popup_Open(float delay);
    // The coin test of the current wish, then the purchase or the lock.
    void Check_Coin();
    void Enter_Shoping_Next_Btn(float delay);

    // ---- read back by the tests ------------------------------------------------------------
    engine::Sprite* item(int k) const { return k >= 1 && k < int(items_.size()) ? items_[k] : nullptr; }
    engine::Label* priceLabel(int k) const {
        return k >= 1 && k < int(labels_.size()) ? labels_[k] : nullptr;
    }
    engine::Vec2 home(int k) const { return homes_[k]; }
    const std::string& picture(int k) const { return pictures_[k]; }
    int currentWish() const { return wish_; }
    // The shop's held flag: while set, no item can be picked.
    bool heldFlag() const { return held_; }
    int heldItem() const { return heldItem_; }
    engine::Sprite* bubble() const { return bubble_; }
    engine::Sprite* wishPicture() const { return wishPicture_; }
    engine::Sprite* nextButton() const { return next_; }
    engine::Sprite* basketBack() const { return basketBack_; }
    engine::SkeletonNode* girl() const { return girl_; }

protected:
    // ---- set-up steps, in the shop's own order ---------------------------------------------
    // The hint layer (z 100) and the coin panel (z 200) into the shop's globals.
    bool Build_Shop_Services(Hand_Indication*& handGlobal, coin_panal*& coinGlobal);
    // The shelf's globals (three wishes, the display count, every price) and its tables.
    void Set_Shelf(std::span<const ShelfItem> shelf);
    // A shelf item with its price tag, added to `parent` at z 2 with tag k.
    engine::Sprite* Build_Item(engine::Node* parent, int k, float scale);
    // The basket below the screen; its shadow and handle are children of its back, and so is its
    // front unless the shop adds the front itself.
    void Build_Basket(bool frontOnBack);
    void Build_Bubble();
    void Build_Next();

    // ---- shop hooks ------------------------------------------------------------------------
    // A move, and the release, of the finger that picked the held item.
    virtual void Touch_Moved_Held() = 0;
    virtual void Release_Held() = 0;
    // The basket is rising (the shop's extra parts rise with it).
    virtual std::vector<engine::Node*> Basket_Parts() const { return {basketBack_}; }
    // Once the wish picture shows the wish (the clothes shop lifts the bubble above its pages and
    // logs the picture).
    virtual void Wish_Shown() {}
    virtual bool Hand_Hint_Allowed() const { return true; }
    // The start of the coin test: who stays held and for how long.
    virtual void Coin_Test_Guard() = 0;
    // Not enough coins: the shelf's side of the lock, before the message box.
    virtual void No_Coin() = 0;
    // The purchase: the bought item goes into the basket.
    virtual void Take_Bought_Item() = 0;
    // After the count: the bought wish k shows in the basket (the clothes shop's pictures).
    virtual void Show_Bought(int /*k*/) {}
    // The Next button is about to rise.
    virtual void Before_Next() {}

    // ---- shared mechanisms -----------------------------------------------------------------
    // Item k is held by the finger of the touch that just began.
    void Hold_Item(int k);
    // The held flag cleared and the finger let go.
    void Release_Flag();
    // The hand hidden and the arrow over the basket, after every pick.
    void Point_At_Basket();
    // The log line of every move with a held item.
    void Log_Move(int heldTag) const;
    void Next_Tap(engine::Vec2 p);
    void Play(const char* sound);

    std::vector<engine::Sprite*> items_{nullptr};  // [0] unused
    std::vector<engine::Label*> labels_{nullptr};
    std::vector<engine::Vec2> homes_{{}};
    std::vector<std::string> pictures_{{}};
    engine::SkeletonNode* girl_ = nullptr;
    engine::Sprite* basketBack_ = nullptr;
    engine::Sprite* basketFront_ = nullptr;
    engine::Sprite* bubble_ = nullptr;
    engine::Sprite* wishPicture_ = nullptr;
    engine::Sprite* next_ = nullptr;
    int wish_ = 0;
    bool held_ = false;
    int heldItem_ = 0;

private:
    void Held_Moved(engine::Touch* touch) final;
    void Held_Released(engine::Touch* touch) final;
};

}  // namespace shop
