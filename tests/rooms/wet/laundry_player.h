// Plays the laundry's stages the way a player does, with taps and drags on the pictures; the
// laundry's tests and the level-6 playthrough share it. Every stage waits until the room takes
// touches again (its touch lock is 0) before it touches.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/director.h"
#include "rooms/wet/laundry_room.h"
#include "services/story_view.h"
#include "tests/rooms/common/room_fixture.h"

namespace room_test {

class LaundryPlayer : public RoomTest {
protected:
    using L = LaundryRoomCleaning;

    // Opens level 6 on its own and closes the instruction story.
    void openLaundry() {
        LEVELNO = 6;
        h.boot(L::createScene());
        r = h.findByType<L>();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(closeStory());
    }
    // A room-space point where a finger must go.
    engine::Vec2 at(engine::Vec2 p) const { return r->convertToWorldSpace(p); }
    engine::Vec2 mid(engine::Rect b) const { return at({b.midX(), b.midY()}); }
    engine::Vec2 boxCentre(const engine::Node* n) const { return mid(n->getBoundingBox()); }
    // A node of the washing machine, where a finger lands on it.
    engine::Vec2 onMachine(const engine::Node* n) const { return centre(n); }
    bool readyFor(int step, double limit = 10) {
        return waitFor([&] { return r->touchLock() == 0 && r->touchStep() == step; }, limit);
    }
    // Several moves of one finger around a room point (one pixel apart, so every one is a move).
    void moves(engine::Vec2 p, int n, int id = 0) {
        for (int i = 0; i < n; ++i)
            h.move(id, at(p + engine::Vec2{float(i % 2), 0}));
    }
    // Where the finger must be so that a follower held at `offset` from it has its centre at `p`.
    static engine::Vec2 fingerFor(engine::Vec2 p, engine::Vec2 offset) { return p - offset; }

    // ---- the stages ------------------------------------------------------------------------
    void dropCloth(int i) {
        ASSERT_TRUE(readyFor(0)) << "cloth " << i;
        h.down(0, boxCentre(r->floorCloth(i)));
        ASSERT_EQ(r->touchStep(), 1);
        engine::Rect d = L::Basket_Drop();
        h.move(0, mid(d));
        ASSERT_EQ(r->touchStep(), 2) << "cloth " << i << " was not dropped";
        h.up(0, mid(d));
    }
    void playClothes() {
        for (int i = 1; i <= L::kClothes; ++i) {
            dropCloth(i);
            if (HasFatalFailure()) return;
        }
    }
    // The marker sits (15, -200) from the mop's finger, (100, -90) from the brush's.
    static constexpr engine::Vec2 kMopMarker{15, -200};
    static constexpr engine::Vec2 kBrushMarker{100, -90};
    void pickMop() {
        ASSERT_TRUE(readyFor(2));
        h.down(0, boxCentre(r->mop()));
        ASSERT_EQ(r->touchStep(), 3);
    }
    void pickBrush() {
        ASSERT_TRUE(readyFor(6));
        h.down(0, boxCentre(r->brush()));
        ASSERT_EQ(r->touchStep(), 7);
    }
    void rubUntilCleared(engine::Sprite* dirt, engine::Vec2 marker) {
        engine::Vec2 finger = fingerFor(dirt->getPosition(), marker);
        for (int i = 0; i < 200 && dirt->getRotation() == 0; ++i)
            moves(finger, 1);
        ASSERT_NE(dirt->getRotation(), 0);
    }
    void playMop() {
        pickMop();
        if (HasFatalFailure()) return;
        for (int i = 1; i <= L::kPatches; ++i) {
            rubUntilCleared(r->patch(i), kMopMarker);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(r->touchStep(), 4);
        h.up(0, r->convertToWorldSpace(r->touchPoint()));
    }
    void playBottle() {
        ASSERT_TRUE(readyFor(4));
        h.down(0, boxCentre(r->bottle()));
        engine::Rect d = L::Bin_Drop();
        h.move(0, at(fingerFor({d.midX(), d.midY()}, {0, 50})));
        ASSERT_EQ(r->touchStep(), 6);
        h.up(0, at({300, 300}));
    }
    void playBrush() {
        pickBrush();
        if (HasFatalFailure()) return;
        for (int i = 1; i <= L::kStains; ++i) {
            rubUntilCleared(r->stain(i), kBrushMarker);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(r->touchStep(), 8);
        h.up(0, r->convertToWorldSpace(r->touchPoint()));
    }
    void playCleaning() {
        playClothes();
        if (HasFatalFailure()) return;
        playMop();
        if (HasFatalFailure()) return;
        playBottle();
        if (HasFatalFailure()) return;
        playBrush();
    }
    // The gum's nozzle sits (-100, 50) from the finger.
    static constexpr engine::Vec2 kGumNozzle{-100, 50};
    void openPopup() {
        ASSERT_TRUE(readyFor(8));
        h.tap(boxCentre(r->crackedBasket()));
        ASSERT_EQ(r->touchStep(), 9);
        ASSERT_TRUE(readyFor(9, 3));
    }
    void applyGum() {
        h.down(0, boxCentre(r->gumTool()));
        ASSERT_EQ(r->touchStep(), 10);
        engine::Rect d = L::Crack_Drop();
        h.move(0, at(fingerFor({d.midX(), d.midY()}, kGumNozzle)));
        ASSERT_EQ(r->touchStep(), 11);
        h.up(0, at({300, 300}));
    }
    // The money story closes without the payment screen, which then reports the payment done, as
    // the payment screen does before it pops.
    void skipPayment() {
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 8));
        is_purchse_screen_open = false;
        ASSERT_TRUE(closeStory());
        is_payment_done = true;
        ASSERT_TRUE(readyFor(12, 3));
    }
    // The cleaning and the basket repair, up to the money story.
    void toThePurchase() {
        playCleaning();
        if (HasFatalFailure()) return;
        openPopup();
        if (HasFatalFailure()) return;
        applyGum();
    }
    void toTheMachine() {
        openLaundry();
        if (HasFatalFailure()) return;
        toThePurchase();
        if (HasFatalFailure()) return;
        skipPayment();
    }

