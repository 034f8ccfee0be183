#include "engine/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// The most channels the pool grows to; the finish call-back's state is a fixed array so the audio
// thread never sees it move.
constexpr int kMaxChannels = 256;

// Written from the audio thread (the finish call-back) and read on the game's thread. `busy` is
// set by us when we start a channel and cleared by the call-back after it bumped the generation,
// so a channel we see as free has had its last finish counted.
struct ChannelState {
    std::atomic<uint32_t> generation{0};
    std::atomic<bool> busy{false};
};
ChannelState gChannels[kMaxChannels];
bool gOpen = false;

void SDLCALL channelFinished(int channel) {
    if (channel < 0 || channel >= kMaxChannels) return;
    gChannels[channel].generation.fetch_add(1, std::memory_order_relaxed);
    gChannels[channel].busy.store(false, std::memory_order_release);
}

// ALSA's library prints its own lines on standard error for every device it fails to open (a dozen
// on a machine with no sound card) before SDL gives up on it; the game says once that it is silent.
// Its error handler is set on the library loaded here, the one SDL then loads too.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;  // no ALSA: nothing to silence
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(ignoreAlsaError);
    // Kept loaded: the handler must outlive every use of the library.
}

int mixVolume(float unit) {
    return int(std::lround(std::clamp(unit, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<MixerAudio>();
    };
    if (gOpen) return fail("the mixer is already open");
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    std::string initError = (decoders & MIX_INIT_MP3) ? "" : Mix_GetError();
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    if (!(decoders & MIX_INIT_MP3) || !Mix_HasChunkDecoder("MP3") || !Mix_HasMusicDecoder("MP3")) {
        logTagged(LogPriority::Error, "audio", "MP3 cannot be decoded (%s); .mp3 sounds will be silent",
                  initError.empty() ? "no MP3 decoder in SDL2_mixer" : initError.c_str());
    }
    // The mixer marks a paused channel with the tick count of the pause, so a pause in SDL's very
    // first millisecond would read as no pause at all: let the clock leave zero first.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    for (auto& c : gChannels) {
        c.generation.store(0);
        c.busy.store(false);
    }
    Mix_ChannelFinished(channelFinished);
    gOpen = true;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    logTagged(LogPriority::Info, "audio", "SDL2_mixer on the %s driver, %d Hz, %d channels",
              SDL_GetCurrentAudioDriver(), freq, channels);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

int MixerAudio::channelCount() const {
    return Mix_AllocateChannels(-1);
}

// ---- music ---------------------------------------------------------------------------------

bool MixerAudio::playMusic(const std::string&, const std::string& path, bool loop) {
    stopMusic();
    silentMusic_ = true;
    if (path.empty()) return true;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return false;
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        logTagged(LogPriority::Warn, "audio", "music \"%s\" did not start: %s", path.c_str(), Mix_GetError());
        return true;
    }
    silentMusic_ = false;
    return true;
}

void MixerAudio::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    silentMusic_ = false;
}

void MixerAudio::pauseMusic() {
    Mix_PauseMusic();
}
void MixerAudio::resumeMusic() {
    Mix_ResumeMusic();
}
bool MixerAudio::musicActive() {
    return silentMusic_ || (music_ && Mix_PlayingMusic());
}
void MixerAudio::applyMusicVolume(float volume) {
    Mix_VolumeMusic(mixVolume(volume));
}

// ---- effects -------------------------------------------------------------------------------

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    // An effect is decoded whole and kept for as long as the game runs: a file far beyond the
    // game's clips of a few seconds would hold hundreds of megabytes, decoded many times its size.
    constexpr uintmax_t kMostFileBytes = 16u << 20;
    constexpr Uint32 kMostDecodedBytes = 32u << 20;  // about three minutes at 44.1 kHz stereo
    std::error_code ec;
    uintmax_t bytes = std::filesystem::file_size(path, ec);
    Mix_Chunk* c = nullptr;
    if (!ec && bytes > kMostFileBytes) {
        logTagged(LogPriority::Warn, "audio",
                  "sound \"%s\" is %ju MiB, beyond the %ju MiB of an effect; it plays as silence",
                  path.c_str(), bytes >> 20, kMostFileBytes >> 20);
        refused_.insert(path);
    } else if ((c = Mix_LoadWAV(path.c_str())) && c->alen > kMostDecodedBytes) {
        logTagged(LogPriority::Warn, "audio",
                  "sound \"%s\" decodes to %u MiB, beyond the %u MiB of an effect; it plays as silence",
                  path.c_str(), c->alen >> 20, kMostDecodedBytes >> 20);
        Mix_FreeChunk(c);
        c = nullptr;
        refused_.insert(path);
    }
    return chunks_.emplace(path, c).first->second;
}

