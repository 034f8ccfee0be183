#include "engine/scene/skeleton_tracks.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Enough for any frame; keeps a zero-length or tiny looping entry from spinning.
constexpr int kMaxEventsPerUpdate = 1000;

}  // namespace

float SkeletonTrackEntry::animationTime() const {
    if (time <= 0) return 0;
    if (loop && duration > 0) return static_cast<float>(std::fmod(time, static_cast<double>(duration)));
    return static_cast<float>(std::min(time, static_cast<double>(duration)));
}

SkeletonTrackEntry SkeletonTracks::makeEntry(const std::string& name, bool loop, float delay) const {
    SkeletonTrackEntry e;
    e.name = name;
    e.animation = data_ ? data_->findAnimation(name) : nullptr;
    e.duration = e.animation ? e.animation->duration : 1.f;
    e.loop = loop;
    e.delay = delay;
    return e;
}

SkeletonTracks::Track* SkeletonTracks::track(int index) {
    if (index < 0 || index >= kMaxTracks) return nullptr;
    if (static_cast<size_t>(index) >= tracks_.size()) tracks_.resize(index + 1);
    return &tracks_[index];
}

bool SkeletonTracks::set(int index, const std::string& name, bool loop) {
    Track* t = track(index);
    if (!t) return false;
    t->current = makeEntry(name, loop, 0);
    t->playing = true;
    t->queue.clear();
    return true;
}

bool SkeletonTracks::add(int index, const std::string& name, bool loop, float delay) {
    Track* t = track(index);
    if (!t) return false;
    SkeletonTrackEntry e = makeEntry(name, loop, delay);
    if (!t->playing) {
        e.time = -std::max(delay, 0.f);
        t->current = std::move(e);
        t->playing = true;
        return true;
    }
    e.queuedAt = t->queue.empty() ? t->current.time : 0;
    t->queue.push_back(std::move(e));
    return true;
}

void SkeletonTracks::clear(int index) {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return;
    tracks_[index] = Track();
}

const SkeletonTrackEntry* SkeletonTracks::current(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size() || !tracks_[index].playing) return nullptr;
    return &tracks_[index].current;
}

size_t SkeletonTracks::queued(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return 0;
    return tracks_[index].queue.size();
}

double SkeletonTracks::startOfNext(const SkeletonTrackEntry& cur, const SkeletonTrackEntry& next) {
    double delay = std::max(next.delay, 0.f);
    double d = cur.duration;
    if (d <= 0) return std::max(delay, next.queuedAt);
    if (!cur.loop) return std::max({d, delay, next.queuedAt});
    double cycles = std::max({1.0, std::ceil(delay / d), std::floor(next.queuedAt / d) + 1});
    return cycles * d;
}

void SkeletonTracks::completeCycles(int index, SkeletonTrackEntry& e, double upTo, Events& events) {
    double d = e.duration;
    if (d <= 0 || !e.loop) {
        if (e.cycles == 0 && upTo >= std::max(d, 0.0)) {
            e.cycles = 1;
            events.emplace_back(index, e.name);
        }
        return;
    }
    while ((e.cycles + 1) * d <= upTo && events.size() < kMaxEventsPerUpdate) {
        ++e.cycles;
        events.emplace_back(index, e.name);
    }
}

void SkeletonTracks::advance(int index, Track& t, double dt, Events& events) {
    if (!t.playing) return;
    t.current.time += dt;
    while (!t.queue.empty() && events.size() < kMaxEventsPerUpdate) {
        double start = startOfNext(t.current, t.queue.front());
        if (t.current.time < start) break;
        completeCycles(index, t.current, start, events);
        double left = t.current.time - start;
        t.current = std::move(t.queue.front());
        t.queue.erase(t.queue.begin());
        t.current.time = left;
    }
    completeCycles(index, t.current, t.current.time, events);
}

void SkeletonTracks::update(float dt) {
    Events events;
    for (size_t i = 0; i < tracks_.size(); ++i)
        advance(static_cast<int>(i), tracks_[i], dt, events);
    if (!onComplete_) return;
    Listener listener = onComplete_;  // the call-back may replace itself
    for (const auto& [index, name] : events)
        listener(index, name);
}

}  // namespace engine
