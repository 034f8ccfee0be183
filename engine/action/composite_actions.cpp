#include "engine/action/composite_actions.h"

#include <algorithm>

#include "engine/action/action_support.h"
#include "engine/base/log.h"

namespace engine {

namespace {

// A child's own clock: a time within the tolerance of its start counts as its start, so a child
// reached exactly at a frame begins from exactly where it starts.
double childTime(double local) {
    return local < kTimeEpsilon ? 0.0 : local;
}

// Drops null entries (with one log line) so a composite never holds a hole.
std::vector<FiniteTimeAction*> present(const std::vector<FiniteTimeAction*>& actions, const char* what) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(actions.size());
    for (FiniteTimeAction* a : actions)
        if (a) out.push_back(a);
    // A single trailing null is the end marker of the variadic form, not a mistake.
    size_t nulls = actions.size() - out.size();
    bool endMarker = !actions.empty() && actions.back() == nullptr;
    if (nulls > (endMarker ? 1u : 0u))
        logTagged(LogPriority::Warn, "engine", "%s: null action skipped", what);
    return out;
}

double sumOf(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions)
        total += a->getDuration();
    return total;
}

double longestOf(const std::vector<FiniteTimeAction*>& actions) {
    double longest = 0;
    for (FiniteTimeAction* a : actions)
        longest = std::max(longest, a->getDuration());
    return longest;
}

}  // namespace

// ---- sequence --------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAction<Sequence>(present(actions, "Sequence"));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(sumOf(actions)) {
    double at = 0;
    for (FiniteTimeAction* a : actions) {
        children_.emplace_back(a);
        starts_.push_back(at);
        at += a->getDuration();
    }
}

void Sequence::start(Node* target) {
    ActionInterval::start(target);
    current_ = 0;
    currentStarted_ = false;
    if (!children_.empty()) {
        currentStarted_ = true;
        children_[0]->runStart(target);
    }
}

void Sequence::tick(double elapsed) {
    // After every call into a child: if that call stopped this sequence, return at once.
    while (current_ < children_.size()) {
        FiniteTimeAction* child = children_[current_].get();
        if (!currentStarted_) {
            currentStarted_ = true;
            child->runStart(target_);
            if (!isStarted()) return;
        }
        double local = elapsed - starts_[current_];
        double d = child->getDuration();
        if (local < d - kTimeEpsilon) {
            child->tick(childTime(local));
            return;
        }
        child->tick(d);
        if (!isStarted()) return;
        currentStarted_ = false;
        ++current_;
        child->runStop();
        if (!isStarted()) return;
    }
}

void Sequence::stop() {
    if (current_ < children_.size() && currentStarted_) {
        currentStarted_ = false;
        children_[current_]->runStop();
    }
}

// ---- spawn -----------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAction<Spawn>(present(actions, "Spawn"));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(longestOf(actions)) {
    for (FiniteTimeAction* a : actions)
        children_.emplace_back(a);
    finished_.assign(children_.size(), true);
}

void Spawn::start(Node* target) {
    ActionInterval::start(target);
    finished_.assign(children_.size(), false);
    for (auto& c : children_) {
        c->runStart(target);
        if (!isStarted()) return;
    }
}

void Spawn::tick(double elapsed) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* child = children_[i].get();
        double d = child->getDuration();
        if (elapsed < d - kTimeEpsilon) {
            child->tick(childTime(elapsed));
            if (!isStarted()) return;
            continue;
        }
        child->tick(d);
        if (!isStarted()) return;
        finished_[i] = true;
        child->runStop();
        if (!isStarted()) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (finished_[i]) continue;
        finished_[i] = true;
        children_[i]->runStop();
    }
}

// ---- repeat ----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logTagged(LogPriority::Warn, "engine", "Repeat: null action");
        return nullptr;
    }
    return makeAction<Repeat>(action, times);
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<double>(times)), inner_(action), times_(times) {}

void Repeat::start(Node* target) {
    ActionInterval::start(target);
    cycles_ = 0;
    if (times_ > 0) inner_->runStart(target);
}

void Repeat::tick(double elapsed) {
    double d = inner_->getDuration();
    while (cycles_ < times_) {
        double local = elapsed - static_cast<double>(cycles_) * d;
        if (local < d - kTimeEpsilon) {
            inner_->tick(childTime(local));
            return;
        }
        inner_->tick(d);
        if (!isStarted()) return;
        ++cycles_;
        inner_->runStop();
        if (!isStarted()) return;
        if (cycles_ < times_) {
            inner_->runStart(target_);
            if (!isStarted()) return;
        }
    }
}

void Repeat::stop() {
    inner_->runStop();
}

// ---- repeat forever --------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        logTagged(LogPriority::Warn, "engine", "RepeatForever: null action");
        return nullptr;
    }
    return makeAction<RepeatForever>(action);
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    inner_->runStart(target);
}

void RepeatForever::step(float dt) {
    double d = inner_->getDuration();
    if (d <= 0) {
        // Once a frame, not endlessly within one.
        inner_->tick(0);
        if (!isStarted()) return;
        inner_->runStop();
        if (!isStarted()) return;
        inner_->runStart(target_);
        return;
    }
    elapsed_ += dt;
    while (true) {
        if (elapsed_ < d - kTimeEpsilon) {
            inner_->tick(childTime(elapsed_));
            return;
        }
        inner_->tick(d);
        if (!isStarted()) return;
        inner_->runStop();
        if (!isStarted()) return;
        // Keep the remainder (even a hair below zero) so cycles stay in step with the clock.
        elapsed_ -= d;
        inner_->runStart(target_);
        if (!isStarted()) return;
    }
}

void RepeatForever::stop() {
    inner_->runStop();
}

}  // namespace engine
