/*
 * Keeps a tree of nodes: who owns whom, the order siblings lie in, and how placement, opacity and
 * running state pass between parent and child. Setters mark the transform dirty, and it is rebuilt
 * when next asked for; opacity is pushed down at once. Adding a child retains it, links it, then
 * enters it if the parent is running; detaching runs those steps backwards. Timers and actions are
 * handed to the Director's scheduler and action manager, which are held while a node is not
 * running.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/base/BlockHeap.h"
#include "engine/base/RefPtr.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {

// Shared by all nodes and raised before use, so the first number given is 1 and no two insertions
// share one. findChild relies on that to tell siblings of equal z apart.
uint64_t nextArrival = 0;

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }

// Nodes in whole cache lines from 2 MiB chunks: nodes made one after another (a scene's sprites)
// end up side by side. Never destroyed: static nodes may die after it.
BlockHeap& nodeHeap() {
    static BlockHeap* heap = new BlockHeap(64, 4096, std::size_t{2} << 20, true);
    return *heap;
}

// What Node::operator new gave last, for the constructor that follows it.
thread_local std::size_t lastHeapBytes = 0;

}  // namespace

void* Node::operator new(std::size_t size) {
    static_assert(alignof(Node) == 64, "the node heap's granule");
    void* node = nodeHeap().allocate(size);
    // Noted for the constructor that runs next on this thread: the initialiser of heapLines_
    // collects it through takeHeapLines.
    lastHeapBytes = size;
    return node;
}

// Reads the noted size and clears it, so a node built later on the stack gets 0 and not the size
// of an earlier one. A 448-byte object gives 448 / 64 = 7 lines; counts above 65535 are capped to
// fit the field.
uint16_t Node::takeHeapLines() {
    const std::size_t lines = lastHeapBytes / alignof(Node);
    lastHeapBytes = 0;
    return static_cast<uint16_t>(std::min<std::size_t>(lines, 0xffff));
}

void* Node::operator new(std::size_t size, std::align_val_t alignment) {
    if (static_cast<std::size_t>(alignment) > alignof(Node)) {
        // A stricter alignment than the node heap's granule goes to the global heap. The note is
        // cleared so that the constructor records 0 lines for it.
        lastHeapBytes = 0;
        return ::operator new(size, alignment);
    }
    return Node::operator new(size);
}

void Node::operator delete(void* node, std::size_t size) noexcept { nodeHeap().deallocate(node, size); }

void Node::operator delete(void* node, std::size_t size, std::align_val_t alignment) noexcept {
    // Must be the same test as in the aligned operator new, or memory would go back to a heap it
    // did not come from.
    if (static_cast<std::size_t>(alignment) > alignof(Node))
        ::operator delete(node, alignment);
    else
        Node::operator delete(node, size);
}

Node* Node::create() { return createAndInit(new Node()); }

Node::~Node() {
    // The flag and counts let a node with no work go without calling the managers; one with work
    // must be taken off them before its memory goes.
    if (updateScheduled_ || timerCount_ > 0) scheduler().unscheduleAll(this);
    if (actionCount_ > 0) actions().removeAllActionsFromTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;  // a child kept elsewhere must not point at a dead parent
        child->parentOpacity_ = 255;
        child->release();
    }
}

void Node::setAnchorPoint(Point anchor) {
    anchorPoint_ = anchor;
    // The anchor in points is derived from size and anchor, so both setters recompute it: a 100 x
    // 40 node anchored at (0.5, 0.5) has it at (50, 20).
    anchorInPoints_ = Point(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
    transformDirty_ = true;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    anchorInPoints_ = Point(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
    transformDirty_ = true;
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    parentOpacity_ = parentOpacity;
    // Multiplied as int, so 255 * 255 cannot overflow, then rounded down: opacity 128 under a
    // parent showing 128 gives 16384 / 255 = 64, which its children receive in turn.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // A child that still has a parent is ignored, not moved: remove it from the old one first.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    // Parent, place and opacity are set before the child enters, so its entry code sees itself
    // attached. No transition is awaited here, so both entry calls follow at once.
    insertChild(child, zOrder);
    child->updateDisplayedOpacity(displayedOpacity_);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    // A fresh number even on reordering, so a child moved to a z already in use lands last among
    // its equals. With siblings at z 0, 0, 5, a new 0 goes in at index 2.
    child->orderOfArrival_ = ++nextArrival;
    // After every child of the same or a lower z: ties keep their order of arrival.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* other) { return z < other->zOrder_; });
    children_.insert(at, child);
    hasChildren_ = true;
}

std::vector<Node*>::iterator Node::findChild(const Node* child) {
    // Children lie sorted by z and then order of arrival, which is unique.
    const auto before = [](const Node* a, const Node* b) {
        // Has to match the order insertChild builds, as the binary search depends on it. A child's
        // z must therefore not change while it sits in the list.
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->orderOfArrival_ < b->orderOfArrival_;
    };
    const auto at = std::lower_bound(children_.begin(), children_.end(), child, before);
    return at != children_.end() && *at == child ? at : children_.end();
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    // Erased first, while the child still has the old z that findChild searches by. The list's
    // reference carries over, so nothing is retained or released.
    children_.erase(findChild(child));
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
    // An attached node goes through its parent to keep the list sorted; a detached one just stores
    // the z, which addChild(child) uses later.
    if (parent_)
        parent_->reorderChild(this, zOrder);
    else
        zOrder_ = zOrder;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Held until done: exit and clean-up may run code that drops other references.
    child->retain();
    // The child leaves while parent_ is still set, so its exit code can reach the parent.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Looked up only now, since exit or clean-up code may have shifted the list or already removed
    // this child. In the latter case the nested call has dropped the list's reference, and just
    // the one taken above is left to release.
    auto at = findChild(child);
    if (at != children_.end()) {
        children_.erase(at);
        hasChildren_ = !children_.empty();
        child->parent_ = nullptr;
        child->parentOpacity_ = 255;
        child->release();
    }
    child->release();
}

// An unknown tag yields nullptr, which removeChild ignores.
void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Takes children from the back, so erasing shifts no others, and reads the list afresh each round
// because exit code may change it.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Direct children only; with duplicate tags the first in z-order wins.
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    float x = position_.x;
    float y = position_.y;
    // The position is then the bottom-left corner, so this moves x and y to the pivot. With size
    // 100, anchor 0.5 and x 10, the pivot is at 60: scale 1 puts the left edge back at 10, scale 2
    // puts it at -40.
    if (ignoreAnchor_) {
        x += anchorInPoints_.x;
        y += anchorInPoints_.y;
    }
    float cosine = 1.0f;
    float sine = 0.0f;
    if (rotation_ != 0.0f) {
        // Clockwise in a y-up space.
        const double radians = -rotation_ * std::numbers::pi / 180.0;
        // At 90 degrees the cosine is 0 and the sine -1, so the node's x axis points down the
        // parent's y axis.
        cosine = static_cast<float>(std::cos(radians));
        sine = static_cast<float>(std::sin(radians));
    }
    const float a = cosine * scaleX_, b = sine * scaleX_, c = -sine * scaleY_, d = cosine * scaleY_;
    // The anchor point is the pivot of scale and rotation.
    x -= a * anchorInPoints_.x + c * anchorInPoints_.y;
    y -= b * anchorInPoints_.x + d * anchorInPoints_.y;
    transform_ = {a, b, c, d, x, y};
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Climbs to the root, applying each ancestor's transform after those below it; the root's
    // parent space is the world.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

Point Node::convertToNodeSpace(Point world) const { return worldToNodeTransform().apply(world); }

Point Node::convertToWorldSpace(Point local) const { return nodeToWorldTransform().apply(local); }

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

void Node::onEnter() {
    // A held copy: a child's entry may add or remove (and free) siblings.
    const std::vector<RefPtr<Node>> entering(children_.begin(), children_.end());
    for (Node* child : entering) {
        // Skips those a sibling's entry has removed or already entered. running_ is still false
        // here, so addChild does not enter newcomers; the last loop does.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    resumeSchedulerAndActions();
    running_ = true;
    // By index, because an entering child may add siblings and so reallocate the vector.
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        if (!child->running_) child->onEnter();  // added while the others entered
    }
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<RefPtr<Node>> entering(children_.begin(), children_.end());
    for (Node* child : entering) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    const std::vector<RefPtr<Node>> leaving(children_.begin(), children_.end());
    for (Node* child : leaving) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so that a child added meanwhile is not entered.
    running_ = false;
    const std::vector<RefPtr<Node>> leaving(children_.begin(), children_.end());
    for (Node* child : leaving) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (Node* child : children) child->cleanup();
}

void Node::pauseSchedulerAndActions() {
    // Managers are told only when the state changes, and only if this node has records with them.
    if (paused_) return;
    paused_ = true;
    if (timerCount_ > 0) scheduler().holdTimers(this, true);
    if (actionCount_ > 0) actions().holdActions(this, true);
}

void Node::resumeSchedulerAndActions() {
    // Nodes start out paused, so this call from onEnter is what wakes timers and actions added
    // before entry.
    if (!paused_) return;
    paused_ = false;
    if (timerCount_ > 0) scheduler().holdTimers(this, false);
    if (actionCount_ > 0) actions().holdActions(this, false);
}

void Node::scheduleUpdate() { scheduler().scheduleUpdate(this); }

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::scheduleSelector(SEL_SCHEDULE callback, float interval, unsigned repeat, float delay) {
    scheduler().schedule(this, callback, interval, repeat, delay);
}

void Node::unscheduleSelector(SEL_SCHEDULE callback) { scheduler().unschedule(this, callback); }

bool Node::isSelectorScheduled(SEL_SCHEDULE callback) const {
    return scheduler().isScheduled(this, callback);
}

void Node::unscheduleAllSelectors() { scheduler().unscheduleAll(this); }

Action* Node::runAction(Action* action) {
    actions().addAction(action, this);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // An action that targets another node is left running.
    if (action && action->getTarget() == this) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }

}  // namespace engine
