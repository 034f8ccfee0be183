#include "engine/scene/skeleton_node.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

const std::string kData = std::string(PIMBREL_TEST_DATA) + "/skeleton/";

class Skeleton : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Log::clear();
        Log::setQuiet(true);
    }
    void TearDown() override {
        Director::instance().reset();
        Log::setQuiet(false);
    }

    // Puts the node on a running scene; the first frame (dt 0) only brings the scene on.
    SkeletonNode* onStage(SkeletonNode* node) {
        Scene* scene = Scene::create();
        scene->addChild(node);
        Director::instance().runWithScene(scene);
        Director::instance().step(0);
        return node;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            Director::instance().step(1 / 60.f);
    }
    static void seconds(float s) { Director::instance().step(s); }

    SkeletonNode* twoBones() { return onStage(SkeletonNode::create(kData + "two_bones.json", "")); }
};

// Draws the node's scene onto a canvas of `size` pixels (one pixel a design unit) and returns the
// ARGB of each probe (y up, design units).
std::vector<uint32_t> render(Node* root, int size, const std::vector<Vec2>& probes) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    {
        Canvas canvas(surface, Size(static_cast<float>(size), static_cast<float>(size)));
        canvas.clear(0, 0, 0, 0);
        canvas.drawTree(root);
    }
    std::vector<uint32_t> out;
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (Vec2 p : probes) {
        int x = static_cast<int>(p.x), y = size - 1 - static_cast<int>(p.y);
        out.push_back(*reinterpret_cast<uint32_t*>(data + y * stride + x * 4));
    }
    cairo_surface_destroy(surface);
    return out;
}

// How many pixels that are more than half covered `pred` (taking the ARGB) accepts.
size_t countPixels(Node* root, int size, const std::function<bool(uint32_t)>& pred) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    {
        Canvas canvas(surface, Size(static_cast<float>(size), static_cast<float>(size)));
        canvas.clear(0, 0, 0, 0);
        canvas.drawTree(root);
    }
    size_t n = 0;
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint32_t argb = *reinterpret_cast<uint32_t*>(data + y * stride + x * 4);
            if ((argb >> 24) > 128 && pred(argb)) ++n;
        }
    cairo_surface_destroy(surface);
    return n;
}

size_t opaquePixels(Node* root, int size) {
    return countPixels(root, size, [](uint32_t) { return true; });
}

}  // namespace

TEST_F(Skeleton, TimelinesPoseTheChain) {
    // Bone a at (10, 0), its child b 20 further along a's x axis.
    struct Case {
        const char* animation;
        float time;
        Vec2 a, b;
        float bRotation;
    };
    const Case cases[] = {
        {"turn", 0.5f, {10, 0}, {10 + 20 * std::sqrt(0.5f), 20 * std::sqrt(0.5f)}, 45},
        {"turn", 1.0f, {10, 0}, {10, 20}, 90},
        {"hop", 0.5f, {10, 0}, {30, 0}, 0},  // stepped: holds the earlier key
        {"hop", 1.0f, {110, 50}, {130, 50}, 0},
        {"grow", 0.5f, {10, 0}, {10 + 1.5f * 20, 0}, 0},
        {"wrap", 0.25f, {10, 0}, {30, 0}, -5},  // 350 -> 10 the short way: through 355
        {"wrap", 0.5f, {10, 0}, {30, 0}, 0},    // ... and 360, not 180
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        Director::instance().reset();
        SkeletonNode* n = twoBones();
        n->setAnimation(0, c.animation, false);
        seconds(c.time);
        EXPECT_NEAR(n->getBonePosition("a").x, c.a.x, 1e-3);
        EXPECT_NEAR(n->getBonePosition("a").y, c.a.y, 1e-3);
        EXPECT_NEAR(n->getBonePosition("b").x, c.b.x, 1e-3);
        EXPECT_NEAR(n->getBonePosition("b").y, c.b.y, 1e-3);
        EXPECT_NEAR(n->getBoneRotation("b"), c.bRotation, 1e-3);
    }
}

