// The hint layer: hints that repeat until hidden, the praise rotation with its guard, particle
// bursts, and arrow and ring numbers kept inside their arrays.
#include <gtest/gtest.h>

#include "engine/scene/particle_system.h"
#include "services_test_support.h"

using namespace engine;
using services_test::ServicesTest;
using services_test::TestRoom;

namespace {

constexpr Vec2 kParked{10000, 10000};
const char* const kVoices[] = {"amazing.mp3",
                               "awesome.mp3",
                               "perfect.mp3",
                               "fantastic.mp3",
                               "great.mp3",
                               "welldone.mp3",
                               "wonderful.mp3",
                               "you_are_very_telented.mp3",
                               "you_have_got_skills.mp3",
                               "excellent.mp3"};

class HandIndicationTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        hint = bootRoom()->hand;
    }
    // The praise voices played so far, in order.
    static std::vector<std::string> voices() {
        std::vector<std::string> out;
        for (const auto& e : sound().callsOf(AudioCall::PlayEffect))
            for (const char* v : kVoices)
                if (e.file == v) out.push_back(e.file);
        return out;
    }
    Hand_Indication* hint = nullptr;
};

TEST_F(HandIndicationTest, MinusOneRepeatsUntilHiddenAndACountParksAtItsEnd) {
    hint->OneWayMove({100, 100}, {400, 300}, 0, 0, 1, -1);
    hint->Arrow1Indi({500, 500}, 0.1f, 1, -1);
    hint->TapEffect({600, 200}, 0.1f, 1, -1, 90);
    h.seconds(120);
    EXPECT_GT(hint->hand()->getNumberOfRunningActions(), 0u);
    EXPECT_NE(hint->hand()->getPosition(), kParked);
    EXPECT_TRUE(hint->singleArrow()->isVisible());
    hint->HideHand();
    hint->HideArrow1();
    for (Sprite* s : {hint->hand(), hint->toolHand(), hint->singleArrow()}) {
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(s->getPosition(), kParked);
    }
    EXPECT_EQ(hint->hand()->getOpacity(), 0);
    EXPECT_FALSE(hint->singleArrow()->isVisible());

    // Two cycles of 1.5 s, then parked.
    hint->OneWayMove({100, 100}, {400, 300}, 0, 0, 1, 2);
    h.seconds(2.9);
    EXPECT_NE(hint->hand()->getPosition(), kParked);
    h.seconds(0.2);
    EXPECT_EQ(hint->hand()->getPosition(), kParked);
    EXPECT_EQ(hint->hand()->getOpacity(), 0);
}

