#include "engine/action/action.h"

#include <algorithm>

namespace engine {

void Action::runStart(Node* target) {
    started_ = true;
    stopped_ = false;
    start(target);
}

void Action::runStop() {
    if (!started_ || stopped_) return;
    stopped_ = true;
    stop();
}

void FiniteTimeAction::tick(double elapsed) {
    double d = getDuration();
    update(d <= 0 ? 1.0f : static_cast<float>(std::clamp(elapsed / d, 0.0, 1.0)));
}

void FiniteTimeAction::step(float dt) {
    elapsed_ += dt;
    if (elapsed_ >= getDuration() - kTimeEpsilon) elapsed_ = std::max(elapsed_, getDuration());
    tick(std::min(elapsed_, getDuration()));
}

bool FiniteTimeAction::isDone() const {
    return elapsed_ >= getDuration();
}

}  // namespace engine
