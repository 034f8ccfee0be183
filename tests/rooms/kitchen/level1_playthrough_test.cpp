// Level 1 from start to finish, played headless the way a player plays it with taps and drags: the
// level screen's first picture, every kitchen stage, the sorting, the needle repair, the payment
// screen, cake making and cake decoration, the kitchen's decorate stage, the Next button and the
// loader that opens level 2; then the scene flow and the coin balance that the level leaves behind.
#include <gtest/gtest.h>

#include <map>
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
#include "tests/rooms/kitchen/kitchen_level_player.h"

using namespace engine;
using engine::test::sceneLabel;

namespace {

class Level1Playthrough : public room_test::KitchenLevelPlayer {
protected:
    room_test::LevelStandIn nextLevel{2};
};

// Pictures level 1 shows that are drawn with the whole game's shared pictures or with another room,
// not with the kitchen's own: the screens, story, coins, hints, buttons and payment, and the wished
// oven as the story and the payment show it.
const std::set<std::string> kDrawnElsewhere = {
    "AR_Bg.png",
    "AR_Progress.png",
    "AR_Progress_Back.png",
    "AR_Use_Tool_1.png",
    "A_Hand_Indication.png",
    "A_dummy_dot.png",
    "Black_Bg.png",
    "KV_Ovan_Popup.png",
    "KV_Ovan_Use.png",
    "Level_Btn.png",
    "Moregames.png",
    "Next_Btn.png",
    "Round_indication.png",
    "SS_Bg_1.png",
    "SS_Bg_3.png",
    "SS_Calender.png",
    "SS_Ch_Popup.png",
    "SS_Drawer_Close.png",
    "SS_Drawer_Open.png",
    "SS_Note_1.png",
    "SS_Note_2.png",
    "SS_Note_3.png",
    "SS_Price_Tag.png",
    "SS_Table_1.png",
    "SS_Table_2.png",
    "SS_Use_Toy_1.png",
    "SS_book.png",
    "SV_Skip.png",
    "SV_Txt_Panal.png",
    "WV_CoinPlus_Button.png",
    "WV_Coin_Image.png",
    "WV_coin_panel.png",
    "arrow.png",
    "homewibnew.png",
    "level-screen-bg.png",
    "level_screen_view1.png",
    "level_screen_view2.png",
    "level_screen_view3.png",
    "level_screen_view4.png",
    "level_screen_view5.png",
    "level_screen_view6.png",
    "level_screen_view7.png",
    "level_screen_view8.png",
    "more gameswib.png",
};

TEST_F(Level1Playthrough, FromTheLevelScreenToTheLoaderOfLevel2) {
    // Every picture is made afresh, so a box made for one of the level's pictures is counted here.
    TextureCache::instance().removeAll();
    const std::map<std::string, int> boxesBefore = TextureCache::instance().boxesMade();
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
    std::vector<std::string> boxes;
    for (const auto& [name, count] : TextureCache::instance().boxesMade()) {
        auto was = boxesBefore.find(name);
        if ((was == boxesBefore.end() || was->second < count) && !kDrawnElsewhere.count(name))
            boxes.push_back(name);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{});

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
