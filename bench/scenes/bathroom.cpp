// The bathroom at its two busiest moments: the toilet cleaner spraying a stain (the spray particle
// and the cleaner shaking while the stain fades, the arrows bobbing), and the decorate stage just
// after a choice (the sparkle on its way to the mirror, the praise burst, the thumbs wobbling).
#include "bench/scenes/scene_bench.h"
#include "rooms/wet/bathroom_view.h"
#include "services/game_state.h"

namespace {

BathRoomVIew* openBathroom(scene_bench::Context& c) {
    LEVELNO = 7;
    c.h.boot(BathRoomVIew::createScene());
    auto* b = c.h.findByType<BathRoomVIew>();
    return b && c.closeStory() ? b : nullptr;
}

engine::Vec2 worldOf(BathRoomVIew* b, engine::Vec2 local) {
    return b->convertToWorldSpace(local);
}

bool spraying(scene_bench::Context& c) {
    BathRoomVIew* b = openBathroom(c);
    if (!b) return false;
    // What the end of the brush stage does: the cleaner flies in.
    b->toolsComes(4);
    c.h.seconds(1.1);
    engine::Sprite* cleaner = b->cleaner();
    c.h.down(0, c.h.worldCentre(cleaner));
    // The cleaner's marker trails it by one move, 30 left of and 100 above it.
    engine::Vec2 finger = worldOf(b, b->stain(2)->getPosition() - engine::Vec2{-30, 100});
    c.h.move(0, finger);
    c.h.move(0, finger + engine::Vec2{1, 0});
    c.h.up(0, finger);
    c.h.seconds(0.5);
    return b->sprayed() == 1;
}

bool decorChoice(scene_bench::Context& c) {
    BathRoomVIew* b = openBathroom(c);
    if (!b) return false;
    // What the payment wait does once the purchase is paid: the decor items open for choosing.
    b->decor().Enable();
    b->toolsComes(8);
    c.h.frames(1);
    c.tapNode(b->decorItem(BathRoomVIew::kMirror));
    c.h.seconds(1.15);
    c.tapNode(b->decor().thumb(BathRoomVIew::kMirror, 3));
    c.h.seconds(0.45);
    return b->decor().choices() == 1;
}

const int kSpray = scene_bench::add({"bathroom: cleaner spraying a stain", spraying, 60});
const int kDecor = scene_bench::add({"bathroom: decorate stage, sparkle and praise", decorChoice, 60});

}  // namespace
