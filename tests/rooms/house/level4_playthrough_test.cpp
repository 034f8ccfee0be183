// Level 4 from start to finish, played headless the way a player plays it with taps and drags: the
// level screen's fourth picture, the garbage, the cloth, the duster, the pot puzzle, the TV's money
// story and the payment screen, the new TV switched on, the decorate stage, the Next button and the
// loader that opens level 5; then the scene flow and the coin balance that the level leaves behind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "rooms/house/living_room.h"
#include "rooms/shop/money_give.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "shell/level_screen.h"
#include "shell/room_table.h"
#include "tests/rooms/common/level_stand_in.h"
#include "tests/rooms/common/missing_art.h"
#include "tests/rooms/house/living_player.h"

using namespace engine;
using engine::test::sceneLabel;

namespace {

class Level4Playthrough : public room_test::LivingPlayer {
protected:
    room_test::LevelStandIn nextLevel{5};
};

TEST_F(Level4Playthrough, FromTheLevelScreenToTheLoaderOfLevel5) {
    room_test::BoxWatch boxes;
    h.boot(level_screen::createScene());
    h.seconds(1);
    Node* picture = h.findByPicture("level_screen_view4.png");
    ASSERT_NE(picture, nullptr);
    tapNode(picture);
    ASSERT_TRUE(waitFor([&] { return h.findByType<LivingRoom>() != nullptr; }, 2));
    EXPECT_EQ(LEVELNO, 4);
    playLevel();
    if (HasFatalFailure()) return;

    std::set<std::string> boxed = boxes.made();
    // The coin panel's Next leads through the loader to level 5.
    Sprite* next = r->coins()->nextButton();
    std::string opened;
    leaveThroughNext(next, 5, opened);
    if (HasFatalFailure()) return;

    const std::vector<std::string> flow = {
        "run level_screen",
        "replace LivingRoom",
        "push Money_Give",
        "pop Money_Give",
        "replace loading_screen_complete",
        "replace " + opened,
    };
    EXPECT_EQ(h.sceneChanges(), flow);

    // Nine coin rewards of 20: the garbage, the cloth, the duster and one per pot.
    EXPECT_EQ(Total_Coin, 680);
    EXPECT_EQ(Settings::instance().getInt(kKeyTotalGameCoin, -1), 680);
    // Every picture of the level, up to its Next button, is drawn: nothing became a labelled box.
    EXPECT_EQ(boxed, std::set<std::string>{});
}

}  // namespace
