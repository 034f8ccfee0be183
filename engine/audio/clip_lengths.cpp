#include "engine/audio/clip_lengths.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {

void ClipLengths::load(const std::string& fullPath) {
    if (!FileUtils::fileExists(fullPath)) return;
    std::istringstream in(FileUtils::readFile(fullPath));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || (number == 1 && line.rfind("name\t", 0) == 0)) continue;
        size_t tab = line.find('\t');
        double seconds = -1;
        if (tab != std::string::npos && tab > 0) {
            std::string value = line.substr(tab + 1);
            char* end = nullptr;
            seconds = std::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end != '\0' || !std::isfinite(seconds)) seconds = -1;
        }
        if (seconds < 0) {
            logTagged(LogPriority::Warn, "audio", "%s:%d: expected name<TAB>seconds, skipped",
                      fullPath.c_str(), number);
            continue;
        }
        table_[line.substr(0, tab)] = seconds;
    }
}

std::optional<double> ClipLengths::find(const std::string& name) const {
    auto it = table_.find(name);
    if (it == table_.end()) return std::nullopt;
    return it->second;
}

namespace {

// Opens what decoding needs and closes it again on the way out, leaving a mixer (or SDL audio) that
// someone else opened as it was.
class DecoderSession {
public:
    DecoderSession() {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&freq, &format, &channels)) {
            ok_ = true;
            return;
        }
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            // Only the dummy driver: measuring a file must never grab the player's sound card.
            const char* previous = SDL_GetHint(SDL_HINT_AUDIODRIVER);
            bool hadHint = previous != nullptr;
            std::string saved = hadHint ? previous : "";
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            bool init = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            // Back to the environment's choice; a hint someone set in code is put back over it.
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            const char* now = SDL_GetHint(SDL_HINT_AUDIODRIVER);
            if (hadHint && (!now || saved != now)) SDL_SetHint(SDL_HINT_AUDIODRIVER, saved.c_str());
            if (!init) return;
            quitSdl_ = true;
        }
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        // A small buffer: closing the device waits out one buffer's worth of the dummy driver's
        // pretend playback, and this is opened once per file measured.
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 256) != 0) return;
        closeMixer_ = true;
        ok_ = true;
    }
    ~DecoderSession() {
        if (closeMixer_) Mix_CloseAudio();
        if (quitSdl_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    DecoderSession(const DecoderSession&) = delete;
    DecoderSession& operator=(const DecoderSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool closeMixer_ = false;
    bool quitSdl_ = false;
};

}  // namespace

std::optional<double> decodeClipSeconds(const std::string& fullPath, bool* undecodable) {
    if (undecodable) *undecodable = false;
    DecoderSession session;
    if (!session.ok()) return std::nullopt;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        if (undecodable) *undecodable = true;
        return std::nullopt;
    }
    // The chunk holds the whole sound converted to the mixer's format.
    double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    double seconds = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
    Mix_FreeChunk(chunk);
    return seconds;
}

}  // namespace engine
