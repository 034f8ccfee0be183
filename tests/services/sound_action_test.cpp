// The sound action: the effect starts with its movement and stops with the action, however the
// action ends.
#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "services/sound_action.h"
#include "services_test_support.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

class SoundActionTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Scene* s = Scene::create();
        node = Sprite::create("arrow.png");
        s->addChild(node);
        h.boot(s);
        t0 = now();
    }
    // When the effect with this id was stopped, or -1.
    static double stoppedAt(unsigned id) {
        for (const auto& e : sound().callsOf(AudioCall::StopEffect))
            if (e.id == id) return e.time;
        return -1;
    }
    Sprite* node = nullptr;
    double t0 = 0;
};

TEST_F(SoundActionTest, CutAtItsOwnLengthInsideALongerSpawn) {
    // The cheer clip lasts 3.35 s; tied to a 1-s movement it is cut at 1 s.
    node->runAction(Spawn::create({MoveTo::create(2, {500, 0}), SoundAction::create("cheer.mp3", 1)}));
    h.frames(1);
    auto played = plays("cheer.mp3");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(sound().effectState(played[0].id), EffectState::Playing);
    h.seconds(1.05);
    EXPECT_EQ(sound().effectState(played[0].id), EffectState::Stopped);
    EXPECT_NEAR(stoppedAt(played[0].id) - t0, 1.0, 2.0 / 60);
    EXPECT_GT(node->getNumberOfRunningActions(), 0u);  // the movement goes on
}

TEST_F(SoundActionTest, SequenceMovesOnRightWhenTheSoundStops) {
    node->runAction(Sequence::create({SoundAction::create("YP_Dustbin_Catch.mp3", 0.76f), Hide::create()}));
    h.seconds(0.72);
    EXPECT_TRUE(node->isVisible());
    h.seconds(0.07);
    EXPECT_FALSE(node->isVisible());
    unsigned id = plays("YP_Dustbin_Catch.mp3").at(0).id;
    EXPECT_EQ(sound().effectState(id), EffectState::Stopped);
    EXPECT_GT(stoppedAt(id), 0);
}

TEST_F(SoundActionTest, EndingTheSequenceEarlyStopsTheEffectAtOnce) {
    struct Case {
        const char* how;
        std::function<void(Sprite*)> end;
    };
    const Case cases[] = {
        {"stop all", [](Sprite* n) { n->stopAllActions(); }},
        {"node removed", [](Sprite* n) { n->removeFromParent(); }},
        {"scene replaced", [](Sprite*) { Director::instance().replaceScene(Scene::create()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Scene* s = Scene::create();
        Sprite* n = Sprite::create("arrow.png");
        s->addChild(n);
        Director::instance().replaceScene(s);
        h.frames(1);
        sound().clearCalls();
        n->runAction(Sequence::create({SoundAction::create("cheer.mp3", 3.35f), Hide::create()}));
        h.seconds(1);
        unsigned id = plays("cheer.mp3").at(0).id;
        ASSERT_EQ(sound().effectState(id), EffectState::Playing);
        c.end(n);
        h.frames(1);
        EXPECT_EQ(sound().effectState(id), EffectState::Stopped);
    }
}

TEST_F(SoundActionTest, ACloneAndEveryRepeatCyclePlayTheirOwnEffect) {
    SoundAction* a = SoundAction::create("Entry_SFX.mp3", 0.26f);
    SoundAction* copy = a->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getFileName(), "Entry_SFX.mp3");
    EXPECT_EQ(copy->getID(), 0u);
    EXPECT_DOUBLE_EQ(a->reverse()->getDuration(), a->getDuration());
    node->runAction(a);
    node->runAction(Repeat::create(copy, 2));
    h.frames(1);
    EXPECT_NE(a->getID(), copy->getID());
    h.seconds(0.6);
    auto played = plays("Entry_SFX.mp3");
    ASSERT_EQ(played.size(), 3u);
    for (const auto& p : played)
        EXPECT_GE(stoppedAt(p.id), 0) << p.id;
}

TEST_F(SoundActionTest, AnUnusableDurationGivesNoAction) {
    EXPECT_EQ(SoundAction::create("Entry_SFX.mp3", -1), nullptr);
    EXPECT_EQ(SoundAction::create("Entry_SFX.mp3", std::numeric_limits<float>::quiet_NaN()), nullptr);
}

}  // namespace
