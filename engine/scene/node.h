// The scene-graph node: a transform about an anchor, state the game reads back (integer opacity,
// tag, visibility, colour), ordered children, and the hooks that connect it to the scene manager's
// action manager, scheduler and event dispatcher.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class Canvas;
class Scene;

// Repeat count meaning "until unscheduled" for schedules.
inline constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // ---- transform -------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised: (0, 0) the lower-left corner of the content, (1, 1) the upper right.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the position names the lower-left corner and the anchor is only the pivot of
    // scale and rotation (scenes and layers work this way).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // A 3-D rotation kept as given. The picture is drawn with an affine stand-in: a tilt about the
    // x axis shortens the node vertically by cos(x), about the y axis horizontally by cos(y), and z
    // turns like the 2-D rotation (z and the 2-D rotation are the same value).
    void setRotation3D(Vec3 r);
    Vec3 getRotation3D() const { return {rotationX_, rotationY_, rotation_}; }

    void setContentSize(Size s);
    Size getContentSize() const { return size_; }

    // The content rectangle transformed into the parent's space, as an axis-aligned box.
    Rect getBoundingBox() const;

    const Affine& getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The same, measured from the anchor point rather than the lower-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;

    // ---- state the game reads back ---------------------------------------------------------
    // Opacity is exact and not passed on to children: the game stores state codes in it.
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // ---- children --------------------------------------------------------------------------
    // Children with equal z keep the order in which they were added (or last reordered).
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    // Detaches without destroying unless nothing else holds the child. With cleanup the child's
    // actions and schedules are stopped too.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZ);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Draw and touch order across the whole scene: higher is drawn later. 0 keeps graph order.
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    Node* getParent() const { return parent_; }
    // Children in drawing order (sorted by z, then arrival).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The scene this node is in, or null.
    Scene* getScene() const;

    // ---- life in the running scene ---------------------------------------------------------
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops this node's and its descendants' actions and schedules.
    virtual void cleanup();
    // Pauses or resumes this node's actions, schedules and listeners (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Touch listeners on this node are asked only while this holds (running, not paused,
    // all ancestors running).
    bool isReceivingInput() const { return running_ && !paused_; }

    // ---- actions ---------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- schedules -------------------------------------------------------------------------
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    using ScheduleFn = std::function<void(float)>;
    // The first call comes one interval after scheduling (after `delay` when given); repeat counts
    // the calls after the first. Scheduling an existing key again changes its interval.
    void schedule(ScheduleFn fn, const std::string& key, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(ScheduleFn fn, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Member-function schedules, keyed by the member pointer so they can be unscheduled by it.
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule([self, fn](float dt) { (self->*fn)(dt); }, memberKey(fn), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, fn](float dt) { (self->*fn)(dt); }, memberKey(fn), delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(memberKey(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(memberKey(fn));
    }

    // ---- drawing ---------------------------------------------------------------------------
    // Draws this node's own content; `toCanvas` maps its content space onto the canvas.
    virtual void draw(Canvas& /*canvas*/, const Affine& /*toCanvas*/) {}
    // Draws the node and its children in z order (children with z < 0 first).
    virtual void visit(Canvas& canvas, const Affine& parentToCanvas);
    // Whether anything of the node can show: visible, opacity above 0 and a non-singular scale.
    bool isDrawable() const;

    // The class name shown by the scene dump: the C++ class of the node.
    std::string className() const;
    // The picture the dump names; sprites return their picture.
    virtual std::string pictureName() const { return {}; }

    template <class F>
    static std::string memberKey(F fn) {
        std::string key = "member:";
        unsigned char bytes[sizeof(F)];
        std::memcpy(bytes, &fn, sizeof(F));
        static const char* hex = "0123456789abcdef";
        for (unsigned char b : bytes) {
            key += hex[b >> 4];
            key += hex[b & 15];
        }
        return key;
    }

protected:
    void markTransformDirty() { transformDirty_ = true; }
    void sortChildren() const;

private:
    void detach(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0, rotationX_ = 0, rotationY_ = 0;
    bool ignoreAnchor_ = false;
    mutable bool transformDirty_ = true;
    mutable Affine transform_;

    uint8_t opacity_ = 255;
    bool visible_ = true;
    Color3B color_;
    int tag_ = -1;
    std::string name_;

    int localZ_ = 0;
    float globalZ_ = 0;
    uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;  // each retained
    mutable bool childrenDirty_ = false;

    bool running_ = false;
    bool paused_ = false;
};

}  // namespace engine
