// Actions that move, jump, scale or turn a node over a length of time, and the plain delay. The
// "To" forms interpolate from where the node stands when they start and end exactly on their
// target; MoveBy and JumpBy apply their change as deltas, so several of them on one node add up.
#pragma once

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

// Does nothing for its length; the usual spacer in a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    void start(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 applied_;  // the part of the delta already added to the node
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), to_(position) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    Vec2 from_, to_;
};

// Hops along a line: `jumps` parabolic arcs of `height` above the straight path.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps);
    void start(Node* target) override;
    void update(float t) override;

protected:
    // The offset from the start position at progress t.
    Vec2 offsetAt(float t, Vec2 line) const;
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 applied_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), to_(position) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    Vec2 from_, to_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), toX_(sx), toY_(sy) {}
    void start(Node* target) override;
    void update(float t) override;

protected:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Multiplies the scale found at the start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float fx, float fy);
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, fx, fy), byX_(fx), byY_(fy) {}
    void start(Node* target) override;

private:
    float byX_, byY_;
};

// Degrees, clockwise positive, interpolated straight from the start angle (no shortest path: a
// turn to 720 goes round twice). The Vec3 forms drive the node's 3-D rotation.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    static RotateTo* create(float duration, Vec3 degrees);
    RotateTo(float duration, Vec3 degrees, bool threeD)
        : ActionInterval(duration), to_(degrees), threeD_(threeD) {}
    void start(Node* target) override;
    void update(float t) override;

protected:
    Vec3 from_, to_;
    bool threeD_;
};

class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);
    static RotateBy* create(float duration, Vec3 degrees);
    RotateBy(float duration, Vec3 degrees, bool threeD) : RotateTo(duration, degrees, threeD), by_(degrees) {}
    void start(Node* target) override;

private:
    Vec3 by_;
};

}  // namespace engine
