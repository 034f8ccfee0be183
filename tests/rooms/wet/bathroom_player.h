// Plays the bathroom's stages the way a player does, with presses and moves on the pictures; the
// bathroom's tests, the flight-room family's tests and the level-7 playthrough share it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/director.h"
#include "rooms/wet/bathroom_view.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "tests/rooms/common/room_fixture.h"
#include "tests/rooms/shop/payment_player.h"

namespace room_test {

class BathroomPlayer : public virtual PaymentPlayer {
protected:
    using Room = BathRoomVIew;

    // Opens the bathroom as the first scene and closes its instruction story.
    void openRoom() {
        LEVELNO = 7;
        h.boot(Room::createScene());
        b = h.findByType<Room>();
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(closeStory());
    }
    // A room point in design (world) coordinates, where a finger must be to touch it.
    engine::Vec2 world(engine::Vec2 local) const { return b->convertToWorldSpace(local); }
    engine::Vec2 at(const engine::Node* n) const { return centre(n); }

    // The marker trails the tool by one move: a finger at the returned point puts the next move's
    // marker on `target`.
    static engine::Vec2 fingerFor(engine::Vec2 target, engine::Vec2 markerOffset) {
        return target - markerOffset;
    }

    bool binReady() {
        return waitFor([&] { return b->litter(1)->getOpacity() == room::kReady; });
    }
    void dropLitter(int k) {
        h.down(0, at(b->litter(k)));
        ASSERT_EQ(b->heldPiece(), k);
        h.move(0, world(b->hitMarker()->getPosition() - engine::Vec2{0, 30}));
        h.up(0, world(b->hitMarker()->getPosition()));
        ASSERT_EQ(b->litter(k)->getOpacity(), room::kDone) << "piece " << k;
    }
    void playLitter() {
        ASSERT_TRUE(binReady());
        for (int k = 1; k <= Room::kLitter; ++k)
            dropLitter(k);
    }

    // Waits until wipe tool t has landed on its slot.
    bool toolLanded(engine::Sprite* tool) {
        return waitFor([&] {
            return tool->getPosition().distance(b->homePoint()) < 0.5f &&
                   tool->getNumberOfRunningActions() == 0 && tool->getOpacity() == room::kReady;
        });
    }
    // Presses on the wipe tool t and rubs its dirt i until it is cleared; returns the moves over it.
    int rubDirt(int t, int i, engine::Vec2 offset) {
        engine::Sprite* d = b->dirt(t, i);
        engine::Vec2 finger = world(fingerFor(d->getPosition(), offset));
        int over = 0;
        h.move(0, finger);
        for (int n = 0; n < 400 && d->getRotation() == 0; ++n) {
            h.move(0, finger + engine::Vec2{float(n % 2), 0});
            ++over;
        }
        return over;
    }
    void playWipe(int t, engine::Vec2 offset) {
        engine::Sprite* tool = b->wipeTool(t);
        ASSERT_TRUE(toolLanded(tool)) << "tool " << t;
        h.down(0, at(tool));
        ASSERT_EQ(tool->getOpacity(), room::kHeld);
        for (int i = 1; i <= int(b->wipe(t).dirts.size()); ++i)
            rubDirt(t, i, offset);
        h.up(0, at(tool));
        ASSERT_EQ(b->wipe(t).cleared, int(b->wipe(t).dirts.size()));
    }
    void sprayStain(int i) {
        ASSERT_TRUE(toolLanded(b->cleaner())) << "stain " << i;
        h.down(0, at(b->cleaner()));
        engine::Vec2 finger = world(fingerFor(b->stain(i)->getPosition(), {-30, 100}));
        h.move(0, finger);
        h.move(0, finger + engine::Vec2{1, 0});
        h.up(0, finger);
        ASSERT_EQ(b->stain(i)->getRotation(), 1.0f) << "stain " << i;
    }
    void playSprays(std::vector<int> order = {1, 2, 3, 4}) {
        for (int i : order)
            sprayStain(i);
    }
    void playCleaning() {
        playLitter();
        playWipe(Room::kMop, {-25, -180});
        playWipe(Room::kBrush, {-60, -50});
        playSprays();
        playWipe(Room::kDuster, {10, 50});
        playWipe(Room::kSpider, {90, 90});
    }
    // From the armed lamp to the repair bulb ready at its panel.
    void openLampToTheNewBulb() {
        ASSERT_TRUE(waitFor([&] { return b->lampMarker()->getOpacity() == room::kReady; }, 10));
        h.tap(at(b->lampMarker()));
        ASSERT_TRUE(waitFor([&] { return b->crackedBulb()->getOpacity() == room::kReady; }, 5));
        h.tap(at(b->crackedBulb()));
        ASSERT_TRUE(waitFor(
            [&] {
                return b->bulbPanel()->getNumberOfRunningActions() == 0 && b->bulbPanel()->isVisible() &&
                       b->repairBulb()->getOpacity() == room::kReady &&
                       b->repairBulb()->getNumberOfRunningActions() == 0;
            },
            5));
    }
    // From the armed lamp to the bulb in its socket.
    void playLamp() {
        openLampToTheNewBulb();
        h.down(0, at(b->bulbPanel()));
        ASSERT_EQ(b->repairBulb()->getOpacity(), room::kHeld);
        h.move(0, world(b->lampMarker()->getPosition()));
        h.up(0, world(b->lampMarker()->getPosition()));
        ASSERT_EQ(b->repairBulb()->getOpacity(), room::kDone);
    }
    // Closes the money story and stands in for the shop and the payment: whatever the story pushed
    // is popped with the payment done, as the payment screen's end does.
    void payNow() {
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 8));
        ASSERT_TRUE(is_shoping_screen_open);
        ASSERT_TRUE(closeStory());
        ASSERT_TRUE(waitFor([&] { return b->paymentWaiting(); }, 3));
        is_payment_done = true;
        if (engine::Director::instance().sceneStackSize() > 1) engine::Director::instance().popScene();
        ASSERT_TRUE(waitFor([&] { return b->decorItem(Room::kLamp)->getOpacity() == room::kChoosable; }, 3));
    }
    // Opens decor item d's panel and chooses its thumb k, waiting for each step as a player would.
    void choose(int d, int k) {
        ASSERT_TRUE(waitFor([&] { return b->decorItem(d)->getOpacity() == room::kChoosable; }, 5));
        h.tap(at(b->decorItem(d)));
        ASSERT_TRUE(waitFor([&] { return !b->decor().locked(); }, 3));
        h.tap(at(b->decor().thumb(d, k)));
        ASSERT_EQ(b->decor().thumb(d, k)->getOpacity(), room::kHeld);
    }

    Room* b = nullptr;
};

}  // namespace room_test
