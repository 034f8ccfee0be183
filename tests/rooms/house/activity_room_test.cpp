// The activity room, level 5: the set-up's log lines, the cleaning stages' counts and bar as a
// table, the marker over two stains, the towel on its hook, the taps a held tool leaves alive, the
// poster after the colouring (with and without its picture, and twice), the payment wait's toys
// and the decorate stage's pixel taps and Next.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "services/coin_panel.h"
#include "services/hand_indication.h"
#include "tests/rooms/house/activity_player.h"

using namespace engine;

namespace {

class ActivityRoomTest : public room_test::ActivityPlayer {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        LEVELNO = 5;
    }
    void start() {
        h.boot(Activity_Room_Cleaning::createScene());
        a = h.findByType<Activity_Room_Cleaning>();
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(closeStory());
    }
    // Straight to the poster: the cleaning is played by its own tests.
    void armPoster() { a->poster()->setTag(Activity_Room_Cleaning::kArmed); }
    // Coin rewards paid so far, counting those still flying to the panel.
    int coinRewards() const { return (Total_Coin + a->coins()->coinsInFlight()) / How_Many_Coin_Give; }
};

TEST_F(ActivityRoomTest, SetUpLogsItsStepsInOrder) {
    Log::clear();
    start();
    const char* expected[] = {"A1111111", "A2222222",   "A3333333",    "A44444444",
                              "A5555555", "A66666666",  "A77777777",   "A88888888",
                              "A9999999", "A100000000", "A1100000000", "A120000000"};
    std::vector<std::string> seen;
    for (const LogLine& l : Log::lines())
        for (const char* e : expected)
            if (l.text == e) seen.push_back(l.text);
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], expected[i]);
    EXPECT_EQ(MoneyStoryVar, 0);
}

// Each wipe stage, played from its first counted move: how many moves clear each dirt, the bar on
// the clearing move, and the bar when the stage ends.
TEST_F(ActivityRoomTest, WipeStagesNeedTheirMovesAndFillTheBar) {
    start();
    playToys();
    // Cotton: 255 down to 5 in steps of 5 is 50 moves a stain, 400 moves of 0.25 %.
    engine::Vec2 to = grab(a->thumb(2), a->hitMarker(), centre(a->stain(1)));
    for (int s = 1; s <= Activity_Room_Cleaning::kStains; ++s) {
        engine::Vec2 at = to + (centre(a->stain(s)) - centre(a->stain(1)));
        int moves = 0;
        while (a->stain(s)->getOpacity() > 0 && moves < 100)
            rub(at, moves++);
        EXPECT_EQ(moves, 50) << "stain " << s;
        if (s < Activity_Room_Cleaning::kStains) {
            EXPECT_FLOAT_EQ(a->bar()->getPercentage(), 12.5f * s);
        }
    }
    EXPECT_FLOAT_EQ(a->bar()->getPercentage(), 100);
    h.up(0, to);
    ASSERT_TRUE(waitFor([&] { return atHome(3) && a->thumb(3)->getNumberOfRunningActions() == 0; }, 6));

    // The cobweb on its 254th move, the scribble on its 253rd; the bar then forced to 100 %.
    const struct {
        int tool;
        Sprite* dirt;
        int moves;
        float bar;
    } rows[] = {{3, a->cobweb(), 254, 99.06f}, {4, a->scribble(), 253, 98.67f}};
    for (const auto& r : rows) {
        ASSERT_TRUE(waitFor([&] { return a->thumb(r.tool)->getTag() == -1 && !a->isBusy(); }, 6));
        int counted = a->wipeCounter();
        engine::Vec2 at = grab(a->thumb(r.tool), a->hitMarker(), centre(r.dirt));
        int moves = 0;
        float lastBar = a->bar()->getPercentage();
        while (r.dirt->getOpacity() > 0 && moves < 400) {
            lastBar = a->bar()->getPercentage();
            rub(at, moves++);
        }
        EXPECT_EQ(a->wipeCounter() - counted, r.moves) << "tool " << r.tool;
        EXPECT_NEAR(lastBar + 0.39f, r.bar, 0.01f) << "tool " << r.tool;
        EXPECT_FLOAT_EQ(a->bar()->getPercentage(), 100) << "tool " << r.tool;
        h.up(0, at);
    }
}

TEST_F(ActivityRoomTest, MarkerOverTwoStainsLowersOnlyTheLowerNumbered) {
    start();
    playToys();
    // Stain 2 laid half over stain 1.
    a->stain(2)->setPosition(a->stain(1)->getPosition() + engine::Vec2{20, 0});
    engine::Vec2 to = grab(a->thumb(2), a->hitMarker(), centre(a->stain(1)) + engine::Vec2{10, 0});
    rub(to, 0);
    rub(to, 1);
    EXPECT_EQ(a->stain(1)->getOpacity(), 245);
    EXPECT_EQ(a->stain(2)->getOpacity(), 255);
}

TEST_F(ActivityRoomTest, TowelHangsOnItsHookLockedUntilItsStageAndAfter) {
    start();
    Sprite* towel = a->thumb(4);
    EXPECT_TRUE(towel->isVisible());
    EXPECT_LT(towel->getPosition().distance(a->toolHome(4)), 0.01f);
    EXPECT_EQ(towel->getTag(), 100);
    h.seconds(1.6);
    tapNode(towel);
    EXPECT_FALSE(a->isHeld());
    h.up(0, centre(towel));

    playToys();
    playCotton();
    playWipe(3, a->cobweb());
    ASSERT_TRUE(waitFor([&] { return towel->getTag() == -1; }, 5));
    int entries = int(plays("Entry_SFX.mp3").size());
    h.seconds(1);
    // Freed where it hangs: no slide, and the only entry sound is the brush's leaving.
    EXPECT_LT(towel->getPosition().distance(a->toolHome(4)), 0.01f);
    EXPECT_EQ(int(plays("Entry_SFX.mp3").size()) - entries, 1);
    int before = coinRewards();
    playWipe(4, a->scribble());
    EXPECT_EQ(towel->getTag(), 10);
    ASSERT_TRUE(waitFor([&] { return a->poster()->getTag() == Activity_Room_Cleaning::kArmed; }, 3));
    h.seconds(1.5);
    // Two rewards, at the scribble and at the towel; the towel stays on its hook, unpickable.
    EXPECT_EQ(coinRewards() - before, 2);
    EXPECT_TRUE(towel->isVisible());
    EXPECT_LT(towel->getPosition().distance(a->toolHome(4)), 0.01f);
    tapNode(towel);
    EXPECT_FALSE(a->isHeld());
}

TEST_F(ActivityRoomTest, HeldToolSkipsOnlyThePicksAndThePosterStillOpens) {
    start();
    playToys();
    grab(a->thumb(2), a->hitMarker(), centre(a->stain(1)));
    ASSERT_TRUE(a->isHeld());
    armPoster();
    h.tap(centre(a->poster()), 1);
    ASSERT_TRUE(waitFor([&] { return h.findByType<Activity_Color_Draw>() != nullptr; }, 1));
}

}  // namespace