TEST_F(HandIndicationTest, EveryHintRunsItsCyclesAfterItsDelayThenParks) {
    const Vec2 a{150, 250}, b{450, 350}, c{650, 150};
    constexpr float kDelay = 0.3f;
    constexpr int kCycles = 2;
    struct Case {
        const char* name;
        std::function<void(Hand_Indication*)> start;
        std::function<Sprite*(Hand_Indication*)> sprite;
        double cycle;      // one cycle, seconds
        int firstOpacity;  // shortly after the delay; -1: not checked
        double lead = 0;   // between the delay and the first cycle
    };
    auto hand = [](Hand_Indication* hi) { return hi->hand(); };
    auto tool = [](Hand_Indication* hi) { return hi->toolHand(); };
    const Case cases[] = {
        {"OneWayMove", [&](Hand_Indication* hi) { hi->OneWayMove(a, b, 0, kDelay, 1, kCycles); }, hand, 1.5,
         255},
        {"TowWayMove", [&](Hand_Indication* hi) { hi->TowWayMove(a, b, 0, kDelay, 1, kCycles); }, hand, 2.0,
         255},
        {"TwoMove", [&](Hand_Indication* hi) { hi->TwoMove(a, b, c, 0, kDelay, 1, kCycles); }, hand, 2.5,
         255},
        {"Blink", [&](Hand_Indication* hi) { hi->Blink(a, 0, kDelay, 1, kCycles); }, hand, 1.0, -1},
        {"OneWayMove_MoveTool",
         [&](Hand_Indication* hi) { hi->OneWayMove_MoveTool(a, b, 90, kDelay, 1, kCycles); }, tool, 2.3, 150},
        {"OneWayMove_Blink", [&](Hand_Indication* hi) { hi->OneWayMove_Blink(a, b, 90, kDelay, 1, kCycles); },
         tool, 1.5, 150},
        {"OneWayMove_Rotate",
         [&](Hand_Indication* hi) { hi->OneWayMove_Rotate(a, b, 90, kDelay, 1, kCycles); }, tool, 2.7, 150},
        {"Arrow1Indi", [&](Hand_Indication* hi) { hi->Arrow1Indi(a, kDelay, 1, kCycles); },
         [](Hand_Indication* hi) { return hi->singleArrow(); }, 0.4, -1},
        {"Arrow2Indi", [&](Hand_Indication* hi) { hi->Arrow2Indi(a, kDelay, 1, kCycles, 7); },
         [](Hand_Indication* hi) { return hi->arrow(7); }, 0.4, -1},
        {"Round1Indi1", [&](Hand_Indication* hi) { hi->Round1Indi1(a, kDelay, 1, kCycles, 5, 0); },
         [](Hand_Indication* hi) { return hi->ring(5); }, 0.8, -1, 0.1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        resetGameState();
        hint = bootRoom()->hand;
        Sprite* s = k.sprite(hint);
        double t0 = now();
        k.start(hint);
        EXPECT_EQ(s->getPosition(), a) << "placed at once";
        h.seconds(t0 + kDelay - 0.05 - now());
        EXPECT_EQ(s->getPosition(), a) << "still waiting out the delay";
        if (k.firstOpacity >= 0) {
            h.seconds(t0 + kDelay + 0.05 - now());
            EXPECT_EQ(s->getOpacity(), k.firstOpacity);
        }
        double end = kDelay + k.lead + kCycles * k.cycle;
        h.seconds(t0 + end - 0.05 - now());
        EXPECT_NE(s->getPosition(), kParked) << "the last cycle still runs";
        h.seconds(t0 + end + 0.05 - now());
        EXPECT_EQ(s->getPosition(), kParked);
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
        if (s == hint->singleArrow() || s == hint->arrow(7))
            EXPECT_FALSE(s->isVisible());
        else
            EXPECT_EQ(s->getOpacity(), 0);
    }
}

TEST_F(HandIndicationTest, TapEffectPressesFromTheOldScaleAndStaysShownWhereItIs) {
    const Vec2 at{600, 200};
    hint->TapEffect(at, 0.1f, 1, 2, 90);
    EXPECT_EQ(hint->hand()->getOpacity(), 0);
    EXPECT_EQ(hint->hand()->getRotation(), 90);
    EXPECT_EQ(hint->hand()->getScale(), 0) << "the scale is left as it was";
    h.seconds(0.15);
    EXPECT_EQ(hint->hand()->getOpacity(), 255);
    // Two presses of 0.6 s: down to 0.9, back to 1.
    h.seconds(0.55);
    EXPECT_NEAR(hint->hand()->getScale(), 1, 0.02);
    h.seconds(0.3);
    EXPECT_NEAR(hint->hand()->getScale(), 0.9f, 0.02);
    h.seconds(1);
    EXPECT_EQ(hint->hand()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hint->hand()->getPosition(), at);
    EXPECT_EQ(hint->hand()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(hint->hand()->getScale(), 1);
}

TEST_F(HandIndicationTest, BlinkReplacesTheHandsHintWhileOneWayMoveAddsToIt) {
    hint->OneWayMove({100, 100}, {400, 300}, 0, 0, 1, -1);
    hint->OneWayMove({100, 100}, {400, 300}, 0, 0, 1, -1);
    EXPECT_EQ(hint->hand()->getNumberOfRunningActions(), 2u);
    hint->Blink({300, 300}, 0, 0, 1, -1);
    EXPECT_EQ(hint->hand()->getNumberOfRunningActions(), 1u);
    h.seconds(0.5);
    EXPECT_EQ(hint->hand()->getPosition(), (Vec2{300, 300}));
}

TEST_F(HandIndicationTest, PraiseRotatesThroughTenVoicesAtMostOncePerGuard) {
    app_cnt = 0;
    // Three calls within a second: one voice.
    hint->Appriciation();
    h.seconds(0.5);
    hint->Appriciation();
    h.seconds(0.4);
    hint->Appriciation();
    EXPECT_EQ(voices(), std::vector<std::string>{"amazing.mp3"});
    EXPECT_EQ(app_cnt, 1);
    EXPECT_TRUE(Log::has("cnt 1"));

    h.seconds(0.68);  // 1.58 s after the first: still guarded
    hint->Appriciation();
    EXPECT_EQ(app_cnt, 1);
    h.seconds(0.05);
    hint->Appriciation();
    EXPECT_EQ(app_cnt, 2);

    // The rest of the round and on past the end: after "excellent.mp3" comes "amazing.mp3".
    for (int i = 0; i < 9; ++i) {
        h.seconds(1.65);
        hint->Appriciation();
    }
    std::vector<std::string> expected(std::begin(kVoices), std::end(kVoices));
    expected.push_back("amazing.mp3");
    EXPECT_EQ(voices(), expected);
    EXPECT_EQ(app_cnt, 1);
}

TEST_F(HandIndicationTest, PraiseAtTenWhileGuardedWrapsSilently) {
    app_cnt = 3;
    hint->Appriciation();  // plays voice 4 and starts the guard
    app_cnt = 10;
    hint->Appriciation();
    EXPECT_EQ(app_cnt, 0);
    EXPECT_EQ(voices().size(), 1u);
    h.seconds(1.7);
    hint->Appriciation();
    EXPECT_EQ(voices().back(), "amazing.mp3");
}

TEST_F(HandIndicationTest, SmallBurstComesAfterItsDelayWithSoundAndPraise) {
    hint->Particle({200, 300}, 0.5f, false);
    auto bursts = h.findAllByType<ParticleSystem>(hint);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_FALSE(bursts[0]->isActive());
    EXPECT_EQ(bursts[0]->getPosition(), (Vec2{200, 300}));
    h.seconds(0.45);
    EXPECT_TRUE(plays("tool_complete.mp3").empty());
    h.seconds(0.1);
    EXPECT_TRUE(bursts[0]->isActive());
    EXPECT_EQ(plays("tool_complete.mp3").size(), 1u);
    EXPECT_EQ(voices().size(), 1u);

    hint->Particle({512, 384}, 1, true);
    h.seconds(1.05);
    EXPECT_EQ(plays("XJ_Full_Screen.mp3").size(), 1u);
    EXPECT_EQ(voices().size(), 1u);  // no praise for the big one
    EXPECT_EQ(h.findAllByType<ParticleSystem>(hint).back()->pictureName(), "bg_sparkle.plist");
}

TEST_F(HandIndicationTest, SecondBurstWithinTheDelayRestartsOnlyTheSecondSystem) {
    hint->Particle({100, 100}, 0.5f, false);
    h.seconds(0.2);
    hint->Particle({700, 100}, 0.5f, false);
    auto bursts = h.findAllByType<ParticleSystem>(hint);
    ASSERT_EQ(bursts.size(), 2u);
    h.seconds(0.35);  // the first call-back has run
    EXPECT_FALSE(bursts[0]->isActive());
    EXPECT_TRUE(bursts[1]->isActive());
    h.seconds(0.2);  // and the second
    EXPECT_FALSE(bursts[0]->isActive());
    EXPECT_EQ(bursts[0]->getParticleCount(), 0u);
    EXPECT_EQ(plays("tool_complete.mp3").size(), 2u);
}

TEST_F(HandIndicationTest, SecondParticleKindHasItsOwnSlotsAndItsOwnBigEffect) {
    // A small burst of each kind within one delay: each restarts its own system.
    hint->Particle({100, 100}, 0.5f, false);
    hint->Particle1({700, 100}, 0.5f, false);
    auto bursts = h.findAllByType<ParticleSystem>(hint);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[1]->pictureName(), "toolComplete.plist");
    h.seconds(0.55);
    EXPECT_TRUE(bursts[0]->isActive());
    EXPECT_TRUE(bursts[1]->isActive());
    EXPECT_EQ(plays("tool_complete.mp3").size(), 2u);
    EXPECT_EQ(voices().size(), 1u);  // the second praise falls inside the guard

    hint->Particle1({512, 384}, 1, true);
    Node* big = h.findAllByType<ParticleSystem>(hint).back();
    EXPECT_EQ(big->pictureName(), "fullscreen_star.plist");
    h.seconds(0.95);
    EXPECT_TRUE(plays("GQ_Full_Screen.mp3").empty());
    h.seconds(0.1);
    EXPECT_EQ(plays("GQ_Full_Screen.mp3").size(), 1u);
    EXPECT_TRUE(static_cast<ParticleSystem*>(big)->isActive());
    EXPECT_TRUE(plays("XJ_Full_Screen.mp3").empty());
    EXPECT_EQ(voices().size(), 1u);
}

TEST_F(HandIndicationTest, HiddenArrowTwoStaysVisibleAtOpacityZero) {
    hint->Arrow2Indi({300, 400}, 0.1f, 1, -1, 4);
    h.seconds(0.5);
    Sprite* a = hint->arrow(4);
    EXPECT_TRUE(a->isVisible());
    hint->HideArrow2(4);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getOpacity(), 0);
    EXPECT_EQ(a->getPosition(), kParked);
    hint->Arrow2Indi({300, 400}, 0.1f, 1, -1, 4);
    EXPECT_EQ(a->getOpacity(), 255);

    hint->HideAllArrow2(4);
    EXPECT_FALSE(a->isVisible());
}

