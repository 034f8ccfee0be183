// A bar that shows part of a picture: the shown part grows from the midpoint along each axis whose
// bar change rate is 1 (an axis with rate 0 is always shown whole), in proportion to the percentage
// (0..100, clamped). With midpoint (0, y) and rate (1, 0) it fills from the left; with (x, 0) and
// (0, 1) from the bottom. Its content size is the picture's; it is drawn at its own opacity, with
// the sprite's tint, flips, sampling and blend function.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }

    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    // Normalised over the content; (0.5, 0.5) by default.
    void setMidpoint(Vec2 m);
    Vec2 getMidpoint() const { return midpoint_; }
    // Each component 0..1; (1, 1) by default.
    void setBarChangeRate(Vec2 r);
    Vec2 getBarChangeRate() const { return rate_; }

    // The part of the content shown now, in content coordinates.
    Rect shownRect() const;

    void setColor(Color3B c) override;
    void draw(Canvas& canvas, const Affine& toCanvas) override;
    std::string pictureName() const override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

}  // namespace engine
