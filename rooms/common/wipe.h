// The wipe: a held tool rubbed over a list of dirt, one move at a time, in the two ways the families
// rub.
//   WipeStage, RoomScene::Wipe_Step   the skeleton rooms' wipe: the first live dirt the hit marker
//                                     meets (or, with a RubEveryDirt, every one) is lowered by a step,
//                                     the bar rises, the rub sound runs on its guard; a dirt that
//                                     reaches its clear test is marked and sparkles, and the last
//                                     one completes the stage.
//   Wipe, FlightRoom::Wipe_Step       the flight rooms' wipe: every live dirt the marker meets works
//                                     or clears, with the tool's WorkSound and a praise burst.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace room {

// One wipe stage: the dirt it rubs, when a dirt still counts, how much one move takes off, when a
// dirt is clean and how it is marked so, what a move adds to the bar, the rub sound with its guard
// and the stage's particle.
// A wipe that rubs every dirt the marker meets, cleared ones included (they replay the sound and the
// particle only): a live one is lowered, one that has stopped being live is cleared once. Its rub
// guard runs on `guardOn` (null: the background), its particle restarts on a guard of its own when
// `particleGuard` > 0, and a cleared dirt's burst lasts `clearDelay`. Such a stage leaves to its room
// what the others do themselves: it counts no moves ("temp_cnt"), moves no arrow on at a clear, and
// at its end neither fills the bar nor stops the rub sound nor resets the marker's scale.
struct RubEveryDirt {
    engine::Node* guardOn = nullptr;
    float particleGuard = 0;
    float clearDelay = 0.5f;
};

struct WipeStage {
    std::vector<engine::Sprite*> dirts;
    std::function<bool(const engine::Sprite*)> live;
    int step = 1;
    std::function<bool(const engine::Sprite*)> cleared;
    std::function<void(engine::Sprite*)> markCleared;
    float barIncrement = 0;
    const char* rubSound = "";
    float guard = 0;
    engine::ParticleSystem* particle = nullptr;
    int total = 1;
};

enum class WipeResult { Missed, Rubbed, Cleared, Completed };
struct WipeOutcome {
    WipeResult result = WipeResult::Missed;
    engine::Sprite* dirt = nullptr;
};

// A tool's looping sound: started and paused at once when the tool is picked, resumed over live
// dirt, paused when a dirt is cleared, paused or stopped at release, stopped at the stage end. A new
// loop always stops the one kept before, so re-picks never strand a paused loop.
class WorkSound {
public:
    explicit WorkSound(const char* file = "") : file_(file) {}
    void Start();
    void Resume();
    void Pause();
    void Stop();
    unsigned id() const { return id_; }
    const char* file() const { return file_; }

private:
    const char* file_;
    unsigned id_ = 0;
};

// One wipe tool's work: its dirt sprites (index i has arrow i), the step added to a dirt level per
// move and the level at which the dirt is clean (a dirt works while its level is above `clearAt`
// for a falling step, below it for a rising one), the bar's increment, the tool's particle, its work
// sound, and the type of a cleared dirt's praise burst and where it goes.
struct Wipe {
    std::vector<engine::Sprite*> dirts;
    // The box the marker must meet for dirt i (empty: the dirt's own), and the arrow over dirt i
    // (empty: the room's arrow i; a null entry: none).
    std::vector<engine::Sprite*> boxes;
    std::vector<engine::Sprite*> arrows;
    // Extras on each working move of dirt i, and in place of the praise burst when dirt i clears.
    std::function<void(int i)> onWork;
    std::function<void(int i)> onClear;
    int step = -2;
    int clearAt = 4;
    float barIncrement = 0;
    engine::ParticleSystem* particle = nullptr;
    WorkSound* sound = nullptr;
    bool burstOnArrow = false;  // else on the dirt
    int burstType = 2;
    int cleared = 0;
};

}  // namespace room
