#include "services/sound_action.h"

#include <cmath>
#include <new>

#include "engine/audio/audio.h"
#include "engine/base/log.h"

SoundAction* SoundAction::create(const std::string& file, float duration) {
    auto* action = new (std::nothrow) SoundAction();
    if (action && action->init(file, duration)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool SoundAction::init(const std::string& file, float duration) {
    if (!std::isfinite(duration) || duration < 0) {
        engine::log("SoundAction \"%s\" refused: duration %f", file.c_str(), static_cast<double>(duration));
        return false;
    }
    setDuration(duration);
    file_ = file;
    return true;
}

SoundAction* SoundAction::clone() const {
    return create(file_, static_cast<float>(getDuration()));
}

SoundAction* SoundAction::reverse() const {
    return clone();
}

void SoundAction::start(engine::Node* target) {
    engine::ActionInterval::start(target);
    id_ = engine::audio().playEffect(file_, false, 1.0f, 0.0f, 1.0f);
}

void SoundAction::stop() {
    engine::ActionInterval::stop();
    engine::audio().stopEffect(id_);
}
