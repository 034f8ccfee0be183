#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

// Back ends cannot amplify; NaN counts as silence.
float clampUnit(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

AudioEvent call(AudioCall kind, unsigned id = 0) {
    AudioEvent e;
    e.kind = kind;
    e.id = id;
    return e;
}

AudioEvent withVolume(AudioCall kind, float volume) {
    AudioEvent e = call(kind);
    e.volume = volume;
    return e;
}

}  // namespace

Audio& Audio::instance() {
    static Audio a;
    return a;
}

Audio::~Audio() = default;

AudioBackend& Audio::backend() {
    if (!backend_) setBackend(nullptr);
    return *backend_;
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) {
        for (auto& [id, e] : effects_)
            backend_->stopEffect(id);
        if (musicState_ != MusicState::Stopped) backend_->stopMusic();
    }
    effects_.clear();
    reported_.clear();
    musicFile_.clear();
    musicLoop_ = false;
    musicState_ = MusicState::Stopped;
    suspended_ = musicHeld_ = false;
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudio>();
    backend_->applyMusicVolume(clampUnit(musicVolume_));
    backend_->applyEffectsVolume(clampUnit(effectsVolume_));
}

void setAudioBackend(std::unique_ptr<AudioBackend> backend) {
    Audio::instance().setBackend(std::move(backend));
}

std::string Audio::resolve(const std::string& file) {
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) {
        problemOnce(file, "is missing");
        ++missing_[file];
    }
    return path;
}

void Audio::problemOnce(const std::string& file, const char* what) {
    if (!reported_.insert(file).second) return;
    logTagged(LogPriority::Warn, "audio", "sound \"%s\" %s; it plays as silence", file.c_str(), what);
}

void Audio::announce(AudioEvent e) {
    e.time = Director::instance().getTime();
    backend().record(e);
    if (observer_) observer_(e);
}

void Audio::forgetEnded() {
    std::erase_if(effects_, [this](const auto& kv) { return !backend_->effectActive(kv.first); });
}

Audio::Effect* Audio::live(unsigned id) {
    auto it = effects_.find(id);
    if (it == effects_.end()) return nullptr;
    if (!backend().effectActive(id)) {
        effects_.erase(it);
        return nullptr;
    }
    return &it->second;
}

// ---- background music ----------------------------------------------------------------------

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    AudioBackend& b = backend();
    if (musicState_ != MusicState::Stopped) b.stopMusic();
    std::string path = resolve(file);
    if (!b.playMusic(file, path, loop)) problemOnce(file, "cannot be decoded");
    musicFile_ = file;
    musicLoop_ = loop;
    musicState_ = MusicState::Playing;
    musicHeld_ = suspended_;
    if (musicHeld_) b.pauseMusic();
    announce({.kind = AudioCall::PlayMusic, .file = file, .loop = loop});
}

void Audio::stopBackgroundMusic() {
    if (musicState_ != MusicState::Stopped) backend().stopMusic();
    musicState_ = MusicState::Stopped;
    musicHeld_ = false;
    announce(call(AudioCall::StopMusic));
}

void Audio::pauseBackgroundMusic() {
    if (backgroundMusicState() == MusicState::Playing) {
        if (!musicHeld_) backend().pauseMusic();
        musicState_ = MusicState::Paused;
        musicHeld_ = false;
    }
    announce(call(AudioCall::PauseMusic));
}

void Audio::resumeBackgroundMusic() {
    if (backgroundMusicState() == MusicState::Paused) {
        if (suspended_) {
            musicHeld_ = true;
        } else {
            backend().resumeMusic();
        }
        musicState_ = MusicState::Playing;
    }
    announce(call(AudioCall::ResumeMusic));
}

MusicState Audio::backgroundMusicState() {
    if (musicState_ != MusicState::Stopped && !backend().musicActive()) musicState_ = MusicState::Stopped;
    return musicState_;
}

