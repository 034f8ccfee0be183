#include "engine/core/event_dispatcher.h"

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

struct Touches : ::testing::Test {
    test::Harness h;
    Scene* scene = nullptr;
    std::string log;  // "name:phase id" entries

    void SetUp() override {
        scene = Scene::create();
        h.boot(scene);
    }
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [=, this](Touch* t) {
            log += name + ":b" + std::to_string(t->getId()) + " ";
            return claim;
        };
        l->onTouchMoved = [=, this](Touch* t) { log += name + ":m" + std::to_string(t->getId()) + " "; };
        l->onTouchEnded = [=, this](Touch* t) { log += name + ":e" + std::to_string(t->getId()) + " "; };
        Director::instance().eventDispatcher().addListener(l, node);
        return l;
    }
    Node* child(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
};

}  // namespace

TEST_F(Touches, DrawnLastIsAskedFirst) {
    Layer* back = Layer::create();
    Layer* front = Layer::create();
    scene->addChild(front, 2);
    scene->addChild(back, 1);
    Node* under = child(front, -1);  // drawn before its parent
    Node* over = child(front, 0);    // drawn after its parent
    listen(back, "back", false, false);
    listen(front, "front", false, false);
    listen(under, "under", false, false);
    listen(over, "over", false, false);
    h.tap(10, 10);
    EXPECT_EQ(log, "over:b0 front:b0 under:b0 back:b0 ");
}

TEST_F(Touches, ClaimingAndSwallowing) {
    struct Case {
        const char* what;
        bool topClaims, topSwallows;
        const char* expected;
    };
    const Case cases[] = {
        {"not claimed: passes on, no later events", false, true, "top:b0 low:b0 low:e0 "},
        {"claimed, not swallowed: both get everything", true, false, "top:b0 low:b0 top:e0 low:e0 "},
        {"claimed and swallowed: the lower one gets nothing", true, true, "top:b0 top:e0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().eventDispatcher().clear();
        log.clear();
        Layer* low = Layer::create();
        Layer* top = Layer::create();
        scene->addChild(low, 1);
        scene->addChild(top, 2);
        listen(low, "low", true, false);
        listen(top, "top", c.topClaims, c.topSwallows);
        h.tap(50, 50);
        EXPECT_EQ(log, c.expected);
        scene->removeAllChildren();
    }
}

TEST_F(Touches, TwoFingersEachHaveTheirOwnSequence) {
    Layer* a = Layer::create();
    scene->addChild(a);
    listen(a, "a", true, true);
    h.down(0, {10, 10});
    h.down(1, {20, 20});
    h.move(0, {11, 11});
    h.up(1, {20, 20});
    h.move(1, {30, 30});  // already ended: nobody hears it
    h.up(0, {11, 11});
    EXPECT_EQ(log, "a:b0 a:b1 a:m0 a:e1 a:e0 ");
}

TEST_F(Touches, LocationsArriveInTheDesignFrame) {
    Director::instance().setWindowSize({512, 384});  // half-size window
    Layer* a = Layer::create();
    scene->addChild(a);
    Vec2 got;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t) {
        got = t->getLocation();
        return false;
    };
    Director::instance().eventDispatcher().addListener(l, a);
    Director::instance().queueTouch(TouchPhase::Began, 0, {128, 96});  // view: y down
    h.frames(1);
    EXPECT_FLOAT_EQ(got.x, 256);
    EXPECT_FLOAT_EQ(got.y, 768 - 192);
}

TEST_F(Touches, ACoveredSceneHearsNothingUntilItIsOnTopAgain) {
    Layer* room = Layer::create();
    scene->addChild(room);
    listen(room, "room", true, false);
    Scene* popup = Scene::create();
    Director::instance().pushScene(popup);
    h.frames(1);
    h.tap(5, 5);
    EXPECT_EQ(log, "");
    Director::instance().popScene();
    h.frames(1);
    h.tap(5, 5);
    EXPECT_EQ(log, "room:b0 room:e0 ");
}

TEST_F(Touches, FixedPrioritiesComeBeforeAndAfterTheSceneGraph) {
    Layer* a = Layer::create();
    scene->addChild(a);
    listen(a, "graph", false, false);
    auto fixed = [&](const std::string& name, int prio) {
        auto* l = TouchListener::create();
        l->onTouchBegan = [=, this](Touch*) { return log += name + " ", false; };
        Director::instance().eventDispatcher().addListenerWithFixedPriority(l, prio);
    };
    fixed("late", 5);
    fixed("early", -5);
    h.tap(1, 1);
    EXPECT_EQ(log, "early graph:b0 late ");
}

TEST_F(Touches, AListenerRemovedInsideItsHandlerIsSafe) {
    Layer* a = Layer::create();
    scene->addChild(a);
    Layer* b = Layer::create();
    scene->addChild(b);
    listen(a, "a", true, false);
    auto* l = TouchListener::create();
    l->onTouchBegan = [&, b](Touch*) {
        b->removeFromParent();
        return true;
    };
    Director::instance().eventDispatcher().addListener(l, b);
    h.tap(1, 1);
    EXPECT_EQ(log, "a:b0 a:e0 ");
}

TEST_F(Touches, KeyReleasesReachEnabledLayersOnly) {
    struct Keys : Layer {
        std::vector<KeyCode> got;
        void onKeyReleased(KeyCode k) override { got.push_back(k); }
    };
    auto* on = createAutoreleased<Keys>();
    auto* off = createAutoreleased<Keys>();
    scene->addChild(on);
    scene->addChild(off);
    on->setKeyboardEnabled(true);
    h.key(KeyCode::Back);
    h.key(KeyCode::Other);
    EXPECT_EQ(on->got, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Other}));
    EXPECT_TRUE(off->got.empty());
}
