// A scene built the way the rooms build theirs (hint layer at z 100, coin panel at z 200, the
// instruction story shown), driven headless through a story, a coin reward, the Level button and
// Next.
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "services/story_view.h"
#include "services_test_support.h"
#include "shell/exit_popup.h"

using namespace engine;
using services_test::ServicesTest;
using services_test::TestRoom;

namespace {

class RoomServicesTest : public ServicesTest {};

TEST_F(RoomServicesTest, StoryRewardLevelAndNextInOneRoom) {
    LEVELNO = 1;
    MoneyStoryVar = 0;
    TestRoom* room = bootRoom(/*withStory=*/true);
    EXPECT_EQ(Hand_Kitchen_Cleaning, room->hand);
    EXPECT_EQ(coin_Kitchen_Cleaning, room->coins);
    EXPECT_EQ(room->hand->getLocalZOrder(), 100);
    EXPECT_EQ(room->coins->getLocalZOrder(), 200);
    EXPECT_EQ(How_Many_Coin_Give, 20);

    // The story: the Level button is shielded while it types; its button closes it when ready.
    story_view* story = h.findByType<story_view>();
    ASSERT_NE(story, nullptr);
    h.tap(h.worldCentre(room->coins->levelButton()));
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_TRUE(room->touches.empty());
    h.seconds(6.7);
    EXPECT_EQ(plays("instruction_sound_1.mp3").size(), 1u);
    h.tap(h.worldCentre(story->storyButton()));
    EXPECT_EQ(h.findByType<story_view>(), nullptr);

    // A finished stage: the coin reward and the sparkle with its praise.
    room->coins->Coin_Add({150, 400});
    room->hand->Particle({150, 400}, 0.5f, false);
    h.seconds(1);
    EXPECT_EQ(Total_Coin, 520);
    EXPECT_EQ(storedCoins(), 520);
    EXPECT_EQ(room->coins->counter()->getString(), "520");
    EXPECT_EQ(plays("tool_complete.mp3").size(), 1u);
    EXPECT_EQ(app_cnt, 1);

    // Level: the game pauses under the exit pop-up; No carries on from where it stopped.
    room->hand->OneWayMove({100, 100}, {400, 300}, 0, 0, 1, -1);
    h.tap(h.worldCentre(room->coins->levelButton()));
    EXPECT_TRUE(Director::instance().isPaused());
    ASSERT_NE(h.findByType<Exit_PopUp_Ad_View>(), nullptr);
    Vec2 handAt = room->hand->hand()->getPosition();
    h.seconds(1);
    EXPECT_EQ(room->hand->hand()->getPosition(), handAt);
    Node* no = h.findByPicture("exitNo_Button.png");
    ASSERT_NE(no, nullptr);
    h.tap(h.worldCentre(no));
    EXPECT_FALSE(Director::instance().isPaused());
    h.seconds(0.2);
    EXPECT_NE(room->hand->hand()->getPosition(), handAt);

    // The last stage done: Next leads to the loader for level 2.
    room->coins->Enter_Next_Btn();
    size_t roomTouches = room->touches.size();
    Vec2 next = h.worldCentre(room->coins->nextButton());
    h.down(0, next);
    EXPECT_EQ(LEVELNO, 2);
    EXPECT_EQ(room->touches.size(), roomTouches + 1);  // the room is gone after the next frame
    h.up(0, next);
    EXPECT_EQ(h.sceneChanges().back(), "replace loading_screen_complete");
    EXPECT_EQ(Total_Coin, 520);
}

}  // namespace
