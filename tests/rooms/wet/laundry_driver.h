// Plays the laundry's stages the way a player does, with taps and drags on the pictures, through
// the test harness. Each step waits until the room takes touches again (its touch lock is 0)
// before it touches, and returns false, with the reason in `error`, when the room does not answer
// as a player expects. The laundry's tests, the level-6 playthrough and the frame benchmark share it.
#pragma once

#include <functional>
#include <string>

#include "engine/testing/harness.h"
#include "rooms/wet/laundry_room.h"
#include "services/game_state.h"
#include "services/story_view.h"

namespace laundry_test {

class LaundryDriver {
public:
    using L = LaundryRoomCleaning;
    using Wait = std::function<bool(const std::function<bool()>&, double)>;

    // The marker sits (15, -200) from the mop's finger, (100, -90) from the brush's; the gum's
    // nozzle (-100, 50) from its finger; a cloth of the washing cycle 20 above its finger.
    static constexpr engine::Vec2 kMopMarker{15, -200};
    static constexpr engine::Vec2 kBrushMarker{100, -90};
    static constexpr engine::Vec2 kGumNozzle{-100, 50};
    static constexpr engine::Vec2 kClothLift{0, 20};

    LaundryDriver(engine::test::Harness& harness, Wait wait, std::function<bool()> closeStory)
        : h(harness), waitFor(std::move(wait)), closeStory_(std::move(closeStory)) {}

    engine::test::Harness& h;
    Wait waitFor;
    L* r = nullptr;
    std::string error;

    // ---- where fingers go ------------------------------------------------------------------
    engine::Vec2 at(engine::Vec2 p) const { return r->convertToWorldSpace(p); }
    engine::Vec2 mid(engine::Rect b) const { return at({b.midX(), b.midY()}); }
    engine::Vec2 boxCentre(const engine::Node* n) const { return mid(n->getBoundingBox()); }
    // A node of the washing machine (tilted, inside the room), where a finger lands on it.
    static engine::Vec2 onMachine(const engine::Node* n) { return engine::test::Harness::worldCentre(n); }
    engine::Vec2 finger() const { return at(r->touchPoint()); }
    // Where the finger must be so that a follower held at `offset` from it has its centre at `p`.
    static engine::Vec2 fingerFor(engine::Vec2 p, engine::Vec2 offset) { return p - offset; }
    bool readyFor(int step, double limit = 10) {
        return waitFor([&] { return r->touchLock() == 0 && r->touchStep() == step; }, limit) ||
               fail("the room did not wait for step " + std::to_string(step));
    }
    // Several moves of one finger around a room point (one pixel apart, so every one is a move).
    void moves(engine::Vec2 p, int n, int id = 0) {
        for (int i = 0; i < n; ++i)
            h.move(id, at(p + engine::Vec2{float(i % 2), 0}));
    }
    bool fail(const std::string& why) {
        error = why;
        return false;
    }

