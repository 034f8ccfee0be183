// The decorate stage every room ends with: decor items that become tappable, a change panel of
// variant thumbs that springs out of the tapped item to fixed fan positions, re-skinning the item
// with the chosen variant, and the coin panel's Next button once every item has been changed. The
// room builds its decor items (its own pictures, tags and places) and hands them over with its
// tables; the stage builds the change thumbs and runs the rest.
//
// A room may open the panels from buttons of their own instead of the items (the dress-up
// categories, the cake's layers), keep the panel out after a choice, do without the praise burst,
// complete on the first few items only, and name the node whose actions keep taps out.
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace room {

class RoomScene;

struct DecorTables {
    const char* thumbFormat;  // filled with the item k and the variant j
    const char* useFormat;
    const char* firstThumb;  // the picture the thumbs are built with
    int items = 4;
    int thumbs = 5;                        // the thumbs that fly out
    std::span<const engine::Vec2> places;  // item k's place (where its thumbs start)
    std::span<const engine::Vec2> fans;    // thumb j of item k at fans[(k - 1) * thumbs + (j - 1)]
    std::span<const engine::Vec2> arrows;  // the arrow over item k
    float arrowDelay = 0.1f;
    float busyOpen = 2.0f;
    float busyChoose = 1.0f;
    bool pixelExact = false;     // items are tapped on their drawn pixels, not their boxes
    bool hideAllArrows = false;  // arrows made invisible at once, rather than faded one by one
    bool praise = true;          // the burst with a praise voice at the item after a choice
};

// The depth of the change thumbs unless the room gives its own.
inline constexpr int kChangeThumbZ = 110;

class DecorateStage {
public:
    DecorateStage() = default;
    // The room, its tables and its decor items 1..n (index 0 of `items` is item 1). `busy` keeps
    // taps out while it runs actions (the room's busy timer unless given); the change thumbs are
    // built at depth `thumbZ`.
    void Setup(RoomScene* room, const DecorTables& tables, std::vector<engine::Sprite*> items,
               engine::Node* busy = nullptr, int thumbZ = kChangeThumbZ);
    // The panel stays out after a choice, until another item is opened.
    void Keep_Panel_Out() { closeAfterChoice_ = false; }
    // Items 1..n complete the stage, in place of every item.
    void Complete_With(int n) { completeWith_ = n; }
    // Buttons that open the panels in place of the items (opener k opens item k's panel).
    void Set_Openers(std::vector<engine::Sprite*> openers) { openers_ = std::move(openers); }
    // The pictures that stand in front of the items until they are first changed (optional).
    void Set_Default_Pictures(std::vector<engine::Sprite*> defaults) { defaults_ = std::move(defaults); }

    // Room hooks: extras when variant j of item k is chosen, and the end of the level.
    std::function<void(int k, int j)> onChosen;
    std::function<void()> onAllChanged;
    // Extras when item k's panel opens.
    std::function<void(int k)> onOpened;

    void Show_Change_Item_Hint();
    void Open_Change_Thumb();
    void Hide_Change_Thumb(float d);
    // Touch-began tests, in this order; true when the touch chose or opened something.
    bool Thumb_Tap(engine::Vec2 p);
    bool Item_Tap(engine::Vec2 p);

    engine::Sprite* item(int k) const { return k >= 1 && k <= int(items_.size()) ? items_[k - 1] : nullptr; }
    engine::Sprite* changeThumb(int j) const {
        return j >= 1 && j <= int(thumbs_.size()) ? thumbs_[j - 1] : nullptr;
    }
    engine::Vec2 place(int k) const { return tables_.places[k - 1]; }
    engine::Vec2 fan(int k, int j) const { return tables_.fans[(k - 1) * tables_.thumbs + (j - 1)]; }
    int openItem() const { return open_; }
    bool changed(int k) const { return changed_[k - 1]; }
    bool nextShown() const { return nextShown_; }
    bool allChanged() const;
    // Whether the items that complete the stage have all been changed.
    bool complete() const;
    bool isBusy() const;
    int decorTapsEnabled = 1;

private:
    void choose(int j);
    int flown() const { return std::min(tables_.thumbs, int(thumbs_.size())); }

    RoomScene* room_ = nullptr;
    DecorTables tables_{};
    std::vector<engine::Sprite*> items_;
    std::vector<engine::Sprite*> defaults_;
    std::vector<engine::Sprite*> openers_;
    engine::Node* busy_ = nullptr;
    std::vector<engine::Sprite*> thumbs_;
    std::vector<bool> changed_;
    int open_ = 0;
    bool nextShown_ = false;
    bool closeAfterChoice_ = true;
    int completeWith_ = 0;  // 0: every item
};

}  // namespace room
