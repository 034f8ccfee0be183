// The silent back end, the default for headless runs and tests: it keeps every call with its
// arguments, returned id and frame time, and keeps time for each effect so it can say which are
// playing, paused or stopped. An effect ends after the length of its file when the file is there
// (decoded once), else after the length listed for its name in sound-lengths.tsv (or given with
// setClipLength), else it plays until stopped; looping ones play until stopped. Time is the
// Director's game time, which stands still while the game is paused, and the time an effect spends
// paused does not count.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_lengths.h"

namespace engine {

enum class EffectState { Playing, Paused, Stopped };

class RecordingAudio : public AudioBackend {
public:
    // Reads sound-lengths.tsv from the asset search path.
    RecordingAudio();

    // ---- what the game did -----------------------------------------------------------------
    const std::vector<AudioEvent>& calls() const { return calls_; }
    std::vector<AudioEvent> callsOf(AudioCall kind) const;
    void clearCalls() { calls_.clear(); }

    // ---- what is sounding now --------------------------------------------------------------
    // Stopped also for an effect that has ended and for an id never started.
    EffectState effectState(unsigned id) const;
    // Ids in the order they started.
    std::vector<unsigned> playingEffects() const;
    std::vector<unsigned> pausedEffects() const;
    // The name an effect was started with ("" for an unknown id).
    std::string effectFile(unsigned id) const;
    struct Music {
        std::string file;
        bool loop = false;
        MusicState state = MusicState::Stopped;
    };
    Music music() const;
    // The volumes as applied (clamped to 0..1).
    float appliedMusicVolume() const { return musicVolume_; }
    float appliedEffectsVolume() const { return effectsVolume_; }

    // ---- lengths ---------------------------------------------------------------------------
    // Lists a length for a name, as a line of sound-lengths.tsv does.
    void setClipLength(const std::string& name, double seconds) { table_.set(name, seconds); }
    // How long an effect started now with this file would play: nullopt = until stopped.
    std::optional<double> clipLength(const std::string& name, const std::string& path);

    // ---- AudioBackend ----------------------------------------------------------------------
    const char* name() const override { return "recording"; }
    void record(const AudioEvent& e) override { calls_.push_back(e); }
    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool musicActive() override { return music().state != MusicState::Stopped; }
    void applyMusicVolume(float volume) override { musicVolume_ = volume; }
    bool preloadEffect(const std::string& name, const std::string& path) override;
    bool startEffect(const EffectStart& start) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    bool effectActive(unsigned id) override { return effectState(id) != EffectState::Stopped; }
    void applyEffectsVolume(float volume) override { effectsVolume_ = volume; }

private:
    // Time kept for one sound: the seconds it has played before its last resume, and when that was.
    struct Clock {
        std::optional<double> length;
        bool loop = false;
        double played = 0;
        double since = 0;
        bool paused = false;
        bool stopped = false;
        double elapsed() const;
        bool ended() const;
        void start(bool looping, std::optional<double> len);
        void pause();
        void resume();
    };
    struct Effect {
        std::string name;
        Clock clock;
    };
    // A decoded length per resolved path; nullopt when it could not be measured.
    struct Decoded {
        std::optional<double> seconds;
        bool undecodable = false;
    };
    const Decoded& decoded(const std::string& path);

    std::vector<AudioEvent> calls_;
    std::unordered_map<unsigned, Effect> effects_;
    std::vector<unsigned> order_;
    std::unordered_map<std::string, Decoded> decoded_;
    ClipLengths table_;
    std::string musicFile_;
    Clock music_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

// The installed back end when it is the recording one, else null.
RecordingAudio* recordingAudio();

}  // namespace engine
