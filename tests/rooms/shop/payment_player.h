// Plays the payment screen the way a player does: opens the drawer, drags every note into its
// compartment, closes the drawer and taps Next; the level playthroughs share it.
#pragma once

#include <gtest/gtest.h>

#include "rooms/shop/money_give.h"
#include "tests/rooms/common/room_fixture.h"

namespace room_test {

class PaymentPlayer : public RoomTest {
protected:
    // Plays the payment screen on top of the scene stack until it has popped.
    void playPaymentScreen() {
        auto* g = h.findByType<Money_Give>();
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(waitFor([&] { return g->drawer()->getTag() == Money_Give::kDrawerOffered; }, 10));
        ASSERT_TRUE(waitFor([&] { return g->noteLanded(g->noteCount()); }, 10));
        tapNode(g->drawer());
        ASSERT_EQ(g->drawer()->getTag(), Money_Give::kDrawerOpen);
        for (int n = 1; n <= g->noteCount(); ++n) {
            ASSERT_TRUE(waitFor([&] { return g->background()->getNumberOfRunningActions() == 0; }, 3));
            engine::Sprite* note = g->note(n);
            engine::Rect drop = Money_Give::Drop_Rect(note->getTag());
            h.down(0, centre(note));
            ASSERT_EQ(g->heldNote(), n);
            engine::Vec2 finger{drop.midX(), drop.maxY() + 80};
            while (g->heldNote() == n && finger.y > 0) {
                h.move(0, finger);
                finger.y -= 10;
            }
            h.up(0, finger);
            ASSERT_EQ(note->getTag(), Money_Give::kNoteInDrawer) << "note " << n;
        }
        ASSERT_TRUE(waitFor([&] { return g->drawer()->getTag() == Money_Give::kDrawerFull; }, 3));
        tapNode(g->drawer());
        ASSERT_TRUE(waitFor([&] { return centre(g->nextButton()).y > 0; }, 3));
        h.seconds(1);
        tapNode(g->nextButton());
        ASSERT_TRUE(waitFor([&] { return h.sceneChanges().back() == "pop Money_Give"; }, 8));
    }
};

}  // namespace room_test
