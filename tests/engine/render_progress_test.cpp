// Bar progress timers: the shown part of the picture at 0, 50 and 100 %, for bars filling from the
// left, from the bottom and from the middle; their own opacity; the progress actions.
#include <gtest/gtest.h>

#include "engine/action/progress_actions.h"
#include "engine/core/director.h"
#include "engine/render/canvas.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render_test_support.h"

using engine::ProgressTimer;

namespace {

constexpr uint32_t kRed = 0xFFFF0000;

struct BarCase {
    engine::Vec2 midpoint, rate;
    float percent;
    int x0, x1, row0, row1;  // the red block on the 8x4 surface (rows from the top), exclusive ends
};

const BarCase kBars[] = {
    {{0, 0.5f}, {1, 0}, 0, 0, 0, 0, 0},   {{0, 0.5f}, {1, 0}, 50, 0, 4, 0, 4},
    {{0, 0.5f}, {1, 0}, 100, 0, 8, 0, 4}, {{0.5f, 0}, {0, 1}, 50, 0, 8, 2, 4},
    {{1, 0}, {0, 1}, 50, 0, 8, 2, 4},     {{0.5f, 0.5f}, {1, 0}, 50, 2, 6, 0, 4},
    {{1, 1}, {1, 0}, 25, 6, 8, 0, 4},     {{0, 1}, {1, 0}, 150, 0, 8, 0, 4},
    {{0, 1}, {1, 0}, -5, 0, 0, 0, 0},
};

class RenderProgress : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override { engine::Director::instance().reset(); }
    engine::RefPtr<engine::Texture> tex_ = render_test::solidTexture(8, 4, kRed);
};

TEST_F(RenderProgress, ShowsOnlyThePartThePercentageReaches) {
    for (const BarCase& c : kBars) {
        SCOPED_TRACE(std::to_string(c.midpoint.x) + "," + std::to_string(c.midpoint.y) + " rate " +
                     std::to_string(c.rate.x) + "," + std::to_string(c.rate.y) + " at " +
                     std::to_string(c.percent));
        auto* timer = ProgressTimer::create(engine::Sprite::createWithTexture(tex_.get()));
        EXPECT_EQ(timer->getContentSize(), engine::Size(8, 4));
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        EXPECT_GE(timer->getPercentage(), 0);
        EXPECT_LE(timer->getPercentage(), 100);
        timer->setPosition(4, 2);
        render_test::Surface out(8, 4);
        {
            engine::Canvas canvas(out.s, engine::Size(8, 4));
            timer->visit(canvas, canvas.designToPixels());
        }
        for (int row = 0; row < 4; ++row)
            for (int x = 0; x < 8; ++x) {
                bool red = x >= c.x0 && x < c.x1 && row >= c.row0 && row < c.row1;
                EXPECT_EQ(out.get(x, row), red ? kRed : 0u) << x << "," << row;
            }
    }
}

TEST_F(RenderProgress, DrawsAtItsOwnOpacity) {
    auto* timer = ProgressTimer::create(engine::Sprite::createWithTexture(tex_.get()));
    timer->setPercentage(100);
    timer->setOpacity(0x80);
    timer->setPosition(4, 2);
    render_test::Surface out(8, 4);
    {
        engine::Canvas canvas(out.s, engine::Size(8, 4));
        timer->visit(canvas, canvas.designToPixels());
    }
    EXPECT_EQ(out.get(3, 1), 0x80800000u);
}

TEST_F(RenderProgress, ProgressActionsMoveThePercentageLinearly) {
    auto* scene = engine::Scene::create();
    auto* a = ProgressTimer::create(engine::Sprite::createWithTexture(tex_.get()));
    auto* b = ProgressTimer::create(engine::Sprite::createWithTexture(tex_.get()));
    a->setPercentage(20);
    scene->addChild(a);
    scene->addChild(b);
    engine::Director::instance().runWithScene(scene);
    a->runAction(engine::ProgressTo::create(1, 100));
    b->runAction(engine::ProgressFromTo::create(0.5f, 80, 20));
    for (int i = 0; i < 15; ++i)
        engine::Director::instance().step(1 / 60.f);
    EXPECT_NEAR(a->getPercentage(), 40, 0.01);
    EXPECT_NEAR(b->getPercentage(), 50, 0.01);
    for (int i = 0; i < 45; ++i)
        engine::Director::instance().step(1 / 60.f);
    EXPECT_FLOAT_EQ(a->getPercentage(), 100);
    EXPECT_FLOAT_EQ(b->getPercentage(), 20);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST_F(RenderProgress, ActionOnAnotherKindOfNodeDoesNothing) {
    auto* scene = engine::Scene::create();
    auto* n = engine::Node::create();
    scene->addChild(n);
    engine::Director::instance().runWithScene(scene);
    n->runAction(engine::ProgressTo::create(0.1f, 100));
    for (int i = 0; i < 10; ++i)
        engine::Director::instance().step(1 / 60.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

}  // namespace
