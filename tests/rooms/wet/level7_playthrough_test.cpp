// Level 7 from start to finish, played headless the way a player plays it with taps and drags: the
// level screen's seventh picture, the litter, the mop, the brush, the toilet cleaner, the duster and
// the spider tool, the lamp repair popup, the money story, the shelf shop's three bath items, the
// payment screen, the decorate stage, the Next button and the loader that opens level 8; then where
// every tool's flights left it and what they sounded, the scene flow and the coin balance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "rooms/shop/money_give.h"
#include "rooms/shop/purchase_screen.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "shell/level_screen.h"
#include "tests/rooms/common/level_stand_in.h"
#include "tests/rooms/common/missing_art.h"
#include "tests/rooms/shop/shelf_spots.h"
#include "tests/rooms/wet/bathroom_level_player.h"

using namespace engine;
using engine::test::sceneLabel;

namespace {

class Level7Playthrough : public room_test::BathroomLevelPlayer {
protected:
    room_test::LevelStandIn nextLevel{8};

    // The sounds of the tools' flights, in the order they played.
    std::vector<std::string> flightSounds() {
        std::vector<std::string> out;
        for (const auto& e : sound().callsOf(AudioCall::PlayEffect))
            if (e.file == "tools_comes.mp3" || e.file == "tool_fly_back.mp3" ||
                e.file == "toolls_goesOut.mp3")
                out.push_back(e.file);
        return out;
    }
};

TEST_F(Level7Playthrough, FromTheLevelScreenThroughTheShelfShopToTheLoaderOfLevel8) {
    room_test::BoxWatch boxes;
    h.boot(level_screen::createScene());
    h.seconds(1);
    Node* picture = h.findByPicture("level_screen_view7.png");
    ASSERT_NE(picture, nullptr);
    tapNode(picture);
    ASSERT_TRUE(waitFor([&] { return onTop<BathRoomVIew>(); }, 2));
    EXPECT_EQ(LEVELNO, 7);
    b = h.findByType<BathRoomVIew>();
    // Where each tool waits before its stage, 1000 left of its slot, before the bin flies in.
    std::vector<Node*> tools = {b->binFront(),
                                b->binBack(),
                                b->wipeTool(Room::kMop),
                                b->wipeTool(Room::kBrush),
                                b->cleaner(),
                                b->wipeTool(Room::kDuster),
                                b->wipeTool(Room::kSpider)};
    std::vector<Vec2> parked;
    for (Node* t : tools)
        parked.push_back(t->getPosition());

    ASSERT_TRUE(closeStory());

    playCleaning();
    if (HasFatalFailure()) return;
    playLamp();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Total_Coin, 500 + 6 * 20);
    // Every tool has flown in to its slot and out again to where it waited.
    for (size_t i = 0; i < tools.size(); ++i)
        EXPECT_LT(tools[i]->getPosition().distance(parked[i]), 0.01f) << "tool " << i;
    EXPECT_LT(b->bulbPanel()->getPosition().distance({514.70f, 99.60f}), 0.01f);
    const std::vector<std::string> flights = {
        "tools_comes.mp3",                                              // the bin lands
        "tool_fly_back.mp3",  "tools_comes.mp3",                        // the bin leaves, the mop lands
        "tool_fly_back.mp3",  "tools_comes.mp3",    "tools_comes.mp3",  // the mop home, out, the brush in
        "tool_fly_back.mp3",  "tool_fly_back.mp3",  "tools_comes.mp3",  // the brush home, out, the cleaner
        "toolls_goesOut.mp3", "toolls_goesOut.mp3", "toolls_goesOut.mp3",
        "toolls_goesOut.mp3", "tool_fly_back.mp3",  "tools_comes.mp3",  // the cleaner out, the duster in
        "tool_fly_back.mp3",  "tools_comes.mp3",    "tools_comes.mp3",  // the duster home, out, the spider
        "tool_fly_back.mp3",  "tools_comes.mp3",                        // the spider tool home and out
        "tools_comes.mp3",                                              // the repair bulb rises
    };
    EXPECT_EQ(flightSounds(), flights);

    // The money story comes 4 s after the bulb is in, and its button opens the shelf shop.
    ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 5));
    EXPECT_EQ(b->repairBulb()->getPosition(), Vec2(530.929565f, 457.200348f));
    ASSERT_TRUE(closeStory());
    ASSERT_TRUE(waitFor([&] { return onTop<Purchase_Screen>(); }, 2));
    playShelfShop();
    if (HasFatalFailure()) return;
    playPaymentScreen();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitFor([&] { return onTop<BathRoomVIew>(); }, 2));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(b->shelfItem(i)->isVisible()) << "shelf item " << i;

    for (int d = Room::kLamp; d <= Room::kFrame; ++d) {
        choose(d, d);
        if (HasFatalFailure()) return;
    }
    Sprite* next = b->coins()->nextButton();
    h.seconds(2.5);  // the last choice is shown
    std::set<std::string> boxed = boxes.made();
    std::string opened;
    leaveThroughNext(next, 8, opened);
    if (HasFatalFailure()) return;

    const std::vector<std::string> flow = {
        "run level_screen",   "replace BathRoomVIew", "push Purchase_Screen",
        "replace Money_Give", "pop Money_Give",       "replace loading_screen_complete",
        "replace " + opened,
    };
    EXPECT_EQ(h.sceneChanges(), flow);

    // Seven coin rewards of 20 (six stages and the lamp), then the bath items' 100, 50 and 150.
    EXPECT_EQ(Total_Coin, 500 + 7 * 20 - 300);
    EXPECT_EQ(Settings::instance().getInt(kKeyTotalGameCoin, -1), 500 + 7 * 20 - 300);
    // Every picture of the level, up to its Next button, is drawn: nothing became a labelled box.
    EXPECT_EQ(boxed, std::set<std::string>{});
}

}  // namespace
