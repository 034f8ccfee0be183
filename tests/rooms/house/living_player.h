// Plays the living room's stages the way a player does, with taps and drags on the pictures; the
// living room's tests and the level-4 playthrough share it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "rooms/house/living_room.h"
#include "services/game_state.h"
#include "tests/rooms/shop/payment_player.h"

namespace room_test {

class LivingPlayer : public virtual PaymentPlayer {
protected:
    // Where a finger puts a held piece (lifted 110 above it) into the bin's drop rectangle.
    static constexpr engine::Vec2 kIntoBin{97, 13};

    LivingRoom* boot() {
        LEVELNO = 4;
        h.boot(LivingRoom::createScene());
        r = h.findByType<LivingRoom>();
        return r;
    }
    void start() {
        ASSERT_NE(boot(), nullptr);
        ASSERT_TRUE(closeStory());
    }
    // Thumb i stands at its home, has stopped moving, and may be picked.
    bool toolReady(int i) {
        engine::Sprite* t = r->thumb(i);
        return t->getPosition().distance(r->toolHome(i)) < 0.5f && t->getNumberOfRunningActions() == 0 &&
               t->getTag() == room::kTagFree && !r->isBusy();
    }

    void binPiece(int k) {
        ASSERT_TRUE(waitFor([&] { return !r->isBusy(); }, 3));
        h.down(0, centre(r->piece(k)));
        ASSERT_TRUE(r->isHeld()) << "piece " << k;
        h.move(0, kIntoBin);
        ASSERT_EQ(r->piece(k)->getTag(), room::kTagUsed) << "piece " << k;
        h.up(0, kIntoBin);
    }
    void playGarbage() {
        for (int k = 1; k <= LivingRoom::kPieces; ++k) {
            binPiece(k);
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(waitFor([&] { return toolReady(LivingRoom::kStageCloth); }, 6));
    }

    // Presses on thumb i and makes one small move; returns the hit marker's offset from the finger.
    engine::Vec2 grabTool(int i) {
        engine::Vec2 p = centre(r->thumb(i));
        h.down(0, p);
        engine::Vec2 probe = p + engine::Vec2{1, 1};
        h.move(0, probe);
        return centre(r->hitMarker()) - probe;
    }
    // Rubs `dirt` with the held tool until it is clear; the number of moves it took.
    int rubClean(engine::Sprite* dirt, engine::Vec2 markerOffset, int limit = 400) {
        engine::Vec2 at = centre(dirt) - markerOffset;
        int moves = 0;
        while (dirt->getOpacity() > 0 && moves < limit) {
            h.move(0, at + engine::Vec2{float(moves % 2), 0});
            ++moves;
        }
        return moves;
    }
    // Cleans both dirts of wipe stage `stage` with its tool and waits for what comes next.
    void playWipe(int stage) {
        ASSERT_TRUE(waitFor([&] { return toolReady(stage); }, 6));
        engine::Vec2 offset = grabTool(stage);
        for (int k = 1; k <= LivingRoom::kPatches; ++k) {
            engine::Sprite* d = stage == LivingRoom::kStageCloth ? r->dust(k) : r->web(k);
            rubClean(d, offset);
            ASSERT_EQ(d->getOpacity(), 0) << "stage " << stage << " dirt " << k;
        }
        h.up(0, r->touchPoint());
    }

    void openPotPuzzle() {
        ASSERT_TRUE(waitFor([&] { return r->roomPot()->getTag() == room::kTagFree && !r->isBusy(); }, 5));
        tapNode(r->roomPot());
        ASSERT_EQ(r->roomPot()->getTag(), room::kTagUsed);
        h.seconds(0.7);
    }
    // Carries panel pot k onto its outline; the finger stays down.
    void carryPot(int k, int onto) {
        ASSERT_TRUE(waitFor([&] { return !r->isBusy(); }, 3));
        h.down(0, centre(r->panelPot(k)));
        ASSERT_EQ(r->currentPot(), k);
        h.move(0, centre(r->outline(onto)));
    }
    void placePot(int k) {
        carryPot(k, k);
        if (HasFatalFailure()) return;
        ASSERT_EQ(r->panelPot(k)->getOpacity(), LivingRoom::kPotPlaced) << "pot " << k;
        h.up(0, centre(r->outline(k)));
        h.seconds(0.35);
    }
    void playPots() {
        openPotPuzzle();
        if (HasFatalFailure()) return;
        for (int k = 1; k <= LivingRoom::kPots; ++k) {
            placePot(k);
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(waitFor([&] { return r->tv()->getTag() == room::kTagFree; }, 4));
    }

    // The old TV's tap opens the money story; closing it pushes the payment screen.
    void wishTv() {
        tapNode(r->tv());
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 2));
        ASSERT_TRUE(closeStory());
        ASSERT_TRUE(waitFor([&] { return h.sceneChanges().back() == "push Money_Give"; }, 2));
    }
    void switchTvOn() {
        ASSERT_TRUE(waitFor([&] { return r->tv()->getTag() == room::kTagUsed; }, 4));
        tapNode(r->tv());
        ASSERT_EQ(r->decor().item(1)->getTag(), room::kTagFree);
    }
    void chooseVariant(int item, int variant) {
        ASSERT_TRUE(
            waitFor([&] { return !r->isBusy() && r->decor().item(item)->getTag() == room::kTagFree; }, 4));
        tapNode(r->decor().item(item));
        ASSERT_EQ(r->decor().openItem(), item);
        h.seconds(2.1);
        tapNode(r->decor().changeThumb(variant));
        ASSERT_TRUE(r->decor().changed(item));
        h.seconds(1.1);
    }
    bool nextOnScreen() { return centre(r->coins()->nextButton()).y < 768; }

    // The whole level from its room on top with the instruction story open to the Next button.
    void playLevel() {
        r = h.findByType<LivingRoom>();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(closeStory());

        playGarbage();
        if (HasFatalFailure()) return;
        playWipe(LivingRoom::kStageCloth);
        if (HasFatalFailure()) return;
        playWipe(LivingRoom::kStageDuster);
        if (HasFatalFailure()) return;
        playPots();
        if (HasFatalFailure()) return;

        // The old TV's money story pushes the payment screen; the new TV stands in its place after it.
        wishTv();
        if (HasFatalFailure()) return;
        playPaymentScreen();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return onTop<LivingRoom>(); }, 2));
        switchTvOn();
        if (HasFatalFailure()) return;
        for (int item = 1; item <= LivingRoom::kDecorItems; ++item) {
            chooseVariant(item, item);
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(r->decor().nextShown());
    }

    LivingRoom* r = nullptr;
};

}  // namespace room_test
