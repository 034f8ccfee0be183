// A picture node. Its content size is its picture's size; a new picture brings its own size. It is
// drawn with its own opacity (not inherited), its colour as a tint (multiplying the picture's RGB,
// keeping its alpha), flips, nearest or smooth sampling and its blend function.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/render/blend.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

class Sprite : public Node {
public:
    // From a picture name on the asset path (a placeholder when missing).
    static Sprite* create(const std::string& picture);
    // Empty: no picture, no size.
    static Sprite* create();
    static Sprite* createWithTexture(Texture* texture);

    void setTexture(const std::string& picture);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    std::string pictureName() const override;

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    // A pair the canvas cannot compute exactly is kept but refused: one log line now, and the
    // sprite is not drawn until it gets a pair that can be drawn.
    void setBlendFunc(BlendFunc f);
    BlendFunc getBlendFunc() const { return blend_; }
    // Nearest-neighbour sampling (aliased) or smooth (the default).
    void setAliased(bool aliased) { aliased_ = aliased; }
    bool isAliased() const { return aliased_; }

    void draw(Canvas& canvas, const Affine& toCanvas) override;

protected:
    RefPtr<Texture> texture_;
    bool flipX_ = false, flipY_ = false;
    bool aliased_ = false;
    BlendFunc blend_;
};

}  // namespace engine
