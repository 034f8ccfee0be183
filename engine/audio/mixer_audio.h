// The back end that makes sound in the window: SDL2_mixer. Music goes through the mixer's music
// stream; effects are decoded once per file into chunks and played on a pool of channels that
// grows when every channel is busy. Our ids map to {channel, generation}: the mixer reports a
// finished channel from its audio thread, where we only bump that channel's atomic generation, so
// an id whose channel has since finished (and maybe been reused) is recognised as ended and never
// touches the newer sound. Pitch is accepted but not applied (the mixer cannot shift pitch).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudio : public AudioBackend {
public:
    // Opens SDL audio and the mixer (the driver SDL picks, or SDL_AUDIODRIVER). Null, with the
    // reason in `error`, when there is no device or another MixerAudio is open. Logs clearly when
    // MP3 cannot be decoded.
    static std::unique_ptr<MixerAudio> open(std::string* error = nullptr);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Channels in the pool now (8 at first, more after busy moments).
    int channelCount() const;
    // The channel an active effect plays on, or -1.
    int channelOf(unsigned id);

    const char* name() const override { return "mixer"; }
    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool musicActive() override;
    void applyMusicVolume(float volume) override;
    bool preloadEffect(const std::string& name, const std::string& path) override;
    bool startEffect(const EffectStart& start) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    bool effectActive(unsigned id) override;
    void applyEffectsVolume(float volume) override;

private:
    MixerAudio() = default;
    // The decoded file, cached (a failure too, as null).
    Mix_Chunk* chunk(const std::string& path);
    // A channel no effect of ours holds, growing the pool when needed; -1 when at the limit.
    int freeChannel();
    struct Slot {
        int channel;
        uint32_t generation;
        float gain;
    };
    static bool finished(const Slot& s);
    // Forgets ids whose channels have finished, so the table stays as small as what is sounding.
    void forgetFinished();
    // The slot of an active effect, or null (an ended one is forgotten here).
    Slot* slot(unsigned id);

    std::unordered_map<unsigned, Slot> slots_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // Files too large to keep decoded, refused with a line of their own.
    std::unordered_set<std::string> refused_;
    Mix_Music* music_ = nullptr;
    // A missing track plays as silence and counts as playing, like the recording back end's.
    bool silentMusic_ = false;
    float effectsVolume_ = 1;
    bool fullReported_ = false;
};

// Installs the SDL2_mixer back end; when no audio device opens, logs one line, installs the silent
// recording back end instead and returns false. The window mode calls this at start.
bool installMixerAudio();

}  // namespace engine