    // ---- the cleaning ----------------------------------------------------------------------
    // Opens level 6 on its own and closes the instruction story.
    bool open() {
        LEVELNO = 6;
        h.boot(L::createScene());
        r = h.findByType<L>();
        return (r && closeStory_()) || fail("the laundry did not open");
    }
    bool dropCloth(int i) {
        if (!readyFor(LaundryRoomCleaning::kPickFloorCloth)) return false;
        h.down(0, boxCentre(r->floorCloth(i)));
        if (r->touchStep() != LaundryRoomCleaning::kDragFloorCloth)
            return fail("cloth " + std::to_string(i) + " was not picked");
        h.move(0, mid(L::Basket_Drop()));
        if (r->touchStep() != LaundryRoomCleaning::kPickMop)
            return fail("cloth " + std::to_string(i) + " was not dropped");
        h.up(0, mid(L::Basket_Drop()));
        return true;
    }
    bool playClothes() {
        for (int i = 1; i <= L::kClothes; ++i)
            if (!dropCloth(i)) return false;
        return true;
    }
    bool pick(int step, const engine::Node* n) {
        if (!readyFor(step)) return false;
        h.down(0, boxCentre(n));
        return r->touchStep() == step + 1 || fail("nothing was picked in step " + std::to_string(step));
    }
    bool pickMop() { return pick(LaundryRoomCleaning::kPickMop, r->mop()); }
    bool pickBrush() { return pick(LaundryRoomCleaning::kPickBrush, r->brush()); }
    bool rubUntilCleared(engine::Sprite* dirt, engine::Vec2 marker) {
        engine::Vec2 p = fingerFor(dirt->getPosition(), marker);
        for (int i = 0; i < 200 && dirt->getRotation() == 0; ++i)
            moves(p, 1);
        return dirt->getRotation() != 0 || fail("a dirt was not cleared");
    }
    bool playMop() {
        if (!pickMop()) return false;
        for (int i = 1; i <= L::kPatches; ++i)
            if (!rubUntilCleared(r->patch(i), kMopMarker)) return false;
        h.up(0, finger());
        return r->touchStep() == LaundryRoomCleaning::kPickBottle || fail("the mop's stage did not end");
    }
    bool playBottle() {
        if (!pick(LaundryRoomCleaning::kPickBottle, r->bottle())) return false;
        engine::Rect d = L::Bin_Drop();
        h.move(0, at(fingerFor({d.midX(), d.midY()}, {0, 50})));
        h.up(0, at({300, 300}));
        return r->touchStep() == LaundryRoomCleaning::kPickBrush || fail("the bottle did not drop");
    }
    bool playBrush() {
        if (!pickBrush()) return false;
        for (int i = 1; i <= L::kStains; ++i)
            if (!rubUntilCleared(r->stain(i), kBrushMarker)) return false;
        h.up(0, finger());
        return r->touchStep() == LaundryRoomCleaning::kTapCrackedBasket ||
               fail("the brush's stage did not end");
    }
    bool playCleaning() { return playClothes() && playMop() && playBottle() && playBrush(); }

    // ---- the glue popup and the purchase ---------------------------------------------------
    bool openPopup() {
        if (!readyFor(LaundryRoomCleaning::kTapCrackedBasket)) return false;
        h.tap(boxCentre(r->crackedBasket()));
        if (r->touchStep() != LaundryRoomCleaning::kPickGum) return fail("the popup did not open");
        return readyFor(LaundryRoomCleaning::kPickGum, 3);
    }
    bool applyGum() {
        if (!pick(LaundryRoomCleaning::kPickGum, r->gumTool())) return false;
        engine::Rect d = L::Crack_Drop();
        h.move(0, at(fingerFor({d.midX(), d.midY()}, kGumNozzle)));
        h.up(0, at({300, 300}));
        return r->touchStep() == LaundryRoomCleaning::kPurchase || fail("the gum was not applied");
    }
    // The cleaning and the basket repair, up to the money story.
    bool toThePurchase() { return playCleaning() && openPopup() && applyGum(); }
    // The money story closes without the payment screen, which then reports the payment done, as
    // the payment screen does before it pops.
    bool skipPayment() {
        if (!waitFor([&] { return h.findByType<story_view>() != nullptr; }, 8)) return fail("no money story");
        is_purchse_screen_open = false;
        if (!closeStory_()) return fail("the money story did not close");
        is_payment_done = true;
        return readyFor(LaundryRoomCleaning::kOpenDoor, 3);
    }