TEST_F(Skeleton, QueuedAnimationStartsWhenTheCurrentCompletes) {
    SkeletonNode* n = twoBones();
    std::vector<std::string> completed;
    n->setCompleteListener([&](int track, const std::string& name) {
        EXPECT_EQ(track, 0);
        completed.push_back(name);
    });
    n->setAnimation(0, "turn", false);  // 1 s
    n->addAnimation(0, "half", true);   // 0.5 s, looping
    frames(59);
    EXPECT_EQ(n->getCurrentAnimationName(0), "turn");
    EXPECT_FALSE(n->isComplete(0));
    frames(2);
    EXPECT_EQ(n->getCurrentAnimationName(0), "half");
    EXPECT_EQ(completed, std::vector<std::string>{"turn"});
    // "turn" no longer holds bone a; the leftover of the switching frame carries into "half".
    EXPECT_NEAR(n->getBoneRotation("b"), 30 * (1 / 60.f) / 0.5f, 0.1);
    frames(30);
    EXPECT_TRUE(n->isComplete(0));
    EXPECT_EQ(completed, (std::vector<std::string>{"turn", "half"}));
    frames(30);  // a looping entry completes at each cycle's end
    EXPECT_EQ(completed.size(), 3u);
}

TEST_F(Skeleton, QueueAfterALoopWaitsForTheCycleEnd) {
    struct Case {
        float queuedAt, delay, before, after;  // "turn" must not have started at `before`, must at `after`
    };
    const Case cases[] = {
        {0.6f, 0, 0.95f, 1.05f},     // queued in the second cycle: starts at its end
        {0.1f, 1.2f, 1.45f, 1.55f},  // delay 1.2 from the loop's start: the first cycle end past it
    };
    for (const Case& c : cases) {
        Director::instance().reset();
        SkeletonNode* n = twoBones();
        n->setAnimation(0, "half", true);
        seconds(c.queuedAt);
        n->addAnimation(0, "turn", false, c.delay);
        seconds(c.before - c.queuedAt);
        EXPECT_EQ(n->getCurrentAnimationName(0), "half") << c.queuedAt;
        seconds(c.after - c.before);
        EXPECT_EQ(n->getCurrentAnimationName(0), "turn") << c.queuedAt;
    }
}

TEST_F(Skeleton, SetReplacesTheQueueAndANonLoopHoldsItsEnd) {
    SkeletonNode* n = twoBones();
    n->setAnimation(0, "half", false);
    n->addAnimation(0, "turn", false);
    n->setAnimation(0, "wrap", false);  // drops the queued "turn"
    seconds(3);
    EXPECT_EQ(n->getCurrentAnimationName(0), "wrap");
    EXPECT_TRUE(n->isComplete(0));
    EXPECT_NEAR(n->getBoneRotation("b"), 10, 1e-3);  // the last key holds
    // Queued after a finished entry, the next starts at once and from its own beginning.
    n->addAnimation(0, "turn", false);
    seconds(0.25f);
    EXPECT_EQ(n->getCurrentAnimationName(0), "turn");
    EXPECT_NEAR(n->getBoneRotation("a"), 22.5, 1e-3);
}

TEST_F(Skeleton, TimeScaleAndPausingScaleTheClock) {
    SkeletonNode* n = twoBones();
    EXPECT_FLOAT_EQ(n->getTimeScale(), 1);
    n->setTimeScale(0.5f);
    n->setAnimation(0, "turn", false);
    seconds(1);
    EXPECT_NEAR(n->getBoneRotation("a"), 45, 1e-3);
    EXPECT_FALSE(n->isComplete(0));
    Director::instance().pause();
    seconds(5);
    EXPECT_NEAR(n->getBoneRotation("a"), 45, 1e-3);
    Director::instance().resume();
    n->setTimeScale(2);
    seconds(0.25f);
    EXPECT_NEAR(n->getBoneRotation("a"), 90, 1e-3);
    EXPECT_TRUE(n->isComplete(0));

    // Off stage nothing advances.
    RefPtr<SkeletonNode> loose = SkeletonNode::create(kData + "two_bones.json", "");
    loose->setAnimation(0, "turn", false);
    seconds(0.5f);
    EXPECT_NEAR(loose->getBoneRotation("a"), 0, 1e-3);
}

