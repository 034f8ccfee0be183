#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace engine;

namespace {

constexpr float kDt = 1 / 60.f;

// What a probe saw; kept outside the probe so it can be read after the probe is gone.
struct ProbeLog {
    int starts = 0;
    int stops = 0;
    std::vector<float> updates;
};

// A plain interval action that counts its hooks.
class Probe : public ActionInterval {
public:
    static Probe* create(float duration, ProbeLog* log) {
        auto* p = new Probe(duration, log);
        p->autorelease();
        return p;
    }
    Probe(float duration, ProbeLog* log) : ActionInterval(duration), log_(log) {}
    void start(Node* target) override {
        ActionInterval::start(target);
        ++log_->starts;
    }
    void update(float t) override { log_->updates.push_back(t); }
    void stop() override { ++log_->stops; }

private:
    ProbeLog* log_;
};

// A running scene with one node in it; frames are numbered from 1 as the director counts them.
class Actions : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Log::clear();
        Log::setQuiet(true);
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        Director::instance().reset();
        Log::setQuiet(false);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            Director::instance().step(kDt);
    }
    static unsigned long long frame() { return Director::instance().getFrameCount(); }
    // A call-back that writes the frame it ran in (and a name) into `calls`.
    CallFunc* mark(const std::string& name) {
        return CallFunc::create([this, name] { calls.push_back(name + "@" + std::to_string(frame())); });
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

// ---- sequence, spawn, repeat -----------------------------------------------------------------

TEST_F(Actions, SequenceCallsBackAtTheFramesItsChildrenEnd) {
    node->runAction(Sequence::create(mark("first"), DelayTime::create(0.5f), mark("half"), mark("again"),
                                     DelayTime::create(0.5f), mark("end"), nullptr));
    frames(70);
    EXPECT_EQ(calls, (std::vector<std::string>{"first@1", "half@30", "again@30", "end@60"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, SeveralChildrenFinishWithinOneLongFrame) {
    node->runAction(Sequence::create({DelayTime::create(0.1f), mark("a"), DelayTime::create(0.1f), mark("b"),
                                      DelayTime::create(1), mark("c")}));
    Director::instance().step(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@1", "b@1"}));
    Director::instance().step(1.0f);
    EXPECT_EQ(calls.back(), "c@2");
}

TEST_F(Actions, SequenceStartsAndStopsChildrenInOrder) {
    std::vector<std::string> order;
    struct Named : ActionInterval {
        Named(float d, std::string n, std::vector<std::string>* o) : ActionInterval(d), name(n), out(o) {}
        void start(Node* t) override {
            ActionInterval::start(t);
            out->push_back("start " + name);
        }
        void stop() override { out->push_back("stop " + name); }
        std::string name;
        std::vector<std::string>* out;
    };
    auto* a = new Named(0.25f, "a", &order);
    auto* b = new Named(0, "b", &order);
    auto* c = new Named(0.25f, "c", &order);
    for (auto* x : {a, b, c})
        x->autorelease();
    node->runAction(Sequence::create({a, b, c}));
    EXPECT_EQ(order, (std::vector<std::string>{"start a"}));  // the first child starts with the sequence
    frames(30);
    EXPECT_EQ(order,
              (std::vector<std::string>{"start a", "stop a", "start b", "stop b", "start c", "stop c"}));
}

TEST_F(Actions, SpawnLastsAsLongAsItsLongestChildAndStopsEachAtItsOwnEnd) {
    ProbeLog shortOne, longOne;
    node->runAction(Spawn::create(Probe::create(0.5f, &shortOne), Probe::create(1, &longOne), mark("now")));
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"now@1"}));
    frames(29);
    EXPECT_EQ(shortOne.stops, 1);
    EXPECT_EQ(shortOne.updates.back(), 1.0f);
    EXPECT_EQ(longOne.stops, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_EQ(longOne.stops, 1);
    EXPECT_EQ(shortOne.updates.size(), 30u);  // not ticked after its end
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatRestartsItsInnerActionEveryCycle) {
    ProbeLog p;
    node->runAction(Repeat::create(Probe::create(0.5f, &p), 3));
    frames(89);
    EXPECT_EQ(p.starts, 3);
    EXPECT_EQ(p.stops, 2);
    frames(1);
    EXPECT_EQ(p.stops, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(10);
    EXPECT_EQ(p.starts, 3);
}

TEST_F(Actions, RepeatOfTheLargestCountCountsWholeCyclesExactly) {
    int count = 0;
    auto* cycle = Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++count; }));
    auto* repeat = Repeat::create(cycle, 4294967295u);
    EXPECT_EQ(repeat->getDuration(), 4294967295.0);
    node->runAction(repeat);
    frames(59);
    EXPECT_EQ(count, 0);
    frames(1);
    EXPECT_EQ(count, 1);
    frames(179);
    EXPECT_EQ(count, 3);
    frames(1);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(repeat->cyclesDone(), 4u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, ZeroLengthChildrenRunOnceWhenReached) {
    int n = 0;
    auto* once = CallFunc::create([&] { ++n; });
    node->runAction(Repeat::create(Sequence::create({once, once}), 3));
    frames(1);
    EXPECT_EQ(n, 6);  // three cycles of two calls, all in the first step
    frames(5);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatForeverKeepsInStepWithTheClock) {
    int pulses = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++pulses; }))));
    frames(600);
    EXPECT_EQ(pulses, 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, RepeatForeverOfAZeroLengthActionRunsItOncePerFrame) {
    int n = 0;
    ProbeLog p;
    node->runAction(
        RepeatForever::create(Spawn::create(CallFunc::create([&] { ++n; }), Probe::create(0, &p))));
    frames(5);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(p.stops, 5);
    node->stopAllActions();
    EXPECT_EQ(p.starts, 6);  // the sixth run was started for the next frame; stopping ends it
    EXPECT_EQ(p.stops, 6);
}

