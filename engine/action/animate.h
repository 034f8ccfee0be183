// Frame animation: a sprite shows a list of pictures in turn, each for the same delay. When it
// stops (at its end or earlier) the sprite either gets its original picture back or keeps the
// picture it reached.
#pragma once

#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref.h"

namespace engine {

class Sprite;
class Texture;

// The pictures and timing of one animation; several Animate actions may share it.
class Animation : public Ref {
public:
    static Animation* create(std::vector<std::string> pictures, float delayPerFrame,
                             bool restoreOriginalFrame = false);
    Animation(std::vector<std::string> pictures, float delayPerFrame, bool restoreOriginalFrame);

    // Names from a printf pattern with one integer conversion and an inclusive range, counting down
    // when last < first: ("frame%d.png", 1, 8) gives frame1.png .. frame8.png. A pattern without
    // exactly one integer conversion gives an empty list and a log line.
    static std::vector<std::string> numberedPictures(const std::string& pattern, int first, int last);

    const std::vector<std::string>& getPictures() const { return pictures_; }
    float getDelayPerUnit() const { return delay_; }
    double getDuration() const { return static_cast<double>(delay_) * static_cast<double>(pictures_.size()); }
    bool getRestoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }

private:
    std::vector<std::string> pictures_;
    float delay_;
    bool restore_;
};

// Runs an Animation on a Sprite (on any other node it does nothing, with one log line).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    static Animate* create(std::vector<std::string> pictures, float delayPerFrame,
                           bool restoreOriginalFrame = false);
    explicit Animate(Animation* animation);
    ~Animate() override;

    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* getAnimation() const { return animation_.get(); }
    // The index of the picture shown, or -1 before the first.
    int currentFrame() const { return frame_; }

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    RefPtr<Texture> original_;  // the picture before the animation, for restoring
    int frame_ = -1;
};

}  // namespace engine
