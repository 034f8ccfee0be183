// Level 3 from start to finish, played headless the way a player plays it: the level screen's third
// picture, the money story, the clothes shop's three wishes over both pages, the payment screen, the
// girl dressed in the four needed categories, the Next button and the loader that opens level 4;
// then the scene flow and the coin balance the level leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "rooms/shop/dress_up.h"
#include "rooms/shop/dress_up_purchase.h"
#include "rooms/shop/money_give.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "shell/level_screen.h"
#include "shell/room_table.h"
#include "tests/rooms/common/level_stand_in.h"
#include "tests/rooms/shop/payment_player.h"

using namespace engine;
using engine::test::sceneLabel;

namespace {

class Level3Playthrough : public room_test::PaymentPlayer {
protected:
    room_test::LevelStandIn nextLevel{4};

    template <class T>
    bool onTop() const {
        return h.scene() && !h.scene()->getChildren().empty() &&
               dynamic_cast<T*>(h.scene()->getChildren().front());
    }

    void playShop() {
        auto* s = h.findByType<DressUpPurchase>();
        ASSERT_NE(s, nullptr);
        h.seconds(3.6);  // page 1 is in; the first wish and the right arrow show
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
            ASSERT_EQ(No_Of_Item_Purchase_By_User, wish) << "wish " << wish;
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
};

TEST_F(Level3Playthrough, FromTheLevelScreenToTheLoaderOfLevel4) {
    h.boot(level_screen::createScene());
    h.seconds(1);
    Node* picture = h.findByPicture("level_screen_view3.png");
    ASSERT_NE(picture, nullptr);
    tapNode(picture);
    ASSERT_TRUE(waitFor([&] { return onTop<DressUp>(); }, 2));
    EXPECT_EQ(LEVELNO, 3);
    auto* d = h.findByType<DressUp>();

    // The money story comes by itself and its button opens the clothes shop.
    ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 3));
    ASSERT_TRUE(closeStory());
    ASSERT_TRUE(waitFor([&] { return onTop<DressUpPurchase>(); }, 2));
    playShop();
    if (HasFatalFailure()) return;
    playPaymentScreen();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitFor([&] { return onTop<DressUp>(); }, 8));

    dress(d);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(d->nextShown());

    Sprite* next = d->coins()->nextButton();
    ASSERT_TRUE(waitFor([&] { return centre(next).y < 768; }, 2));
    tapNode(next);
    EXPECT_EQ(LEVELNO, 4);
    ASSERT_TRUE(waitFor([&] { return sceneLabel(h.scene()) == "loading_screen_complete"; }, 2));
    ASSERT_TRUE(waitFor([&] { return sceneLabel(h.scene()) != "loading_screen_complete"; }, 15));

    const std::vector<std::string> flow = {
        "run level_screen",
        "replace DressUp",
        "push DressUpPurchase",
        "replace Money_Give",
        "pop Money_Give",
        "replace loading_screen_complete",
        "replace " + sceneLabel(h.scene()),
    };
    EXPECT_EQ(h.sceneChanges(), flow);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);

    // The necklace, shoes and goggles cost 100, 50 and 150; the payment screen takes notes only.
    EXPECT_EQ(Total_Coin, 200);
    EXPECT_EQ(Settings::instance().getInt(kKeyTotalGameCoin, -1), 200);
}

}  // namespace
