#include "engine/scene/button.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// A full-screen layer that claims every touch that reaches it: what a room below a pop-up is.
class Room : public Layer {
public:
    int began = 0;
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
};

const char* name(TouchEventType t) {
    switch (t) {
        case TouchEventType::Began:
            return "began";
        case TouchEventType::Moved:
            return "moved";
        case TouchEventType::Ended:
            return "ended";
        case TouchEventType::Cancelled:
            return "cancelled";
    }
    return "?";
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        room = createAutoreleased<Room>();
        room->setTouchEnabled(true, true);
        scene->addChild(room);
        popup = Layer::create();
        scene->addChild(popup);
        harness.boot(scene);
    }

    // A button centred at `at`, recording its events as "began", "moved", ...
    Button* button(Vec2 at, std::vector<std::string>* events,
                   const std::string& picture = "test_button.png") {
        Button* b = Button::create(picture);
        b->setPosition(at);
        b->addTouchEventListener([events](Ref*, TouchEventType t) { events->push_back(name(t)); });
        popup->addChild(b);
        return b;
    }

    test::Harness harness;
    Scene* scene = nullptr;
    Room* room = nullptr;
    Layer* popup = nullptr;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(ButtonTest, SwallowsTouchesOnItsBoxOnly) {
    Events events;
    Button* b = button({300, 300}, &events);
    Size s = b->getContentSize();
    ASSERT_GT(s.width, 0);

    harness.tap(300, 300);
    EXPECT_EQ(events, (Events{"began", "ended"}));
    EXPECT_EQ(room->began, 0) << "the layer below gets nothing when the button is hit";

    events.clear();
    harness.tap(300 + s.width, 300);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(room->began, 1) << "a missed touch goes on to the layer below";

    // The box edges belong to the button.
    events.clear();
    harness.tap(300 + s.width / 2, 300 - s.height / 2);
    EXPECT_EQ(events, (Events{"began", "ended"}));
    EXPECT_EQ(room->began, 1);
}

TEST_F(ButtonTest, TouchSequences) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // down, moves..., up
        Events expected;
    } cases[] = {
        {"tap", {{300, 300}, {300, 300}}, {"began", "ended"}},
        {"slide within", {{300, 300}, {310, 305}, {305, 310}}, {"began", "moved", "ended"}},
        {"slide off", {{300, 300}, {600, 600}, {600, 600}}, {"began", "moved", "cancelled"}},
        {"off and back", {{300, 300}, {600, 600}, {300, 300}}, {"began", "moved", "ended"}},
        {"began elsewhere", {{600, 600}, {300, 300}, {300, 300}}, {}},
    };
    Events events;
    Button* b = button({300, 300}, &events);
    for (const Case& c : cases) {
        events.clear();
        harness.down(0, c.path.front());
        for (size_t i = 1; i + 1 < c.path.size(); ++i) {
            harness.move(0, c.path[i]);
            EXPECT_EQ(b->isHighlighted(), b->hitTest(c.path[i]) && !events.empty()) << c.what;
        }
        harness.up(0, c.path.back());
        EXPECT_EQ(events, c.expected) << c.what;
        EXPECT_FALSE(b->isHighlighted()) << c.what;
    }
    // A touch the system cancels is cancelled.
    events.clear();
    harness.down(0, {300, 300});
    harness.cancel(0, {300, 300});
    EXPECT_EQ(events, (Events{"began", "cancelled"}));
}

TEST_F(ButtonTest, WorksTransparentAndWhileTheGameIsPaused) {
    Events events;
    Button* b = button({512, 384}, &events);
    b->setOpacity(0);
    Director::instance().pause();
    harness.tap(512, 384);
    EXPECT_EQ(events, (Events{"began", "ended"}));
    EXPECT_EQ(room->began, 0);
    Director::instance().resume();
}

