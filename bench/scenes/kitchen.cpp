// The kitchen's decorate stage at its busiest: a variant just chosen, so the praise particles burst
// while the change panel's thumbs fly home and the chosen one pulses.
#include "bench/scenes/scene_bench.h"
#include "rooms/kitchen/kitchen_cleaning.h"

namespace {

bool decorateWithPraise(scene_bench::Context& c) {
    c.h.boot(Kitchen_Cleaning::createScene());
    auto* k = c.h.findByType<Kitchen_Cleaning>();
    if (!k || !c.closeStory()) return false;
    // What the kitchen does once the cake is made: the decor items open for choosing.
    k->Show_Change_Item_Hint();
    c.h.frames(1);
    int item = 0;
    for (int i = 1; i <= 4 && !item; ++i) {
        c.tapNode(k->decorItem(i));
        item = k->decor().openItem();
    }
    if (!item) return false;
    // The thumbs fly out to their fan; then one is chosen.
    c.h.seconds(1.6);
    c.tapNode(k->decor().changeThumb(1));
    // Half a second later the praise bursts and the thumbs leave together.
    c.h.seconds(0.5);
    return k->decor().changed(item);
}

const int kAdded = scene_bench::add({"kitchen: decorate stage, praise particles", decorateWithPraise, 60});

}  // namespace
