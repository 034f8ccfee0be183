#include "engine/action/easing.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/action/ease_actions.h"
#include "engine/action/transform_actions.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// An inner action that only records the progress it is given.
class Recorder : public ActionInterval {
public:
    explicit Recorder(float d, std::vector<float>* seen) : ActionInterval(d), seen_(seen) {}
    void update(float t) override { seen_->push_back(t); }

private:
    std::vector<float>* seen_;
};

struct CurveCase {
    EaseCurve curve;
    std::array<float, 3> at;  // the values at t = 0.25, 0.5 and 0.8
};

// Reference values worked out from the published formulas (elastic period 0.3).
const CurveCase kCurves[] = {
    {EaseCurve::BackIn, {-0.064137f, -0.087698f, 0.294198f}},
    {EaseCurve::BackOut, {0.817410f, 1.087697f, 1.046451f}},
    {EaseCurve::BackInOut, {-0.099682f, 0.500000f, 1.092556f}},
    {EaseCurve::BounceIn, {0.027344f, 0.234375f, 0.697500f}},
    {EaseCurve::BounceOut, {0.472656f, 0.765625f, 0.940000f}},
    {EaseCurve::BounceInOut, {0.117188f, 0.500000f, 0.886250f}},
    {EaseCurve::ElasticIn, {-0.005524f, -0.015625f, -0.125000f}},
    {EaseCurve::ElasticOut, {0.911612f, 1.015625f, 1.001953f}},
    {EaseCurve::ElasticInOut, {-0.007813f, 0.500000f, 0.992188f}},
    {EaseCurve::SineIn, {0.076120f, 0.292893f, 0.690983f}},
    {EaseCurve::SineOut, {0.382683f, 0.707107f, 0.951057f}},
    {EaseCurve::SineInOut, {0.146447f, 0.500000f, 0.904508f}},
    {EaseCurve::CircleIn, {0.031754f, 0.133975f, 0.400000f}},
    {EaseCurve::CircleOut, {0.661438f, 0.866025f, 0.979796f}},
    {EaseCurve::CircleInOut, {0.066987f, 0.500000f, 0.958258f}},
    {EaseCurve::ExponentialIn, {0.005524f, 0.031250f, 0.250000f}},
    {EaseCurve::ExponentialOut, {0.823223f, 0.968750f, 0.996094f}},
    {EaseCurve::ExponentialInOut, {0.015625f, 0.500000f, 0.992188f}},
    {EaseCurve::QuadraticIn, {0.062500f, 0.250000f, 0.640000f}},
    {EaseCurve::QuadraticOut, {0.437500f, 0.750000f, 0.960000f}},
    {EaseCurve::QuadraticInOut, {0.125000f, 0.500000f, 0.920000f}},
    {EaseCurve::CubicIn, {0.015625f, 0.125000f, 0.512000f}},
    {EaseCurve::CubicOut, {0.578125f, 0.875000f, 0.992000f}},
    {EaseCurve::CubicInOut, {0.062500f, 0.500000f, 0.968000f}},
};
static_assert(std::size(kCurves) == kEaseCurveCount);

}  // namespace

