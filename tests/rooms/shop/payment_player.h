// Plays the payment screen on top the way a player does: waits for the notes, opens the drawer,
// drags every note into its compartment, closes the drawer and taps Next. True once Next is tapped.
#pragma once

#include <functional>

#include "engine/testing/harness.h"
#include "rooms/shop/money_give.h"

namespace shop_test {

inline bool playPayment(engine::test::Harness& h) {
    using engine::test::Harness;
    auto waitFor = [&h](const std::function<bool()>& done, double limit) {
        for (int i = 0; i < int(limit * 60) && !done(); ++i)
            h.frames(1);
        return done();
    };
    auto* g = h.findByType<Money_Give>();
    if (!g) return false;
    if (!waitFor([&] { return g->drawer()->getTag() == Money_Give::kDrawerOffered; }, 10)) return false;
    if (!waitFor([&] { return g->noteLanded(g->noteCount()); }, 10)) return false;
    h.tap(Harness::worldCentre(g->drawer()));
    if (g->drawer()->getTag() != Money_Give::kDrawerOpen) return false;
    for (int n = 1; n <= g->noteCount(); ++n) {
        if (!waitFor([&] { return g->background()->getNumberOfRunningActions() == 0; }, 3)) return false;
        engine::Sprite* note = g->note(n);
        engine::Rect drop = Money_Give::Drop_Rect(note->getTag());
        h.down(0, Harness::worldCentre(note));
        if (g->heldNote() != n) return false;
        engine::Vec2 finger{drop.midX(), drop.maxY() + 80};
        while (g->heldNote() == n && finger.y > 0) {
            h.move(0, finger);
            finger.y -= 10;
        }
        h.up(0, finger);
        if (note->getTag() != Money_Give::kNoteInDrawer) return false;
    }
    if (!waitFor([&] { return g->drawer()->getTag() == Money_Give::kDrawerFull; }, 3)) return false;
    h.tap(Harness::worldCentre(g->drawer()));
    if (!waitFor([&] { return Harness::worldCentre(g->nextButton()).y > 0; }, 3)) return false;
    h.seconds(1);
    h.tap(Harness::worldCentre(g->nextButton()));
    return true;
}

}  // namespace shop_test
