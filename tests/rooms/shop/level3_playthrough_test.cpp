// Level 3 from start to finish, played headless the way a player plays it: the level screen's third
// picture, the money story, the clothes shop's three wishes over both pages, the payment screen, the
// girl dressed in the four needed categories, the Next button and the loader that opens level 4;
// then the scene flow and the coin balance the level leaves behind.
#include <gtest/gtest.h>

#include <set>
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
#include "tests/rooms/common/missing_art.h"
#include "tests/rooms/shop/dress_up_player.h"

using namespace engine;
using engine::test::sceneLabel;

namespace {

class Level3Playthrough : public room_test::DressUpPlayer {
protected:
    room_test::LevelStandIn nextLevel{4};
};

TEST_F(Level3Playthrough, FromTheLevelScreenToTheLoaderOfLevel4) {
    const room_test::BoxWatch boxes;
    h.boot(level_screen::createScene());
    h.seconds(1);
    Node* picture = h.findByPicture("level_screen_view3.png");
    ASSERT_NE(picture, nullptr);
    tapNode(picture);
    ASSERT_TRUE(waitFor([&] { return onTop<DressUp>(); }, 2));
    EXPECT_EQ(LEVELNO, 3);
    playLevel();
    if (HasFatalFailure()) return;
    // Every picture the level showed is drawn; only the shared ones are left to their own drawings.
    EXPECT_EQ(boxes.made(), std::set<std::string>{});
    DressUp* d = dressUp;
    ASSERT_TRUE(d->nextShown());

    Sprite* next = d->coins()->nextButton();
    std::string opened;
    leaveThroughNext(next, 4, opened);
    if (HasFatalFailure()) return;

    const std::vector<std::string> flow = {
        "run level_screen",   "replace DressUp", "push DressUpPurchase",
        "replace Money_Give", "pop Money_Give",  "replace loading_screen_complete",
        "replace " + opened,
    };
    EXPECT_EQ(h.sceneChanges(), flow);

    // The necklace, shoes and goggles cost 100, 50 and 150; the payment screen takes notes only.
    EXPECT_EQ(Total_Coin, 200);
    EXPECT_EQ(Settings::instance().getInt(kKeyTotalGameCoin, -1), 200);
}

}  // namespace