TEST_F(ButtonTest, LetsTouchesThroughWhenItCannotBeUsed) {
    struct Case {
        const char* what;
        void (*apply)(Button*, Layer*);
    } cases[] = {
        {"disabled", [](Button* b, Layer*) { b->setEnabled(false); }},
        {"touch off", [](Button* b, Layer*) { b->setTouchEnabled(false); }},
        {"hidden", [](Button* b, Layer*) { b->setVisible(false); }},
        {"parent hidden", [](Button*, Layer* parent) { parent->setVisible(false); }},
        {"collapsed", [](Button* b, Layer*) { b->setScale(0); }},
    };
    for (const Case& c : cases) {
        popup->setVisible(true);
        popup->removeAllChildren();
        room->began = 0;
        Events events;
        Button* b = button({300, 300}, &events);
        c.apply(b, popup);
        harness.tap(300, 300);
        EXPECT_TRUE(events.empty()) << c.what;
        EXPECT_EQ(room->began, 1) << c.what;
    }
}

TEST_F(ButtonTest, TheButtonDrawnLaterWins) {
    Events first, second;
    Button* a = button({300, 300}, &first);
    button({320, 300}, &second);
    harness.tap(310, 300);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (Events{"began", "ended"}));

    // Raising the first above the second hands it the touch.
    second.clear();
    a->setLocalZOrder(5);
    harness.tap(310, 300);
    EXPECT_EQ(first, (Events{"began", "ended"}));
    EXPECT_TRUE(second.empty());
}

TEST_F(ButtonTest, HitTestFollowsTheWorldTransform) {
    Events events;
    Button* b = button({0, 0}, &events);
    Size s = b->getContentSize();
    popup->setScale(2);
    popup->setPosition(200, 200);  // the layer scales about its centre (512, 384)
    Vec2 centre = b->convertToWorldSpace({s.width / 2, s.height / 2});
    Vec2 corner = b->convertToWorldSpace({s.width, s.height});
    EXPECT_TRUE(b->hitTest(centre));
    EXPECT_TRUE(b->hitTest(corner));
    EXPECT_FALSE(b->hitTest(corner + Vec2(1, 0)));
    harness.tap(centre);
    EXPECT_EQ(events, (Events{"began", "ended"}));
}

TEST_F(ButtonTest, HandlerMayRemoveTheButton) {
    // The story pop-up closes itself from its button's handler.
    Button* b = Button::create("test_button.png");
    b->setPosition(300, 300);
    int ended = 0;
    b->addTouchEventListener([&](Ref* sender, TouchEventType t) {
        EXPECT_EQ(sender, b);
        if (t == TouchEventType::Ended) {
            ++ended;
            popup->removeFromParent();
        }
    });
    popup->addChild(b);
    harness.tap(300, 300);
    harness.tap(300, 300);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(room->began, 1) << "once removed, the button shields nothing";
}

TEST_F(ButtonTest, ShowsThePressedPictureWhileHeld) {
    // A pixel of the picture's fill, clear of the name that placeholders write across their middle.
    auto fillPixel = [](Node* n) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
        {
            Canvas canvas(s, Size(1024, 768));
            canvas.clear(0, 0, 0, 0);
            canvas.drawTree(n);
        }
        cairo_surface_flush(s);
        uint32_t px = *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                                   (768 - 330) * cairo_image_surface_get_stride(s) + 270 * 4);
        cairo_surface_destroy(s);
        return px;
    };
    Sprite* normal = Sprite::create("test_normal.png");
    Sprite* pressed = Sprite::create("test_pressed.png");
    normal->setPosition(300, 300);
    pressed->setPosition(300, 300);
    uint32_t normalPx = fillPixel(normal), pressedPx = fillPixel(pressed);
    ASSERT_NE(normalPx, pressedPx);

    Button* b = Button::create("test_normal.png", "test_pressed.png");
    b->setPosition(300, 300);
    b->setPressedActionEnabled(true);
    popup->addChild(b);
    EXPECT_EQ(fillPixel(scene), normalPx);
    harness.down(0, {300, 300});
    EXPECT_EQ(fillPixel(scene), pressedPx);
    EXPECT_FLOAT_EQ(b->getScale(), 1) << "the press zoom leaves the node's scale alone";
    harness.up(0, {300, 300});
    EXPECT_EQ(fillPixel(scene), normalPx);
}
