// Which animation plays on each track of a skeleton, and what comes next. Kept apart from the pose so
// it works the same when the skeleton's files are missing: an animation the data does not hold
// plays nothing for a nominal length of 1 s, so the game's queue logic runs alike.
//
// Rules, per track:
//  - set(name, loop) replaces what plays and drops the queue; the new entry starts at time 0.
//  - add(name, loop, delay) queues after the last entry. On an empty track it starts at once (after
//    `delay`). Otherwise it starts when the entry before it completes: a non-looping one at
//    max(duration, delay) of its own time; a looping one at the first end of a loop cycle that is at
//    or past `delay` (measured from that entry's start) and past the moment of queueing. The time
//    left over in the frame of the change carries into the new entry.
//  - An entry is complete once it has played through once; a finished non-looping entry holds its
//    last pose and stays current. The completion call-back runs at each end of a cycle.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/skeleton_data.h"

namespace engine {

struct SkeletonTrackEntry {
    std::string name;
    const SkeletonAnimation* animation = nullptr;  // null when the data lacks it
    float duration = 1;
    bool loop = false;
    float delay = 0;
    double time = 0;      // since the entry started; negative while an add's delay runs on an empty track
    double queuedAt = 0;  // the previous entry's time when this one became next in line
    int cycles = 0;       // completed play-throughs

    // Where to sample the animation now (0..duration).
    float animationTime() const;
    bool isComplete() const { return cycles > 0; }
};

class SkeletonTracks {
public:
    using Listener = std::function<void(int track, const std::string& animation)>;
    static constexpr int kMaxTracks = 8;

    // `data` may be null (no skeleton loaded): every animation is then unknown.
    explicit SkeletonTracks(const SkeletonData* data) : data_(data) {}

    // False (and nothing changes) for a track index outside 0..kMaxTracks-1.
    bool set(int track, const std::string& name, bool loop);
    bool add(int track, const std::string& name, bool loop, float delay);
    void clear(int track);
    void clearAll() { tracks_.clear(); }
    void update(float dt);

    // The entry playing on the track, or null.
    const SkeletonTrackEntry* current(int track) const;
    size_t queued(int track) const;
    size_t trackCount() const { return tracks_.size(); }

    // Called after the update that crossed the end, so it may set or queue animations itself.
    void setCompleteListener(Listener l) { onComplete_ = std::move(l); }

private:
    struct Track {
        bool playing = false;
        SkeletonTrackEntry current;
        std::vector<SkeletonTrackEntry> queue;
    };
    SkeletonTrackEntry makeEntry(const std::string& name, bool loop, float delay) const;
    Track* track(int index);
    using Events = std::vector<std::pair<int, std::string>>;
    static void advance(int index, Track& t, double dt, Events& events);
    static void completeCycles(int index, SkeletonTrackEntry& e, double upTo, Events& events);
    static double startOfNext(const SkeletonTrackEntry& current, const SkeletonTrackEntry& next);

    const SkeletonData* data_;
    std::vector<Track> tracks_;
    Listener onComplete_;
};

}  // namespace engine
