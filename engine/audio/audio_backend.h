// What a back end (the SDL2_mixer one for the window, the recording one for headless runs and tests)
// must do for the audio interface. The interface keeps everything both share: it hands out the
// ids, looks files up, logs missing files, remembers the volumes as given and which effects are
// paused and by whom, so the back ends only make sounds (or pretend to) and say when one has ended.
#pragma once

#include <string>

#include "engine/audio/audio_event.h"

namespace engine {

// An effect to start. `path` is the resolved file, empty when no search path holds `name` (the
// back end then plays silence, and the recording one still keeps time for it).
struct EffectStart {
    unsigned id = 0;
    std::string name;
    std::string path;
    bool loop = false;
    float pitch = 1;
    float pan = 0;
    // Gain clamped to 0..1: a back end cannot amplify.
    float gain = 1;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // For log lines: "mixer", "recording".
    virtual const char* name() const = 0;

    // Every call the game makes, after it is carried out, so a play carries its id (the recording
    // back end keeps them).
    virtual void record(const AudioEvent&) {}

    // ---- music: one track at a time --------------------------------------------------------
    // False when the file is there but cannot be decoded (the interface logs it once).
    virtual bool playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // False once a track played without looping has reached its end.
    virtual bool musicActive() = 0;
    // 0..1.
    virtual void applyMusicVolume(float volume) = 0;

    // ---- effects ---------------------------------------------------------------------------
    // Decodes the file ahead of its first play. False when it cannot be decoded.
    virtual bool preloadEffect(const std::string& name, const std::string& path) = 0;
    // False when the file is there but cannot be decoded (it then plays silence).
    virtual bool startEffect(const EffectStart& start) = 0;
    // The interface calls these only for ids it started and that were still active when asked.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    // True while the effect plays or is paused; false once it has ended or was stopped, and for
    // any id this back end never started.
    virtual bool effectActive(unsigned id) = 0;
    // 0..1, for every effect playing now and later (each still times its own gain).
    virtual void applyEffectsVolume(float volume) = 0;
};

}  // namespace engine
