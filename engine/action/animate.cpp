#include "engine/action/animate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/action/action_support.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace engine {

namespace {

// True when the pattern holds exactly one conversion and it takes an int (%d, %03d, %x, ...).
bool oneIntConversion(const std::string& p) {
    int conversions = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] != '%') continue;
        if (i + 1 < p.size() && p[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < p.size() && std::string_view("-+ #0").find(p[j]) != std::string_view::npos)
            ++j;
        while (j < p.size() && std::isdigit(static_cast<unsigned char>(p[j])))
            ++j;
        if (j < p.size() && p[j] == '.') {
            ++j;
            while (j < p.size() && std::isdigit(static_cast<unsigned char>(p[j])))
                ++j;
        }
        if (j >= p.size() || std::string_view("diuxXo").find(p[j]) == std::string_view::npos) return false;
        ++conversions;
        i = j;
    }
    return conversions == 1;
}

}  // namespace

// ---- animation -------------------------------------------------------------------------------

Animation* Animation::create(std::vector<std::string> pictures, float delayPerFrame,
                             bool restoreOriginalFrame) {
    return makeAction<Animation>(std::move(pictures), delayPerFrame, restoreOriginalFrame);
}

Animation::Animation(std::vector<std::string> pictures, float delayPerFrame, bool restoreOriginalFrame)
    : pictures_(std::move(pictures)),
      delay_(delayPerFrame > 0 ? delayPerFrame : 0),
      restore_(restoreOriginalFrame) {}

std::vector<std::string> Animation::numberedPictures(const std::string& pattern, int first, int last) {
    std::vector<std::string> out;
    if (!oneIntConversion(pattern)) {
        logTagged(LogPriority::Warn, "engine", "numbered pictures: \"%s\" needs one integer conversion",
                  pattern.c_str());
        return out;
    }
    int stepBy = last >= first ? 1 : -1;
    for (long long i = first;; i += stepBy) {
        char buf[512];
        std::snprintf(buf, sizeof buf, pattern.c_str(), static_cast<int>(i));
        out.emplace_back(buf);
        if (i == last) break;
    }
    return out;
}

// ---- animate ---------------------------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logTagged(LogPriority::Warn, "engine", "Animate: null animation");
        return nullptr;
    }
    return makeAction<Animate>(animation);
}

Animate* Animate::create(std::vector<std::string> pictures, float delayPerFrame, bool restoreOriginalFrame) {
    return create(Animation::create(std::move(pictures), delayPerFrame, restoreOriginalFrame));
}

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {}

Animate::~Animate() = default;

void Animate::start(Node* target) {
    ActionInterval::start(target);
    frame_ = -1;
    original_ = nullptr;
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) {
        logTagged(LogPriority::Warn, "engine", "Animate: the target is not a sprite");
        return;
    }
    original_ = sprite_->getTexture();
}

void Animate::update(float t) {
    const auto& pictures = animation_->getPictures();
    if (!sprite_ || pictures.empty()) return;
    int n = static_cast<int>(pictures.size());
    // A small allowance so a frame boundary reached by whole 1/60 s frames counts as reached.
    int index = static_cast<int>(std::floor(static_cast<double>(t) * n + 1e-4));
    index = std::clamp(index, 0, n - 1);
    if (index == frame_) return;
    frame_ = index;
    sprite_->setTexture(pictures[static_cast<size_t>(index)]);
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame()) sprite_->setTexture(original_.get());
    original_ = nullptr;
}

}  // namespace engine
