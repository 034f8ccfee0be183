#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    entries_.push_back({RefPtr<Action>(action), target});
    action->runStart(target);
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : entries_) {
        if (!e.removed && e.action.get() == action) {
            e.removed = true;
            RefPtr<Action> keep = e.action;
            keep->runStop();
            break;
        }
    }
    if (!updating_) sweep();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (auto& e : entries_) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            e.removed = true;
            RefPtr<Action> keep = e.action;
            keep->runStop();
            break;
        }
    }
    if (!updating_) sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target, bool stopHooks) {
    // Collect first: a stop hook may start or stop other actions.
    std::vector<RefPtr<Action>> stopping;
    for (auto& e : entries_) {
        if (!e.removed && e.target == target) {
            e.removed = true;
            stopping.push_back(e.action);
        }
    }
    if (stopHooks) {
        for (auto& a : stopping)
            a->runStop();
    }
    if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : entries_)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    size_t n = 0;
    for (const auto& e : entries_)
        n += !e.removed && e.target == target && !e.action->isDone();
    return n;
}

size_t ActionManager::totalActions() const {
    size_t n = 0;
    for (const auto& e : entries_)
        n += !e.removed;
    return n;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions started during this pass take their first step next frame.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target;
        if (!target->isRunning() || target->isPaused()) continue;
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->runStop();
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
}

void ActionManager::clear() {
    entries_.clear();
}

}  // namespace engine
