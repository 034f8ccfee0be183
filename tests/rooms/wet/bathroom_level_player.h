// Plays the bathroom's shelf shop the way a player does: the three wished bath items into the
// basket, then the shop's Next; the level-7 playthrough and the whole game's playthrough share it.
#pragma once

#include <gtest/gtest.h>

#include "rooms/shop/money_give.h"
#include "rooms/shop/purchase_screen.h"
#include "services/game_state.h"
#include "tests/rooms/shop/shelf_spots.h"
#include "tests/rooms/wet/bathroom_player.h"

namespace room_test {

class BathroomLevelPlayer : public BathroomPlayer {
protected:
    static constexpr float kLift = 100;  // a held shelf item rides this far above the finger

    // The three wished bath items into the basket, then the shop's Next.
    void playShelfShop() {
        auto* s = h.findByType<Purchase_Screen>();
        ASSERT_NE(s, nullptr);
        // The count goes on from what an earlier level's payment screen left in it.
        const int sold = No_Of_Item_Purchase_By_User;
        for (int wish = 1; wish <= 3; ++wish) {
            ASSERT_TRUE(waitFor(
                [&] {
                    return s->currentWish() == wish && !s->heldFlag() &&
                           s->busyTimer()->getNumberOfRunningActions() == 0;
                },
                12));
            h.down(0, shop_test::shelfSpot(s, wish));
            ASSERT_EQ(s->heldItem(), wish);
            h.seconds(0.25);  // the pick's own guard
            h.move(0, shop_test::basketDrop(kLift));
            h.up(0, shop_test::basketDrop(kLift));
            ASSERT_EQ(No_Of_Item_Purchase_By_User, sold + wish) << "wish " << wish;
        }
        ASSERT_TRUE(waitFor([&] { return centre(s->nextButton()).y > 100; }, 5));
        h.seconds(0.5);
        tapNode(s->nextButton());
        ASSERT_TRUE(waitFor([&] { return onTop<Money_Give>(); }, 2));
    }
};

}  // namespace room_test
