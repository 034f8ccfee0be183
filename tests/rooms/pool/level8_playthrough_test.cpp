// Level 8 from start to finish, played headless the way a player plays it with taps and drags: the
// level screen's eighth picture, the pool's nine cleaning stages, the table glue popup, the umbrella
// paid on the payment screen and the free decoration, which never brings the Next button; then the
// scene flow and the coin balance the level leaves behind, and the way out by Level and Yes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "shell/level_screen.h"
#include "tests/rooms/common/missing_art.h"
#include "tests/rooms/pool/pool_player.h"

using namespace engine;
using engine::test::sceneLabel;

namespace {

class Level8Playthrough : public room_test::PoolPlayer {};

TEST_F(Level8Playthrough, FromTheLevelScreenToTheFreeDecorationAndBack) {
    room_test::BoxWatch boxes;
    h.boot(level_screen::createScene());
    h.seconds(1);
    Node* picture = h.findByPicture("level_screen_view8.png");
    ASSERT_NE(picture, nullptr);
    tapNode(picture);
    ASSERT_TRUE(waitFor([&] { return h.findByType<SwimmingPool>() != nullptr; }, 2));
    EXPECT_EQ(LEVELNO, 8);
    EXPECT_EQ(Total_Coin, 500);
    playToThePayment();
    if (HasFatalFailure()) return;
    // Ten coin rewards of 20 before the purchase: lid, bin, brush, net, valve, liquid, sponge, hose,
    // glue bottle and the repaired table.
    EXPECT_EQ(Total_Coin, 700);
    payAtTheScreen();
    if (HasFatalFailure()) return;
    // Every tool has flown in, done its stage and flown out again: where each one ends.
    const struct {
        Node* tool;
        Vec2 out;
    } flights[] = {
        {p->jarFront(), {-723.27f, 105.2f}},    {p->jarBack(), {-720.56f, 102.8f}},
        {p->lid(), {-723.27f, 160.4f}},         {p->binFront(), {-723.27f, 87.6f}},
        {p->brush(), {-510.54f, 100.8f}},       {p->netThumb(), {-520.45f, 46.8f}},
        {p->leafBinFront(), {-723.27f, 87.6f}}, {p->valve(), {1783.32f, 241.2f}},
        {p->pipe(), {1852.73f, 188.4f}},        {p->liquidThumb(), {-554.70f, 81.6f}},
        {p->liquidBottle(), {-713.35f, 60.0f}}, {p->sponge(), {-582.65f, 45.6f}},
        {p->hose(), {-587.16f, 55.2f}},         {p->hoseThumb(), {-587.16f, 55.2f}},
        {p->glueThumb(), {1729.24f, 274.8f}},
    };
    for (const auto& f : flights)
        EXPECT_LT(f.tool->getPosition().distance(f.out), 0.01f) << f.tool->getName();
    EXPECT_EQ(p->bar()->getParent()->getPosition(), Vec2(-460.34f, 459.6f));

    for (int round = 0; round < 2; ++round)
        for (int d = 1; d <= 4; ++d) {
            choose(d, 1 + (d + round) % 5);
            if (HasFatalFailure()) return;
        }
    h.seconds(3);
    Sprite* next = p->coins()->nextButton();
    EXPECT_GT(centre(next).y, 768) << "the pool never shows Next";
    EXPECT_EQ(LEVELNO, 8);

    const std::vector<std::string> flow = {"run level_screen", "replace SwimmingPool", "push Money_Give",
                                           "pop Money_Give"};
    EXPECT_EQ(h.sceneChanges(), flow);
    EXPECT_EQ(Total_Coin, 700);
    EXPECT_EQ(Settings::instance().getInt(kKeyTotalGameCoin, -1), 700);
    // Every picture of the level is drawn: nothing became a labelled box.
    EXPECT_EQ(boxes.made(), std::set<std::string>{});

    // The way out: Level, then Yes, back to the level screen.
    tapNode(p->coins()->levelButton());
    h.frames(2);
    Node* yes = h.findByPicture("exitYes_Button.png");
    ASSERT_NE(yes, nullptr);
    tapNode(yes);
    ASSERT_TRUE(waitFor([&] { return sceneLabel(h.scene()) == "level_screen"; }, 3));
}

}  // namespace