TEST(Easing, EveryCurveMatchesTheStandardFormulaAndHasExactEnds) {
    const float points[3] = {0.25f, 0.5f, 0.8f};
    for (const auto& c : kCurves) {
        SCOPED_TRACE(easeName(c.curve));
        EXPECT_EQ(ease(c.curve, 0.0f), 0.0f);
        EXPECT_EQ(ease(c.curve, 1.0f), 1.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(ease(c.curve, points[i]), c.at[i], 2e-6) << "t=" << points[i];
    }
}

TEST(Easing, ElasticPeriodShapesTheCurve) {
    EXPECT_NEAR(ease(EaseCurve::ElasticInOut, 0.3f, 0.45f), 0.023939f, 2e-6);
    EXPECT_NEAR(ease(EaseCurve::ElasticInOut, 0.7f, 0.45f), 0.976061f, 2e-6);
    EXPECT_NEAR(ease(EaseCurve::ElasticOut, 0.3f, 0.5f), 1.101127f, 2e-6);
    // A period of 0 would divide by zero: the default is used.
    EXPECT_EQ(ease(EaseCurve::ElasticOut, 0.3f, 0.0f), ease(EaseCurve::ElasticOut, 0.3f));
}

TEST(Easing, EachNamedWrapperUsesItsOwnCurve) {
    auto* d = DelayTime::create(1);
    const std::pair<ActionEase*, EaseCurve> wrappers[] = {
        {EaseBackIn::create(d), EaseCurve::BackIn},
        {EaseBackOut::create(d), EaseCurve::BackOut},
        {EaseBackInOut::create(d), EaseCurve::BackInOut},
        {EaseBounceIn::create(d), EaseCurve::BounceIn},
        {EaseBounceOut::create(d), EaseCurve::BounceOut},
        {EaseBounceInOut::create(d), EaseCurve::BounceInOut},
        {EaseElasticIn::create(d), EaseCurve::ElasticIn},
        {EaseElasticOut::create(d), EaseCurve::ElasticOut},
        {EaseElasticInOut::create(d, 0.45f), EaseCurve::ElasticInOut},
        {EaseSineIn::create(d), EaseCurve::SineIn},
        {EaseSineOut::create(d), EaseCurve::SineOut},
        {EaseSineInOut::create(d), EaseCurve::SineInOut},
        {EaseCircleIn::create(d), EaseCurve::CircleIn},
        {EaseCircleOut::create(d), EaseCurve::CircleOut},
        {EaseCircleInOut::create(d), EaseCurve::CircleInOut},
        {EaseExponentialIn::create(d), EaseCurve::ExponentialIn},
        {EaseExponentialOut::create(d), EaseCurve::ExponentialOut},
        {EaseExponentialInOut::create(d), EaseCurve::ExponentialInOut},
        {EaseQuadraticIn::create(d), EaseCurve::QuadraticIn},
        {EaseQuadraticOut::create(d), EaseCurve::QuadraticOut},
        {EaseQuadraticInOut::create(d), EaseCurve::QuadraticInOut},
        {EaseCubicIn::create(d), EaseCurve::CubicIn},
        {EaseCubicOut::create(d), EaseCurve::CubicOut},
        {EaseCubicInOut::create(d), EaseCurve::CubicInOut},
    };
    for (const auto& [w, curve] : wrappers) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->curve(), curve) << easeName(curve);
        EXPECT_EQ(w->getDuration(), 1.0);
    }
    EXPECT_EQ(wrappers[8].first->period(), 0.45f);
    AutoreleasePool::instance().drain();
}

TEST(Easing, WrapperPassesOvershootingProgressToTheInnerAction) {
    std::vector<float> seen;
    auto* inner = new Recorder(1, &seen);
    inner->autorelease();
    RefPtr<ActionEase> e = EaseBackOut::create(inner);
    e->runStart(nullptr);
    e->tick(0.5);
    e->tick(1.0);
    e->runStop();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 1.087697f, 2e-6);  // past the end on the way
    EXPECT_EQ(seen[1], 1.0f);
    Log::clear();
    Log::setQuiet(true);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_TRUE(Log::has("ease: null action"));
    Log::setQuiet(false);
    AutoreleasePool::instance().drain();
}

// The loading screen's bar frame: a back-in-out move from off-screen, exactly in place after 0.5 s.
TEST(Easing, EasedMoveOvershootsThenLandsExactlyOnItsTarget) {
    Director& d = Director::instance();
    d.reset();
    Scene* scene = Scene::create();
    Node* bar = Node::create();
    bar->setPosition(-512, 265.200256f);
    scene->addChild(bar);
    d.runWithScene(scene);
    bar->runAction(EaseBackInOut::create(MoveTo::create(0.5f, {512, 265.200256f})));
    float lowest = bar->getPositionX(), highest = lowest;
    for (int i = 0; i < 30; ++i) {
        d.step(1 / 60.f);
        lowest = std::min(lowest, bar->getPositionX());
        highest = std::max(highest, bar->getPositionX());
    }
    EXPECT_LT(lowest, -512);  // backs up before it starts
    EXPECT_GT(highest, 512);  // and passes the target before it settles
    EXPECT_EQ(bar->getPosition(), Vec2(512, 265.200256f));
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
    d.reset();
}
