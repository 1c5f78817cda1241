#pragma once

#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Node;

// Steps every running action once a frame, in the order they were started.
// An action started during the pass takes its first step in the next frame.
class ActionManager {
public:
    void update(double dt);

    // Running an action that already runs starts it anew.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    void clear();
    unsigned actionCount() const;

private:
    struct Entry {
        Action* action;  // retained until the entry is compacted away
        Node* target;
        StepPath path;  // no leaf: take the full step
        bool dead;
    };
    // Steps the path's leaf unless this step would end it.
    static bool stepLeaf(const StepPath& path, double dt);
    static void findPath(Entry& entry);
    void kill(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    std::vector<Action*> releasing_;  // kept to avoid a fresh list per frame
    bool stepping_ = false;
    bool hasDead_ = false;
};

}  // namespace engine
