// Plays the swimming pool's stages the way a player does, with presses and moves on the pictures;
// the pool's tests, the level-8 playthrough and the whole game's playthrough share it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "rooms/pool/swimming_pool.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "tests/rooms/shop/payment_player.h"

namespace room_test {

class PoolPlayer : public virtual PaymentPlayer {
protected:
    using Pool = SwimmingPool;

    // Opens the pool as the first scene and closes its instruction story.
    void openPool() {
        LEVELNO = 8;
        h.boot(Pool::createScene());
        p = h.findByType<Pool>();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(closeStory());
    }
    // A room point where a finger must be to touch it.
    engine::Vec2 world(engine::Vec2 local) const { return p->convertToWorldSpace(local); }
    // Whether a tool stands still at `slot` with nothing running on it.
    static bool landed(const engine::Node* n, engine::Vec2 slot) {
        return n->getPosition().distance(slot) < 0.5f && n->getNumberOfRunningActions() == 0;
    }
    bool waitLanded(const engine::Node* n, engine::Vec2 slot, double limit = 10) {
        return waitFor([&] { return landed(n, slot); }, limit);
    }

    // Drags a picked piece onto hit marker 1.
    void dragToMarker(engine::Sprite* piece) {
        h.down(0, centre(piece));
        h.move(0, world(p->hitMarker()->getPosition()));
        h.up(0, world(p->hitMarker()->getPosition()));
    }
    // Moves the held tool until `done` holds, the finger kept where the tool's trailing marker
    // (the tool's place before the move plus `offset`) lands on `target`.
    int rubAt(engine::Vec2 target, engine::Vec2 offset, const std::function<bool()>& done, int limit = 600) {
        engine::Vec2 finger = world(target - offset);
        int moves = 0;
        while (!done() && moves < limit) {
            h.move(0, finger + engine::Vec2{float(moves % 2), 0});
            ++moves;
        }
        return moves;
    }

