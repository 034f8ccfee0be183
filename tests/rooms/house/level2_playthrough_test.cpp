// Level 2 from start to finish, played headless the way a player plays it with taps and drags: the
// level screen's second picture, the bedroom's five cleaning stages, the chair repair popup, the
// night lamp bought on the payment screen, its cord, the decorate stage, the Next button and the
// loader that opens level 3; then the scene flow and the coin balance that the level leaves behind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "shell/level_screen.h"
#include "shell/room_table.h"
#include "tests/rooms/common/level_stand_in.h"
#include "tests/rooms/common/missing_art.h"
#include "tests/rooms/house/bedroom_player.h"

using namespace engine;
using engine::test::sceneLabel;

namespace {

class Level2Playthrough : public room_test::BedroomPlayer {
protected:
    room_test::LevelStandIn nextLevel{3};
};

TEST_F(Level2Playthrough, FromTheLevelScreenToTheLoaderOfLevel3) {
    const room_test::BoxWatch boxes;
    h.boot(level_screen::createScene());
    h.seconds(1);
    Node* picture = h.findByPicture("level_screen_view2.png");
    ASSERT_NE(picture, nullptr);
    tapNode(picture);
    ASSERT_TRUE(waitFor([&] { return h.findByType<BedRoomCleaning>() != nullptr; }, 2));
    EXPECT_EQ(LEVELNO, 2);
    playLevel();
    if (HasFatalFailure()) return;
    // Every picture the level showed is drawn; only the shared ones are left to their own drawings.
    EXPECT_EQ(boxes.made(), std::set<std::string>{});

    // The coin panel's Next leads through the loader to level 3.
    Sprite* next = b->coins()->nextButton();
    std::string opened;
    leaveThroughNext(next, 3, opened);
    if (HasFatalFailure()) return;

    const std::vector<std::string> flow = {
        "run level_screen", "replace BedRoomCleaning",         "push Money_Give",
        "pop Money_Give",   "replace loading_screen_complete", "replace " + opened,
    };
    EXPECT_EQ(h.sceneChanges(), flow);

    // Seven coin rewards of 20: the bin, the spray, the hanky, the brush, the broom, the pour and
    // the closed chain.
    EXPECT_EQ(Total_Coin, 640);
    EXPECT_EQ(Settings::instance().getInt(kKeyTotalGameCoin, -1), 640);
}

}  // namespace
