// Actions that change how a node looks over time: opacity, colour and blinking. Opacity and colour
// end exactly on their targets, because the game reads opacity back as a state code.
#pragma once

#include <cstdint>

#include "engine/action/action.h"
#include "engine/base/color.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    void start(Node* target) override;
    void update(float t) override;

protected:
    uint8_t from_ = 255, to_;
};

// To full opacity from wherever the node is.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// To opacity 0 from wherever the node is.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B colour);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, {r, g, b});
    }
    TintTo(float duration, Color3B colour) : ActionInterval(duration), to_(colour) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    Color3B from_, to_;
};

// Shows and hides the node `count` times over its length. Whichever way it stops, the node gets back
// the visibility it had when the blinking began.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int count);
    Blink(float duration, int count) : ActionInterval(duration), count_(count < 1 ? 1 : count) {}
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int count_;
    bool original_ = true;
};

}  // namespace engine
