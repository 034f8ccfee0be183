// Cake decoration, pushed over a plain scene: the category buttons and their change panels, which
// taps the thumbs refuse (in flight, right after the panel opens, pulsing, too soon after a choice),
// the completion that calls the own Next button in exactly once, and the Next button's one pop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "rooms/kitchen/cake_decoration.h"
#include "services/game_state.h"
#include "tests/rooms/common/room_fixture.h"

using namespace engine;

namespace {

using D = Kitchen_Cake_Decoration;

class CakeDecorationTest : public room_test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        h.boot(Scene::create());
        below = h.scene();
        Director::instance().pushScene(D::createScene());
        h.frames(1);
        deco = h.findByType<D>();
        ASSERT_NE(deco, nullptr);
        // The buttons are in after 1.2 s.
        h.seconds(1.3);
    }

    // Opens category c and waits until its panel takes taps.
    void openCategory(int c) {
        tapNode(deco->categoryButton(c));
        ASSERT_EQ(deco->currentCategory(), c);
        ASSERT_TRUE(waitFor([&] { return !deco->backgroundBusy(); }, 3));
    }
    void choose(int j) {
        tapNode(deco->changeThumb(j));
        h.seconds(0.5);
    }

    Scene* below = nullptr;
    D* deco = nullptr;
};

TEST_F(CakeDecorationTest, PanelOpensFromTheCategoryButtonAndRefusesEarlyTaps) {
    EXPECT_EQ(Hand_Kitchen_Cake_Decoration, deco->hand());
    EXPECT_EQ(Coin_Kitchen_Cake_Decoration, deco->coins());
    EXPECT_EQ(h.findByType<story_view>(), nullptr);
    for (int c = 1; c <= D::kCategories; ++c)
        EXPECT_FALSE(deco->cakeLayer(c)->isVisible());

    // Nothing is out yet: a tap on the cake does nothing.
    tapNode(deco->cakeBase());
    EXPECT_EQ(deco->currentCategory(), 0);
    EXPECT_FALSE(deco->backgroundBusy());

    tapNode(deco->categoryButton(2));
    EXPECT_EQ(deco->currentCategory(), 2);
    EXPECT_EQ(deco->changeThumb(4)->pictureName(), "CV_Change_Thumb_2_4.png");
    // Thumbs still flying, and landed ones within the panel's 1.5 s, cannot be chosen.
    h.seconds(0.3);
    tapNode(deco->changeThumb(1));
    EXPECT_FALSE(deco->changed(2));
    h.seconds(0.9);
    ASSERT_EQ(deco->changeThumb(5)->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(deco->backgroundBusy());
    tapNode(deco->changeThumb(5));
    EXPECT_FALSE(deco->changed(2));

    ASSERT_TRUE(waitFor([&] { return !deco->backgroundBusy(); }, 1));
    tapNode(deco->changeThumb(3));
    EXPECT_TRUE(deco->changed(2));
    EXPECT_TRUE(deco->cakeLayer(2)->isVisible());
    EXPECT_EQ(deco->cakeLayer(2)->pictureName(), "CV_Change_Use_2_3.png");
    // A second choice within 0.5 s is refused; so is the pulsing thumb itself afterwards.
    tapNode(deco->changeThumb(1));
    EXPECT_EQ(deco->cakeLayer(2)->pictureName(), "CV_Change_Use_2_3.png");
    h.seconds(0.5);
    sound().clearCalls();
    tapNode(deco->changeThumb(3));
    EXPECT_GT(deco->changeThumb(3)->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(played("tapbutton.mp3")) << "the pulsing thumb is not chosen again";
    EXPECT_FALSE(deco->backgroundBusy());
    h.seconds(0.5);
    tapNode(deco->changeThumb(1));
    EXPECT_EQ(deco->cakeLayer(2)->pictureName(), "CV_Change_Use_2_1.png");
    // The panel stays out after a choice.
    EXPECT_LT(centre(deco->changeThumb(4)).x, 1024);

    // The open category's own button does nothing; another one re-flies the thumbs.
    h.seconds(0.6);
    tapNode(deco->categoryButton(2));
    EXPECT_FALSE(deco->backgroundBusy());
    tapNode(deco->categoryButton(3));
    EXPECT_EQ(deco->currentCategory(), 3);
    EXPECT_EQ(deco->changeThumb(1)->pictureName(), "CV_Change_Thumb_3_1.png");
    EXPECT_FALSE(deco->nextShown());
}

TEST_F(CakeDecorationTest, LastFirstChoiceCallsNextOnceAndNextPopsOnce) {
    for (int c = 1; c <= D::kCategories; ++c) {
        EXPECT_FALSE(deco->nextShown()) << c;
        openCategory(c);
        choose(c + 1);
    }
    EXPECT_TRUE(deco->nextShown());
    // Later choices re-skin and never call Next again.
    choose(5);
    EXPECT_EQ(deco->cakeLayer(3)->pictureName(), "CV_Change_Use_3_5.png");
    h.seconds(4);
    EXPECT_EQ(plays("cheer.mp3").size(), 1u);

    Sprite* next = deco->nextButton();
    ASSERT_GT(next->getBoundingBox().minY(), 0);
    EXPECT_EQ(Director::instance().sceneStackSize(), 2u);
    tapNode(next);
    tapNode(next);
    EXPECT_EQ(next->getTag(), 10);
    h.seconds(0.2);
    EXPECT_EQ(h.scene(), deco->getParent());
    ASSERT_TRUE(waitFor([&] { return h.scene() == below; }, 1));
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    h.seconds(1);
    EXPECT_EQ(std::count(h.sceneChanges().begin(), h.sceneChanges().end(), "pop Kitchen_Cake_Decoration"), 1);
    // The decoration pays nothing.
    EXPECT_EQ(Total_Coin, 500);
}

}  // namespace