bool MixerAudio::preloadEffect(const std::string&, const std::string& path) {
    return chunk(path) != nullptr || refused_.count(path) != 0;
}

int MixerAudio::freeChannel() {
    int count = std::min(channelCount(), kMaxChannels);
    for (int ch = 0; ch < count; ++ch) {
        if (!gChannels[ch].busy.load(std::memory_order_acquire)) return ch;
    }
    if (count >= kMaxChannels) return -1;
    int grown = Mix_AllocateChannels(std::min(kMaxChannels, std::max(8, count * 2)));
    return grown > count ? count : -1;
}

bool MixerAudio::startEffect(const EffectStart& start) {
    forgetFinished();
    if (start.path.empty()) return true;
    Mix_Chunk* c = chunk(start.path);
    if (!c) return refused_.count(start.path) != 0;  // a refused file has said so itself
    int ch = freeChannel();
    if (ch < 0) {
        if (!fullReported_) {
            logTagged(LogPriority::Warn, "audio", "all %d channels are busy; effects are dropped",
                      kMaxChannels);
            fullReported_ = true;
        }
        return true;
    }
    ChannelState& state = gChannels[ch];
    state.busy.store(true, std::memory_order_relaxed);
    uint32_t generation = state.generation.load(std::memory_order_acquire);
    Mix_Volume(ch, mixVolume(effectsVolume_ * start.gain));
    // Full volume on the near side, the far side fading out towards the edge.
    auto side = [](float v) { return Uint8(std::lround(255 * std::clamp(v, 0.0f, 1.0f))); };
    Mix_SetPanning(ch, side(1 - start.pan), side(1 + start.pan));
    if (Mix_PlayChannel(ch, c, start.loop ? -1 : 0) < 0) {
        state.busy.store(false, std::memory_order_release);
        logTagged(LogPriority::Warn, "audio", "effect \"%s\" did not start: %s", start.name.c_str(),
                  Mix_GetError());
        return true;
    }
    slots_[start.id] = Slot{ch, generation, start.gain};
    return true;
}

bool MixerAudio::finished(const Slot& s) {
    return gChannels[s.channel].generation.load(std::memory_order_acquire) != s.generation;
}

void MixerAudio::forgetFinished() {
    std::erase_if(slots_, [](const auto& kv) { return finished(kv.second); });
}

MixerAudio::Slot* MixerAudio::slot(unsigned id) {
    auto it = slots_.find(id);
    if (it == slots_.end()) return nullptr;
    if (finished(it->second)) {
        slots_.erase(it);
        return nullptr;
    }
    return &it->second;
}

bool MixerAudio::effectActive(unsigned id) {
    return slot(id) != nullptr;
}

int MixerAudio::channelOf(unsigned id) {
    Slot* s = slot(id);
    return s ? s->channel : -1;
}

// Only this thread starts channels, so a channel whose generation still matches holds our effect
// (or has just finished, when halting or pausing it is harmless).
void MixerAudio::stopEffect(unsigned id) {
    if (Slot* s = slot(id)) {
        Mix_HaltChannel(s->channel);
        slots_.erase(id);
    }
}

void MixerAudio::pauseEffect(unsigned id) {
    if (Slot* s = slot(id)) Mix_Pause(s->channel);
}

void MixerAudio::resumeEffect(unsigned id) {
    if (Slot* s = slot(id)) Mix_Resume(s->channel);
}

void MixerAudio::applyEffectsVolume(float volume) {
    effectsVolume_ = volume;
    forgetFinished();
    for (auto& [id, s] : slots_)
        Mix_Volume(s.channel, mixVolume(volume * s.gain));
}

// ---- installing ----------------------------------------------------------------------------

bool installMixerAudio() {
    if (dynamic_cast<MixerAudio*>(&audio().backend())) return true;
    std::string error;
    std::unique_ptr<MixerAudio> mixer = MixerAudio::open(&error);
    if (!mixer) {
        logTagged(LogPriority::Warn, "audio", "no audio device (%s); sounds are silent", error.c_str());
        setAudioBackend(std::make_unique<RecordingAudio>());
        return false;
    }
    setAudioBackend(std::move(mixer));
    return true;
}

}  // namespace engine
