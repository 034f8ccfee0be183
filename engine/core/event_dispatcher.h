// Touch and key listeners. A touch-began is offered to the listeners in priority order: fixed
// priorities below 0, then the scene-graph listeners from what is drawn last to what is drawn first,
// then fixed priorities above 0. A listener claims the touch by returning true from began and then
// alone (with the other claimants) receives its moves, end or cancel; a swallowing claimant keeps
// the touch from everything below it. Listeners of nodes that are not running or are paused (a scene
// covered by a push) receive nothing.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Node;

class Touch {
public:
    int getId() const { return id_; }
    // Design-frame coordinates, origin at the lower left.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // View coordinates (window pixels, y down) as they arrived.
    Vec2 getLocationInView() const { return view_; }

private:
    friend class EventDispatcher;
    int id_ = 0;
    Vec2 location_, previous_, start_, view_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchListener : public Ref {
public:
    static TouchListener* create();
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

    // Kept by the dispatcher.
    bool swallow_ = false;
    bool enabled_ = true;
    bool removed_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long long order_ = 0;
};

enum class KeyCode { Unknown, Back, Enter, Space, Escape, Other };

class KeyListener : public Ref {
public:
    static KeyListener* create();
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    Node* getNode() const { return node_; }

    // Kept by the dispatcher.
    bool removed_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long long order_ = 0;
};

class EventDispatcher {
public:
    // The listener lives while its node lives in a running scene; the node's cleanup removes it.
    void addListener(TouchListener* l, Node* node);
    void addListenerWithFixedPriority(TouchListener* l, int priority);
    void addListener(KeyListener* l, Node* node);
    void addListenerWithFixedPriority(KeyListener* l, int priority);
    void removeListener(TouchListener* l);
    void removeListener(KeyListener* l);
    void removeListenersForNode(const Node* node);
    void clear();

    // Design-frame location; `view` is the point as the window gave it.
    void dispatchTouch(TouchPhase phase, int id, Vec2 location, Vec2 view);
    void dispatchKey(bool pressed, KeyCode key);
    // Touches that are down at the moment.
    size_t activeTouches() const { return touches_.size(); }
    size_t touchListenerCount() const;
    // True while `l` is registered: added, not removed and not dropped by clear().
    bool hasListener(const TouchListener* l) const {
        for (const auto& x : touchListeners_)
            if (x.get() == l && !x->removed_) return true;
        return false;
    }

private:
    std::vector<TouchListener*> orderedTouchListeners();
    std::vector<KeyListener*> orderedKeyListeners();
    void sweep();

    std::vector<RefPtr<TouchListener>> touchListeners_;
    std::vector<RefPtr<KeyListener>> keyListeners_;
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimants;
    };
    std::map<int, ActiveTouch> touches_;
    unsigned long long order_ = 0;
    int dispatching_ = 0;
};

}  // namespace engine