TEST_F(Skeleton, MissingFilesKeepTheTrackState) {
    SkeletonNode* n = onStage(SkeletonNode::create("no_such_girl.json", "no_such_girl.atlas", 1));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getData(), nullptr);
    EXPECT_EQ(
        Log::count("skeleton no_such_girl.json: no_such_girl.json not found; drawing a placeholder figure"),
        1u);
    EXPECT_EQ(n->getContentSize(), Size());
    EXPECT_TRUE(n->isComplete(0));
    EXPECT_EQ(n->getCurrentAnimationName(0), "");

    n->addAnimation(0, "happy_animation", false, 0);  // an empty track: starts at once
    n->addAnimation(0, "normal_animation", true, 0);
    EXPECT_EQ(n->getCurrentAnimationName(0), "happy_animation");
    frames(30);
    EXPECT_EQ(n->getCurrentAnimationName(0), "happy_animation");
    EXPECT_FALSE(n->isComplete(0));
    frames(31);  // unknown animations last 1 s
    EXPECT_EQ(n->getCurrentAnimationName(0), "normal_animation");
    EXPECT_FALSE(n->isComplete(0));
    frames(60);
    EXPECT_TRUE(n->isComplete(0));
    EXPECT_EQ(n->getCurrentAnimationName(0), "normal_animation");

    // The placeholder figure hangs below and right of the node's position.
    n->setPosition(10, 290);
    n->setScale(0.25f);
    EXPECT_GT(opaquePixels(Director::instance().getRunningScene(), 300), 1000u);
}

TEST_F(Skeleton, BadFilesGiveOneLineAndAFallback) {
    struct Case {
        std::string json, atlas, line;
        bool data;
    };
    const Case cases[] = {
        {kData + "broken.json", "girl.atlas",
         "skeleton " + kData + "broken.json: " + kData +
             "broken.json: not valid JSON; drawing a placeholder figure",
         false},
        {"girl.json", "no_such.atlas", "skeleton girl.json: no_such.atlas not found; drawing boxes", true},
    };
    for (const Case& c : cases) {
        Log::clear();
        SkeletonNode* n = SkeletonNode::create(c.json, c.atlas);
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0].text, c.line);
        EXPECT_EQ(n->getData() != nullptr, c.data);
        // Durations come from the data when it loaded, else 1 s.
        EXPECT_EQ(n->getAnimationDuration("happy_animation") != 1.f, c.data);
        n->setPosition(10, 290);
        n->setScale(0.25f);
        EXPECT_GT(opaquePixels(n, 300), 1000u);
    }
}

TEST_F(Skeleton, AtlasRegionsMapToTheirTexels) {
    SkeletonNode* n = onStage(SkeletonNode::create(kData + "quad.json", kData + "quad.atlas"));
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;
    // The stored-turned region, a 20 x 40 quad centred on the node: red | green over blue | white.
    n->setPosition(50, 50);
    EXPECT_EQ(n->getContentSize(), Size(20, 40));
    EXPECT_EQ(n->getBoundingBox(), Rect(40, 30, 20, 40));
    struct Probe {
        Vec2 at;
        uint32_t argb;
    };
    const Probe turned[] = {{{45, 65}, 0xffff0000},
                            {{55, 65}, 0xff00ff00},
                            {{45, 35}, 0xff0000ff},
                            {{55, 35}, 0xffffffff},
                            {{35, 50}, 0}};
    std::vector<Vec2> at;
    for (const auto& p : turned)
        at.push_back(p.at);
    auto got = render(Director::instance().getRunningScene(), 100, at);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], turned[i].argb) << "probe " << i;

    // The trimmed region: a 2 x 2 picture in the middle of a 4 x 4 original, drawn 40 x 40.
    n->setAnimation(0, "show_trimmed", false);
    const Probe trimmed[] = {{{50, 50}, 0xffffff00}, {{35, 35}, 0}, {{65, 65}, 0}, {{45, 55}, 0xffffff00}};
    at.clear();
    for (const auto& p : trimmed)
        at.push_back(p.at);
    got = render(Director::instance().getRunningScene(), 100, at);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], trimmed[i].argb) << "probe " << i;
}

