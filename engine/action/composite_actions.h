// Actions built from other actions: one after another (Sequence), side by side (Spawn), a number
// of times (Repeat) and without end (RepeatForever). They drive their children by elapsed time, so
// a long repeat stays exact, and they start and stop every child exactly once per run. A child's
// call-back may stop the whole composite (stop-all on the node, or the node removing itself): the
// composite then stops iterating at once.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref.h"

namespace engine {

// Children run in order; zero-length children run the moment they are reached, and several
// children can finish within one frame. The first child starts with the sequence.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Sequence::create(a, b, c) and the end-marked Sequence::create(a, b, c, nullptr) alike.
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }

    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    void start(Node* target) override;
    void tick(double elapsed) override;
    void update(float t) override { tick(t * getDuration()); }
    void stop() override;
    size_t size() const { return children_.size(); }

private:
    std::vector<RefPtr<FiniteTimeAction>> children_;
    std::vector<double> starts_;  // each child's start time within the sequence
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Children run together; the spawn lasts as long as its longest child, and each child is stopped
// at its own end.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }

    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    void start(Node* target) override;
    void tick(double elapsed) override;
    void update(float t) override { tick(t * getDuration()); }
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> children_;
    std::vector<bool> finished_;
};

// Runs the inner action `times` times, restarting it for each cycle. Cycles are counted with an
// integer, so even 4294967295 cycles are counted exactly.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat(FiniteTimeAction* action, unsigned times);
    void start(Node* target) override;
    void tick(double elapsed) override;
    void update(float t) override { tick(t * getDuration()); }
    void stop() override;
    bool isDone() const override { return cycles_ >= times_; }
    // Whole cycles finished in this run.
    unsigned cyclesDone() const { return cycles_; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned cycles_ = 0;
};

// Runs the inner action again and again until stopped. An inner action of length 0 runs once per
// frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    explicit RepeatForever(FiniteTimeAction* action) : inner_(action) {}
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    double elapsed_ = 0;  // time into the current cycle
};

}  // namespace engine
