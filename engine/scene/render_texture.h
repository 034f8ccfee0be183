// An off-screen RGBA picture that nodes are drawn into, like a window of its size (design units are
// its pixels, origin at its lower-left corner): begin() or beginWithClear(), visitInto(node) for
// each node (drawn with its own transform, as if it were a child of a scene of that size), end().
//
// Its pixels are kept the way GL-style render targets keep them: the first row is the bottom one.
// So a plain sprite made on its texture shows the picture upside down, and games flip that sprite
// (setFlippedY(true)) to show it upright; getSprite() returns such a flipped sprite. The render
// texture itself, when it is in the scene, shows its picture upright, centred on its position
// (content size = its size, anchor in the middle), at its own opacity.
//
// Read-back gives premultiplied RGBA bytes (what the picture stores), rows from the bottom up;
// unpremultiply() turns them into straight colour. The colour mask limits which channels drawing
// changes (as a GL colour-write mask); a masked channel keeps its value, a colour byte is then capped
// by the pixel's alpha so the picture stays valid premultiplied.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Canvas;
class Sprite;
class Texture;

class RenderTexture : public Node {
public:
    // Width and height in pixels, at least 1 each; null (and a log line) when the size is bad.
    static RenderTexture* create(int width, int height);
    RenderTexture();
    ~RenderTexture() override;
    bool initWithSize(int width, int height);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }

    // Opens the picture for drawing (keeping what it holds), or clears it first (colour 0..1).
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws a node and its subtree into the picture. Outside begin/end it opens and closes the
    // picture around the one draw.
    void visitInto(Node* node);
    // Fills the whole picture with one colour (channels the colour mask allows).
    void clear(float r, float g, float b, float a);
    void end();
    bool isOpen() const { return canvas_ != nullptr; }
    // Between begin and end: the canvas and the map for node->visit(*canvas(), designToPixels()).
    Canvas* canvas() const { return canvas_.get(); }
    const Affine& designToPixels() const { return designToPixels_; }

    // Which channels drawing may change; all by default.
    void setColorMask(bool r, bool g, bool b, bool a);

    // The picture (rows bottom up), shared with every sprite made on it.
    Texture* getTexture() const { return texture_.get(); }
    // A sprite on the picture, flipped vertically so it shows upright (made once, kept).
    Sprite* getSprite();

    // Copies the rectangle whose lower-left pixel is (x, y) into `out` as premultiplied RGBA
    // bytes, width * height * 4 of them, row by row from the bottom; pixels outside the picture
    // read as 0. False when the size is not positive.
    bool readPixels(int x, int y, int width, int height, uint8_t* out) const;
    std::vector<uint8_t> readPixels(int x, int y, int width, int height) const;
    // Premultiplied RGBA bytes to straight colour, in place.
    static void unpremultiply(uint8_t* rgba, size_t pixelCount);

    // Writes the picture upright as a PNG named `name` in the writable path, replacing any file
    // there; withAlpha false writes the stored colour without its alpha channel. A name with '/' or
    // "..", or a failed write, is logged and returns false.
    bool saveToFile(const std::string& name, bool withAlpha = true);

    void draw(Canvas& canvas, const Affine& toCanvas) override;

private:
    void openCanvas();
    void snapshotForMask();
    void applyMask();
    bool maskAll() const { return mask_[0] && mask_[1] && mask_[2] && mask_[3]; }

    int width_ = 0, height_ = 0;
    cairo_surface_t* surface_ = nullptr;  // owned by texture_
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    std::unique_ptr<Canvas> canvas_;
    Affine designToPixels_;
    bool mask_[4] = {true, true, true, true};  // r, g, b, a
    std::vector<uint32_t> beforeMask_;
    bool haveSnapshot_ = false;
};

}  // namespace engine
