// The base of every pushed sub-scene, on a sample scene that holds an object wherever a finger
// touches its left part: the service globals while the scene lives and after it goes, the back key's delay,
// the holding finger against other fingers and cancels, the single pop, and a scene that cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/testing/harness.h"
#include "game_fixture.h"
#include "rooms/common/sub_scene.h"
#include "services/coin_panel.h"
#include "services/hand_indication.h"

using namespace engine;

namespace {

Hand_Indication* sampleHand = nullptr;
coin_panal* sampleCoins = nullptr;

class SampleSub : public room::SubScene {
public:
    static bool failInit;
    static Scene* createScene() { return Wrap<SampleSub>("SampleSub"); }
    static SampleSub* create() { return createAutoreleased<SampleSub>(); }
    bool init() override {
        if (!Layer::init() || failInit) return false;
        if (!Build_Services(sampleHand, &sampleCoins)) return false;
        Build_Background("KV_FV_Bg.png");
        Finish_Setup();
        return true;
    }
    void popAfter(float s) { Pop_After(s); }

    std::vector<std::string> calls;

protected:
    void Touch_Began(Touch* t) override {
        calls.push_back("began " + std::to_string(t->getId()));
        if (!isHeld() && touchPoint().x < 300) Hold();
    }
    void Held_Moved(Touch* t) override { calls.push_back("held move " + std::to_string(t->getId())); }
    void Held_Released(Touch* t) override { calls.push_back("release " + std::to_string(t->getId())); }
    void Free_Moved(Touch* t) override { calls.push_back("free move " + std::to_string(t->getId())); }
    void Free_Ended(Touch* t) override { calls.push_back("free end " + std::to_string(t->getId())); }
};
bool SampleSub::failInit = false;

class SubSceneTest : public game_test::GameTest {
protected:
    void TearDown() override {
        SampleSub::failInit = false;
        GameTest::TearDown();
    }
    SampleSub* push() {
        Director::instance().pushScene(SampleSub::createScene());
        h.frames(1);
        return dynamic_cast<SampleSub*>(h.scene()->getChildren().front());
    }
};

TEST_F(SubSceneTest, ServiceGlobalsNameTheLivingSceneOnly) {
    h.boot(Scene::create());
    SampleSub* first = push();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sampleHand, first->hand());
    EXPECT_EQ(sampleCoins, first->coins());
    EXPECT_EQ(first->hand()->getLocalZOrder(), 100);
    EXPECT_EQ(first->coins()->getLocalZOrder(), 200);

    // A scene that replaces it keeps its own services in the globals when the first one goes.
    Director::instance().replaceScene(SampleSub::createScene());
    h.frames(2);
    SampleSub* second = dynamic_cast<SampleSub*>(h.scene()->getChildren().front());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(sampleHand, second->hand());
    EXPECT_EQ(sampleCoins, second->coins());

    // Popped and gone: nothing names it any more.
    second->popAfter(0.5);
    h.seconds(0.6);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    h.frames(2);
    EXPECT_EQ(sampleHand, nullptr);
    EXPECT_EQ(sampleCoins, nullptr);
}

TEST_F(SubSceneTest, BackKeyListensAfterTheDelayAndPopsHappenOnce) {
    h.boot(Scene::create());
    SampleSub* s = push();
    h.seconds(room::kKeysDelay - 0.1);
    EXPECT_FALSE(s->isKeyboardEnabled());
    h.seconds(0.2);
    EXPECT_TRUE(s->isKeyboardEnabled());
    h.key();
    EXPECT_EQ(h.scene(), s->getParent()) << "a key changes nothing";

    // A second pop request in the same frame must not pop the room below as well.
    s->change_scene(0);
    s->change_scene(0);
    h.seconds(0.5);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    EXPECT_EQ(h.sceneChanges(), (std::vector<std::string>{"run Scene", "push SampleSub", "pop SampleSub"}));
}

// Finger 0 holds; finger 1 comes and goes; then finger 0 lets go by lifting or by a cancel.
TEST_F(SubSceneTest, OnlyTheHoldingFingerMovesOrLetsGo) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "lifted");
        h.boot(Scene::create());
        SampleSub* s = push();
        h.down(0, {100, 100});
        ASSERT_TRUE(s->isHeld());
        h.down(1, {500, 500});
        h.move(1, {600, 500});
        h.up(1, {600, 500});
        h.cancel(1, {600, 500});
        EXPECT_TRUE(s->isHeld());
        h.move(0, {120, 100});
        if (cancel) {
            h.cancel(0, {120, 100});
        } else {
            h.up(0, {120, 100});
        }
        EXPECT_FALSE(s->isHeld());
        h.down(1, {600, 500});
        h.move(1, {700, 500});
        h.up(1, {700, 500});
        EXPECT_EQ(s->calls, (std::vector<std::string>{"began 0", "began 1", "held move 0", "release 0",
                                                      "began 1", "free move 1", "free end 1"}));
    }
}

TEST_F(SubSceneTest, ASceneThatCannotBeMadeLeavesTheCallerItsScene) {
    SampleSub::failInit = true;
    EXPECT_EQ(SampleSub::createScene(), nullptr);
}

}  // namespace