// ---- the stop hook ---------------------------------------------------------------------------

TEST_F(Actions, StopHookRunsExactlyOnceOnEveryPath) {
    struct Case {
        const char* path;
        std::function<Action*(ProbeLog*)> build;
        int framesBefore;
        std::function<void(Node*)> end;  // how it is ended early (or nothing)
        int framesAfter;
    };
    auto nothing = [](Node*) {};
    const Case cases[] = {
        {"natural end", [](ProbeLog* p) { return Probe::create(0.5f, p); }, 40, nothing, 10},
        {"sequence moves past it",
         [](ProbeLog* p) { return Sequence::create(Probe::create(0.25f, p), DelayTime::create(1)); }, 20,
         nothing, 10},
        {"spawn, shorter child",
         [](ProbeLog* p) { return Spawn::create(Probe::create(0.25f, p), DelayTime::create(1)); }, 20,
         nothing, 50},
        {"eased", [](ProbeLog* p) { return EaseSineOut::create(Probe::create(0.25f, p)); }, 20, nothing, 10},
        {"stopAllActions", [](ProbeLog* p) { return Probe::create(1, p); }, 10,
         [](Node* n) { n->stopAllActions(); }, 10},
        {"stopAllActions inside a sequence",
         [](ProbeLog* p) { return Sequence::create(DelayTime::create(0.1f), Probe::create(1, p)); }, 10,
         [](Node* n) { n->stopAllActions(); }, 10},
        {"stopAllActions inside a spawn in a repeat",
         [](ProbeLog* p) {
             return Repeat::create(Spawn::create(Probe::create(1, p), DelayTime::create(1)), 5);
         },
         10, [](Node* n) { n->stopAllActions(); }, 10},
        {"stopAllActions inside an eased repeat forever",
         [](ProbeLog* p) { return RepeatForever::create(EaseBackIn::create(Probe::create(1, p))); }, 10,
         [](Node* n) { n->stopAllActions(); }, 10},
        {"node cleanup",
         [](ProbeLog* p) { return Sequence::create(Probe::create(1, p), DelayTime::create(1)); }, 10,
         [](Node* n) { n->removeFromParent(); }, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RefPtr<Node> n = Node::create();
        scene->addChild(n.get());
        ProbeLog p;
        n->runAction(c.build(&p));
        frames(c.framesBefore);
        c.end(n.get());
        frames(c.framesAfter);
        EXPECT_EQ(p.starts, 1);
        EXPECT_EQ(p.stops, 1);
        scene->removeChild(n.get());
    }
}

TEST_F(Actions, CallBackThatStopsItsSequenceEndsTheIterationAtOnce) {
    ProbeLog before, after;
    RefPtr<Repeat> outer = Repeat::create(
        Sequence::create({Probe::create(0.1f, &before), CallFunc::create([this] { node->stopAllActions(); }),
                          mark("never"), Probe::create(0, &after)}),
        3);
    node->runAction(outer.get());
    frames(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(after.starts, 0);
    EXPECT_EQ(before.starts, 1);  // no second cycle either
    EXPECT_EQ(before.stops, 1);
    EXPECT_FALSE(outer->isStarted());
    EXPECT_EQ(outer->cyclesDone(), 0u);
}

TEST_F(Actions, RemoveSelfInsideASequenceStopsItAndTheNodeSurvivesTheFrame) {
    ProbeLog running;
    Node* child = Node::create();
    node->addChild(child);
    child->runAction(
        Spawn::create(Probe::create(2, &running),
                      Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(), mark("never"))));
    frames(30);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(running.stops, 1);  // cleanup stopped the spawn's other child too
    frames(5);
}

// ---- interval actions ------------------------------------------------------------------------

TEST_F(Actions, TwoMoveBysOnOneNodeAddUp) {
    node->setPosition(10, 10);
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 50}));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3);
}

