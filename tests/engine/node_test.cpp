#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

}  // namespace

TEST(Geometry, RectEdgesCountAsMeeting) {
    Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.containsPoint({10, 10}));
    EXPECT_TRUE(a.containsPoint({0, 0}));
    EXPECT_FALSE(a.containsPoint({10.01f, 5}));
    EXPECT_TRUE(a.intersectsRect(Rect(10, 10, 5, 5)));
    EXPECT_TRUE(a.intersectsRect(Rect(-5, -5, 5, 5)));
    EXPECT_FALSE(a.intersectsRect(Rect(10.01f, 0, 5, 5)));
    EXPECT_FALSE(a.intersectsRect(Rect(0, -5.01f, 5, 5)));
}

TEST(Geometry, AffineInverseRoundTripsAndSingularIsSafe) {
    Affine t{2, 0.5f, -1, 3, 10, -4};
    Vec2 p{3, 7};
    Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 7, 1e-4);
    Affine zero = Affine::scaling(0, 0).inverse();
    Vec2 q = zero.apply({5, 5});
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
}

TEST(Node, DefaultsAreTheGameStateCodes) {
    test::Harness h;
    Node* n = Node::create();
    EXPECT_EQ(n->getTag(), -1);
    EXPECT_EQ(n->getAnchorPoint(), Vec2(0.5f, 0.5f));
    for (int code = 249; code <= 255; ++code) {
        n->setOpacity(static_cast<uint8_t>(code));
        EXPECT_EQ(n->getOpacity(), code);
    }
}

TEST(Node, BoundingBoxInParentSpace) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rot;
        Rect expected;
    };
    // A 100 x 50 node at (200, 100).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
        {"lower-left anchor", {0, 0}, 1, 1, 0, {200, 100, 100, 50}},
        {"top-middle anchor", {0.5f, 1}, 1, 1, 0, {150, 50, 100, 50}},
        {"scaled about anchor", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 87.5f, 200, 25}},
        {"negative scale keeps a positive box", {0, 0}, -1, 1, 0, {100, 100, 100, 50}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
        {"scale 0 collapses", {0.5f, 0.5f}, 0, 0, 0, {200, 100, 0, 0}},
    };
    test::Harness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setContentSize({100, 50});
        n->setPosition(200, 100);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        expectRect(n->getBoundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width,
                   c.expected.size.height);
    }
}

TEST(Node, HiddenNodesKeepTheirBox) {
    test::Harness h;
    Node* n = Node::create();
    n->setContentSize({10, 10});
    n->setVisible(false);
    expectRect(n->getBoundingBox(), -5, -5, 10, 10);
}

TEST(Node, RotationIsClockwise) {
    test::Harness h;
    Node* parent = Node::create();
    parent->setRotation(90);
    Vec2 w = parent->convertToWorldSpaceAR({10, 0});
    // Clockwise by 90 degrees takes +x onto -y.
    EXPECT_NEAR(w.x, 0, 1e-4);
    EXPECT_NEAR(w.y, -10, 1e-4);
}

TEST(Node, ConversionsThroughAScaledParentChain) {
    test::Harness h;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setScale(1, 0.5f);  // squeezed about its centre, like the banner fit
    scene->addChild(layer);
    Node* holder = Node::create();
    holder->setAnchorPoint({0, 0});
    holder->setPosition(100, 100);
    holder->setScale(2);
    layer->addChild(holder);
    Node* child = Node::create();
    child->setPosition(10, 10);
    holder->addChild(child);

    Vec2 world = child->convertToWorldSpaceAR({0, 0});
    // holder space (10,10) -> layer (120,120) -> squeezed about y=384: 384 + (120-384)*0.5
    EXPECT_NEAR(world.x, 120, 1e-3);
    EXPECT_NEAR(world.y, 252, 1e-3);
    Vec2 back = holder->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 10, 1e-3);

    holder->setScale(0);
    Vec2 collapsed = holder->convertToNodeSpace({500, 500});
    EXPECT_TRUE(std::isfinite(collapsed.x) && std::isfinite(collapsed.y));
}

TEST(Node, LayersArePlacedByTheirLowerLeftCorner) {
    test::Harness h;
    Layer* layer = Layer::create();
    layer->setPosition(10, 20);
    expectRect(layer->getBoundingBox(), 10, 20, 1024, 768);
    layer->setScale(0.5f);  // about its centre
    expectRect(layer->getBoundingBox(), 10 + 256, 20 + 192, 512, 384);
}

TEST(Node, ChildrenOrderByZThenArrivalAndCanBeReordered) {
    test::Harness h;
    Node* p = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    p->addChild(a, 1);
    p->addChild(b, 0);
    p->addChild(c, 1);
    auto order = [&] {
        std::string s;
        for (Node* n : p->getChildren())
            s += n == a ? 'a' : n == b ? 'b' : 'c';
        return s;
    };
    EXPECT_EQ(order(), "bac");
    p->reorderChild(a, 1);  // same z, arrives again: goes after c
    EXPECT_EQ(order(), "bca");
    b->setLocalZOrder(5);
    EXPECT_EQ(order(), "cab");
}

TEST(Node, ReparentingKeepsTheChildAlive) {
    test::Harness h;
    RefPtr<Node> p1 = Node::create();
    RefPtr<Node> p2 = Node::create();
    Node* child = Node::create();
    child->setTag(7);
    p1->addChild(child);
    p1->removeChild(child, false);
    p2->addChild(child);
    h.frames(1);  // drains the pool: p2 holds the child now
    EXPECT_EQ(p2->getChildByTag(7), child);
    EXPECT_EQ(child->getParent(), p2.get());
    EXPECT_EQ(p1->getChildrenCount(), 0u);
}

TEST(Node, RemovedInsideItsOwnCallbackLivesUntilTheFrameEnds) {
    test::Harness h;
    struct Probe : Node {
        bool* destroyed = nullptr;
        ~Probe() override { *destroyed = true; }
    };
    bool destroyed = false;
    Scene* scene = Scene::create();
    auto* probe = new Probe();
    probe->destroyed = &destroyed;
    scene->addChild(probe);
    probe->release();
    h.boot(scene);
    bool aliveAfterRemove = false;
    probe->schedule(
        [&, probe](float) {
            probe->removeFromParent();
            aliveAfterRemove = !destroyed && probe->getParent() == nullptr;
        },
        "remove", 0, 0, 0);
    h.frames(1);
    EXPECT_TRUE(aliveAfterRemove);
    EXPECT_TRUE(destroyed);
}
