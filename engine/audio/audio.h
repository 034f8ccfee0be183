// The audio interface the game talks to: one background track and any number of short effects.
// One instance for the whole program, reached through engine::audio(); the sounds themselves are
// made by the installed back end (SDL2_mixer in the window, the recording one headless and in
// tests, which is also what runs until another is installed).
//
// What holds whichever back end is installed:
//   - an effect's id is unique for the whole run and never reused; the first is 1 and 0 is never
//     an id. Stopping, pausing or resuming an id that has ended, was never handed out, or is 0
//     does nothing, so a stale id can never touch a later sound;
//   - resumeAllEffects resumes only what pauseAllEffects paused: an effect paused on its own stays
//     paused, and one started after the pause was never paused;
//   - the platform may silence the whole output while the application is in the background
//     (setOutputSuspended): the game sees no change, and on the way back exactly what the game had
//     playing plays on, while what it had paused stays paused;
//   - volumes are remembered as given (the game sets 1.3) and clamped to 0..1 when applied;
//   - a file that is missing or cannot be decoded is logged once per name and plays silence; its
//     play still returns an id.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_event.h"

namespace engine {

enum class MusicState { Stopped, Playing, Paused };

class Audio {
public:
    static Audio& instance();
    ~Audio();

    // ---- background music ------------------------------------------------------------------
    // Replaces whatever track is playing (the same file starts again from its beginning).
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while a track plays: not when paused, stopped, or ended without looping.
    bool isBackgroundMusicPlaying();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // The track last asked for ("" when none) and what it is doing.
    const std::string& backgroundMusicFile() const { return musicFile_; }
    MusicState backgroundMusicState();

    // ---- effects ---------------------------------------------------------------------------
    void preloadEffect(const std::string& file);
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // ---- the platform --------------------------------------------------------------------------
    // Silences every sound, or brings back what the game has playing. Not a call of the game's:
    // no state it can read changes, and the observer is not told.
    void setOutputSuspended(bool suspended);
    bool isOutputSuspended() const { return suspended_; }

    // ---- back end and observer -------------------------------------------------------------
    // Installs a back end (null installs a fresh recording one). Effects and music of the old one
    // are stopped and forgotten, the volumes carry over, ids go on counting, and each missing
    // file may be logged once more.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend();
    // Called for every call the game makes, after it is carried out (plays carry their new id).
    using Observer = std::function<void(const AudioEvent&)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    // Every sound asked for that no file holds, with how often it was asked for.
    const std::map<std::string, int>& missingSounds() const { return missing_; }

private:
    Audio() = default;
    // Why an effect is paused; it is paused while any is set.
    struct Effect {
        bool pausedAlone = false;
        bool pausedByAll = false;
        bool pausedByPlatform = false;
        bool paused() const { return pausedAlone || pausedByAll || pausedByPlatform; }
    };
    std::string resolve(const std::string& file);
    void problemOnce(const std::string& file, const char* what);
    void announce(AudioEvent e);
    // Drops effects the back end says have ended.
    void forgetEnded();
    // The live effect with this id, or null.
    Effect* live(unsigned id);

    std::unique_ptr<AudioBackend> backend_;
    Observer observer_;
    std::unordered_map<unsigned, Effect> effects_;
    std::set<std::string> reported_;
    std::map<std::string, int> missing_;  // sounds asked for with no file, and how often
    unsigned nextId_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::string musicFile_;
    bool musicLoop_ = false;
    MusicState musicState_ = MusicState::Stopped;
    bool suspended_ = false;
    // The track plays as far as the game knows, but the suspended output holds it.
    bool musicHeld_ = false;
};

// The process-wide audio interface.
inline Audio& audio() {
    return Audio::instance();
}
void setAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace engine
