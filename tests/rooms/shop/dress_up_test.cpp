// The dress-up room: completion on the first four categories whatever the order, the busy timer
// after a panel opens and after a choice, thumbs that are still moving, the worn piece re-skinned
// rather than the button, the particles of a choice going once done, and the payment wait arming
// the arrows over the categories still undone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/particle_system.h"
#include "game_fixture.h"
#include "rooms/shop/dress_up.h"
#include "services/coin_panel.h"
#include "services/hand_indication.h"
#include "services/story_view.h"

using namespace engine;

namespace {

class DressUpTest : public game_test::GameTest {
protected:
    // The room as the level screen opens it; the money story is closed without its detour, so the
    // room itself can be played.
    DressUp* openRoom() {
        LEVELNO = 3;
        h.boot(DressUp::createScene());
        DressUp* d = h.findByType<DressUp>();
        h.seconds(2.1);
        if (auto* story = h.findByType<story_view>()) story->removeFromParent();
        h.frames(1);
        return d;
    }
    void waitIdle(DressUp* d) {
        waitFor([d] { return !d->isBusy(); }, 3);
    }
    // Opens category k's panel, waits for it, and chooses look j.
    void choose(DressUp* d, int k, int j) {
        waitIdle(d);
        if (d->currentCategory() != k) tapNode(d->categoryButton(k));
        ASSERT_EQ(d->currentCategory(), k);
        waitIdle(d);
        tapNode(d->changeThumb(j));
        ASSERT_TRUE(d->done(k));
    }
    static bool nextIn(DressUp* d) { return d->coins()->nextButton()->getPositionY() < 768; }
    static bool arrowUp(DressUp* d, int k) {
        Sprite* a = d->hand()->arrow(k);
        return a->isVisible() && a->getOpacity() > 0;
    }
    int particlesInRoom(DressUp* d) const {
        int n = 0;
        for (Node* c : d->getChildren())
            n += dynamic_cast<ParticleSystem*>(c) != nullptr;
        return n;
    }
};

TEST_F(DressUpTest, NextComesOnceTheFirstFourCategoriesAreDressed) {
    struct Case {
        std::vector<int> categories;
        int nextAt;  // the choice (1-based) that brings Next; 0: never
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 4},    {{4, 3, 2, 1}, 4},          {{5, 6}, 0},
        {{1, 2, 3, 5, 6}, 0}, {{1, 1, 2, 3, 4, 4, 5}, 5}, {{6, 5, 4, 3, 2, 1}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.categories));
        resetGameState();
        DressUp* d = openRoom();
        ASSERT_NE(d, nullptr);
        for (int i = 1; i <= int(c.categories.size()); ++i) {
            choose(d, c.categories[i - 1], 1 + i % DressUp::kVariants);
            EXPECT_EQ(d->nextShown(), c.nextAt != 0 && i >= c.nextAt) << "choice " << i;
            EXPECT_EQ(nextIn(d), d->nextShown()) << "choice " << i;
        }
    }
}

TEST_F(DressUpTest, ButtonsAndThumbsWaitForTheBusyTimer) {
    DressUp* d = openRoom();
    tapNode(d->categoryButton(1));
    ASSERT_EQ(d->currentCategory(), 1);
    // The panel is out after 1.86 s but taps wait 2 s.
    h.seconds(1.9);
    tapNode(d->categoryButton(2));
    EXPECT_EQ(d->currentCategory(), 1);
    tapNode(d->changeThumb(3));
    EXPECT_FALSE(d->done(1));
    h.seconds(0.1);
    // Another category's button flies the same thumbs out with its own looks; no choice is made.
    tapNode(d->categoryButton(2));
    EXPECT_EQ(d->currentCategory(), 2);
    EXPECT_FALSE(d->done(1));
    EXPECT_EQ(d->changeThumb(8)->pictureName(), "DR_Change_Thumb_2_8.png");
    h.seconds(2.05);
    // The open category's button does nothing: the landed thumbs stay where they are.
    tapNode(d->categoryButton(2));
    EXPECT_EQ(d->changeThumb(1)->getNumberOfRunningActions(), 0u);
    tapNode(d->changeThumb(8));
    EXPECT_TRUE(d->done(2));
    // 1 s after a choice no button counts; the panel is parked after 0.5 s.
    h.seconds(0.6);
    EXPECT_EQ(d->currentCategory(), 0);
    tapNode(d->categoryButton(3));
    EXPECT_EQ(d->currentCategory(), 0);
    h.seconds(0.5);
    tapNode(d->categoryButton(3));
    EXPECT_EQ(d->currentCategory(), 3);
}

