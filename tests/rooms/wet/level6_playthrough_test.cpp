// Level 6 from start to finish, played headless the way a player plays it with taps and drags: the
// level screen's sixth picture, the laundry's cleaning, the basket repair, the money story and the
// payment screen, the washing and the hanging, the decorate stage, the Next button and the loader
// that opens level 7; then the scene flow and the coin balance that the level leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "rooms/shop/money_give.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "shell/level_screen.h"
#include "shell/room_table.h"
#include "tests/rooms/common/level_stand_in.h"
#include "tests/rooms/common/missing_art.h"
#include "tests/rooms/wet/laundry_player.h"

using namespace engine;
using engine::test::sceneLabel;

namespace {

class Level6Playthrough : public room_test::LaundryPlayer {
protected:
    bool laundryOnTop() const {
        return h.scene() && !h.scene()->getChildren().empty() &&
               dynamic_cast<L*>(h.scene()->getChildren().front()) != nullptr;
    }

    room_test::LevelStandIn nextLevel{7};
};

TEST_F(Level6Playthrough, FromTheLevelScreenToTheLoaderOfLevel7) {
    room_test::BoxWatch boxes;
    h.boot(level_screen::createScene());
    h.seconds(1);
    Node* picture = h.findByPicture("level_screen_view6.png");
    ASSERT_NE(picture, nullptr);
    tapNode(picture);
    ASSERT_TRUE(waitFor([&] { return laundryOnTop(); }, 2));
    EXPECT_EQ(LEVELNO, 6);
    r = h.findByType<L>();
    ASSERT_TRUE(closeStory());
    int start = Total_Coin;

    playLevel();
    if (HasFatalFailure()) return;

    // Every picture of the level, up to its Next button, is drawn: nothing became a labelled box.
    EXPECT_EQ(boxes.made(), std::set<std::string>{});
    Sprite* next = r->coins()->nextButton();
    std::string opened;
    leaveThroughNext(next, 7, opened);
    if (HasFatalFailure()) return;

    const std::vector<std::string> flow = {
        "run level_screen", "replace LaundryRoomCleaning",     "push Money_Give",
        "pop Money_Give",   "replace loading_screen_complete", "replace " + opened,
    };
    EXPECT_EQ(h.sceneChanges(), flow);

    // Nine coin rewards of 20: the basket, the mop, the bin, the brush, the repair, the sixth load,
    // the powder, the sixth unload and the sixth hang. The payment screen takes notes, not coins.
    EXPECT_EQ(Total_Coin, start + 180);
    EXPECT_EQ(Settings::instance().getInt(kKeyTotalGameCoin, -1), start + 180);
}

}  // namespace
