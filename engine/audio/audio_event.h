// One call the game made on the audio interface, as observers and the recording back end see it:
// what was asked, for which file or id, and when (the game time of the frame). The headless runner
// prints each one as a line such as `sound: play "click.mp3" loop=0 id=7`.
#pragma once

#include <string>

namespace engine {

enum class AudioCall {
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    MusicVolume,
    PreloadEffect,
    PlayEffect,
    StopEffect,
    PauseEffect,
    ResumeEffect,
    StopAllEffects,
    PauseAllEffects,
    ResumeAllEffects,
    EffectsVolume,
};

struct AudioEvent {
    AudioCall kind = AudioCall::PlayEffect;
    // The name the game passed (not the resolved path); empty for calls without a file.
    std::string file;
    // The effect's id: returned by a play, given to a stop, pause or resume; 0 otherwise.
    unsigned id = 0;
    bool loop = false;
    // A play's pitch (1 = as recorded), pan (-1 left .. 1 right) and gain (multiplies the effects
    // volume), and a volume call's value as given.
    float pitch = 1;
    float pan = 0;
    float gain = 1;
    float volume = 0;
    // Director game time when the call was made, in seconds.
    double time = 0;
};

// The runner's line for an event, without the time stamp: `sound: play "FILE" loop=0 id=7`,
// `sound: stop id=7`, `music: play "FILE" loop=1`, `sound: volume 1.3`, ... A play's pitch, pan
// and gain are added only when they differ from 1, 0 and 1.
std::string describe(const AudioEvent& e);

}  // namespace engine
