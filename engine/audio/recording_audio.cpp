#include "engine/audio/recording_audio.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

double now() {
    return Director::instance().getTime();
}

// Frame times are sums of float steps; a clip of 0.5 s must end on frame 30, not 31.
constexpr double kTimeSlack = 1e-6;

}  // namespace

RecordingAudio* recordingAudio() {
    return dynamic_cast<RecordingAudio*>(&Audio::instance().backend());
}

RecordingAudio::RecordingAudio() {
    music_.stopped = true;
    std::string table = FileUtils::instance().fullPathForFilename("sound-lengths.tsv");
    if (!table.empty()) table_.load(table);
}

// ---- the clock -----------------------------------------------------------------------------

double RecordingAudio::Clock::elapsed() const {
    // The Director's time goes back to 0 when it is reset; never count backwards.
    return paused ? played : played + std::max(0.0, now() - since);
}

bool RecordingAudio::Clock::ended() const {
    return stopped || (!loop && length && elapsed() + kTimeSlack >= *length);
}

void RecordingAudio::Clock::start(bool looping, std::optional<double> len) {
    *this = Clock{};
    loop = looping;
    length = len;
    since = now();
}

void RecordingAudio::Clock::pause() {
    if (paused) return;
    played = elapsed();
    paused = true;
}

void RecordingAudio::Clock::resume() {
    if (!paused) return;
    since = now();
    paused = false;
}

// ---- lengths -------------------------------------------------------------------------------

const RecordingAudio::Decoded& RecordingAudio::decoded(const std::string& path) {
    auto it = decoded_.find(path);
    if (it == decoded_.end()) {
        Decoded d;
        d.seconds = decodeClipSeconds(path, &d.undecodable);
        it = decoded_.emplace(path, d).first;
    }
    return it->second;
}

std::optional<double> RecordingAudio::clipLength(const std::string& name, const std::string& path) {
    if (!path.empty()) {
        if (auto s = decoded(path).seconds) return s;
    }
    return table_.find(name);
}

// ---- music ---------------------------------------------------------------------------------

bool RecordingAudio::playMusic(const std::string& name, const std::string&, bool loop) {
    // Music is not decoded just to be timed (tracks are long); only the table can end it.
    musicFile_ = name;
    music_.start(loop, table_.find(name));
    return true;
}

void RecordingAudio::stopMusic() {
    music_.stopped = true;
}
void RecordingAudio::pauseMusic() {
    music_.pause();
}
void RecordingAudio::resumeMusic() {
    music_.resume();
}

RecordingAudio::Music RecordingAudio::music() const {
    Music m;
    m.file = musicFile_;
    m.loop = music_.loop;
    m.state = music_.ended() ? MusicState::Stopped : music_.paused ? MusicState::Paused : MusicState::Playing;
    return m;
}

// ---- effects -------------------------------------------------------------------------------

bool RecordingAudio::preloadEffect(const std::string&, const std::string& path) {
    return path.empty() || !decoded(path).undecodable;
}

bool RecordingAudio::startEffect(const EffectStart& start) {
    Effect& e = effects_[start.id];
    e.name = start.name;
    e.clock.start(start.loop, clipLength(start.name, start.path));
    order_.push_back(start.id);
    return start.path.empty() || !decoded(start.path).undecodable;
}

void RecordingAudio::stopEffect(unsigned id) {
    if (auto it = effects_.find(id); it != effects_.end()) it->second.clock.stopped = true;
}

void RecordingAudio::pauseEffect(unsigned id) {
    if (auto it = effects_.find(id); it != effects_.end()) it->second.clock.pause();
}

void RecordingAudio::resumeEffect(unsigned id) {
    if (auto it = effects_.find(id); it != effects_.end()) it->second.clock.resume();
}

EffectState RecordingAudio::effectState(unsigned id) const {
    auto it = effects_.find(id);
    if (it == effects_.end() || it->second.clock.ended()) return EffectState::Stopped;
    return it->second.clock.paused ? EffectState::Paused : EffectState::Playing;
}

std::vector<unsigned> RecordingAudio::playingEffects() const {
    std::vector<unsigned> out;
    for (unsigned id : order_) {
        if (effectState(id) == EffectState::Playing) out.push_back(id);
    }
    return out;
}

std::vector<unsigned> RecordingAudio::pausedEffects() const {
    std::vector<unsigned> out;
    for (unsigned id : order_) {
        if (effectState(id) == EffectState::Paused) out.push_back(id);
    }
    return out;
}

std::string RecordingAudio::effectFile(unsigned id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? std::string() : it->second.name;
}

std::vector<AudioEvent> RecordingAudio::callsOf(AudioCall kind) const {
    std::vector<AudioEvent> out;
    for (const auto& e : calls_) {
        if (e.kind == kind) out.push_back(e);
    }
    return out;
}

}  // namespace engine
