#include "engine/audio/audio_event.h"

#include "engine/base/format.h"

namespace engine {

std::string describe(const AudioEvent& e) {
    const char* file = e.file.c_str();
    switch (e.kind) {
        case AudioCall::PlayMusic:
            return format("music: play \"%s\" loop=%d", file, e.loop ? 1 : 0);
        case AudioCall::StopMusic:
            return "music: stop";
        case AudioCall::PauseMusic:
            return "music: pause";
        case AudioCall::ResumeMusic:
            return "music: resume";
        case AudioCall::MusicVolume:
            return format("music: volume %g", e.volume);
        case AudioCall::PreloadEffect:
            return format("sound: preload \"%s\"", file);
        case AudioCall::PlayEffect: {
            std::string s = format("sound: play \"%s\" loop=%d id=%u", file, e.loop ? 1 : 0, e.id);
            if (e.pitch != 1 || e.pan != 0 || e.gain != 1) {
                s += format(" pitch=%g pan=%g gain=%g", e.pitch, e.pan, e.gain);
            }
            return s;
        }
        case AudioCall::StopEffect:
            return format("sound: stop id=%u", e.id);
        case AudioCall::PauseEffect:
            return format("sound: pause id=%u", e.id);
        case AudioCall::ResumeEffect:
            return format("sound: resume id=%u", e.id);
        case AudioCall::StopAllEffects:
            return "sound: stop all";
        case AudioCall::PauseAllEffects:
            return "sound: pause all";
        case AudioCall::ResumeAllEffects:
            return "sound: resume all";
        case AudioCall::EffectsVolume:
            return format("sound: volume %g", e.volume);
    }
    return "sound: ?";
}

}  // namespace engine