TEST_F(HandIndicationTest, IndexesOutsideTheArraysOnlyLog) {
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"Arrow2Indi: no arrow 0",
         [&] {
             hint->Arrow2Indi({1, 1}, 0, 1, 1, 0);
         }},
        {"Arrow2Indi: no arrow 16",
         [&] {
             hint->Arrow2Indi({1, 1}, 0, 1, 1, 16);
         }},
        {"HideArrow2: no arrow -1", [&] { hint->HideArrow2(-1); }},
        {"Round1Indi1: no ring 21",
         [&] {
             hint->Round1Indi1({1, 1}, 0, 1, 1, 21, 0);
         }},
        {"HideRound1: no ring 0", [&] { hint->HideRound1(0); }},
        {"HideAllArrow2: only 15 arrows, not 40", [&] { hint->HideAllArrow2(40); }},
        {"HideAllRound1: only 20 rings, not 99", [&] { hint->HideAllRound1(99); }},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_TRUE(Log::has(c.what)) << c.what;
    }
    h.seconds(1);
    for (int i = 1; i <= Hand_Indication::kArrowCount; ++i)
        EXPECT_EQ(hint->arrow(i)->getPosition(), kParked);
    for (int i = 1; i <= Hand_Indication::kRingCount; ++i)
        EXPECT_EQ(hint->ring(i)->getPosition(), kParked);
}

}  // namespace
