#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    for (Entry& entry : entries_) {
        if (!entry.dead && entry.action == action) kill(entry);
    }
    action->retain();
    entries_.push_back({action, target, false});
    ++target->actionCount_;
    action->startWithTarget(target);
    if (!stepping_) compact();
}

void ActionManager::kill(Entry& entry) {
    entry.dead = true;
    hasDead_ = true;
    --entry.target->actionCount_;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (Entry& entry : entries_) {
        if (!entry.dead && entry.action == action) {
            kill(entry);
            break;
        }
    }
    if (!stepping_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target || target->actionCount_ == 0) return;
    for (Entry& entry : entries_) {
        if (!entry.dead && entry.target == target && entry.action->getTag() == tag) {
            kill(entry);
            break;
        }
    }
    if (!stepping_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || target->actionCount_ == 0) return;
    for (Entry& entry : entries_) {
        if (!entry.dead && entry.target == target) kill(entry);
    }
    if (!stepping_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target || target->actionCount_ == 0) return nullptr;
    for (const Entry& entry : entries_) {
        if (!entry.dead && entry.target == target && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

void ActionManager::clear() {
    std::vector<Entry> entries;
    entries.swap(entries_);
    for (Entry& entry : entries) {
        if (!entry.dead) {
            --entry.target->actionCount_;
            entry.action->stop();
        }
        entry.action->release();
    }
    hasDead_ = false;
}

unsigned ActionManager::actionCount() const {
    return static_cast<unsigned>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionManager::compact() {
    if (!hasDead_) return;
    std::erase_if(entries_, [this](const Entry& e) {
        if (e.dead) releasing_.push_back(e.action);
        return e.dead;
    });
    hasDead_ = false;
    for (Action* action : releasing_) action->release();
    releasing_.clear();
}

void ActionManager::update(double dt) {
    stepping_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (entry.dead || entry.target->paused_) continue;
        // No retains here: a stopped action is released only by compact() after the pass,
        // call-backs hold their node themselves, and a node that dies mid-step kills its
        // entries, which every composite notices before touching its target again.
        entry.action->step(dt);
        Entry& after = entries_[i];  // the step may have grown the list
        if (!after.dead && after.action->isDone()) kill(after);
    }
    stepping_ = false;
    compact();
}

}  // namespace engine
