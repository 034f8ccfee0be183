// The living room's pot puzzle at its busiest: the puzzle's backdrop and frame over the whole room,
// a fifth pot just placed on its outline, so its praise particles burst and its coins fly while the
// hand shows the last pot's way.
#include "rooms/house/living_room.h"
#include "bench/scenes/scene_bench.h"
#include "services/game_state.h"

namespace {

using engine::Vec2;

// Rubs each dirt with the held tool until it is clean.
void rubClean(scene_bench::Context& c, Vec2 offset, std::initializer_list<engine::Sprite*> dirts) {
    for (engine::Sprite* d : dirts)
        for (int m = 0; m < 300 && d->getOpacity() > 0; ++m)
            c.h.move(0, engine::test::Harness::worldCentre(d) - offset + Vec2{float(m % 2), 0});
}

// Picks tool i from its thumb once it is ready; the hit marker's offset from the finger.
bool grabTool(scene_bench::Context& c, LivingRoom* r, int i, Vec2& offset) {
    if (!c.waitFor([&] {
            return r->thumb(i)->getNumberOfRunningActions() == 0 && r->thumb(i)->getPositionX() > 0 &&
                   r->thumb(i)->getTag() == -1 && !r->isBusy();
        }))
        return false;
    Vec2 p = engine::test::Harness::worldCentre(r->thumb(i));
    c.h.down(0, p);
    c.h.move(0, p + Vec2{1, 1});
    offset = engine::test::Harness::worldCentre(r->hitMarker()) - (p + Vec2{1, 1});
    return r->isHeld();
}

bool potPlaced(scene_bench::Context& c) {
    LEVELNO = 4;
    c.h.boot(LivingRoom::createScene());
    auto* r = c.h.findByType<LivingRoom>();
    if (!r || !c.closeStory()) return false;
    for (int k = 1; k <= LivingRoom::kPieces; ++k) {
        if (!c.waitFor([&] { return !r->isBusy(); })) return false;
        c.h.down(0, engine::test::Harness::worldCentre(r->piece(k)));
        c.h.move(0, {97, 13});  // the piece, lifted over the finger, into the bin
        c.h.up(0, {97, 13});
    }
    Vec2 offset;
    if (!grabTool(c, r, LivingRoom::kStageCloth, offset)) return false;
    rubClean(c, offset, {r->dust(1), r->dust(2)});
    c.h.up(0, r->touchPoint());
    if (!grabTool(c, r, LivingRoom::kStageDuster, offset)) return false;
    rubClean(c, offset, {r->web(1), r->web(2)});
    c.h.up(0, r->touchPoint());
    if (!c.waitFor([&] { return r->roomPot()->getTag() == -1 && !r->isBusy(); })) return false;
    c.tapNode(r->roomPot());
    c.h.seconds(0.7);
    for (int k = 1; k <= 5; ++k) {
        if (!c.waitFor([&] { return !r->isBusy(); })) return false;
        c.h.down(0, engine::test::Harness::worldCentre(r->panelPot(k)));
        c.h.move(0, engine::test::Harness::worldCentre(r->outline(k)));
        c.h.up(0, engine::test::Harness::worldCentre(r->outline(k)));
    }
    // The burst and the coins start 0.3 s after the drop.
    c.h.seconds(0.35);
    return r->panelPot(5)->getOpacity() == 253 && r->potPuzzle()->getScale() == 1.0f;
}

const int kAdded = scene_bench::add({"living room: pot puzzle, a pot placed", potPlaced, 60});

}  // namespace