TEST_F(Actions, ToActionsStartWhereTheNodeIsAndEndExactlyOnTarget) {
    struct Case {
        const char* what;
        std::function<FiniteTimeAction*()> make;
        std::function<bool(const Node*)> atTarget;
    };
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.5f, {509.295776f, 318.000305f});
         },
         [](const Node* n) { return n->getPosition() == Vec2(509.295776f, 318.000305f); }},
        {"JumpTo",
         [] {
             return JumpTo::create(0.7f, {908.619812f, 111.600197f}, 40, 3);
         },
         [](const Node* n) { return n->getPosition() == Vec2(908.619812f, 111.600197f); }},
        {"ScaleTo x,y", [] { return ScaleTo::create(0.5f, 0, 1); },
         [](const Node* n) { return n->getScaleX() == 0 && n->getScaleY() == 1; }},
        {"ScaleBy", [] { return ScaleBy::create(0.3f, 0.9f); },
         [](const Node* n) { return n->getScaleX() == 0.5f * 0.9f && n->getScaleY() == 0.5f * 0.9f; }},
        {"RotateTo 720", [] { return RotateTo::create(1, 720); },
         [](const Node* n) { return n->getRotation() == 720; }},
        {"RotateBy", [] { return RotateBy::create(0.4f, -90); },
         [](const Node* n) { return n->getRotation() == 30 - 90; }},
        {"RotateTo 3-D",
         [] {
             return RotateTo::create(1, Vec3{-3, 0, 0});
         },
         [](const Node* n) {
             return n->getRotation3D() == Vec3{-3, 0, 0};
         }},
        {"RotateBy 3-D",
         [] {
             return RotateBy::create(1, Vec3{3, 2, 1});
         },
         [](const Node* n) {
             return n->getRotation3D() == Vec3{3, 2, 31};
         }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 200); },
         [](const Node* n) { return n->getOpacity() == 200; }},
        {"FadeOut", [] { return FadeOut::create(0.2f); }, [](const Node* n) { return n->getOpacity() == 0; }},
        {"TintTo", [] { return TintTo::create(0.5f, 12, 34, 56); },
         [](const Node* n) {
             return n->getColor() == Color3B{12, 34, 56};
         }},
        {"eased FadeTo", [] { return EaseElasticOut::create(FadeTo::create(0.5f, 254)); },
         [](const Node* n) { return n->getOpacity() == 254; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setPosition(3.3f, 7.7f);
        n->setScale(0.5f);
        n->setRotation(30);
        scene->addChild(n);
        n->runAction(c.make());
        frames(60);
        EXPECT_TRUE(c.atTarget(n));
        scene->removeChild(n);
    }
}

TEST_F(Actions, RotateToInterpolatesStraightWithoutShortestPath) {
    node->runAction(RotateTo::create(1, 720));
    frames(30);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
    frames(30);
    EXPECT_EQ(node->getRotation(), 720);
}

TEST_F(Actions, JumpByHopsAboveItsLineAndAddsUp) {
    node->setPosition(0, 0);
    node->runAction(JumpBy::create(1, {100, 0}, 50, 2));
    frames(15);  // the top of the first hop
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    frames(15);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

// The title screen's breathing: a fade to 200 and back, forever.
TEST_F(Actions, RepeatedFadeReachesEachEndExactly) {
    node->runAction(
        RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 200), FadeTo::create(0.5f, 255))));
    for (int cycle = 0; cycle < 3; ++cycle) {
        frames(30);
        EXPECT_EQ(node->getOpacity(), 200);
        frames(30);
        EXPECT_EQ(node->getOpacity(), 255);
    }
}

TEST_F(Actions, BlinkRestoresTheVisibilityItFound) {
    struct Case {
        const char* path;
        bool visibleBefore;
        int framesRun;
        std::function<void(Node*)> end;
    };
    auto nothing = [](Node*) {};
    auto stopAll = [](Node* n) { n->stopAllActions(); };
    auto remove = [](Node* n) { n->removeFromParent(); };
    const Case cases[] = {
        {"natural end", true, 60, nothing},
        {"natural end, hidden", false, 60, nothing},
        {"stopped while hidden", true, 4, stopAll},
        {"stopped while shown, hidden before", false, 10, stopAll},
        {"node cleanup", true, 4, remove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RefPtr<Node> n = Node::create();
        scene->addChild(n.get());
        n->setVisible(c.visibleBefore);
        n->runAction(Blink::create(1, 5));  // hidden for the first 0.1 s of each 0.2 s
        frames(c.framesRun);
        if (c.framesRun < 60) {
            EXPECT_EQ(n->isVisible(), c.framesRun == 10);  // hidden at frame 4, shown at frame 10
        }
        c.end(n.get());
        EXPECT_EQ(n->isVisible(), c.visibleBefore);
        scene->removeChild(n.get());
    }
}

TEST_F(Actions, InstantActionsActWhenReached) {
    Node* seen = nullptr;
    node->setPosition(1, 2);
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.5f), Place::create({7, 8}),
                                     Show::create(), CallFuncN::create([&](Node* n) { seen = n; })));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(1, 2));
    frames(29);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_EQ(seen, node);
}

