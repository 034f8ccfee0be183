// The payment screen while its notes fly onto the table (level 5: three items, the most notes).
#include "bench/scenes/scene_bench.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "rooms/shop/money_give.h"
#include "services/game_state.h"

namespace {

bool notesFlying(scene_bench::Context& c) {
    LEVELNO = 5;
    engine::Scene* room = engine::Scene::create();
    room->addChild(engine::Layer::create());
    c.h.boot(room);
    // Pushed over the room, as the money story's button does.
    engine::Director::instance().pushScene(Money_Give::createScene());
    c.h.frames(1);
    auto* g = c.h.findByType<Money_Give>();
    return g && g->noteCount() > 0 && c.waitFor([&] { return g->note(1)->isVisible(); }, 10);
}

const int kAdded = scene_bench::add({"payment screen: notes flying", notesFlying, 30});

}  // namespace
