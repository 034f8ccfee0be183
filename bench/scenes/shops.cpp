// The shelf shop, the clothes shop and the dress-up room at their busiest: the bath shelf's first
// purchase (coins and the item in flight over 24 items), the clothes shop's pages sliding in while
// the basket rises, and the girl just dressed with the sparkle, the burst and the panel out.
#include "bench/scenes/scene_bench.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "rooms/shop/dress_up.h"
#include "rooms/shop/dress_up_purchase.h"
#include "rooms/shop/purchase_screen.h"
#include "services/game_state.h"
#include "services/story_view.h"

namespace {

// A plain room below, then the shop pushed over it as the money story's button does.
template <class Shop>
Shop* pushShop(scene_bench::Context& c, int level) {
    LEVELNO = level;
    engine::Scene* room = engine::Scene::create();
    room->addChild(engine::Layer::create());
    c.h.boot(room);
    engine::Director::instance().pushScene(Shop::createScene());
    c.h.frames(1);
    return c.h.findByType<Shop>();
}

bool bathPurchase(scene_bench::Context& c) {
    auto* s = pushShop<Purchase_Screen>(c, 7);
    if (!s) return false;
    c.h.seconds(7.6);  // every item has popped in
    c.h.down(0, engine::test::Harness::worldCentre(s->item(1)));
    c.h.seconds(0.25);
    c.h.move(0, {446, 70});
    c.h.up(0, {446, 70});
    return No_Of_Item_Purchase_By_User == 1;
}

bool clothesSliding(scene_bench::Context& c) {
    auto* s = pushShop<DressUpPurchase>(c, 3);
    if (!s) return false;
    c.h.seconds(2.0);  // the pages slide, the basket starts to rise
    return s->pageLayer()->getNumberOfRunningActions() > 0;
}

bool justDressed(scene_bench::Context& c) {
    LEVELNO = 3;
    c.h.boot(DressUp::createScene());
    auto* d = c.h.findByType<DressUp>();
    if (!d) return false;
    c.h.seconds(2.1);
    if (auto* story = c.h.findByType<story_view>()) story->removeFromParent();
    c.tapNode(d->categoryButton(1));
    if (!c.waitFor([d] { return !d->isBusy(); }, 3)) return false;
    c.tapNode(d->changeThumb(4));
    return d->done(1);
}

const int kShelf = scene_bench::add({"shelf shop: a bath item bought", bathPurchase, 30});
const int kClothes = scene_bench::add({"clothes shop: pages sliding in", clothesSliding, 30});
const int kDressUp = scene_bench::add({"dress-up: just dressed", justDressed, 30});

}  // namespace