TEST_F(Skeleton, ATurnedAttachmentShowsNoneOfItsNeighboursOnThePage) {
    // The page holds the turned region (red, green, blue, white) beside the yellow trimmed one;
    // however the figure is turned, enlarged (10 pixels a texel) or not (1.5), each attachment
    // shows its own region's texels only.
    // Pixels are premultiplied: an edge pixel's colour is measured against its coverage.
    const std::function<bool(uint32_t)> yellow = [](uint32_t c) {
        float a = float(c >> 24);
        return ((c >> 16) & 0xFF) > 0.8f * a && ((c >> 8) & 0xFF) > 0.8f * a && (c & 0xFF) < 0.25f * a;
    };
    const std::function<bool(uint32_t)> other = [&](uint32_t c) { return !yellow(c); };
    for (float scale : {1.f, 0.15f})
        for (float degrees : {0.f, 30.f, 135.f})
            for (bool trimmed : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "scale " << scale << ", " << degrees << (trimmed ? " trimmed" : " turned"));
                SkeletonNode* n = onStage(SkeletonNode::create(kData + "quad.json", kData + "quad.atlas"));
                n->setPosition(50, 50);
                n->setScale(scale);
                n->setRotation(degrees);
                if (trimmed) n->setAnimation(0, "show_trimmed", false);
                n->update(0);
                Node* scene = Director::instance().getRunningScene();
                EXPECT_GT(countPixels(scene, 100, trimmed ? yellow : other), scale < 1 ? 2u : 200u);
                EXPECT_EQ(countPixels(scene, 100, trimmed ? other : yellow), 0u);
            }
}

TEST_F(Skeleton, TheGirlAssetLoadsWithBothAnimations) {
    SkeletonNode* n = onStage(SkeletonNode::create("girl.json", "girl.atlas", 1));
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;
    ASSERT_NE(n->getData(), nullptr);
    EXPECT_TRUE(n->hasAtlas());
    EXPECT_TRUE(n->hasAnimation("normal_animation"));
    EXPECT_TRUE(n->hasAnimation("happy_animation"));
    EXPECT_GT(n->getAnimationDuration("normal_animation"), 1);
    EXPECT_GT(n->getAnimationDuration("happy_animation"), 1);
    // She hangs below and right of her origin, as the game's placements expect.
    Size s = n->getContentSize();
    EXPECT_GT(s.width, 100);
    EXPECT_GT(s.height, 400);
    Vec2 o = n->getSkeletonOrigin();
    EXPECT_LT(o.x, 0);
    EXPECT_GT(o.y, s.height);

    // Happy: both arms go up (down is -90 degrees).
    n->setAnimation(0, "happy_animation", false);
    n->addAnimation(0, "normal_animation", true);
    seconds(0.3f);
    EXPECT_GT(std::fabs(n->getBoneRotation("arm_left")), 120);
    EXPECT_LT(std::fabs(n->getBoneRotation("arm_right")), 60);
    seconds(1.4f);
    EXPECT_EQ(n->getCurrentAnimationName(0), "normal_animation");

    n->setPosition(20, 480);
    n->setScale(0.5f);
    EXPECT_GT(opaquePixels(Director::instance().getRunningScene(), 500), 20000u);
}
