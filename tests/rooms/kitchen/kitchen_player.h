// Plays the kitchen's own stages the way a player does, with taps and drags on the pictures; the
// kitchen's tests and the level-1 playthrough share it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "rooms/kitchen/kitchen_cleaning.h"
#include "services/pixel_collision.h"
#include "tests/rooms/common/room_fixture.h"
#include "tests/rooms/shop/payment_player.h"

namespace room_test {

class KitchenPlayer : public virtual PaymentPlayer {
protected:
    bool kitchenOnTop() const { return k && h.findByType<Kitchen_Cleaning>() == k; }
    void popSubScene() {
        engine::Director::instance().popScene();
        h.frames(1);
    }
    bool atHome(int tool) { return k->thumb(tool)->getPosition().distance(k->toolHome(tool)) < 0.5f; }

    // Rubs the held cloth back and forth around `at`, `moves` times.
    void rub(engine::Vec2 at, int moves, int id = 0) {
        for (int i = 0; i < moves; ++i)
            h.move(id, at + engine::Vec2{float(i % 2), 0});
    }

    void playCloth() {
        engine::Vec2 to = grab(k->thumb(2), k->hitMarker(), centre(k->dirt()));
        for (int i = 0; i < 300 && k->dirt()->getOpacity() > 0; ++i)
            rub(to, 1);
        ASSERT_EQ(k->dirt()->getOpacity(), 0);
        h.up(0, to);
        ASSERT_TRUE(waitFor([&] { return atHome(3); }));
    }
    void playScrewdriver() {
        engine::Rect screw = Kitchen_Cleaning::Screw_Rect();
        engine::Vec2 to = grab(k->thumb(3), k->hitMarker(), {screw.midX(), screw.midY()});
        h.move(0, to);
        h.up(0, to);
        ASSERT_TRUE(waitFor([&] { return k->thumb(4)->getTag() == room::kTagFree && !k->isBusy(); }));
    }
    void playSwitchAndOpenFridge() {
        tapNode(k->thumb(4));
        ASSERT_TRUE(waitFor([&] { return k->fridge()->getTag() == Kitchen_Cleaning::kFridgeWaitsOpen; }));
        tapNode(k->fridge());
        ASSERT_TRUE(waitFor([&] { return !k->isBusy() && k->panelObject(1)->getScale() == 1; }, 10));
    }
    void placeObject(int n) {
        engine::Sprite* o = k->panelObject(n);
        engine::Vec2 to = grab(o, o, centre(k->silhouette(n)));
        h.move(0, to);
        h.up(0, to);
        h.seconds(0.6);
    }
    void playFridge() {
        playSwitchAndOpenFridge();
        for (int n = 1; n <= Kitchen_Cleaning::kFridgeObjects; ++n)
            placeObject(n);
        ASSERT_TRUE(waitFor([&] { return k->fridge()->getTag() == Kitchen_Cleaning::kFridgeWaitsClose; }));
        tapNode(k->fridge());
        ASSERT_TRUE(waitFor([&] { return k->decorItem(1)->getTag() == Kitchen_Cleaning::kTableclothWaits; }));
    }
    engine::Vec2 pixelOf(int n) {
        return freePixel([this](int m) { return k->decorItem(m); }, n);
    }

    Kitchen_Cleaning* k = nullptr;
};

}  // namespace room_test
