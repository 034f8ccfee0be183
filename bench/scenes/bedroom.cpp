// The bedroom at its busiest: the chair's popup open over the room while the beans pour, the bean
// pack flies home with its coin, the praise burst goes off over the chain and the hand starts
// tapping it. Stage 6 is called in directly, so the room's pieces and dirt are still drawn below the
// popup (a little more drawing than a player's room has at that moment).
#include "rooms/house/bedroom.h"
#include "bench/scenes/scene_bench.h"
#include "services/game_state.h"

namespace {

bool beansPouring(scene_bench::Context& c) {
    LEVELNO = 2;
    c.h.boot(BedRoomCleaning::createScene());
    auto* b = c.h.findByType<BedRoomCleaning>();
    if (!b || !c.closeStory()) return false;
    b->Enter_Tool(BedRoomCleaning::kBeanPack, 0);
    if (!c.waitFor([&] { return !b->isBusy(); })) return false;
    // The chair's upper part: its lower corner lies under a dust piece still on the floor here.
    engine::Rect chair = b->tornChair()->getBoundingBox();
    c.h.tap({chair.midX(), chair.maxY() - 10});
    if (!c.waitFor([&] { return !b->isBusy() && b->popup()->getScale() == 1; }, 3)) return false;
    c.h.down(0, engine::test::Harness::worldCentre(b->thumb(BedRoomCleaning::kBeanPack)));
    c.h.move(0, engine::test::Harness::worldCentre(b->chain()));
    if (b->isHeld()) return false;
    c.h.up(0, engine::test::Harness::worldCentre(b->chain()));
    // The pack is back at home with its coin; the burst and the tapping hand follow.
    c.h.seconds(1.45);
    return b->thumb(BedRoomCleaning::kBeanPack)->isVisible();
}

const int kAdded = scene_bench::add({"bedroom: chair popup, beans poured, coin and burst", beansPouring, 60});

}  // namespace
