// A timed action that ties a sound effect to a movement: it plays the effect once when it starts
// and stops that effect when it stops, so a clip longer than the movement is cut with it and a
// stopped movement silences its sound at once. It does nothing to the node it runs on.
#pragma once

#include <string>

#include "engine/action/action.h"

class SoundAction : public engine::ActionInterval {
public:
    // A fresh autoreleased action; null when the duration is not a usable length of time.
    static SoundAction* create(const std::string& file, float duration);
    bool init(const std::string& file, float duration);

    // Both give a fresh action with the same file and duration (a reversed sound is the same sound).
    SoundAction* clone() const;
    SoundAction* reverse() const;

    void start(engine::Node* target) override;
    void stop() override;

    const std::string& getFileName() const { return file_; }
    // The id of the effect this run started; 0 before the first start.
    unsigned getID() const { return id_; }

    SoundAction() : engine::ActionInterval(0) {}

private:
    std::string file_;
    unsigned id_ = 0;
};
