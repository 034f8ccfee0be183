// Level 5 from start to finish, played headless the way a player plays it with taps and drags: the
// level screen's fifth picture, the activity room's four cleaning stages, the poster painted in the
// colouring, the broken toy's money story, the three toys bought in the shelf shop and paid on the
// payment screen, the decorate stage, the Next button and the loader that opens level 6; then the
// scene flow, the coin balance and the three pictures in the writable folder (the test's own).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "rooms/shop/purchase_screen.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "shell/level_screen.h"
#include "tests/rooms/common/level_stand_in.h"
#include "tests/rooms/common/missing_art.h"
#include "tests/rooms/house/activity_player.h"

using namespace engine;

namespace {

class Level5Playthrough : public room_test::ActivityPlayer {
protected:
    room_test::LevelStandIn nextLevel{6};
};

TEST_F(Level5Playthrough, FromTheLevelScreenToTheLoaderOfLevel6) {
    room_test::BoxWatch boxes;
    h.boot(level_screen::createScene());
    h.seconds(1);
    Node* picture = h.findByPicture("level_screen_view5.png");
    ASSERT_NE(picture, nullptr);
    tapNode(picture);
    ASSERT_TRUE(waitFor([&] { return h.findByType<Activity_Room_Cleaning>() != nullptr; }, 2));
    EXPECT_EQ(LEVELNO, 5);
    playLevel();
    if (HasFatalFailure()) return;

    std::set<std::string> boxed = boxes.made();
    // The coin panel's Next leads through the loader to level 6.
    std::string opened;
    leaveThroughNext(a->coins()->nextButton(), 6, opened);
    if (HasFatalFailure()) return;
    const std::vector<std::string> flow = {
        "run level_screen",         "replace Activity_Room_Cleaning",
        "push Activity_Color_Draw", "pop Activity_Color_Draw",
        "push Purchase_Screen",     "replace Money_Give",
        "pop Money_Give",           "replace loading_screen_complete",
        "replace " + opened,
    };
    EXPECT_EQ(h.sceneChanges(), flow);
    // Seven coin rewards of 20 (the bin, the cotton, the cobweb twice, the scribble twice and the
    // poster) on the 500 of the start, less the three toys' 300.
    expectBalance(340);
    // The colouring's pictures are in the test's own writable folder.
    for (const char* name : {"Sorvel1.png", "Sorvel2.png", "Sorvel3.png"})
        EXPECT_TRUE(std::filesystem::exists(dir.path / name)) << name;
    // Every picture of the level, up to its Next button, is drawn: nothing became a labelled box.
    EXPECT_EQ(boxed, std::set<std::string>{});
}

}  // namespace
