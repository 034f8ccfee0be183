// The real-scene frame benchmark: each room's file brings one of its scenes to its busiest moment
// through the test harness and times the frames from there, update plus drawing at 1024 x 768 on
// one core. A room adds its scenes in a file of its own in this folder (the folder is globbed into
// the one program bench_scenes), registering each with scene_bench::add:
//
//   namespace {
//   bool busiest(scene_bench::Context& c) {
//       c.h.boot(BedRoomCleaning::createScene());
//       return c.closeStory() && ...;  // drive it with taps and waits, false when it cannot get there
//   }
//   const int kAdded = scene_bench::add({"bedroom: ...", busiest});
//   }  // namespace
//
// Every run starts from a fresh game: the game-wide state at its load values, a fresh engine, the
// recording audio and Java bridge, settings in a temporary folder, the links start-up makes.
#pragma once

#include <functional>
#include <string>

#include "engine/testing/harness.h"

namespace scene_bench {

// What a scene's drive function gets: the harness and the helpers the room tests use.
struct Context {
    engine::test::Harness& h;
    // Steps frames until `done` holds; false after `limit` seconds.
    bool waitFor(const std::function<bool()>& done, double limit = 20);
    void tapNode(const engine::Node* n);
    // Waits until the story on screen can be closed and taps its button; false when there is none.
    bool closeStory();
};

struct Entry {
    std::string name;
    // Brings the scene to the moment to time; false when it cannot get there (the program fails).
    std::function<bool(Context&)> busiest;
    int frames = 60;  // timed frames per run, from the busiest moment on
    int runs = 5;     // each from a fresh game
};

// Registers an entry; the value is there to be kept in a namespace-scope constant.
int add(Entry entry);

}  // namespace scene_bench