    // ---- the washing cycle -----------------------------------------------------------------
    static constexpr engine::Vec2 kClothLift{0, 20};
    void tapWhenReady(int step, engine::Vec2 p, double limit = 10) {
        ASSERT_TRUE(readyFor(step, limit)) << "step " << step;
        h.tap(p);
        ASSERT_EQ(r->touchStep(), step + 1) << "step " << step;
    }
    // Picks the first cloth under the finger and carries it so its centre is at `target`.
    int carry(int step, engine::Vec2 from, engine::Vec2 target) {
        EXPECT_TRUE(readyFor(step)) << "step " << step;
        h.down(0, from);
        int i = r->selectedCloth();
        h.move(0, at(fingerFor(target, kClothLift)));
        h.up(0, at(fingerFor(target, kClothLift)));
        return i;
    }
    // The first of the six clothes whose opacity is still `code`, or 0.
    static int firstAt(const std::function<engine::Sprite*(int)>& cloth, uint8_t code) {
        for (int k = 1; k <= L::kClothes; ++k)
            if (cloth(k)->getOpacity() == code) return k;
        return 0;
    }
    // Loads the clothes still in the second basket.
    void loadClothes() {
        engine::Rect d = L::Load_Drop();
        for (int i; (i = firstAt([this](int k) { return r->secondBasketCloth(k); }, L::kClothReady)) > 0;) {
            carry(13, boxCentre(r->secondBasketCloth(i)), {d.midX(), d.midY()});
            ASSERT_EQ(r->secondBasketCloth(i)->getOpacity(), L::kClothPlaced) << "load " << i;
        }
    }
    void pour() {
        ASSERT_TRUE(readyFor(16));
        h.down(0, boxCentre(r->detergentBox()));
        ASSERT_EQ(r->touchStep(), 17);
        engine::Rect b = r->drawer()->getBoundingBox();
        h.move(0, at(fingerFor({b.midX() + 1, b.midY() + 1}, kClothLift)));
        ASSERT_EQ(r->touchStep(), 18);
        h.up(0, at({600, 400}));
    }
    void washUntilUnloading() {
        tapWhenReady(12, onMachine(r->closedDoor()));
        if (HasFatalFailure()) return;
        loadClothes();
        if (HasFatalFailure()) return;
        tapWhenReady(14, boxCentre(r->openDoor()));
        if (HasFatalFailure()) return;
        tapWhenReady(15, boxCentre(r->drawer()));
        if (HasFatalFailure()) return;
        pour();
        if (HasFatalFailure()) return;
        tapWhenReady(18, boxCentre(r->drawer()));
        if (HasFatalFailure()) return;
        tapWhenReady(19, onMachine(r->onZone()));
        if (HasFatalFailure()) return;
        tapWhenReady(20, onMachine(r->offZone()));
        if (HasFatalFailure()) return;
        tapWhenReady(21, onMachine(r->closedDoor()));
    }
    void unloadClothes() {
        engine::Rect d = L::Unload_Drop();
        for (int i; (i = firstAt([this](int k) { return r->secondBasketCloth(k); }, L::kClothReady)) > 0;) {
            carry(22, onMachine(r->machineCloth(i)), {d.midX(), d.midY()});
            ASSERT_EQ(r->secondBasketCloth(i)->getOpacity(), L::kClothPlaced) << "unload " << i;
        }
    }
    void hangClothes() {
        for (int i; (i = firstAt([this](int k) { return r->cleanCloth(k); }, L::kClothReady)) > 0;) {
            carry(23, boxCentre(r->cleanCloth(i)), r->shadow(i)->getPosition());
            ASSERT_EQ(r->cleanCloth(i)->getOpacity(), L::kClothPlaced) << "hang " << i;
        }
    }
    void playWashing() {
        washUntilUnloading();
        if (HasFatalFailure()) return;
        unloadClothes();
        if (HasFatalFailure()) return;
        hangClothes();
    }
    // Waits until the decor items take taps.
    bool decorReady(double limit = 5) {
        return waitFor([&] { return r->decorSprite(1)->getTag() == -1 && !r->isBusy(); }, limit);
    }
    void changeItem(int k, int j = 1) {
        ASSERT_TRUE(decorReady()) << "item " << k;
        h.tap(boxCentre(r->decorSprite(k)));
        ASSERT_EQ(r->decor().openItem(), k);
        h.seconds(2.05);
        h.tap(centre(r->decor().changeThumb(j)));
        ASSERT_TRUE(r->decor().changed(k)) << "item " << k;
    }
    void playDecorate() {
        for (int k = 1; k <= L::kDecorItems; ++k) {
            changeItem(k);
            if (HasFatalFailure()) return;
        }
    }

    L* r = nullptr;
};

}  // namespace room_test