    // ---- the stages -------------------------------------------------------------------------------
    void playJar() {
        ASSERT_TRUE(waitLanded(p->jarFront(), {276.73f, 105.2f}));
        h.tap(centre(p->lid()));
        ASSERT_TRUE(waitFor([&] { return p->germ(Pool::kGerms)->getOpacity() == room::kReady; }, 2));
        for (int k = 1; k <= Pool::kGerms; ++k) {
            dragToMarker(p->germ(k));
            ASSERT_EQ(p->germ(k)->getOpacity(), room::kDone) << "germ " << k;
        }
        ASSERT_TRUE(waitFor([&] { return p->lid()->getOpacity() == room::kDone; }, 3));
        h.tap(centre(p->lid()));
        ASSERT_EQ(p->lid()->getOpacity(), room::kLater);
    }
    void playLitter() {
        ASSERT_TRUE(waitFor([&] { return p->litter(1)->getOpacity() == room::kReady; }, 6));
        for (int k = 1; k <= Pool::kLitter; ++k) {
            dragToMarker(p->litter(k));
            ASSERT_EQ(p->litter(k)->getOpacity(), room::kDone) << "litter " << k;
        }
    }
    void playBrush() {
        ASSERT_TRUE(waitFor([&] { return landed(p->brush(), {489.46f, 100.8f}); }, 6));
        h.down(0, centre(p->brush()));
        for (int i = 1; i <= Pool::kDusts; ++i)
            rubAt(p->dust(i)->getPosition(), {-60, -50}, [&] { return p->dust(i)->getRotation() != 0; });
        h.up(0, centre(p->brush()));
        ASSERT_EQ(p->dustCleared(), Pool::kDusts);
    }
    // Catches the seven leaves in one drag and lifts the finger; the net is full afterwards.
    void catchLeaves() {
        ASSERT_TRUE(waitFor([&] { return landed(p->netThumb(), {479.55f, 46.8f}); }, 6));
        h.down(0, centre(p->netThumb()));
        ASSERT_EQ(p->net()->getOpacity(), room::kHeld);
        for (int k = 1; k <= Pool::kLeaves; ++k) {
            if (p->leaf(k)->getRotation() != 0) continue;
            rubAt(
                p->leaf(k)->getPosition(), {-30, 90}, [&] { return p->leaf(k)->getRotation() != 0; }, 4);
            ASSERT_NE(p->leaf(k)->getRotation(), 0) << "leaf " << k;
            ASSERT_TRUE(waitFor([&] { return p->net()->getOpacity() != room::kDone; }, 2));
        }
        h.up(0, centre(p->net()));
        ASSERT_TRUE(waitFor([&] { return p->net()->getOpacity() == room::kLater; }, 2));
        ASSERT_TRUE(waitLanded(p->leafBinFront(), {276.73f, 87.6f}, 3));
    }
    // Full: a drag from anywhere carries the net onto the leaf bin.
    void emptyNet() {
        h.down(0, world({900, 700}));
        rubAt(
            p->hitMarker2()->getPosition(), {-30, 90},
            [&] { return p->net()->getOpacity() == room::kChoosable; }, 4);
        h.up(0, world(p->hitMarker2()->getPosition()));
        ASSERT_EQ(p->net()->getOpacity(), room::kChoosable);
    }
    void playNet() {
        catchLeaves();
        emptyNet();
    }
    void playValve() {
        ASSERT_TRUE(waitFor([&] { return landed(p->valve(), {783.32f, 241.2f}); }, 8));
        h.tap(centre(p->valve()));
        ASSERT_EQ(p->valve()->getOpacity(), room::kHeld);
    }
    // Pours spot i: the bottle's hit point is 30 left of and 80 above the finger.
    void pour(int i) {
        ASSERT_TRUE(waitFor(
            [&] {
                return landed(p->liquidThumb(), {445.30f, 81.6f}) &&
                       p->liquidThumb()->getOpacity() == room::kReady;
            },
            12));
        h.down(0, centre(p->liquidThumb()));
        h.move(0, world(p->litterArrow(i)->getPosition() - engine::Vec2{-30, 80}));
        h.up(0, world(p->litterArrow(i)->getPosition() - engine::Vec2{-30, 80}));
        ASSERT_EQ(p->drop(i)->getRotation(), 1.0f) << "spot " << i;
    }
    void playLiquid() {
        pour(1);
        pour(2);
    }
    void playSponge() {
        ASSERT_TRUE(waitFor([&] { return landed(p->sponge(), {417.35f, 45.6f}); }, 10));
        h.down(0, centre(p->sponge()));
        rubAt(p->poolDirt()->getPosition(), {-40, 50}, [&] { return p->spongeState() == 2; });
        h.up(0, centre(p->sponge()));
        ASSERT_EQ(p->spongeState(), 2);
    }
    void playHose() {
        ASSERT_TRUE(waitFor(
            [&] {
                return landed(p->hose(), {412.85f, 55.2f}) && landed(p->hoseThumb(), {412.85f, 55.2f});
            },
            6));
        h.down(0, centre(p->hoseThumb()));
        engine::Vec2 finger = world(p->litterArrow(1)->getPosition() - engine::Vec2{-160, 200});
        h.move(0, finger);
        h.up(0, finger);
        ASSERT_EQ(p->hose()->getOpacity(), room::kLater);
    }
    void playCleaning() {
        playJar();
        playLitter();
        playBrush();
        playNet();
        playValve();
        playLiquid();
        playSponge();
        playHose();
    }
    // Taps the unlocked table and waits for the popup and its glue bottle.
    void openTheGluePopup() {
        ASSERT_TRUE(waitFor([&] { return p->table()->getOpacity() == room::kReady; }, 8));
        h.tap(centre(p->table()));
        ASSERT_TRUE(waitFor(
            [&] {
                return landed(p->glueThumb(), {729.24f, 274.8f}) && p->popupLayer()->getScale() == 1;
            },
            4));
    }
    // From the unlocked table through both cracks sealed.
    void playGlue() {
        openTheGluePopup();
        if (::testing::Test::HasFatalFailure()) return;
        h.down(0, centre(p->glueThumb()));
        for (int i = 1; i <= 2; ++i)
            rubAt(p->popupCrack(i)->getPosition(), {-60, -30},
                  [&] { return p->glueMark(i)->getRotation() != 0; });
        h.up(0, centre(p->glueThumb()));
        ASSERT_EQ(p->cracksSealed(), 2);
    }
    // Waits for the money story, which leads straight to the payment screen, and closes it.
    void openThePayment() {
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 9));
        ASSERT_TRUE(is_purchse_screen_open);
        ASSERT_FALSE(is_shoping_screen_open);
        ASSERT_TRUE(closeStory());
        ASSERT_TRUE(waitFor([&] { return h.findByType<Money_Give>() != nullptr; }, 2));
    }
    // Stands in for the payment screen: what the story pushed is popped with the payment done.
    void payNow() {
        openThePayment();
        ASSERT_TRUE(waitFor([&] { return p->paymentWaiting(); }, 3));
        is_payment_done = true;
        engine::Director::instance().popScene();
        ASSERT_TRUE(waitFor([&] { return p->decorItem(1)->getOpacity() == room::kChoosable; }, 3));
    }
    // From the pool on top with its instruction story open to the payment screen of the money story.
    void playToThePayment() {
        p = h.findByType<Pool>();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(closeStory());
        playCleaning();
        if (::testing::Test::HasFatalFailure()) return;
        playGlue();
        if (::testing::Test::HasFatalFailure()) return;
        openThePayment();
    }
    // Pays on the payment screen and waits for the umbrella and the choosable decor items.
    void payAtTheScreen() {
        playPaymentScreen();
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return p->decorItem(1)->getOpacity() == room::kChoosable; }, 2));
        EXPECT_TRUE(p->umbrella()->isVisible());
    }
    // Opens decor item d's panel and chooses its thumb k, waiting for each step as a player would.
    void choose(int d, int k) {
        ASSERT_TRUE(waitFor([&] { return p->decorItem(d)->getOpacity() == room::kChoosable; }, 5));
        h.tap(centre(p->decorItem(d)));
        ASSERT_TRUE(waitFor([&] { return !p->decor().locked(); }, 3));
        h.tap(centre(p->decor().thumb(d, k)));
        ASSERT_EQ(p->decor().thumb(d, k)->getOpacity(), room::kHeld);
    }

    Pool* p = nullptr;
};

}  // namespace room_test
