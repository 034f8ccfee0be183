// The read-only description of a 2-D bone skeleton, loaded from the common JSON export layout: bones
// with their setup pose, slots in draw order, the region attachments of the default skin, and named
// animations made of per-bone rotate, translate and scale timelines (plus slot attachment swaps).
// Coordinates are the file's: y up, rotations counter-clockwise in degrees; the skeleton scale given
// at load multiplies every length. One instance is shared by every pose played from it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/color.h"

namespace engine {

struct SkeletonBoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty for none
    Color4F color;
};

// A picture fixed to a bone: a width x height quad centred on (x, y) of the bone's space, turned
// and scaled there; `region` names the atlas region it shows.
struct SkeletonRegionAttachment {
    std::string name;
    std::string region;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

// How a key moves on to the next one. Linear unless the file says "stepped" (hold the earlier key)
// or gives a normalised cubic Bezier as four numbers (cx1, cy1, cx2, cy2).
struct SkeletonCurve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // Maps the linear fraction 0..1 between two keys to the eased fraction.
    float apply(float p) const;
};

struct SkeletonBoneKey {
    float time = 0;
    float a = 0, b = 0;  // rotate: a = degrees; translate and scale: a = x, b = y
    SkeletonCurve curve;
};

struct SkeletonBoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    int bone = 0;
    Kind kind = Kind::Rotate;
    std::vector<SkeletonBoneKey> keys;  // by time
};

struct SkeletonAttachmentKey {
    float time = 0;
    std::string attachment;  // empty hides the slot
};

struct SkeletonAttachmentTimeline {
    int slot = 0;
    std::vector<SkeletonAttachmentKey> keys;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;  // the last key time of any timeline in the animation
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonAttachmentTimeline> attachments;
};

class SkeletonData {
public:
    // Parses the JSON text; null with a one-line reason in `error` when it is not a skeleton.
    // Attachments of kinds other than region are skipped and counted in skippedAttachments.
    static std::unique_ptr<SkeletonData> fromJson(const std::string& text, float scale, std::string* error);

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const SkeletonAnimation* findAnimation(const std::string& name) const;
    // The default skin's attachment of that name for the slot, or null.
    const SkeletonRegionAttachment* findAttachment(int slot, const std::string& name) const;

    float width = 0, height = 0;          // as the header states them (informative only)
    std::vector<SkeletonBoneData> bones;  // parents before children
    std::vector<SkeletonSlotData> slots;  // in draw order
    std::vector<SkeletonAnimation> animations;
    std::map<std::pair<int, std::string>, SkeletonRegionAttachment> skin;  // (slot, name)
    int skippedAttachments = 0;
};

}  // namespace engine
