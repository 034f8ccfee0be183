// The laundry's washing cycle running: the machine shaking, the six clothes spinning in its drum,
// the powder's particle still falling and the tap hint pulsing over the OFF switch.
#include "bench/scenes/scene_bench.h"
#include "tests/rooms/wet/laundry_driver.h"

namespace {

bool washing(scene_bench::Context& c) {
    laundry_test::LaundryDriver d(
        c.h, [&c](const std::function<bool()>& done, double limit) { return c.waitFor(done, limit); },
        [&c] { return c.closeStory(); });
    if (!d.open() || !d.toThePurchase() || !d.skipPayment() || !d.toTheWash()) return false;
    // A second into the wash: everything that moves in it is moving.
    c.h.seconds(1);
    return d.r->touchStep() == LaundryRoomCleaning::kSwitchOff;
}

const int kAdded = scene_bench::add({"laundry: washing cycle running", washing});

}  // namespace
