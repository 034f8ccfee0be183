// The pixel hit test: a point is on a sprite where the sprite draws anything, whatever the colour,
// with the sprite taken exactly as it shows through its whole parent chain.
#include <cairo.h>
#include <gtest/gtest.h>

#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "services/pixel_collision.h"
#include "services_test_support.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

// A 100 x 100 decor item in pure blue (no red at all) whose top-left 30 x 30 corner is transparent.
constexpr int kSide = 100;
constexpr int kCorner = 30;

Texture* blueItem() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0, 0, 1, 1);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 0, 0, kCorner, kCorner);  // surface rows run top down
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return new Texture("blue_item", s, false);
}

// Points in the sprite's own content space (y up): inside the transparent corner and on the body.
constexpr Vec2 kInCorner{10, 90};
constexpr Vec2 kOnBody{60, 40};
constexpr Vec2 kBodyNextToCorner{40, 90};

class PixelCollisionTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Scene* s = Scene::create();
        room = Layer::create();
        s->addChild(room);
        RefPtr<Texture> tex(blueItem());
        tex->release();
        item = Sprite::createWithTexture(tex.get());
        room->addChild(item);
        h.boot(s);
    }
    // A point of the item's content in its parent's space, where the rooms give their touches.
    Vec2 inParent(Vec2 local) const { return item->getNodeToParentTransform().apply(local); }
    void expectHits() {
        PixelCollision* pc = PixelCollision::getInstance();
        Vec2 before = item->getPosition();
        EXPECT_FALSE(pc->collidesWithPoint(item, inParent(kInCorner)));
        EXPECT_TRUE(pc->collidesWithPoint(item, inParent(kOnBody)));
        EXPECT_TRUE(pc->collidesWithPoint(item, inParent(kBodyNextToCorner)));
        EXPECT_FALSE(pc->collidesWithPoint(item, inParent({-20, 50})));
        EXPECT_EQ(item->getPosition(), before);
    }
    Layer* room = nullptr;
    Sprite* item = nullptr;
};

TEST_F(PixelCollisionTest, TransparentCornerMissesAndABodyWithoutRedHits) {
    item->setPosition(300, 300);
    expectHits();
}

TEST_F(PixelCollisionTest, RotatedAndScaledSpriteIsTestedAsDrawn) {
    item->setPosition(500, 400);
    item->setRotation(90);
    item->setScale(2, 1.5f);
    expectHits();
}

TEST_F(PixelCollisionTest, SqueezedRoomIsTestedThroughItsTransform) {
    // The banner fit squeezes the room about its bottom edge; an item high up moves a long way.
    room->setAnchorPoint({0.5f, 0});
    room->setScaleY(0.875f);
    item->setPosition(600, 500);
    item->setScaleY(3);
    expectHits();
    // Just below the squeezed item's bottom edge: the item drawn unsqueezed at its on-screen place
    // would still cover this point.
    EXPECT_FALSE(PixelCollision::getInstance()->collidesWithPoint(item, inParent({50, -5})));
    EXPECT_TRUE(PixelCollision::getInstance()->collidesWithPoint(item, inParent({50, 3})));
}

TEST_F(PixelCollisionTest, ContentScaleTwoReadsThePixelUnderTheFinger) {
    Director::instance().setContentScaleFactor(2);
    item->setPosition(700, 200);
    item->setRotation(30);
    expectHits();
    EXPECT_EQ(PixelCollision::getInstance()->picture()->pixelsWide(), 2048);
    Director::instance().setContentScaleFactor(1);
    expectHits();
}

TEST_F(PixelCollisionTest, PairTestNeedsAPixelBothDraw) {
    PixelCollision* pc = PixelCollision::getInstance();
    RefPtr<Texture> tex(blueItem());
    tex->release();
    Sprite* other = Sprite::createWithTexture(tex.get());
    room->addChild(other);
    item->setPosition(300, 300);
    // The boxes meet only over the item's transparent corner: no pixel drawn by both.
    other->setPosition(300 - 75, 300 + 75);
    EXPECT_TRUE(pc->collidesWithSprite(item, other, false));
    EXPECT_FALSE(pc->collidesWithSprite(item, other));
    other->setPosition(300 + 60, 300);  // over the item's body
    EXPECT_TRUE(pc->collidesWithSprite(item, other));
    other->setPosition(600, 600);
    EXPECT_FALSE(pc->collidesWithSprite(item, other, false));
}

}  // namespace

// A drawn picture (our own SVG, a circle in its square box) is hit where the circle is and missed
// in the transparent corners of its box.
TEST_F(PixelCollisionTest, ADrawnPictureIsHitOnItsDrawingAndMissedAroundIt) {
    FileUtils::instance().addSearchPathFront(std::string(PIMBREL_TEST_DATA) + "/art/");
    TextureCache::instance().reloadTable();
    Sprite* drawn = Sprite::create("round.png");
    ASSERT_FALSE(drawn->getTexture()->isPlaceholder());
    drawn->setPosition(400, 300);
    room->addChild(drawn);
    PixelCollision* pc = PixelCollision::getInstance();
    auto at = [drawn](Vec2 local) { return drawn->getNodeToParentTransform().apply(local); };
    EXPECT_TRUE(pc->collidesWithPoint(drawn, at({50, 50})));
    EXPECT_TRUE(pc->collidesWithPoint(drawn, at({50, 8})));    // the outline at the bottom
    EXPECT_FALSE(pc->collidesWithPoint(drawn, at({4, 4})));    // a corner of the box
    EXPECT_FALSE(pc->collidesWithPoint(drawn, at({94, 94})));  // the opposite corner
    FileUtils::instance().resetSearchPaths();
    TextureCache::instance().reloadTable();
    TextureCache::instance().removeAll();
}
