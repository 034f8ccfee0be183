#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace engine {

bool Scheduler::active(const Node* n) {
    return n->isRunning() && !n->isPaused();
}

void Scheduler::scheduleUpdate(Node* target, int priority) {
    for (auto& u : updates_) {
        if (u.target == target && !u.removed) {
            u.priority = priority;
            return;
        }
    }
    UpdateEntry e{target, priority, ++order_};
    auto pos =
        std::upper_bound(updates_.begin(), updates_.end(), e, [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    if (updating_) {
        updates_.push_back(e);  // ordered on the next sweep
    } else {
        updates_.insert(pos, e);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updates_)
        if (u.target == target) u.removed = true;
    if (!updating_) sweep();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    for (const auto& u : updates_)
        if (u.target == target && !u.removed) return true;
    return false;
}

void Scheduler::schedule(Node* target, const std::string& key, Fn fn, float interval, unsigned repeat,
                         float delay) {
    for (auto& t : timers_) {
        if (!t.removed && t.target == target && t.key == key) {
            t.interval = interval < 0 ? 0 : interval;
            t.repeat = repeat;
            t.fn = std::move(fn);
            return;
        }
    }
    Timer t{target, key, std::move(fn), interval < 0 ? 0.0 : interval, repeat, delay, 0, delay > 0};
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    for (auto& t : timers_)
        if (t.target == target && t.key == key) t.removed = true;
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (const auto& t : timers_)
        if (!t.removed && t.target == target && t.key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& u : updates_)
        if (u.target == target) u.removed = true;
    for (auto& t : timers_)
        if (t.target == target) t.removed = true;
    if (!updating_) sweep();
}

void Scheduler::clear() {
    updates_.clear();
    timers_.clear();
}

void Scheduler::update(float dt) {
    updating_ = true;
    for (size_t i = 0, n = updates_.size(); i < n; ++i) {
        if (updates_[i].removed || !active(updates_[i].target)) continue;
        updates_[i].target->update(dt);
    }
    for (size_t i = 0, n = timers_.size(); i < n; ++i) {
        if (timers_[i].removed || !active(timers_[i].target)) continue;
        timers_[i].elapsed += dt;
        // Catch up at most a few calls in one frame, so a long stall cannot spiral.
        for (int guard = 0; guard < 8 && !timers_[i].removed; ++guard) {
            Timer& t = timers_[i];
            double due = t.inDelay ? t.delay : t.interval;
            if (due > 0 && t.elapsed < due - kTimeEpsilon) break;
            float arg = static_cast<float>(due > 0 ? due : t.elapsed);
            t.elapsed = due > 0 ? std::max(0.0, t.elapsed - due) : 0;
            t.inDelay = false;
            bool last = t.repeat != 0xFFFFFFFFu && t.calls >= t.repeat;
            ++t.calls;
            if (last) t.removed = true;
            Fn fn = t.fn;  // the call may reschedule or unschedule, and the vector may grow
            fn(arg);
            if (due <= 0) break;
        }
    }
    updating_ = false;
    sweep();
}

void Scheduler::sweep() {
    updates_.erase(
        std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& u) { return u.removed; }),
        updates_.end());
    std::stable_sort(updates_.begin(), updates_.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
}

}  // namespace engine
