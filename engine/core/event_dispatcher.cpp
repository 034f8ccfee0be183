#include "engine/core/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Numbers every node of the tree in drawing order (children below 0 first, then the node, then the
// rest); nodes with a global z are moved to their place among the others.
void drawOrder(const Node* n, std::vector<const Node*>& out) {
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
        drawOrder(kids[i], out);
    out.push_back(n);
    for (; i < kids.size(); ++i)
        drawOrder(kids[i], out);
}

std::unordered_map<const Node*, size_t> drawRanks(const Node* root) {
    std::vector<const Node*> order;
    if (root) drawOrder(root, order);
    std::stable_sort(order.begin(), order.end(), [](const Node* a, const Node* b) {
        return a->getGlobalZOrder() < b->getGlobalZOrder();
    });
    std::unordered_map<const Node*, size_t> rank;
    for (size_t i = 0; i < order.size(); ++i)
        rank[order[i]] = i;
    return rank;
}

template <class L>
std::vector<L*> ordered(const std::vector<RefPtr<L>>& all) {
    auto rank = drawRanks(Director::instance().getRunningScene());
    std::vector<L*> fixedLow, graph, fixedHigh;
    for (const auto& l : all) {
        if (l->removed_) continue;
        if (l->node_) {
            if (l->node_->isReceivingInput() && rank.count(l->node_)) graph.push_back(l.get());
        } else if (l->fixedPriority_ < 0) {
            fixedLow.push_back(l.get());
        } else {
            fixedHigh.push_back(l.get());
        }
    }
    auto byPriority = [](L* a, L* b) {
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                      : a->order_ < b->order_;
    };
    std::stable_sort(fixedLow.begin(), fixedLow.end(), byPriority);
    std::stable_sort(fixedHigh.begin(), fixedHigh.end(), byPriority);
    // Drawn last is asked first; listeners on one node in the order they were added.
    std::stable_sort(graph.begin(), graph.end(), [&](L* a, L* b) {
        size_t ra = rank[a->node_], rb = rank[b->node_];
        return ra != rb ? ra > rb : a->order_ < b->order_;
    });
    std::vector<L*> out = fixedLow;
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), fixedHigh.begin(), fixedHigh.end());
    return out;
}

}  // namespace

TouchListener* TouchListener::create() {
    return static_cast<TouchListener*>((new TouchListener())->autorelease());
}
KeyListener* KeyListener::create() {
    return static_cast<KeyListener*>((new KeyListener())->autorelease());
}

void EventDispatcher::addListener(TouchListener* l, Node* node) {
    if (!l || !node) return;
    l->node_ = node;
    l->order_ = ++order_;
    l->removed_ = false;
    touchListeners_.emplace_back(l);
}

void EventDispatcher::addListenerWithFixedPriority(TouchListener* l, int priority) {
    if (!l) return;
    l->node_ = nullptr;
    l->fixedPriority_ = priority == 0 ? 1 : priority;
    l->order_ = ++order_;
    l->removed_ = false;
    touchListeners_.emplace_back(l);
}

void EventDispatcher::addListener(KeyListener* l, Node* node) {
    if (!l || !node) return;
    l->node_ = node;
    l->order_ = ++order_;
    l->removed_ = false;
    keyListeners_.emplace_back(l);
}

void EventDispatcher::addListenerWithFixedPriority(KeyListener* l, int priority) {
    if (!l) return;
    l->node_ = nullptr;
    l->fixedPriority_ = priority == 0 ? 1 : priority;
    l->order_ = ++order_;
    l->removed_ = false;
    keyListeners_.emplace_back(l);
}

void EventDispatcher::removeListener(TouchListener* l) {
    if (l) l->removed_ = true;
    sweep();
}

void EventDispatcher::removeListener(KeyListener* l) {
    if (l) l->removed_ = true;
    sweep();
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    bool any = false;
    for (auto& l : touchListeners_)
        if (l->node_ == node) l->removed_ = any = true;
    for (auto& l : keyListeners_)
        if (l->node_ == node) l->removed_ = any = true;
    if (any) sweep();
}

void EventDispatcher::clear() {
    touchListeners_.clear();
    keyListeners_.clear();
    touches_.clear();
}

size_t EventDispatcher::touchListenerCount() const {
    size_t n = 0;
    for (const auto& l : touchListeners_)
        n += !l->removed_;
    return n;
}

void EventDispatcher::sweep() {
    if (dispatching_) return;
    auto gone = [](const auto& l) { return l->removed_; };
    touchListeners_.erase(std::remove_if(touchListeners_.begin(), touchListeners_.end(), gone),
                          touchListeners_.end());
    keyListeners_.erase(std::remove_if(keyListeners_.begin(), keyListeners_.end(), gone),
                        keyListeners_.end());
    for (auto& [id, t] : touches_) {
        auto& c = t.claimants;
        c.erase(std::remove_if(c.begin(), c.end(), gone), c.end());
    }
}

std::vector<TouchListener*> EventDispatcher::orderedTouchListeners() {
    return ordered(touchListeners_);
}
std::vector<KeyListener*> EventDispatcher::orderedKeyListeners() {
    return ordered(keyListeners_);
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 location, Vec2 view) {
    ++dispatching_;
    if (phase == TouchPhase::Began) {
        ActiveTouch& at = touches_[id];
        at.claimants.clear();
        at.touch.id_ = id;
        at.touch.location_ = at.touch.previous_ = at.touch.start_ = location;
        at.touch.view_ = view;
        std::vector<RefPtr<TouchListener>> order;
        for (TouchListener* l : orderedTouchListeners())
            order.emplace_back(l);
        for (auto& l : order) {
            if (l->removed_ || !l->enabled_ || !l->onTouchBegan) continue;
            if (l->node_ && !l->node_->isReceivingInput()) continue;
            if (l->onTouchBegan(&touches_[id].touch)) {
                touches_[id].claimants.push_back(l);
                if (l->swallow_) break;
            }
        }
        if (touches_[id].claimants.empty()) touches_.erase(id);
    } else {
        auto it = touches_.find(id);
        if (it != touches_.end()) {
            Touch& t = it->second.touch;
            t.previous_ = t.location_;
            t.location_ = location;
            t.view_ = view;
            Touch copy = t;
            std::vector<RefPtr<TouchListener>> claimants = it->second.claimants;
            if (phase != TouchPhase::Moved) touches_.erase(it);
            for (auto& l : claimants) {
                if (l->removed_) continue;
                if (l->node_ && !l->node_->isReceivingInput()) continue;
                switch (phase) {
                    case TouchPhase::Moved:
                        if (l->onTouchMoved) l->onTouchMoved(&copy);
                        break;
                    case TouchPhase::Ended:
                        if (l->onTouchEnded) l->onTouchEnded(&copy);
                        break;
                    case TouchPhase::Cancelled:
                        if (l->onTouchCancelled) l->onTouchCancelled(&copy);
                        break;
                    case TouchPhase::Began:
                        break;
                }
                if (l->swallow_) break;
            }
        }
    }
    --dispatching_;
    sweep();
}

void EventDispatcher::dispatchKey(bool pressed, KeyCode key) {
    ++dispatching_;
    std::vector<RefPtr<KeyListener>> order;
    for (KeyListener* l : orderedKeyListeners())
        order.emplace_back(l);
    for (auto& l : order) {
        if (l->removed_) continue;
        if (l->node_ && !l->node_->isReceivingInput()) continue;
        auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(key);
    }
    --dispatching_;
    sweep();
}

}  // namespace engine