bool Audio::isBackgroundMusicPlaying() {
    return backgroundMusicState() == MusicState::Playing;
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = volume;
    backend().applyMusicVolume(clampUnit(volume));
    announce(withVolume(AudioCall::MusicVolume, volume));
}

// ---- effects -------------------------------------------------------------------------------

void Audio::preloadEffect(const std::string& file) {
    std::string path = resolve(file);
    if (!path.empty() && !backend().preloadEffect(file, path)) problemOnce(file, "cannot be decoded");
    announce({.kind = AudioCall::PreloadEffect, .file = file});
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    AudioBackend& b = backend();
    forgetEnded();
    unsigned id = nextId_++;
    EffectStart start{.id = id,
                      .name = file,
                      .path = resolve(file),
                      .loop = loop,
                      .pitch = pitch,
                      .pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f),
                      .gain = clampUnit(gain)};
    if (!b.startEffect(start)) problemOnce(file, "cannot be decoded");
    if (suspended_) b.pauseEffect(id);
    effects_.emplace(id, Effect{.pausedByPlatform = suspended_});
    announce({.kind = AudioCall::PlayEffect,
              .file = file,
              .id = id,
              .loop = loop,
              .pitch = pitch,
              .pan = pan,
              .gain = gain});
    return id;
}

void Audio::stopEffect(unsigned id) {
    if (live(id)) {
        backend().stopEffect(id);
        effects_.erase(id);
    }
    announce(call(AudioCall::StopEffect, id));
}

void Audio::pauseEffect(unsigned id) {
    if (Effect* e = live(id)) {
        if (!e->paused()) backend().pauseEffect(id);
        e->pausedAlone = true;
    }
    announce(call(AudioCall::PauseEffect, id));
}

void Audio::resumeEffect(unsigned id) {
    if (Effect* e = live(id)) {
        if (e->paused() && !e->pausedByPlatform) backend().resumeEffect(id);
        *e = Effect{.pausedByPlatform = e->pausedByPlatform};
    }
    announce(call(AudioCall::ResumeEffect, id));
}

void Audio::stopAllEffects() {
    AudioBackend& b = backend();
    forgetEnded();
    for (auto& [id, e] : effects_)
        b.stopEffect(id);
    effects_.clear();
    announce(call(AudioCall::StopAllEffects));
}

void Audio::pauseAllEffects() {
    AudioBackend& b = backend();
    forgetEnded();
    for (auto& [id, e] : effects_) {
        if (e.pausedAlone || e.pausedByAll) continue;
        if (!e.pausedByPlatform) b.pauseEffect(id);
        e.pausedByAll = true;
    }
    announce(call(AudioCall::PauseAllEffects));
}

void Audio::resumeAllEffects() {
    AudioBackend& b = backend();
    forgetEnded();
    for (auto& [id, e] : effects_) {
        if (!e.pausedByAll) continue;
        e.pausedByAll = false;
        if (!e.paused()) b.resumeEffect(id);
    }
    announce(call(AudioCall::ResumeAllEffects));
}

// ---- the platform --------------------------------------------------------------------------

void Audio::setOutputSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    AudioBackend& b = backend();
    forgetEnded();
    for (auto& [id, e] : effects_) {
        if (suspended) {
            if (!e.paused()) b.pauseEffect(id);
            e.pausedByPlatform = true;
        } else {
            e.pausedByPlatform = false;
            if (!e.paused()) b.resumeEffect(id);
        }
    }
    if (suspended && backgroundMusicState() == MusicState::Playing) {
        b.pauseMusic();
        musicHeld_ = true;
    } else if (!suspended && musicHeld_) {
        musicHeld_ = false;
        if (backgroundMusicState() == MusicState::Playing) b.resumeMusic();
    }
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    backend().applyEffectsVolume(clampUnit(volume));
    announce(withVolume(AudioCall::EffectsVolume, volume));
}

}  // namespace engine
