// Level 1 from start to finish, played headless the way a player plays it with taps and drags: the
// level screen's first picture, every kitchen stage, the sorting, the needle repair, the payment
// screen, cake making and cake decoration, the kitchen's decorate stage, the Next button and the
// loader that opens level 2; then the scene flow and the coin balance that the level leaves behind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "rooms/kitchen/cake_decoration.h"
#include "rooms/kitchen/cake_making.h"
#include "rooms/kitchen/fruit_collect.h"
#include "rooms/kitchen/kitchen_cleaning.h"
#include "rooms/kitchen/niddle_repair.h"
#include "rooms/shop/money_give.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/pixel_collision.h"
#include "shell/level_screen.h"
#include "shell/room_table.h"
#include "tests/rooms/common/level_stand_in.h"
#include "tests/rooms/common/missing_art.h"
#include "tests/rooms/kitchen/kitchen_level_player.h"

using namespace engine;
using engine::test::sceneLabel;

namespace {

class Level1Playthrough : public room_test::KitchenLevelPlayer {
protected:
    room_test::LevelStandIn nextLevel{2};
};

TEST_F(Level1Playthrough, FromTheLevelScreenToTheLoaderOfLevel2) {
    // Every picture is made afresh, so a box made for one of the level's pictures is counted here.
    TextureCache::instance().removeAll();
    room_test::BoxWatch boxes;
    h.boot(level_screen::createScene());
    h.seconds(1);
    Node* picture = h.findByPicture("level_screen_view1.png");
    ASSERT_NE(picture, nullptr);
    tapNode(picture);
    ASSERT_TRUE(waitFor([&] { return onTop<Kitchen_Cleaning>(); }, 2));
    EXPECT_EQ(LEVELNO, 1);
    playLevel();
    if (HasFatalFailure()) return;

    // The coin panel's Next leads through the loader to level 2.
    Sprite* next = k->coins()->nextButton();
    ASSERT_TRUE(waitFor([&] { return next->getNumberOfRunningActions() == 0 && centre(next).y < 768; }, 5));

    // Every picture of the kitchen and its scenes is drawn: none of them is a labelled box.
    EXPECT_EQ(boxes.made(), std::set<std::string>{});

    tapNode(next);
    EXPECT_EQ(LEVELNO, 2);
    ASSERT_TRUE(waitFor([&] { return sceneLabel(h.scene()) == "loading_screen_complete"; }, 2));
    ASSERT_TRUE(waitFor([&] { return sceneLabel(h.scene()) != "loading_screen_complete"; }, 15));

    const std::vector<std::string> flow = {
        "run level_screen",
        "replace Kitchen_Cleaning",
        "push Kitchen_Fruit_Collect",
        "pop Kitchen_Fruit_Collect",
        "push Kitchen_Niddle_Repair",
        "pop Kitchen_Niddle_Repair",
        "push Money_Give",
        "pop Money_Give",
        "push Kitchen_Cake_Making",
        "replace Kitchen_Cake_Decoration",
        "pop Kitchen_Cake_Decoration",
        "replace loading_screen_complete",
        "replace " + sceneLabel(h.scene()),
    };
    EXPECT_EQ(h.sceneChanges(), flow);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);

    // Thirteen coin rewards of 20: six in the kitchen, two in the sorting, five in cake making.
    EXPECT_EQ(Total_Coin, 760);
    EXPECT_EQ(Settings::instance().getInt(kKeyTotalGameCoin, -1), 760);
}

}  // namespace
