#include "engine/scene/node.h"

#include <cxxabi.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/scheduler.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
uint64_t g_arrival = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() : arrival_(++g_arrival) {}

Node::~Node() {
    Director& d = Director::instance();
    d.actionManager().removeAllActionsFromTarget(this, false);
    d.scheduler().unscheduleAllForTarget(this);
    d.eventDispatcher().removeListenersForNode(this);
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
}

// ---- transform ------------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setRotation3D(Vec3 r) {
    rotationX_ = r.x;
    rotationY_ = r.y;
    rotation_ = r.z;
    transformDirty_ = true;
}

void Node::setContentSize(Size s) {
    size_ = s;
    transformDirty_ = true;
}

const Affine& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        Vec2 ap = getAnchorPointInPoints();
        float sx = scaleX_, sy = scaleY_;
        if (rotationY_ != 0) sx *= std::cos(rotationY_ * kDegToRad);
        if (rotationX_ != 0) sy *= std::cos(rotationX_ * kDegToRad);
        float c = 1, s = 0;
        if (rotation_ != 0) {
            c = std::cos(rotation_ * kDegToRad);
            s = std::sin(rotation_ * kDegToRad);
        }
        // Clockwise rotation in a y-up frame: x' = x cos + y sin, y' = -x sin + y cos.
        Affine rs{c * sx, -s * sx, s * sy, c * sy, 0, 0};
        Vec2 pivot = ignoreAnchor_ ? position_ + ap : position_;
        Vec2 off = rs.apply(-ap);
        rs.tx = pivot.x + off.x;
        rs.ty = pivot.y + off.y;
        transform_ = rs;
        transformDirty_ = false;
    }
    return transform_;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}
Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

// ---- children -------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZ) {
    addChild(child, localZ, child ? child->tag_ : -1);
}

void Node::addChild(Node* child, int localZ, int tag) {
    if (!child || child == this) return;
    if (child->parent_) {
        logTagged(LogPriority::Warn, "engine", "addChild: node already has a parent; moved");
        child->removeFromParentAndCleanup(false);
    }
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    child->tag_ = tag;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) child->onEnter();
}

void Node::detach(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Keep the child alive until the current frame ends, so a node that removes itself from inside
    // its own handler can finish the handler.
    child->retain();
    child->autorelease();
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    detach(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) detach(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> copy = children_;
    for (Node* c : copy)
        detach(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->detach(this, cleanup);
}

void Node::reorderChild(Node* child, int localZ) {
    if (!child || child->parent_ != this) return;
    child->localZ_ = localZ;
    child->arrival_ = ++g_arrival;
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZ_ = z;
    }
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : getChildren())
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : getChildren())
        if (c->name_ == name) return c;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// ---- life in the running scene --------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    std::vector<Node*> copy = getChildren();
    for (Node* c : copy)
        c->onEnter();
}

void Node::onExit() {
    running_ = false;
    std::vector<Node*> copy = getChildren();
    for (Node* c : copy)
        c->onExit();
}

void Node::cleanup() {
    Director& d = Director::instance();
    d.actionManager().removeAllActionsFromTarget(this, true);
    d.scheduler().unscheduleAllForTarget(this);
    d.eventDispatcher().removeListenersForNode(this);
    std::vector<Node*> copy = getChildren();
    for (Node* c : copy)
        c->cleanup();
}

void Node::pause() {
    paused_ = true;
}
void Node::resume() {
    paused_ = false;
}

// ---- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::instance().actionManager().addAction(action, this);
    return action;
}

void Node::stopAction(Action* action) {
    Director::instance().actionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    Director::instance().actionManager().removeActionByTag(tag, this);
}
void Node::stopAllActions() {
    Director::instance().actionManager().removeAllActionsFromTarget(this, true);
}
Action* Node::getActionByTag(int tag) const {
    return Director::instance().actionManager().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActions(this);
}

// ---- schedules ------------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    Director::instance().scheduler().scheduleUpdate(this, priority);
}
void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::schedule(ScheduleFn fn, const std::string& key, float interval, unsigned repeat, float delay) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::scheduleOnce(ScheduleFn fn, const std::string& key, float delay) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(this, key);
}
bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}
void Node::unscheduleAllCallbacks() {
    Director::instance().scheduler().unscheduleAllForTarget(this);
}

// ---- drawing --------------------------------------------------------------------------------

bool Node::isDrawable() const {
    return visible_ && opacity_ > 0 && getNodeToParentTransform().determinant() != 0;
}

void Node::visit(Canvas& canvas, const Affine& parentToCanvas) {
    // A hidden node hides its subtree; a collapsed one (scale 0) collapses its subtree too, and a
    // singular matrix must never reach the canvas. Opacity is not inherited: children still draw.
    if (!visible_ || getNodeToParentTransform().determinant() == 0) return;
    // Raised by its global z: drawn over the whole tree once the tree is done.
    if (globalZ_ > 0 && canvas.raise(this, parentToCanvas)) return;
    Affine t = parentToCanvas * getNodeToParentTransform();
    const auto& kids = getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i)
        kids[i]->visit(canvas, t);
    if (isDrawable() && drawableTransform(t)) {
        draw(canvas, t);
        canvas.recoverAfter(this);
    }
    for (; i < kids.size(); ++i)
        kids[i]->visit(canvas, t);
}

std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Namespaces say nothing in a dump: keep the class's own name.
    size_t cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace engine
