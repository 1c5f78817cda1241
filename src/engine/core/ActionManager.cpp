#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/actions/Repeat.h"
#include "engine/nodes/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    if (action->managed_) {
        for (Entry& entry : entries_) {
            if (!entry.dead && entry.action == action) kill(entry);
        }
    }
    action->retain();
    action->managed_ = true;
    entries_.push_back({action, target, {}, false});
    ++target->actionCount_;
    action->startWithTarget(target);
    findPath(entries_.back());
    if (!stepping_) compact();
}

void ActionManager::kill(Entry& entry) {
    entry.dead = true;
    hasDead_ = true;
    --entry.target->actionCount_;
    entry.action->managed_ = false;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->managed_) return;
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
            entry.action->managed_ = false;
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

void ActionManager::findPath(Entry& entry) {
    entry.path = {};
    if (!entry.action->findStepPath(entry.path)) entry.path.leaf = nullptr;
}

bool ActionManager::stepLeaf(const StepPath& path, double dt) {
    ActionInterval* leaf = path.leaf;
    // Ended through a part shared with another chain: take the full step.
    if (leaf->done_) return false;
    double leafDt = dt;
    for (unsigned k = 0; k < path.linkCount; ++k) {
        if (path.scales[k]) leafDt = static_cast<const Speed*>(path.links[k])->scale(leafDt);
    }
    const double elapsed = leaf->elapsed_ + leafDt;
    // The step that ends the leaf may end or restart the chain above it.
    if (!(elapsed + Action::kTimeTolerance < leaf->duration_)) return false;
    // What each composite's own step would have done before handing the time down.
    for (unsigned k = 0; k < path.linkCount; ++k) {
        if (path.scales[k])
            dt = static_cast<const Speed*>(path.links[k])->scale(dt);
        else
            static_cast<ActionInterval*>(path.links[k])->elapsed_ += dt;
    }
    leaf->elapsed_ = elapsed;
    leaf->update(elapsed / leaf->duration_);
    return true;
}

void ActionManager::update(double dt) {
    stepping_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.dead || entry.target->paused_) continue;
        // Nothing on the chain ends in this step, so the top cannot finish either.
        const StepPath& path = entry.path;
        if (ActionInterval* leaf = path.leaf; leaf && !path.scaled) {
            // stepLeaf() without time scaling: the common case, kept in the loop.
            const double elapsed = leaf->elapsed_ + dt;
            if (!leaf->done_ && elapsed + Action::kTimeTolerance < leaf->duration_) {
                for (unsigned k = 0; k < path.linkCount; ++k)
                    static_cast<ActionInterval*>(path.links[k])->elapsed_ += dt;
                leaf->elapsed_ = elapsed;
                leaf->update(elapsed / leaf->duration_);
                continue;
            }
        } else if (leaf && stepLeaf(path, dt)) {
            continue;
        }
        // No retains here: a stopped action is released only by compact() after the pass,
        // call-backs hold their node themselves, and a node that dies mid-step kills its
        // entries, which every composite notices before touching its target again.
        entry.action->step(dt);
        Entry& after = entries_[i];  // the step may have grown the list
        if (after.dead) continue;
        if (after.action->isDone())
            kill(after);
        else
            findPath(after);
    }
    stepping_ = false;
    compact();
}

}  // namespace engine
