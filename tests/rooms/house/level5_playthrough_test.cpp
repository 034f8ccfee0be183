// Level 5 from start to finish, played headless the way a player plays it with taps and drags: the
// level screen's fifth picture, the activity room's four cleaning stages, the poster painted in the
// colouring, the broken toy's money story, the three toys bought in the shelf shop and paid on the
// payment screen, the decorate stage, the Next button and the loader that opens level 6; then the
// scene flow, the coin balance and the three pictures in the writable folder (the test's own).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "rooms/shop/purchase_screen.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "shell/level_screen.h"
#include "tests/rooms/common/level_stand_in.h"
#include "tests/rooms/house/activity_player.h"

using namespace engine;

namespace {

class Level5Playthrough : public room_test::ActivityPlayer {
protected:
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
            Vec2 basket{446, 70};  // the held toy rides 100 above the finger, into the basket's mouth
            h.move(0, basket);
            h.up(0, basket);
            ASSERT_EQ(No_Of_Item_Purchase_By_User, bought + 1) << "wish " << wish;
        }
        ASSERT_TRUE(waitFor([&] { return centre(s->nextButton()).y > 0; }, 5));
        h.seconds(1);
        tapNode(s->nextButton());
        ASSERT_TRUE(waitFor([&] { return h.findByType<Money_Give>() != nullptr; }, 3));
    }

    room_test::LevelStandIn nextLevel{6};
};

TEST_F(Level5Playthrough, FromTheLevelScreenToTheLoaderOfLevel6) {
    h.boot(level_screen::createScene());
    h.seconds(1);
    Node* picture = h.findByPicture("level_screen_view5.png");
    ASSERT_NE(picture, nullptr);
    tapNode(picture);
    ASSERT_TRUE(waitFor([&] { return h.findByType<Activity_Room_Cleaning>() != nullptr; }, 2));
    EXPECT_EQ(LEVELNO, 5);
    a = h.findByType<Activity_Room_Cleaning>();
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
}

}  // namespace
