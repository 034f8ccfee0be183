// The swimming pool at two busy moments: the full net dragged with its seven leaves over the pool,
// the praise bursts of the last catches still flying; and the fresh water filling while the hose
// pulses its spray at the inlet.
#include "bench/scenes/scene_bench.h"
#include "rooms/pool/swimming_pool.h"
#include "services/game_state.h"

namespace {

SwimmingPool* open(scene_bench::Context& c) {
    LEVELNO = 8;
    c.h.boot(SwimmingPool::createScene());
    auto* p = c.h.findByType<SwimmingPool>();
    if (!p || !c.closeStory()) return nullptr;
    return p;
}

// The finger that puts a tool's trailing marker (its place before the move plus `offset`) on
// `target`, in the room's coordinates turned to the screen's.
engine::Vec2 finger(SwimmingPool* p, engine::Vec2 target, engine::Vec2 offset) {
    return p->convertToWorldSpace(target - offset);
}

bool fullNet(scene_bench::Context& c) {
    SwimmingPool* p = open(c);
    if (!p) return false;
    p->toolsComes(4);
    c.h.seconds(1.1);
    c.h.down(0, engine::test::Harness::worldCentre(p->netThumb()));
    for (int k = 1; k <= SwimmingPool::kLeaves; ++k) {
        engine::Vec2 at = finger(p, p->leaf(k)->getPosition(), {-30, 90});
        for (int m = 0; m < 3 && p->leaf(k)->getRotation() == 0; ++m)
            c.h.move(0, at + engine::Vec2{float(m % 2), 0});
        c.h.seconds(0.95);
    }
    if (!c.waitFor([&] { return p->net()->getOpacity() == 252; }, 2)) return false;
    // The full net follows the finger across the pool.
    for (int m = 0; m < 10; ++m)
        c.h.move(0, {500.0f + 10 * m, 400});
    return p->leavesNetted() == SwimmingPool::kLeaves;
}

bool refilling(scene_bench::Context& c) {
    SwimmingPool* p = open(c);
    if (!p) return false;
    p->toolsComes(11);
    c.h.seconds(1.1);
    c.h.down(0, engine::test::Harness::worldCentre(p->hoseThumb()));
    engine::Vec2 at = finger(p, p->litterArrow(1)->getPosition(), {-160, 200});
    c.h.move(0, at);
    c.h.up(0, at);
    c.h.seconds(0.8);
    return p->hose()->getOpacity() == 252 && p->freshWater()->getNumberOfRunningActions() > 0;
}

const int kNet = scene_bench::add({"pool: the full net dragged over the pool", fullNet, 60});
const int kWater = scene_bench::add({"pool: fresh water filling, the hose spraying", refilling, 60});

}  // namespace
