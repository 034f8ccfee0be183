// Plays the bedroom's stages the way a player does, with taps and drags on the pictures; the
// bedroom's tests and the level-2 playthrough share it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "rooms/house/bedroom.h"
#include "tests/rooms/shop/payment_player.h"

namespace room_test {

class BedroomPlayer : public virtual PaymentPlayer {
protected:
    using B = BedRoomCleaning;

    // Boots the bedroom on its own and closes its instruction story.
    void start() {
        LEVELNO = 2;
        h.boot(B::createScene());
        b = h.findByType<B>();
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(closeStory());
    }
    bool bedroomOnTop() const { return b && h.findByType<B>() == b; }

    bool atHome(int tool) const {
        return b->thumb(tool)->getPosition().distance(b->toolHome(tool)) < 0.5f &&
               b->thumb(tool)->getNumberOfRunningActions() == 0;
    }
    // Waits until tool i's thumb has slid in and can be picked.
    void waitForTool(int i) {
        ASSERT_TRUE(waitFor([&] {
            return atHome(i) && !b->isBusy() && b->thumb(i)->getTag() == room::kTagFree;
        })) << "tool "
            << i;
    }
    // Presses on tool i's thumb and makes the first move; returns the offset from the finger to the
    // hit marker, which stays fixed from that move on.
    engine::Vec2 holdTool(int i) {
        engine::Vec2 p = centre(b->thumb(i));
        h.down(0, p);
        engine::Vec2 probe = p + engine::Vec2{1, 1};
        h.move(0, probe);
        return centre(b->hitMarker()) - probe;
    }
    // Rubs the held tool over `dirt` until `done` holds or `limit` moves have been made; returns the
    // moves made.
    int rub(engine::Vec2 offset, const engine::Node* dirt, const std::function<bool()>& done,
            int limit = 400) {
        engine::Vec2 at = centre(dirt) - offset;
        int moves = 0;
        while (!done() && moves < limit) {
            h.move(0, at + engine::Vec2{float(moves % 2), 0});
            ++moves;
        }
        return moves;
    }

