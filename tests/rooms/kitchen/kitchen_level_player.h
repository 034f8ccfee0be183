// Plays the kitchen's sub-scenes and its decorate stage the way a player does: the fruit sorting,
// the needle repair, the payment, cake making and cake decoration; the level-1 playthrough and the
// whole game's playthrough share it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "rooms/kitchen/cake_decoration.h"
#include "rooms/kitchen/cake_making.h"
#include "rooms/kitchen/fruit_collect.h"
#include "rooms/kitchen/kitchen_cleaning.h"
#include "rooms/kitchen/niddle_repair.h"
#include "rooms/shop/money_give.h"
#include "services/hand_indication.h"
#include "services/pixel_collision.h"
#include "tests/rooms/kitchen/kitchen_player.h"

namespace room_test {

class KitchenLevelPlayer : public KitchenPlayer {
protected:
    using Vec2 = engine::Vec2;
    using Node = engine::Node;
    using Sprite = engine::Sprite;
    using Rect = engine::Rect;
    static engine::Vec2 worldPos(const engine::Node* n) {
        return n->getParent()->convertToWorldSpace(n->getPosition());
    }
    // ---- the sub-scenes ----------------------------------------------------------------------
    void playSorting() {
        auto* s = h.findByType<Kitchen_Fruit_Collect>();
        ASSERT_NE(s, nullptr);
        h.seconds(1.6);  // the baskets slide in
        for (int i = 1; i <= Kitchen_Fruit_Collect::kItemCount; ++i) {
            Sprite* it = s->item(i);
            Rect box = s->basket(it->getTag())->getBoundingBox();
            h.down(0, centre(it));
            bool in = false;
            for (float y = box.maxY() + 200; y >= box.minY() && !in; y -= 10) {
                h.move(0, s->convertToWorldSpace({box.midX(), y}));
                in = it->getTag() == Kitchen_Fruit_Collect::kTagInBasket;
            }
            h.up(0, s->convertToWorldSpace({box.midX(), box.minY()}));
            ASSERT_TRUE(in) << "item " << i;
            h.seconds(1.1);
        }
        ASSERT_TRUE(waitFor([&] { return onTop<Kitchen_Cleaning>(); }, 8));
    }
    void playNeedle() {
        auto* n = h.findByType<Kitchen_Niddle_Repair>();
        ASSERT_NE(n, nullptr);
        while (onTop<Kitchen_Niddle_Repair>()) {
            ASSERT_TRUE(waitFor(
                [&] {
                    return !onTop<Kitchen_Niddle_Repair>() ||
                           n->needle()->getTag() == Kitchen_Niddle_Repair::kTagReady;
                },
                5));
            if (!onTop<Kitchen_Niddle_Repair>()) break;
            Vec2 from = centre(n->needle()), to = centre(n->seam());
            h.down(0, from);
            for (int i = 1; i <= 20 && n->needle()->getTag() != Kitchen_Niddle_Repair::kTagSewing; ++i)
                h.move(0, from + (to - from) * (i / 20.0f));
            h.up(0, to);
            ASSERT_TRUE(waitFor(
                [&] {
                    return !onTop<Kitchen_Niddle_Repair>() ||
                           n->needle()->getTag() != Kitchen_Niddle_Repair::kTagSewing;
                },
                5));
            if (n->needle()->getTag() == Kitchen_Niddle_Repair::kTagFinished) {
                ASSERT_TRUE(waitFor([&] { return onTop<Kitchen_Cleaning>(); }, 5));
                break;
            }
        }
    }
    void playPayment() {
        playPaymentScreen();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return onTop<Kitchen_Cleaning>(); }, 8));
    }
    void playCakeMaking() {
        auto* c = h.findByType<Kitchen_Cake_Making>();
        ASSERT_NE(c, nullptr);
        using K = Kitchen_Cake_Making;
        auto dragged = [&](int i) -> Sprite* {
            return i == K::kBowl || i == K::kTin ? c->thumb(i) : c->proxy(i);
        };
        auto pickable = [&](int i) {
            Sprite* t = c->thumb(i);
            Sprite* d = dragged(i);
            return t->getTag() == -1 && t->getOpacity() == 255 && !c->isBusy() &&
                   t->getNumberOfRunningActions() == 0 && (!d || d->getNumberOfRunningActions() == 0);
        };
        // Carries tool i so that what its drop tests lands on the arrow hint's target (the arrow
        // bobs upwards, so its lowest point over one bob is the target).
        auto use = [&](int i) {
            ASSERT_TRUE(waitFor([&] { return pickable(i); })) << "tool " << i;
            Vec2 start = centre(c->thumb(i));
            h.down(0, start);
            ASSERT_TRUE(c->isHeld()) << "tool " << i;
            Vec2 target = worldPos(c->hand()->singleArrow());
            for (int f = 0; f < 24; ++f) {
                h.frames(1);
                Vec2 p = worldPos(c->hand()->singleArrow());
                if (p.y < target.y) target = p;
            }
            h.move(0, start);
            Vec2 tested = i == K::kCake ? worldPos(dragged(i)) : worldPos(c->hitMarker());
            h.move(0, start + (target - tested));
            ASSERT_FALSE(c->isHeld()) << "tool " << i << " did not drop";
            h.up(0, c->touchPoint());
        };
        for (int i = K::kFlour; i <= K::kBowl; ++i)
            use(i);
        ASSERT_TRUE(waitFor([&] { return c->ovenDoor()->getTag() == K::kTagOpenable; }));
        tapNode(c->ovenDoor());
        use(K::kTin);
        ASSERT_TRUE(waitFor([&] { return c->ovenSwitch()->getTag() == K::kTagOpenable; }));
        tapNode(c->ovenSwitch());
        ASSERT_TRUE(waitFor([&] { return c->ovenDoor()->getTag() == K::kTagOpenable; }));
        tapNode(c->ovenDoor());
        use(K::kCake);
        ASSERT_TRUE(waitFor([&] { return c->nextButton()->getBoundingBox().minY() > 0; }));
        h.seconds(0.6);
        tapNode(c->nextButton());
        ASSERT_TRUE(waitFor([&] { return onTop<Kitchen_Cake_Decoration>(); }, 2));
    }
    void playCakeDecoration() {
        auto* d = h.findByType<Kitchen_Cake_Decoration>();
        ASSERT_NE(d, nullptr);
        h.seconds(1.3);
        for (int c = 1; c <= Kitchen_Cake_Decoration::kCategories; ++c) {
            tapNode(d->categoryButton(c));
            ASSERT_TRUE(waitFor([&] { return !d->backgroundBusy(); }, 3));
            tapNode(d->changeThumb(c));
            ASSERT_TRUE(d->changed(c));
            h.seconds(0.6);
        }
        ASSERT_TRUE(waitFor([&] { return d->nextButton()->getBoundingBox().minY() > 0; }));
        h.seconds(0.6);
        tapNode(d->nextButton());
        ASSERT_TRUE(waitFor([&] { return onTop<Kitchen_Cleaning>(); }, 2));
    }

    // ---- the kitchen's own stages ------------------------------------------------------------
    void playDecorate() {
        for (int item = 1; item <= 4; ++item) {
            ASSERT_TRUE(
                waitFor([&] { return !k->isBusy() && k->decorItem(item)->getTag() == room::kTagFree; }, 5));
            h.tap(k->convertToWorldSpace(pixelOf(item)));
            ASSERT_EQ(k->decor().openItem(), item);
            h.seconds(1.6);
            tapNode(k->decor().changeThumb(item));
            ASSERT_TRUE(k->decor().changed(item));
            h.seconds(0.7);
        }
        ASSERT_TRUE(k->levelDone());
    }

    // The whole level from its room on top with the instruction story open to the Next button.
    void playLevel() {
        k = h.findByType<Kitchen_Cleaning>();
        ASSERT_NE(k, nullptr);
        ASSERT_TRUE(closeStory());

        // The fruit table pushes the sorting.
        ASSERT_TRUE(waitFor([&] { return !k->isBusy() && k->thumb(1)->getTag() == room::kTagFree; }));
        tapNode(k->thumb(1));
        ASSERT_TRUE(waitFor([&] { return onTop<Kitchen_Fruit_Collect>(); }, 2));
        playSorting();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return atHome(2) && !k->isBusy(); }));
        playCloth();
        if (HasFatalFailure()) return;
        playScrewdriver();
        if (HasFatalFailure()) return;
        playFridge();
        if (HasFatalFailure()) return;

        // The torn tablecloth pushes the needle repair; the money story follows its pop.
        tapNode(k->decorItem(1));
        ASSERT_TRUE(waitFor([&] { return onTop<Kitchen_Niddle_Repair>(); }, 2));
        h.seconds(1.1);
        playNeedle();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 4));
        ASSERT_TRUE(closeStory());
        ASSERT_TRUE(waitFor([&] { return onTop<Money_Give>(); }, 2));
        playPayment();
        if (HasFatalFailure()) return;

        // The bought oven arrives and pushes cake making, which turns into the decoration.
        ASSERT_TRUE(waitFor([&] { return atHome(5) && !k->isBusy(); }, 4));
        tapNode(k->thumb(5));
        ASSERT_TRUE(waitFor([&] { return onTop<Kitchen_Cake_Making>(); }, 2));
        playCakeMaking();
        if (HasFatalFailure()) return;
        playCakeDecoration();
        if (HasFatalFailure()) return;
        playDecorate();
        if (HasFatalFailure()) return;
    }
};

}  // namespace room_test
