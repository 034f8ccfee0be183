// Both shops pushed over a plain room scene as the money story's button pushes them, with the
// moves a player makes: drag an item into the basket, pick one and let it go.
#pragma once

#include <string>

#include "engine/platform/message_box.h"
#include "engine/scene/scene.h"
#include "game_fixture.h"
#include "services/coin_panel.h"
#include "tests/rooms/shop/shelf_spots.h"

namespace shop_test {

class ShopTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::MessageBox::reset();
    }
    void TearDown() override {
        engine::MessageBox::reset();
        GameTest::TearDown();
    }

    // A plain room below, then the shop made by `make` pushed over it; the shop's layer.
    template <class Shop>
    Shop* open(int level, int coins = 500) {
        LEVELNO = level;
        Total_Coin = coins;
        room = engine::Scene::create();
        room->addChild(engine::Layer::create());
        h.boot(room);
        opened = now();
        engine::Director::instance().pushScene(Shop::createScene());
        h.frames(1);
        return h.findByType<Shop>();
    }
    double sinceOpen() const { return now() - opened; }
    void until(double t) {
        if (t > sinceOpen()) h.seconds(t - sinceOpen());
    }
    template <class Shop>
    void waitIdle(Shop* s) {
        waitFor([s] { return !s->heldFlag() && s->busyTimer()->getNumberOfRunningActions() == 0; }, 3);
    }
    // The point where the finger must be for the dragged thing (held `lift` above it) to meet the
    // basket's mouth.
    static engine::Vec2 overBasket(float lift) { return basketDrop(lift); }

    engine::Scene* room = nullptr;
    double opened = 0;
};

}  // namespace shop_test
