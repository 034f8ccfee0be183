// One posable instance of a skeleton: each bone's local values and world transform, and each slot's
// shown attachment. Animations are sampled onto it over the setup pose; the world transforms are
// then parent world x local (translate, rotate, scale), in the skeleton's own y-up frame with
// counter-clockwise degrees. Shear and the non-inheriting bone modes are not played.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/skeleton_data.h"

namespace engine {

struct SkeletonBonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine world;
};

class SkeletonPose {
public:
    explicit SkeletonPose(const SkeletonData& data);

    void setToSetupPose();
    // Samples the animation at `time` (seconds, within 0..duration) over the current local values.
    void apply(const SkeletonAnimation& animation, float time);
    void updateWorldTransforms();

    const SkeletonData& data() const { return data_; }
    const std::vector<SkeletonBonePose>& bones() const { return bones_; }
    // The attachment each slot shows, or null.
    const std::vector<const SkeletonRegionAttachment*>& attachments() const { return attachments_; }

    // The attachment's quad (x right, y up, centred) in the skeleton's frame: bone world x the
    // attachment's own translate, rotate, scale.
    Affine attachmentTransform(int slot) const;
    // The box around every shown attachment's quad, in the skeleton's frame (empty when none).
    Rect bounds() const;

private:
    const SkeletonData& data_;
    std::vector<SkeletonBonePose> bones_;
    std::vector<const SkeletonRegionAttachment*> attachments_;
};

// Translate, then rotate counter-clockwise by `degrees`, then scale: the local transform of a bone or
// of an attachment in a y-up frame.
Affine skeletonLocalTransform(float x, float y, float degrees, float sx, float sy);

}  // namespace engine
