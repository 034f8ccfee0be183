// Pays the bill on the payment screen on top the way a player does: opens the drawer, drags every
// note into its compartment, closes the drawer and taps Next. The level playthroughs share it.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/harness.h"
#include "rooms/shop/money_give.h"

namespace room_test {

using WaitFor = std::function<bool(const std::function<bool()>&, double)>;

inline void payTheBill(engine::test::Harness& h, const WaitFor& waitFor) {
    using engine::test::Harness;
    auto* g = h.findByType<Money_Give>();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(waitFor([&] { return g->drawer()->getTag() == Money_Give::kDrawerOffered; }, 10));
    ASSERT_TRUE(waitFor([&] { return g->noteLanded(g->noteCount()); }, 10));
    h.tap(Harness::worldCentre(g->drawer()));
    ASSERT_EQ(g->drawer()->getTag(), Money_Give::kDrawerOpen);
    for (int n = 1; n <= g->noteCount(); ++n) {
        ASSERT_TRUE(waitFor([&] { return g->background()->getNumberOfRunningActions() == 0; }, 3));
        engine::Sprite* note = g->note(n);
        engine::Rect drop = Money_Give::Drop_Rect(note->getTag());
        h.down(0, Harness::worldCentre(note));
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
    h.tap(Harness::worldCentre(g->drawer()));
    ASSERT_TRUE(waitFor([&] { return Harness::worldCentre(g->nextButton()).y > 0; }, 3));
    h.seconds(1);
    h.tap(Harness::worldCentre(g->nextButton()));
}

}  // namespace room_test
