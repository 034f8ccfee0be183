#include "engine/core/scheduler.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

struct Fixture : ::testing::Test {
    test::Harness h;
    Layer* layer = nullptr;
    void SetUp() override {
        Scene* s = Scene::create();
        layer = Layer::create();
        s->addChild(layer);
        h.boot(s);
    }
    // Frames (counted from the first step after scheduling) on which the call-back ran.
    std::vector<int> calls;
    int frame = 0;
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            h.frames(1);
        }
    }
    Node::ScheduleFn recorder() {
        return [this](float) { calls.push_back(frame); };
    }
};

}  // namespace

using Schedule = Fixture;

TEST_F(Schedule, FirstCallOneIntervalLaterThenEveryIntervalWithoutDrift) {
    layer->schedule(recorder(), "tick", 0.5f);
    run(181);
    EXPECT_EQ(calls, (std::vector<int>{30, 60, 90, 120, 150, 180}));
}

TEST_F(Schedule, IntervalsThatAreNotWholeFramesCarryTheirLeftover) {
    layer->schedule(recorder(), "tick", 0.025f);  // 1.5 frames
    run(12);
    EXPECT_EQ(calls, (std::vector<int>{2, 3, 5, 6, 8, 9, 11, 12}));
}

TEST_F(Schedule, DelayRepeatAndOneShot) {
    layer->schedule(recorder(), "rep", 0.25f, 2, 1.0f);  // first after 1 s, then 2 more
    layer->scheduleOnce([this](float) { calls.push_back(-frame); }, "once", 0.1f);
    run(200);
    EXPECT_EQ(calls, (std::vector<int>{-6, 60, 75, 90}));
    EXPECT_FALSE(layer->isScheduled("rep"));
    EXPECT_FALSE(layer->isScheduled("once"));
}

TEST_F(Schedule, UnschedulingFromInsideTheCall) {
    layer->schedule(
        [this](float) {
            calls.push_back(frame);
            if (calls.size() == 2) layer->unschedule("tick");
        },
        "tick", 0.1f);
    run(60);
    EXPECT_EQ(calls, (std::vector<int>{6, 12}));
}

TEST_F(Schedule, ReschedulingAPendingKeyChangesItsIntervalInsteadOfAddingOne) {
    layer->schedule(recorder(), "tick", 1.0f);
    run(10);
    layer->schedule(recorder(), "tick", 0.5f);
    run(30);
    EXPECT_EQ(calls, (std::vector<int>{30}));
}

TEST_F(Schedule, MemberSchedulesAreKeyedByTheMember) {
    struct Room : Layer {
        int a = 0, b = 0;
        void tickA(float) { ++a; }
        void tickB(float) { ++b; }
    };
    auto* room = createAutoreleased<Room>();
    layer->addChild(room);
    room->schedule(&Room::tickA, 0);
    room->schedule(&Room::tickB, 0);
    run(3);
    room->unschedule(&Room::tickA);
    EXPECT_FALSE(room->isScheduled(&Room::tickA));
    EXPECT_TRUE(room->isScheduled(&Room::tickB));
    run(2);
    EXPECT_EQ(room->a, 3);
    EXPECT_EQ(room->b, 5);
}

TEST_F(Schedule, NodesOutsideTheRunningSceneWait) {
    Node* loose = Node::create();
    loose->retain();
    int n = 0;
    loose->schedule([&](float) { ++n; }, "t", 0);
    run(5);
    EXPECT_EQ(n, 0);
    layer->addChild(loose);
    run(5);
    EXPECT_EQ(n, 5);
    loose->release();
}