// The loading screen's title: a wait, then a horizontal flip.
TEST_F(Actions, TitleFlipScalesThroughZeroAndBack) {
    node->runAction(Sequence::create(DelayTime::create(1), ScaleTo::create(0.5f, 1, 1),
                                     ScaleTo::create(0.5f, 0, 1), ScaleTo::create(0.5f, 1, 1),
                                     mark("ticking")));
    frames(90);
    EXPECT_EQ(node->getScaleX(), 1);
    frames(30);
    EXPECT_EQ(node->getScaleX(), 0);
    EXPECT_TRUE(calls.empty());
    frames(30);
    EXPECT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"ticking@150"}));
}

TEST_F(Actions, NullChildrenAreSkippedWithALogLine) {
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    auto* seq = Sequence::create({DelayTime::create(0.5f), nullptr, mark("end")});
    EXPECT_EQ(seq->size(), 2u);
    EXPECT_TRUE(Log::has("Sequence: null action skipped"));
    Log::clear();
    EXPECT_EQ(Sequence::create(DelayTime::create(0.5f), mark("x"), nullptr)->size(), 2u);
    EXPECT_TRUE(Log::lines().empty());  // the end marker is not a mistake
}

// ---- frame animation -------------------------------------------------------------------------

TEST_F(Actions, NumberedPicturesFollowThePattern) {
    EXPECT_EQ(Animation::numberedPictures("frame%d.png", 1, 3),
              (std::vector<std::string>{"frame1.png", "frame2.png", "frame3.png"}));
    EXPECT_EQ(Animation::numberedPictures("walk_%02d.png", 9, 11),
              (std::vector<std::string>{"walk_09.png", "walk_10.png", "walk_11.png"}));
    EXPECT_EQ(Animation::numberedPictures("100%% f%d", 2, 1),
              (std::vector<std::string>{"100% f2", "100% f1"}));
    EXPECT_TRUE(Animation::numberedPictures("frame%s.png", 1, 3).empty());
    EXPECT_TRUE(Animation::numberedPictures("frame.png", 1, 3).empty());
    EXPECT_TRUE(Animation::numberedPictures("f%d_%d.png", 1, 3).empty());
    EXPECT_EQ(Log::count("numbered pictures: \"frame%s.png\" needs one integer conversion"), 1u);
}

TEST_F(Actions, AnimateShowsEachFrameForItsDelayThenRestoresOrKeeps) {
    struct Case {
        const char* what;
        bool restore;
        int framesRun;
        bool stopEarly;
        const char* pictureAfter;
    };
    const Case cases[] = {
        {"restores at its end", true, 60, false, "idle.png"},
        {"keeps the last", false, 60, false, "frame4.png"},
        {"restores when stopped early", true, 8, true, "idle.png"},
        {"keeps the reached frame when stopped early", false, 8, true, "frame2.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* s = Sprite::create("idle.png");
        scene->addChild(s);
        auto* anim = Animate::create(Animation::numberedPictures("frame%d.png", 1, 4), 0.1f, c.restore);
        EXPECT_NEAR(anim->getDuration(), 0.4, 1e-6);
        s->runAction(anim);
        std::vector<std::string> shown;
        for (int i = 0; i < c.framesRun; ++i) {
            frames(1);
            if (i < 24) shown.push_back(s->pictureName());
        }
        if (!c.stopEarly) {
            // 0.1 s (six frames) per picture: the second shows from frame 6, the last from frame 18;
            // frame 24 ends the animation.
            for (int i = 0; i < 23; ++i) {
                int picture = std::min((i + 1) / 6, 3) + 1;
                EXPECT_EQ(shown[i], "frame" + std::to_string(picture) + ".png") << "frame " << i + 1;
            }
        }
        if (c.stopEarly) s->stopAllActions();
        EXPECT_EQ(s->pictureName(), c.pictureAfter);
        scene->removeChild(s);
    }
}

TEST_F(Actions, AnimateOnANodeThatIsNotASpriteDoesNothing) {
    node->runAction(Animate::create({"a.png", "b.png"}, 0.1f));
    frames(20);
    EXPECT_TRUE(Log::has("Animate: the target is not a sprite"));
}
