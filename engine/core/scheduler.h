// Per-frame updates and timed call-backs, each bound to a node. A node that is not running, or is
// paused, has its schedules held where they stand.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Fn = std::function<void(float)>;

    // Calls target->update(dt) every frame; lower priorities first, then in order of scheduling.
    void scheduleUpdate(Node* target, int priority = 0);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // The first call comes `delay` seconds after scheduling when delay > 0, else one interval
    // after; then one every interval, `repeat` more times (0xFFFFFFFF: forever). An interval of 0
    // calls every frame. Leftover time is carried, so the calls do not drift. Scheduling a key that
    // is pending again changes its interval and repeat and keeps its timing.
    void schedule(Node* target, const std::string& key, Fn fn, float interval, unsigned repeat, float delay);
    void unschedule(const Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAllForTarget(const Node* target);
    void clear();

    // Runs the per-frame updates, then the timers.
    void update(float dt);

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        unsigned long long order;
        bool removed = false;
    };
    struct Timer {
        Node* target;
        std::string key;
        Fn fn;
        double interval;
        unsigned repeat;
        double delay;
        double elapsed = 0;
        bool inDelay;
        unsigned long long calls = 0;
        bool removed = false;
    };
    static bool active(const Node* n);
    void sweep();

    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    unsigned long long order_ = 0;
    bool updating_ = false;
};

}  // namespace engine
