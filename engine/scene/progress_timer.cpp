#include "engine/scene/progress_timer.h"

#include <algorithm>

#include "engine/render/picture.h"
#include "engine/scene/sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new (std::nothrow) ProgressTimer();
    if (p && p->initWithSprite(sprite)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!init()) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float p) {
    percentage_ = std::clamp(p, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(Vec2 m) {
    midpoint_ = {std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f)};
}

void ProgressTimer::setBarChangeRate(Vec2 r) {
    rate_ = {std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f)};
}

void ProgressTimer::setColor(Color3B c) {
    Node::setColor(c);
    if (sprite_) sprite_->setColor(c);
}

std::string ProgressTimer::pictureName() const {
    return sprite_ ? sprite_->pictureName() : std::string();
}

Rect ProgressTimer::shownRect() const {
    float p = percentage_ / 100.f;
    // Along each axis the shown fraction is p where the rate is 1 and whole where it is 0, laid
    // around the midpoint and pushed back inside the content where it would stick out.
    auto span = [p](float mid, float rate, float& lo, float& hi) {
        float half = ((1 - rate) + rate * p) * 0.5f;
        lo = mid - half;
        hi = mid + half;
        if (lo < 0) {
            hi -= lo;
            lo = 0;
        }
        if (hi > 1) {
            lo -= hi - 1;
            hi = 1;
        }
        lo = std::max(lo, 0.f);
    };
    float x0, x1, y0, y1;
    span(midpoint_.x, rate_.x, x0, x1);
    span(midpoint_.y, rate_.y, y0, y1);
    Size s = getContentSize();
    return Rect(x0 * s.width, y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height);
}

void ProgressTimer::draw(Canvas& canvas, const Affine& toCanvas) {
    if (!sprite_ || !sprite_->getTexture()) return;
    Rect shown = shownRect();
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    PictureStyle style;
    style.opacity = getOpacity();
    style.tint = sprite_->getColor();
    style.flipX = sprite_->isFlippedX();
    style.flipY = sprite_->isFlippedY();
    style.aliased = sprite_->isAliased();
    style.blend = sprite_->getBlendFunc();
    drawPicture(canvas, toCanvas, sprite_->getTexture(), getContentSize(), style, shown);
}

}  // namespace engine
