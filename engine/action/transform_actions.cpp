#include "engine/action/transform_actions.h"

#include <cmath>

#include "engine/action/action_support.h"
#include "engine/scene/node.h"

namespace engine {

namespace {
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {engine::lerp(a.x, b.x, t), engine::lerp(a.y, b.y, t)};
}
}  // namespace

DelayTime* DelayTime::create(float duration) {
    return makeAction<DelayTime>(duration);
}

// ---- move ------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return makeAction<MoveBy>(duration, delta);
}

void MoveBy::start(Node* target) {
    ActionInterval::start(target);
    applied_ = {};
}

void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 want = delta_ * t;
    target_->setPosition(target_->getPosition() + (want - applied_));
    applied_ = want;
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return makeAction<MoveTo>(duration, position);
}

void MoveTo::start(Node* target) {
    ActionInterval::start(target);
    if (target) from_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(from_, to_, t));
}

// ---- jump ------------------------------------------------------------------------------------

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps < 0 ? 0 : jumps) {}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return makeAction<JumpBy>(duration, delta, height, jumps);
}

Vec2 JumpBy::offsetAt(float t, Vec2 line) const {
    float hops = t * static_cast<float>(jumps_);
    float frac = hops - std::floor(hops);
    float arc = height_ * 4 * frac * (1 - frac);
    return {line.x * t, line.y * t + arc};
}

void JumpBy::start(Node* target) {
    ActionInterval::start(target);
    applied_ = {};
}

void JumpBy::update(float t) {
    if (!target_) return;
    Vec2 want = offsetAt(t, delta_);
    target_->setPosition(target_->getPosition() + (want - applied_));
    applied_ = want;
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return makeAction<JumpTo>(duration, position, height, jumps);
}

void JumpTo::start(Node* target) {
    JumpBy::start(target);
    if (target) from_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    if (t == 1) {
        target_->setPosition(to_);
        return;
    }
    Vec2 p = lerp(from_, to_, t);
    p.y += offsetAt(t, {}).y;
    target_->setPosition(p);
}

// ---- scale -----------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return makeAction<ScaleTo>(duration, sx, sy);
}

void ScaleTo::start(Node* target) {
    ActionInterval::start(target);
    if (!target) return;
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

ScaleBy* ScaleBy::create(float duration, float fx, float fy) {
    return makeAction<ScaleBy>(duration, fx, fy);
}

void ScaleBy::start(Node* target) {
    ScaleTo::start(target);
    toX_ = fromX_ * byX_;
    toY_ = fromY_ * byY_;
}

// ---- rotate ----------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return makeAction<RotateTo>(duration, Vec3{0, 0, degrees}, false);
}

RotateTo* RotateTo::create(float duration, Vec3 degrees) {
    return makeAction<RotateTo>(duration, degrees, true);
}

void RotateTo::start(Node* target) {
    ActionInterval::start(target);
    if (target) from_ = target->getRotation3D();
}

void RotateTo::update(float t) {
    if (!target_) return;
    if (threeD_) {
        target_->setRotation3D({lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t), lerp(from_.z, to_.z, t)});
    } else {
        target_->setRotation(lerp(from_.z, to_.z, t));
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return makeAction<RotateBy>(duration, Vec3{0, 0, degrees}, false);
}

RotateBy* RotateBy::create(float duration, Vec3 degrees) {
    return makeAction<RotateBy>(duration, degrees, true);
}

void RotateBy::start(Node* target) {
    RotateTo::start(target);
    to_ = {from_.x + by_.x, from_.y + by_.y, from_.z + by_.z};
}

}  // namespace engine
