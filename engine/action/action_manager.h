// Runs every node's actions once a frame, in the order they were started. Actions of a node that is
// not running or is paused wait where they stand.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target);
    // Stops (stop hook included) and forgets the action.
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    // With stopHooks false the actions are forgotten without their stop hooks (the target is gone).
    void removeAllActionsFromTarget(const Node* target, bool stopHooks = true);
    Action* getActionByTag(int tag, const Node* target) const;
    // Counts started actions that have not finished; an action that finished during the last
    // update is already gone.
    size_t numberOfRunningActions(const Node* target) const;
    size_t totalActions() const;

    void update(float dt);
    // Drops everything without calling hooks (end of the game).
    void clear();

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    bool updating_ = false;
    void sweep();
};

}  // namespace engine
