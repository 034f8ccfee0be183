// Plays the activity room's stages the way a player does, with drags on the pictures; the room's
// tests and the level-5 playthrough share it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "rooms/house/activity_color_draw.h"
#include "rooms/house/activity_room_cleaning.h"
#include "rooms/shop/money_give.h"
#include "rooms/shop/purchase_screen.h"
#include "services/game_state.h"
#include "services/pixel_collision.h"
#include "tests/rooms/common/room_fixture.h"
#include "tests/rooms/shop/payment_player.h"

namespace room_test {

class ActivityPlayer : public virtual PaymentPlayer {
protected:
    bool roomOnTop() const { return a && h.findByType<Activity_Room_Cleaning>() == a; }
    bool atHome(int tool) { return a->thumb(tool)->getPosition().distance(a->toolHome(tool)) < 0.5f; }

    // One counted rub: the finger steps between two points one unit apart.
    void rub(engine::Vec2 at, int i, int id = 0) { h.move(id, at + engine::Vec2{float(i % 2), 0}); }

    void playToys() {
        for (int t = 1; t <= Activity_Room_Cleaning::kToys; ++t) {
            ASSERT_TRUE(waitFor([&] { return !a->isBusy(); }, 3));
            engine::Sprite* toy = a->toy(t);
            h.down(0, centre(toy));
            h.move(0, {97, 123 - 110});  // the toy, lifted above the finger, meets the bin's mouth
            h.up(0, {97, 13});
            ASSERT_EQ(toy->getTag(), room::kTagUsed) << "toy " << t;
        }
        ASSERT_TRUE(waitFor([&] { return atHome(2) && !a->isBusy(); }, 6));
    }
    // Rubs the held tool over each dirt in turn until it is clean, then lifts the finger.
    void wipeAll(int tool, const std::vector<engine::Sprite*>& dirts) {
        engine::Vec2 to = grab(a->thumb(tool), a->hitMarker(), centre(dirts[0]));
        for (engine::Sprite* d : dirts) {
            engine::Vec2 at = to + (centre(d) - centre(dirts[0]));
            for (int i = 0; i < 300 && d->getOpacity() > 0; ++i)
                rub(at, i);
            ASSERT_EQ(d->getOpacity(), 0);
        }
        h.up(0, to);
    }
    void playCotton() {
        std::vector<engine::Sprite*> stains;
        for (int s = 1; s <= Activity_Room_Cleaning::kStains; ++s)
            stains.push_back(a->stain(s));
        wipeAll(2, stains);
        if (testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return atHome(3) && a->thumb(3)->getNumberOfRunningActions() == 0; }, 6));
    }
    void playWipe(int tool, engine::Sprite* dirt) { wipeAll(tool, {dirt}); }
    void playCleaning() {
        playToys();
        playCotton();
        playWipe(3, a->cobweb());
        ASSERT_TRUE(waitFor([&] { return a->thumb(4)->getTag() == room::kTagFree; }, 5));
        playWipe(4, a->scribble());
        ASSERT_TRUE(waitFor([&] { return a->poster()->getTag() == Activity_Room_Cleaning::kArmed; }, 5));
    }

    // Paints a short stroke with pencil `k` and taps Done; waits for the pop.
    void playColouring(int k = 3) {
        auto* c = h.findByType<Activity_Color_Draw>();
        ASSERT_NE(c, nullptr);
        h.seconds(2.4);  // every pencil has landed
        tapNode(c->pencil(k));
        engine::Vec2 from = centre(c->stencil());
        h.down(0, from);
        for (int i = 1; i <= 5; ++i)
            h.move(0, from + engine::Vec2{3.0f * i, 0});
        h.up(0, from + engine::Vec2{15, 0});
        tapNode(c->doneButton());
        ASSERT_TRUE(waitFor([&] { return roomOnTop(); }, 3));
    }

    engine::Vec2 pixelOf(int n) {
        return freePixel([this](int m) { return a->decorItem(m); }, n);
    }
    void chooseVariant(int item, int variant) {
        ASSERT_TRUE(waitFor([&] { return !a->isBusy(); }, 3));
        h.tap(a->convertToWorldSpace(pixelOf(item)));
        ASSERT_EQ(a->decor().openItem(), item);
        h.seconds(1.6);
        tapNode(a->decor().changeThumb(variant));
        ASSERT_TRUE(a->decor().changed(item));
        h.seconds(0.6);
    }

    // The shelf shop's three wishes, each dragged into the basket as it is wished for.
    void playShelfShop() {
        auto* s = h.findByType<Purchase_Screen>();
        ASSERT_NE(s, nullptr);
        for (int wish = 1; wish <= 3; ++wish) {
            ASSERT_TRUE(
                waitFor([&] { return s->currentWish() == wish && !s->heldFlag() && !s->isBusy(); }, 8));
            int bought = No_Of_Item_Purchase_By_User;
            h.down(0, centre(s->item(wish)));
            ASSERT_TRUE(s->heldFlag()) << "wish " << wish;
            h.seconds(0.25);
            engine::Vec2 basket{446, 70};  // the held toy rides 100 above the finger, into the basket's mouth
            h.move(0, basket);
            h.up(0, basket);
            ASSERT_EQ(No_Of_Item_Purchase_By_User, bought + 1) << "wish " << wish;
        }
        ASSERT_TRUE(waitFor([&] { return centre(s->nextButton()).y > 0; }, 5));
        h.seconds(1);
        tapNode(s->nextButton());
        ASSERT_TRUE(waitFor([&] { return h.findByType<Money_Give>() != nullptr; }, 3));
    }

    // The whole level from its room on top with the instruction story open to the Next button.
    void playLevel() {
        a = h.findByType<Activity_Room_Cleaning>();
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(closeStory());

        playCleaning();
        if (HasFatalFailure()) return;
        tapNode(a->poster());
        ASSERT_TRUE(waitFor([&] { return h.findByType<Activity_Color_Draw>() != nullptr; }, 1));
        playColouring(6);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return a->brokenToy()->getTag() == Activity_Room_Cleaning::kArmed; }, 1));
        EXPECT_TRUE(a->posterPainted());

        tapNode(a->brokenToy());
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 2));
        ASSERT_TRUE(closeStory());
        ASSERT_TRUE(waitFor([&] { return h.findByType<Purchase_Screen>() != nullptr; }, 2));
        playShelfShop();
        if (HasFatalFailure()) return;
        playPaymentScreen();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return !a->brokenToy()->isVisible(); }, 3));
        h.seconds(0.6);
        for (int k = 1; k <= Activity_Room_Cleaning::kBoughtToys; ++k)
            EXPECT_LT(a->boughtToy(k)->getPosition().distance(Activity_Room_Cleaning::Bought_Toy_Place(k)),
                      0.01f);
        for (int item = 1; item <= Activity_Room_Cleaning::kDecorItems; ++item) {
            chooseVariant(item, item);
            if (HasFatalFailure()) return;
        }
    }

    Activity_Room_Cleaning* a = nullptr;
};

}  // namespace room_test
