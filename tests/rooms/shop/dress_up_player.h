// Plays the dress-up room's clothes shop and the dressing the way a player does; the level-3
// playthrough and the whole game's playthrough share it.
#pragma once

#include <gtest/gtest.h>

#include "rooms/shop/dress_up.h"
#include "rooms/shop/dress_up_purchase.h"
#include "rooms/shop/money_give.h"
#include "services/game_state.h"
#include "tests/rooms/shop/payment_player.h"

namespace room_test {

class DressUpPlayer : public virtual PaymentPlayer {
protected:
    void playShop() {
        auto* s = h.findByType<DressUpPurchase>();
        ASSERT_NE(s, nullptr);
        h.seconds(3.6);  // page 1 is in; the first wish and the right arrow show
        // The count goes on from what an earlier level's payment screen left in it.
        const int sold = No_Of_Item_Purchase_By_User;
        for (int wish = 1; wish <= 3; ++wish) {
            if (wish == 3) {  // the goggles lie on page 2
                tapNode(s->rightArrow());
                h.seconds(1.2);
            }
            ASSERT_TRUE(waitFor([&] { return !s->heldFlag() && !s->isBusy(); }, 3));
            h.down(0, centre(s->item(wish)));
            ASSERT_EQ(s->heldItem(), wish);
            h.move(0, {446, 130});
            h.move(0, {446, 70});
            h.up(0, {446, 70});
            ASSERT_EQ(No_Of_Item_Purchase_By_User, sold + wish) << "wish " << wish;
        }
        ASSERT_TRUE(waitFor([&] { return centre(s->nextButton()).y > 100; }, 4));
        tapNode(s->nextButton());
        ASSERT_TRUE(waitFor([&] { return onTop<Money_Give>(); }, 2));
    }

    void dress(DressUp* d) {
        for (int k = 1; k <= DressUp::kNeeded; ++k) {
            ASSERT_TRUE(waitFor([&] { return !d->isBusy(); }, 3));
            tapNode(d->categoryButton(k));
            ASSERT_EQ(d->currentCategory(), k);
            ASSERT_TRUE(waitFor([&] { return !d->isBusy(); }, 3));
            tapNode(d->changeThumb(k + 2));
            ASSERT_TRUE(d->done(k));
        }
    }

    // The whole level from its room on top, before its money story, to the Next button.
    void playLevel() {
        dressUp = h.findByType<DressUp>();
        ASSERT_NE(dressUp, nullptr);

        // The money story comes by itself and its button opens the clothes shop.
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 3));
        ASSERT_TRUE(closeStory());
        ASSERT_TRUE(waitFor([&] { return onTop<DressUpPurchase>(); }, 2));
        playShop();
        if (HasFatalFailure()) return;
        playPaymentScreen();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return onTop<DressUp>(); }, 8));

        dress(dressUp);
        if (HasFatalFailure()) return;
    }

    DressUp* dressUp = nullptr;
};

}  // namespace room_test