    // ---- the washing cycle and the hanging -------------------------------------------------
    bool tapWhenReady(int step, engine::Vec2 p, double limit = 10) {
        if (!readyFor(step, limit)) return false;
        h.tap(p);
        return r->touchStep() == step + 1 || fail("the tap in step " + std::to_string(step) + " was refused");
    }
    // Picks the first cloth under the finger and carries it so its centre is at `target`.
    bool carry(int step, engine::Vec2 from, engine::Vec2 target) {
        if (!readyFor(step)) return false;
        h.down(0, from);
        h.move(0, at(fingerFor(target, kClothLift)));
        h.up(0, at(fingerFor(target, kClothLift)));
        return true;
    }
    // The first of the six clothes whose opacity is still `code`, or 0.
    static int firstAt(const std::function<engine::Sprite*(int)>& cloth, uint8_t code) {
        for (int k = 1; k <= L::kClothes; ++k)
            if (cloth(k)->getOpacity() == code) return k;
        return 0;
    }
    // Carries the clothes still at `from` (255) one by one to their targets.
    bool carryAll(int step, const std::function<engine::Sprite*(int)>& cloth,
                  const std::function<engine::Vec2(int)>& grip,
                  const std::function<engine::Vec2(int)>& target) {
        for (int i; (i = firstAt(cloth, L::kClothReady)) > 0;) {
            if (!carry(step, grip(i), target(i))) return false;
            if (cloth(i)->getOpacity() != L::kClothPlaced)
                return fail("cloth " + std::to_string(i) + " was not placed in step " + std::to_string(step));
        }
        return true;
    }
    bool loadClothes() {
        engine::Rect d = L::Load_Drop();
        return carryAll(
            LaundryRoomCleaning::kLoadCloth, [this](int k) { return r->secondBasketCloth(k); },
            [this](int k) { return boxCentre(r->secondBasketCloth(k)); },
            [d](int) {
                return engine::Vec2{d.midX(), d.midY()};
            });
    }
    bool pour() {
        if (!pick(LaundryRoomCleaning::kTakeDetergent, r->detergentBox())) return false;
        engine::Rect b = r->drawer()->getBoundingBox();
        h.move(0, at(fingerFor({b.midX() + 1, b.midY() + 1}, kClothLift)));
        h.up(0, at({600, 400}));
        return r->touchStep() == LaundryRoomCleaning::kCloseDrawer || fail("the powder was not poured");
    }
    // Up to the running machine (step 20).
    bool toTheWash() {
        return tapWhenReady(LaundryRoomCleaning::kOpenDoor, onMachine(r->closedDoor())) && loadClothes() &&
               tapWhenReady(LaundryRoomCleaning::kCloseDoor, boxCentre(r->openDoor())) &&
               tapWhenReady(LaundryRoomCleaning::kOpenDrawer, boxCentre(r->drawer())) && pour() &&
               tapWhenReady(LaundryRoomCleaning::kCloseDrawer, boxCentre(r->drawer())) &&
               tapWhenReady(LaundryRoomCleaning::kSwitchOn, onMachine(r->onZone()));
    }
    bool washUntilUnloading() {
        return toTheWash() && tapWhenReady(LaundryRoomCleaning::kSwitchOff, onMachine(r->offZone())) &&
               tapWhenReady(LaundryRoomCleaning::kReopenDoor, onMachine(r->closedDoor()));
    }
    bool unloadClothes() {
        engine::Rect d = L::Unload_Drop();
        return carryAll(
            LaundryRoomCleaning::kUnloadCloth, [this](int k) { return r->secondBasketCloth(k); },
            [this](int k) { return onMachine(r->machineCloth(k)); },
            [d](int) {
                return engine::Vec2{d.midX(), d.midY()};
            });
    }
    bool hangClothes() {
        return carryAll(
            LaundryRoomCleaning::kHangCloth, [this](int k) { return r->cleanCloth(k); },
            [this](int k) { return boxCentre(r->cleanCloth(k)); },
            [this](int k) { return r->shadow(k)->getPosition(); });
    }
    bool playWashing() { return washUntilUnloading() && unloadClothes() && hangClothes(); }

    // ---- the decorate stage ----------------------------------------------------------------
    bool decorReady(double limit = 5) {
        return waitFor([&] { return r->decorSprite(1)->getTag() == room::kTagFree && !r->isBusy(); },
                       limit) ||
               fail("the decor items do not take taps");
    }
    bool changeItem(int k, int j = 1) {
        if (!decorReady()) return false;
        h.tap(boxCentre(r->decorSprite(k)));
        if (r->decor().openItem() != k) return fail("item " + std::to_string(k) + " did not open");
        h.seconds(2.05);
        h.tap(engine::test::Harness::worldCentre(r->decor().changeThumb(j)));
        return r->decor().changed(k) || fail("item " + std::to_string(k) + " did not change");
    }
    bool playDecorate() {
        for (int k = 1; k <= L::kDecorItems; ++k)
            if (!changeItem(k)) return false;
        return true;
    }

private:
    std::function<bool()> closeStory_;
};

}  // namespace laundry_test
