// A node that plays a bone skeleton loaded from a JSON export and its texture atlas: named
// animations set or queued per track (the game uses track 0), a time scale, and a completion
// call-back. It advances in its per-frame update, so it pauses with its scene and moves only as the
// scene manager steps. Each slot's region attachment is drawn in slot order.
//
// Frames: the skeleton's own frame is the file's (y up, counter-clockwise degrees, lengths times the
// skeleton scale given at load). Its origin sits on the node's position: the content size is the
// box around the setup pose's attachments, and the anchor point is set to where the skeleton's
// origin falls in that box, so the bounding box covers the figure while placement, node scale and
// node rotation still pivot about the skeleton's origin. Without data the content size is 0.
//
// Missing or unreadable files give one log line. Without the JSON a placeholder figure is drawn
// (hanging below and right of the origin, as our girl asset does); without the atlas or its page
// picture each attachment is drawn as a tinted box. Either way the tracks behave as ever, an
// animation the data lacks counting as 1 s long. Slot colours apply their alpha only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/skeleton_atlas.h"
#include "engine/scene/skeleton_data.h"
#include "engine/scene/skeleton_pose.h"
#include "engine/scene/skeleton_tracks.h"

namespace engine {

class SkeletonNode : public Node {
public:
    // Files are names on the asset path (or absolute paths). Never null.
    static SkeletonNode* create(const std::string& jsonFile, const std::string& atlasFile,
                                float skeletonScale = 1);
    SkeletonNode();
    ~SkeletonNode() override;

    // ---- tracks (see skeleton_tracks.h for the exact queue rules) ---------------------------
    void setAnimation(int track, const std::string& name, bool loop);
    // Queued after the track's last entry; `delay` counts from the start of the entry before it.
    void addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track = 0);
    void clearTracks();
    // Multiplies the time the tracks advance by; 1 is normal speed, 0 freezes.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    // The animation playing on the track, or "" when none.
    std::string getCurrentAnimationName(int track = 0) const;
    // True once the current entry has played through at least once, or when the track is empty.
    bool isComplete(int track = 0) const;
    // Called at the end of each play-through (each loop cycle too), after the frame's update.
    using CompleteListener = std::function<void(int track, const std::string& animation)>;
    void setCompleteListener(CompleteListener listener);

    // ---- what was loaded ---------------------------------------------------------------------
    // The JSON, or null when it was missing or unreadable.
    const SkeletonData* getData() const { return data_.get(); }
    bool hasAtlas() const { return atlas_ != nullptr; }
    bool hasAnimation(const std::string& name) const;
    std::vector<std::string> getAnimationNames() const;
    // The length in seconds; 1 for an animation the data lacks.
    float getAnimationDuration(const std::string& name) const;

    // ---- the current pose, in the skeleton's frame --------------------------------------------
    // A bone's world transform (identity for an unknown bone).
    Affine getBoneWorldTransform(const std::string& bone) const;
    Vec2 getBonePosition(const std::string& bone) const;
    // The direction of the bone's x axis, counter-clockwise degrees in -180..180.
    float getBoneRotation(const std::string& bone) const;
    // Where the skeleton's origin lies in the node's content space.
    Vec2 getSkeletonOrigin() const { return origin_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Canvas& canvas, const Affine& toCanvas) override;
    // The JSON file name, so the scene dump and look-ups by picture find the skeleton.
    std::string pictureName() const override { return jsonFile_; }

private:
    void load(const std::string& jsonFile, const std::string& atlasFile, float scale);
    void refreshPose() const;
    void drawPlaceholderFigure(Canvas& canvas, const Affine& toCanvas) const;

    std::string jsonFile_;
    std::unique_ptr<SkeletonData> data_;
    std::unique_ptr<SkeletonAtlas> atlas_;
    std::vector<RefPtr<Texture>> pages_;  // one per atlas page
    std::map<const SkeletonRegionAttachment*, const SkeletonAtlasRegion*> regions_;
    mutable std::unique_ptr<SkeletonPose> pose_;
    mutable bool poseDirty_ = true;
    SkeletonTracks tracks_{nullptr};
    CompleteListener onComplete_;
    float timeScale_ = 1;
    float skeletonScale_ = 1;
    Vec2 origin_;
};

}  // namespace engine
