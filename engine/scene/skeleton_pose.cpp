#include "engine/scene/skeleton_pose.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// The key whose span holds `time` and the eased fraction through that span. A time before the first
// key holds the first key; from the last key on, the last.
struct Sample {
    size_t i = 0;
    float p = 0;
};

template <class Key>
Sample locate(const std::vector<Key>& keys, float time) {
    if (time <= keys.front().time) return {0, 0};
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    size_t n = static_cast<size_t>(next - keys.begin());
    if (n >= keys.size()) return {keys.size() - 1, 0};
    size_t i = n - 1;
    float span = keys[n].time - keys[i].time;
    float p = span > 0 ? (time - keys[i].time) / span : 1.f;
    return {i, p};
}

// The signed difference b - a in degrees, wrapped into [-180, 180): the shortest turn.
float shortestTurn(float a, float b) {
    float d = b - a;
    return d - 360.f * std::floor((d + 180.f) / 360.f);
}

}  // namespace

Affine skeletonLocalTransform(float x, float y, float degrees, float sx, float sy) {
    float c = 1, s = 0;
    if (degrees != 0) {
        c = std::cos(degrees * kDegToRad);
        s = std::sin(degrees * kDegToRad);
    }
    return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

SkeletonPose::SkeletonPose(const SkeletonData& data)
    : data_(data), bones_(data.bones.size()), attachments_(data.slots.size(), nullptr) {
    setToSetupPose();
    updateWorldTransforms();
}

void SkeletonPose::setToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const auto& b = data_.bones[i];
        bones_[i].x = b.x;
        bones_[i].y = b.y;
        bones_[i].rotation = b.rotation;
        bones_[i].scaleX = b.scaleX;
        bones_[i].scaleY = b.scaleY;
    }
    for (size_t i = 0; i < attachments_.size(); ++i) {
        const auto& name = data_.slots[i].attachment;
        attachments_[i] = name.empty() ? nullptr : data_.findAttachment(static_cast<int>(i), name);
    }
}

void SkeletonPose::apply(const SkeletonAnimation& animation, float time) {
    using Kind = SkeletonBoneTimeline::Kind;
    for (const auto& tl : animation.bones) {
        if (tl.keys.empty() || tl.bone < 0 || static_cast<size_t>(tl.bone) >= bones_.size()) continue;
        const auto& setup = data_.bones[tl.bone];
        auto& bone = bones_[tl.bone];
        Sample s = locate(tl.keys, time);
        const auto& k0 = tl.keys[s.i];
        const auto& k1 = tl.keys[std::min(s.i + 1, tl.keys.size() - 1)];
        float p = k0.curve.apply(s.p);
        switch (tl.kind) {
            case Kind::Rotate:
                bone.rotation = setup.rotation + k0.a + shortestTurn(k0.a, k1.a) * p;
                break;
            case Kind::Translate:
                bone.x = setup.x + k0.a + (k1.a - k0.a) * p;
                bone.y = setup.y + k0.b + (k1.b - k0.b) * p;
                break;
            case Kind::Scale:
                bone.scaleX = setup.scaleX * (k0.a + (k1.a - k0.a) * p);
                bone.scaleY = setup.scaleY * (k0.b + (k1.b - k0.b) * p);
                break;
        }
    }
    for (const auto& tl : animation.attachments) {
        if (tl.keys.empty() || tl.slot < 0 || static_cast<size_t>(tl.slot) >= attachments_.size()) continue;
        // A swap takes effect at its key and holds until the next (before the first key: the first).
        Sample s = locate(tl.keys, time);
        const auto& name = tl.keys[s.i].attachment;
        attachments_[tl.slot] = name.empty() ? nullptr : data_.findAttachment(tl.slot, name);
    }
}

void SkeletonPose::updateWorldTransforms() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        auto& b = bones_[i];
        Affine local = skeletonLocalTransform(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        int parent = data_.bones[i].parent;
        b.world = parent >= 0 ? bones_[parent].world * local : local;
    }
}

Affine SkeletonPose::attachmentTransform(int slot) const {
    const auto* a = attachments_[slot];
    const Affine& bone = bones_[data_.slots[slot].bone].world;
    if (!a) return bone;
    return bone * skeletonLocalTransform(a->x, a->y, a->rotation, a->scaleX, a->scaleY);
}

Rect SkeletonPose::bounds() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < attachments_.size(); ++i) {
        const auto* a = attachments_[i];
        if (!a) continue;
        Rect box = attachmentTransform(static_cast<int>(i))
                       .applyRect(Rect(-a->width / 2, -a->height / 2, a->width, a->height));
        if (!any) {
            minX = box.minX(), minY = box.minY(), maxX = box.maxX(), maxY = box.maxY();
            any = true;
        } else {
            minX = std::min(minX, box.minX());
            minY = std::min(minY, box.minY());
            maxX = std::max(maxX, box.maxX());
            maxY = std::max(maxY, box.maxY());
        }
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

}  // namespace engine