    // ---- the stages -----------------------------------------------------------------------------
    // Drags piece k into the bin's drop rectangle; the finger is lifted after the drop.
    void binPiece(int k) {
        ASSERT_TRUE(waitFor([&] { return !b->isBusy(); }));
        engine::Vec2 p = centre(b->piece(k));
        h.down(0, p);
        ASSERT_TRUE(b->isHeld()) << "piece " << k;
        engine::Vec2 into = engine::Vec2{97, 123} - engine::Vec2{0, 110};
        h.move(0, into);
        ASSERT_EQ(b->piece(k)->getTag(), room::kTagUsed) << "piece " << k;
        h.up(0, into);
    }
    void playPieces() {
        ASSERT_TRUE(waitFor([&] { return b->proxy(B::kBin)->isVisible(); }));
        for (int k = 1; k <= B::kPieces; ++k)
            binPiece(k);
        waitForTool(B::kSpray);
    }
    // Wipes every dirt of a wipe stage with its tool; the finger is lifted after the stage ended.
    void wipeAll(int tool) {
        std::vector<engine::Sprite*> dirts;
        std::function<bool(engine::Sprite*)> clean;
        if (tool == B::kBrush) {
            for (int k = 1; k <= B::kMudSpots; ++k)
                dirts.push_back(b->mudSpot(k));
            clean = [](engine::Sprite* d) { return d->getOpacity() == 0; };
        } else {
            for (int k = 1; k <= B::kGlassDirts; ++k)
                dirts.push_back(b->glassDirt(k));
            int done = tool == B::kSpray ? 2 : 3;
            clean = [done](engine::Sprite* d) { return d->getTag() == done; };
        }
        waitForTool(tool);
        engine::Vec2 offset = holdTool(tool);
        for (engine::Sprite* d : dirts) {
            rub(offset, d, [&] { return clean(d); });
            ASSERT_TRUE(clean(d));
        }
        ASSERT_FALSE(b->isHeld());
        h.up(0, b->touchPoint());
    }
    // A wipe stage, until the next tool can be picked.
    void playWipe(int tool) {
        wipeAll(tool);
        if (HasFatalFailure()) return;
        waitForTool(tool + 1);
    }
    void playSpray() { playWipe(B::kSpray); }
    void playHanky() { playWipe(B::kHanky); }
    void playBrush() { playWipe(B::kBrush); }
    // Starts the sweep over pile 1; returns the finger, still down.
    engine::Vec2 startSweep() {
        engine::Vec2 offset = holdTool(B::kBroom);
        // The broom widens the marker on every move; the offset was taken after one.
        engine::Vec2 at = centre(b->pile(1)) - offset;
        h.move(0, at);
        return at;
    }
    void playBroom() {
        waitForTool(B::kBroom);
        engine::Vec2 at = startSweep();
        ASSERT_EQ(b->pile(1)->getOpacity(), B::kPileSwept);
        h.up(0, at);
        ASSERT_TRUE(waitFor([&] { return b->stageNumber() == B::kBeanPack; }, 5));
    }
    // Opens the chair's popup and waits until the pack can be picked.
    void openChairPopup() {
        ASSERT_TRUE(waitFor([&] { return !b->isBusy(); }));
        tapNode(b->tornChair());
        ASSERT_EQ(b->tornChair()->getOpacity(), B::kChairOpened);
        ASSERT_TRUE(waitFor([&] { return !b->isBusy() && b->popup()->getScale() == 1; }, 3));
    }
    // Drags the bean pack onto the chain; the finger is lifted after the pour started.
    void pourBeans() {
        engine::Vec2 p = centre(b->thumb(B::kBeanPack));
        h.down(0, p);
        ASSERT_TRUE(b->isHeld());
        engine::Vec2 chain = centre(b->chain());
        h.move(0, chain);
        ASSERT_FALSE(b->isHeld()) << "the pack pours on the chain";
        h.up(0, chain);
    }
    void playChair() {
        openChairPopup();
        if (HasFatalFailure()) return;
        pourBeans();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return b->chain()->getTag() == room::kTagFree; }, 3));
        tapNode(b->chain());
        ASSERT_TRUE(waitFor([&] { return b->lamp()->getTag() == room::kTagFree && !b->isBusy(); }, 4));
    }
    // Taps the lamp, closes the money story and pays; back in the bedroom once the lamp is revealed.
    void playLamp() {
        tapNode(b->lamp());
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 3));
        ASSERT_TRUE(closeStory());
        ASSERT_TRUE(waitFor([&] { return h.sceneChanges().back() == "push Money_Give"; }, 2));
        playPaymentScreen();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return bedroomOnTop() && b->lamp()->getTag() == B::kLampRepaired; }, 8));
    }
    void pullCord() {
        ASSERT_TRUE(waitFor([&] { return !b->isBusy(); }));
        tapNode(b->lamp());
        ASSERT_EQ(b->lamp()->getTag(), B::kLampOn);
        ASSERT_TRUE(waitFor([&] { return b->decor().item(1)->getTag() == room::kTagFree; }, 2));
    }
    void chooseVariant(int item, int variant) {
        ASSERT_TRUE(
            waitFor([&] { return !b->isBusy() && b->decor().item(item)->getTag() == room::kTagFree; }, 3));
        tapNode(b->decor().item(item));
        ASSERT_EQ(b->decor().openItem(), item);
        ASSERT_TRUE(waitFor([&] { return !b->isBusy(); }, 3));
        tapNode(b->decor().changeThumb(variant));
        ASSERT_TRUE(b->decor().changed(item));
        ASSERT_TRUE(waitFor([&] { return b->decor().openItem() == 0; }, 2));
    }
    void playCleaning() {
        playPieces();
        if (HasFatalFailure()) return;
        playSpray();
        if (HasFatalFailure()) return;
        playHanky();
        if (HasFatalFailure()) return;
        playBrush();
        if (HasFatalFailure()) return;
        playBroom();
    }

    // The whole level from its room on top with the instruction story open to the Next button.
    void playLevel() {
        b = h.findByType<BedRoomCleaning>();
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(closeStory());

        playCleaning();
        if (HasFatalFailure()) return;
        playChair();
        if (HasFatalFailure()) return;
        playLamp();
        if (HasFatalFailure()) return;
        pullCord();
        if (HasFatalFailure()) return;
        for (int item = 1; item <= BedRoomCleaning::kDecorItems; ++item) {
            chooseVariant(item, item);
            if (HasFatalFailure()) return;
        }
    }

    B* b = nullptr;
};

}  // namespace room_test