TEST_F(DressUpTest, AFlyingOrPulsingThumbIsNotChosen) {
    DressUp* d = openRoom();
    tapNode(d->categoryButton(4));
    h.seconds(0.3);  // thumb 1 is flying, thumb 8 has not left
    d->busyTimer()->stopAllActions();
    ASSERT_GT(d->changeThumb(1)->getNumberOfRunningActions(), 0u);
    tapNode(d->changeThumb(1));
    EXPECT_FALSE(d->done(4));
    h.seconds(1.8);
    tapNode(d->changeThumb(2));
    ASSERT_TRUE(d->done(4));
    // The chosen thumb pulses until the panel goes; it cannot be chosen again meanwhile.
    d->busyTimer()->stopAllActions();
    sound().clearCalls();
    tapNode(d->changeThumb(2));
    EXPECT_FALSE(played("tool_particle.mp3"));
}

TEST_F(DressUpTest, AChoiceDressesTheWornPieceAndItsParticlesGo) {
    DressUp* d = openRoom();
    Random::seed(7);
    sound().clearCalls();
    choose(d, 6, 8);
    EXPECT_EQ(d->wornPiece(6)->pictureName(), "DR_Change_Use_6_8.png");
    EXPECT_EQ(d->categoryButton(6)->pictureName(), "DR_Change_Use_6_1_.png") << "the button keeps its look";
    EXPECT_EQ(d->expression()->pictureName(), "happy_expressionDR.png");
    EXPECT_TRUE(played("tool_particle.mp3"));
    EXPECT_TRUE(played("tapbutton.mp3"));
    h.seconds(0.15);
    int laughs = 0;
    for (const char* l : {"laugh6.mp3", "laughs-49.mp3", "laughs-08.mp3", "laughs-50.mp3"})
        laughs += int(plays(l).size());
    EXPECT_EQ(laughs, 1);
    h.seconds(1);
    EXPECT_EQ(d->expression()->pictureName(), "normal_expressionDR.png");
    EXPECT_FALSE(played("tool_complete.mp3")) << "no praise burst: the room's own particles instead";
    EXPECT_EQ(app_cnt, 0) << "and no praise voice";

    // Every choice's sparkle and burst leave the room once they are done.
    choose(d, 1, 3);
    choose(d, 2, 5);
    h.seconds(0.2);
    EXPECT_GT(particlesInRoom(d), 0);
    h.seconds(3);
    EXPECT_EQ(particlesInRoom(d), 0);
}

TEST_F(DressUpTest, LaughsRepeatWithTheSeed) {
    auto laughOf = [this](uint64_t seed) {
        resetGameState();
        DressUp* d = openRoom();
        Random::seed(seed);
        sound().clearCalls();
        choose(d, 1, 1);
        h.seconds(0.15);
        for (const char* l : {"laugh6.mp3", "laughs-49.mp3", "laughs-08.mp3", "laughs-50.mp3"})
            if (played(l)) return std::string(l);
        return std::string();
    };
    std::string first = laughOf(42);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(laughOf(42), first);
}

TEST_F(DressUpTest, TheMoneyStoryAndThePaymentWaitArmOnlyTheUndoneCategories) {
    LEVELNO = 3;
    h.boot(DressUp::createScene());
    const double opened = now();
    DressUp* d = h.findByType<DressUp>();
    EXPECT_EQ(MoneyStoryVar, 1);
    h.seconds(0.2);
    for (int k = 1; k <= DressUp::kCategories; ++k)
        EXPECT_TRUE(arrowUp(d, k)) << k;
    // The buttons are live before the money story.
    tapNode(d->categoryButton(5));
    EXPECT_EQ(d->currentCategory(), 5);
    h.seconds(opened + 1.9 - now());
    EXPECT_EQ(h.findByType<story_view>(), nullptr) << "no instruction story";
    EXPECT_FALSE(is_purchse_screen_open);
    h.seconds(0.2);
    ASSERT_NE(h.findByType<story_view>(), nullptr);
    EXPECT_TRUE(is_purchse_screen_open);
    EXPECT_TRUE(is_shoping_screen_open);
    h.findByType<story_view>()->removeFromParent();
    choose(d, 1, 2);
    choose(d, 3, 4);

    // The payment wait logs every frame until the payment is done, then arms once.
    for (int k = 1; k <= DressUp::kCategories; ++k)
        d->hand()->HideArrow2(k);
    h.frames(3);
    EXPECT_GE(Log::count("Updaye Callll"), 3u);
    is_payment_done = true;
    h.frames(1);
    EXPECT_FALSE(is_payment_done);
    for (int k = 1; k <= DressUp::kCategories; ++k)
        EXPECT_EQ(arrowUp(d, k), k != 1 && k != 3) << k;
    size_t logged = Log::count("Updaye Callll");
    h.frames(5);
    EXPECT_EQ(Log::count("Updaye Callll"), logged) << "the wait has stopped";
}

}  // namespace
