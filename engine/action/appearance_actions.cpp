#include "engine/action/appearance_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/action/action_support.h"
#include "engine/scene/node.h"

namespace engine {

namespace {
// Rounds an interpolated channel into 0..255 (easings may overshoot); the ends are exact.
uint8_t channel(uint8_t from, uint8_t to, float t) {
    if (t == 1) return to;
    float v = std::round(lerp(from, to, t));
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return makeAction<FadeTo>(duration, opacity);
}

void FadeTo::start(Node* target) {
    ActionInterval::start(target);
    if (target) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(channel(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
    return makeAction<FadeIn>(duration);
}
FadeOut* FadeOut::create(float duration) {
    return makeAction<FadeOut>(duration);
}

TintTo* TintTo::create(float duration, Color3B colour) {
    return makeAction<TintTo>(duration, colour);
}

void TintTo::start(Node* target) {
    ActionInterval::start(target);
    if (target) from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({channel(from_.r, to_.r, t), channel(from_.g, to_.g, t), channel(from_.b, to_.b, t)});
}

Blink* Blink::create(float duration, int count) {
    return makeAction<Blink>(duration, count);
}

void Blink::start(Node* target) {
    ActionInterval::start(target);
    if (target) original_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setVisible(original_);
        return;
    }
    // Each blink is hidden for its first half and shown for its second.
    float slice = 1.0f / static_cast<float>(count_);
    float m = std::fmod(std::max(t, 0.0f), slice);
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    if (target_) target_->setVisible(original_);
}

}  // namespace engine
