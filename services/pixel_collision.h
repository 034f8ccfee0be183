// The pixel-exact hit test: does a point fall on a drawn pixel of a sprite? It draws the sprite
// alone, through its full transform to the screen (the banner squeeze of its room included), into
// an off-screen picture the size of the screen in pixels, and reads back the pixel under the point.
// A pixel counts when anything of the sprite was drawn there (alpha above 0), whatever its colour,
// so a tap on the transparent part of a decor item's box does not select it.
//
// One instance serves the whole program; it is made by the first room that asks for it and lives
// until the program ends. Tests run outside the frame's own drawing (from touch handlers).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"

class PixelCollision {
public:
    // Reads a rectangle of pixels back from an off-screen picture, in that picture's pixels from
    // its lower-left corner, and keeps the RGBA bytes (straight colour) of the last read.
    class PixelReaderNode : public engine::Node {
    public:
        static PixelReaderNode* create(engine::Vec2 readPoint);
        bool initWithPoint(engine::Vec2 readPoint);

        void setReadPoint(engine::Vec2 p) { readPoint_ = p; }
        engine::Vec2 getReadPoint() const { return readPoint_; }
        // A larger area than the buffer holds grows the buffer; a smaller one keeps it.
        void setReadSize(engine::Size s);
        engine::Size getReadSize() const { return readSize_; }
        // Fills the buffer from the picture; pixels outside it read as 0.
        void readFrom(const engine::RenderTexture& picture);
        const std::vector<uint8_t>& buffer() const { return buffer_; }
        void clearBuffer();

    private:
        engine::Vec2 readPoint_;
        engine::Size readSize_{1, 1};
        std::vector<uint8_t> buffer_ = std::vector<uint8_t>(4, 0);
    };

    static PixelCollision* getInstance();
    static void destroyInstance();
    virtual ~PixelCollision();

    // `point` is in the space of the sprite's parent (where its position is given). A sprite with no
    // parent is tested in screen space.
    bool collidesWithPoint(engine::Sprite* sprite, engine::Vec2 point);
    // Whether two sprites meet: their boxes, and with `pixelPerfect` a pixel both of them draw.
    bool collidesWithSprite(engine::Sprite* a, engine::Sprite* b, bool pixelPerfect);
    bool collidesWithSprite(engine::Sprite* a, engine::Sprite* b) { return collidesWithSprite(a, b, true); }

    // The off-screen picture of the last test.
    engine::RenderTexture* picture() const { return picture_.get(); }
    PixelReaderNode* reader() const { return reader_.get(); }

private:
    PixelCollision();
    // The off-screen picture at the current screen size and content scale (remade when they change).
    engine::RenderTexture* target();
    // Draws the node alone, as it shows on the screen, onto a cleared picture.
    void drawAlone(engine::Node* node);
    // Where a point of screen space falls in the picture's pixels.
    static engine::Vec2 screenToPixels(engine::Vec2 screen);

    static PixelCollision* s_instance;
    engine::RefPtr<engine::RenderTexture> picture_;
    engine::RefPtr<PixelReaderNode> reader_;
};
