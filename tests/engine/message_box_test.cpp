#include "engine/platform/message_box.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// A scene whose layer counts per-frame updates and the touches that reach it.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::reset();
        harness_ = std::make_unique<test::Harness>();
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        layer->schedule([this](float) { ++updates_; }, "count");
        auto* l = TouchListener::create();
        l->onTouchBegan = [this](Touch*) {
            ++touches_;
            return true;
        };
        Director::instance().eventDispatcher().addListener(l, layer);
        harness_->boot(scene);
    }
    void TearDown() override {
        harness_.reset();
        MessageBox::reset();
    }

    std::unique_ptr<test::Harness> harness_;
    int updates_ = 0;
    int touches_ = 0;
};

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<uint32_t*>(row)[x];
}

}  // namespace

TEST_F(MessageBoxTest, ShowIsRecordedAndTheGameGoesOn) {
    int before = updates_;
    MessageBox::show("Saved to the gallery", "Photo");
    harness_->frames(30);
    EXPECT_EQ(updates_, before + 30);
    EXPECT_TRUE(MessageBox::isOpen());
    EXPECT_EQ(MessageBox::shown(), (std::vector<MessageBox::Box>{{"Saved to the gallery", "Photo"}}));
    EXPECT_TRUE(Log::has("message box: Photo: Saved to the gallery"));
    MessageBox::clear();
    EXPECT_TRUE(MessageBox::shown().empty());
    EXPECT_TRUE(MessageBox::isOpen());  // forgetting the record does not close the box
}

TEST_F(MessageBoxTest, ATapClosesTheFrontBoxAndIsSwallowed) {
    MessageBox::show("one", "A");
    MessageBox::show("two", "B");
    ASSERT_EQ(MessageBox::current()->message, "one");

    harness_->tap(900, 700);
    EXPECT_EQ(touches_, 0);
    EXPECT_EQ(MessageBox::openCount(), 1u);
    EXPECT_EQ(MessageBox::current()->message, "two");

    harness_->tap(10, 10);
    EXPECT_EQ(touches_, 0);
    EXPECT_FALSE(MessageBox::isOpen());

    // Closed: touches reach the game again and the overlay's listener is gone.
    harness_->tap(512, 384);
    EXPECT_EQ(touches_, 1);
    EXPECT_EQ(MessageBox::shown().size(), 2u);
}

TEST_F(MessageBoxTest, SurvivesTheSceneManagerReset) {
    MessageBox::show("left open", "Stale");
    Director::instance().reset();  // drops every listener, the box's too
    harness_->frames(1);
    // Showing again puts the listener back, and taps still close the boxes one by one.
    Scene* scene = Scene::create();
    harness_->boot(scene);
    MessageBox::show("fresh", "New");
    harness_->tap(100, 100);
    EXPECT_EQ(MessageBox::current()->message, "fresh");
    harness_->tap(100, 100);
    EXPECT_FALSE(MessageBox::isOpen());
    MessageBox::dismiss();  // nothing open: harmless
    EXPECT_EQ(Director::instance().eventDispatcher().touchListenerCount(), 0u);
}

TEST_F(MessageBoxTest, OverlayDrawsAPanelInTheMiddleOnlyWhileOpen) {
    // Half the design size: the panel must follow the design-to-pixels mapping.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 384);
    {
        Canvas canvas(surface, Size{1024, 768});
        canvas.clear(0, 0, 0, 1);
        MessageBox::drawOverlay(canvas);
    }
    const uint32_t black = 0xFF000000u;
    EXPECT_EQ(pixel(surface, 256, 192), black);  // nothing open: nothing drawn

    MessageBox::show("A rather long message that has to wrap onto more than one line of the panel", "Title");
    {
        Canvas canvas(surface, Size{1024, 768});
        canvas.clear(0, 0, 0, 1);
        MessageBox::drawOverlay(canvas);
        EXPECT_EQ(cairo_status(canvas.context()), CAIRO_STATUS_SUCCESS);
    }
    // The panel's light fill near the centre (between text lines), the frame's corners untouched.
    int lit = 0;
    for (int y = 150; y < 234; ++y)
        lit += (pixel(surface, 256 - 150, y) & 0xFFu) > 0xC0;
    EXPECT_GT(lit, 30);
    EXPECT_EQ(pixel(surface, 2, 2), black);
    EXPECT_EQ(pixel(surface, 509, 381), black);
    EXPECT_EQ(pixel(surface, 256, 10), black);

    // Bytes that are not text do not break the drawing context.
    MessageBox::reset();
    MessageBox::show("bad \xff\xfe bytes\x01", "\xc3");
    {
        Canvas canvas(surface, Size{1024, 768});
        MessageBox::drawOverlay(canvas);
        EXPECT_EQ(cairo_status(canvas.context()), CAIRO_STATUS_SUCCESS);
    }
    cairo_surface_destroy(surface);
}
