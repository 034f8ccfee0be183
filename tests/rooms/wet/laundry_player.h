// The laundry's test fixture: a fresh game with the laundry driver, whose stages fail the test with
// the driver's reason when the room does not answer as a player expects.
#pragma once

#include <gtest/gtest.h>

#include "tests/rooms/shop/payment_player.h"
#include "tests/rooms/wet/laundry_driver.h"

namespace room_test {

class LaundryPlayer : public virtual PaymentPlayer {
protected:
    using L = LaundryRoomCleaning;
    using D = laundry_test::LaundryDriver;
    static constexpr engine::Vec2 kMopMarker = D::kMopMarker;
    static constexpr engine::Vec2 kBrushMarker = D::kBrushMarker;
    static constexpr engine::Vec2 kGumNozzle = D::kGumNozzle;
    static constexpr engine::Vec2 kClothLift = D::kClothLift;

    // The driver gets its waiting and story closing from the fixture through these callbacks,
    // which capture this, so they work only while the fixture lives.
    D d{h, [this](const std::function<bool()>& done, double limit) { return waitFor(done, limit); },
        [this] { return closeStory(); }};
    // A reference to the driver's own pointer, so it follows whatever room the driver holds. It
    // has to be declared after d, because members initialise in declaration order.
    L*& r = d.r;

    engine::Vec2 at(engine::Vec2 p) const { return d.at(p); }
    engine::Vec2 mid(engine::Rect b) const { return d.mid(b); }
    engine::Vec2 boxCentre(const engine::Node* n) const { return d.boxCentre(n); }
    static engine::Vec2 onMachine(const engine::Node* n) { return D::onMachine(n); }
    static engine::Vec2 fingerFor(engine::Vec2 p, engine::Vec2 offset) { return D::fingerFor(p, offset); }
    bool readyFor(int step, double limit = 10) { return d.readyFor(step, limit); }
    void moves(engine::Vec2 p, int n, int id = 0) { d.moves(p, n, id); }
    bool decorReady(double limit = 5) { return d.decorReady(limit); }

    // The whole level from its room on top, its instruction story closed, to the Next button.
    void playLevel() {
        toThePurchase();
        if (HasFatalFailure()) return;

        // The money story's button goes straight to the payment screen.
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 8));
        EXPECT_EQ(h.findByType<story_view>()->wishBubble()->getScale(), 0);
        ASSERT_TRUE(closeStory());
        ASSERT_TRUE(waitFor([&] { return h.findByType<Money_Give>() != nullptr; }, 2));
        playPaymentScreen();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return onTop<L>(); }, 8));
        ASSERT_TRUE(readyFor(LaundryRoomCleaning::kOpenDoor, 4));
        EXPECT_TRUE(r->machine()->isVisible());

        playWashing();
        if (HasFatalFailure()) return;
        playDecorate();
        if (HasFatalFailure()) return;
    }

    // The driver's stages, each a fatal failure with its reason when it does not get through.
#define LAUNDRY_STAGE(name, call)       \
    void name {                         \
        ASSERT_TRUE(d.call) << d.error; \
    }
    LAUNDRY_STAGE(openLaundry(), open())
    LAUNDRY_STAGE(dropCloth(int i), dropCloth(i))
    LAUNDRY_STAGE(playClothes(), playClothes())
    LAUNDRY_STAGE(pickMop(), pickMop())
    LAUNDRY_STAGE(pickBrush(), pickBrush())
    LAUNDRY_STAGE(rubUntilCleared(engine::Sprite* dirt, engine::Vec2 marker), rubUntilCleared(dirt, marker))
    LAUNDRY_STAGE(playMop(), playMop())
    LAUNDRY_STAGE(playBottle(), playBottle())
    LAUNDRY_STAGE(playBrush(), playBrush())
    LAUNDRY_STAGE(playCleaning(), playCleaning())
    LAUNDRY_STAGE(openPopup(), openPopup())
    LAUNDRY_STAGE(applyGum(), applyGum())
    LAUNDRY_STAGE(toThePurchase(), toThePurchase())
    LAUNDRY_STAGE(skipPayment(), skipPayment())
    LAUNDRY_STAGE(toTheMachine(), open() && d.toThePurchase() && d.skipPayment())
    LAUNDRY_STAGE(tapWhenReady(int step, engine::Vec2 p, double limit = 10), tapWhenReady(step, p, limit))
    LAUNDRY_STAGE(loadClothes(), loadClothes())
    LAUNDRY_STAGE(pour(), pour())
    LAUNDRY_STAGE(washUntilUnloading(), washUntilUnloading())
    LAUNDRY_STAGE(unloadClothes(), unloadClothes())
    LAUNDRY_STAGE(hangClothes(), hangClothes())
    LAUNDRY_STAGE(playWashing(), playWashing())
    LAUNDRY_STAGE(changeItem(int k, int j = 1), changeItem(k, j))
    LAUNDRY_STAGE(playDecorate(), playDecorate())
#undef LAUNDRY_STAGE
};

}  // namespace room_test
