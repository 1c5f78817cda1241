#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class DrawList;
class Node;
class Touch;

// Timed call-backs are member functions of the node, keyed by the member.
using SEL_SCHEDULE = void (Node::*)(float);
constexpr unsigned kRepeatForever = 0xffffffffu;
constexpr int kNodeTagInvalid = -1;

// A node of the scene tree. Its position is its anchor point's place in the
// parent's space, whose origin is the parent's content bottom-left.
// Aligned to a cache line so that what the frame loop reads and writes
// (pause flag, place, scale, rotation, opacity) shares one line.
class alignas(64) Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // Nodes of every kind come from a heap of their own, packed on few (huge) pages: the frame loops
    // touch every running node, and nodes spread among the rest of the heap cost a page walk each.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* node, std::size_t size) noexcept;
    static void operator delete(void* node, std::size_t size, std::align_val_t alignment) noexcept;

    // Geometry.
    void setPosition(Point position) {
        position_ = position;
        transformDirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    Point getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    virtual void setAnchorPoint(Point anchor);
    Point getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const { return anchorInPoints_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale) {
        scaleX_ = scaleY_ = scale;
        transformDirty_ = true;
    }
    void setScaleX(float scale) {
        scaleX_ = scale;
        transformDirty_ = true;
    }
    void setScaleY(float scale) {
        scaleY_ = scale;
        transformDirty_ = true;
    }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) {
        rotation_ = degrees;
        transformDirty_ = true;
    }
    float getRotation() const { return rotation_; }
    // Layers and scenes are placed by their bottom-left corner yet still turn about the anchor.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // Looks.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    // Clamped to 0..255; the displayed opacity multiplies down through every descendant.
    // Not virtual and inline: fades set it every frame, mostly on nodes without children.
    void setOpacity(int opacity) {
        opacity_ = static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity);
        if (hasChildren_)
            updateDisplayedOpacity(parentOpacity_);
        else
            displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity_ / 255);
    }
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Ordered by z-order, ties by order of arrival.
    const std::vector<Node*>& getChildren() const { return children_; }
    unsigned getChildrenCount() const { return static_cast<unsigned>(children_.size()); }
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return parent_; }
    virtual void reorderChild(Node* child, int zOrder);
    void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Transforms and bounds.
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    // The content rectangle as it lies in the parent, rotation and scale included.
    Rect boundingBox() const;
    Point convertToNodeSpace(Point world) const;
    Point convertToWorldSpace(Point local) const;
    Point convertToNodeSpaceAR(Point world) const { return convertToNodeSpace(world) - anchorInPoints_; }
    Point convertToWorldSpaceAR(Point local) const { return convertToWorldSpace(local + anchorInPoints_); }
    Point convertTouchToNodeSpace(const Touch* touch) const;

    // Life cycle. Overrides call the base; the base enters children first, then wakes this node's work.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and timer of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Drawing: visit walks the subtree in z-order (negative z-orders below
    // this node's own picture) and draw emits the picture, in world space.
    virtual void visit(DrawList& list, const AffineTransform& parentToWorld);
    virtual void draw(DrawList& list, const AffineTransform& nodeToWorld) { (void)list, (void)nodeToWorld; }

    // Per-frame hook and timed call-backs.
    virtual void update(float dt) { (void)dt; }
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled_; }
    template <typename T>
    void schedule(void (T::*callback)(float), float interval = 0.0f, unsigned repeat = kRepeatForever,
                  float delay = 0.0f) {
        scheduleSelector(static_cast<SEL_SCHEDULE>(callback), interval, repeat, delay);
    }
    template <typename T>
    void scheduleOnce(void (T::*callback)(float), float delay) {
        scheduleSelector(static_cast<SEL_SCHEDULE>(callback), 0.0f, 0, delay);
    }
    template <typename T>
    void unschedule(void (T::*callback)(float)) {
        unscheduleSelector(static_cast<SEL_SCHEDULE>(callback));
    }
    template <typename T>
    bool isScheduled(void (T::*callback)(float)) const {
        return isSelectorScheduled(static_cast<SEL_SCHEDULE>(callback));
    }
    void scheduleSelector(SEL_SCHEDULE callback, float interval, unsigned repeat, float delay);
    void unscheduleSelector(SEL_SCHEDULE callback);
    bool isSelectorScheduled(SEL_SCHEDULE callback) const;
    void unscheduleAllSelectors();

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const { return actionCount_; }

    // Holds or wakes this node's timers, hook and actions; not its children.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    bool isSchedulerAndActionsPaused() const { return paused_; }

protected:
    Node() = default;
    // Children see this node's displayed opacity; called when it changes.
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void markTransformDirty() { transformDirty_ = true; }

private:
    friend class Scheduler;
    friend class ActionManager;
    void insertChild(Node* child, int zOrder);
    // The child's place in children_, or end() when it is not there.
    std::vector<Node*>::iterator findChild(const Node* child);
    void detachChild(Node* child, bool cleanup);
    // The size the node heap handed out last on this thread, in lines, once: a node made on the
    // stack or by another heap finds 0.
    static uint16_t takeHeapLines();

    // What the frame loop reads for every node comes first, on the same cache line.
    bool paused_ = true;  // until the node enters
    bool running_ = false;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool updateScheduled_ = false;
    mutable bool transformDirty_ = true;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    // The parent's displayed opacity (255 without a parent), kept here so a fade reads no other node.
    uint8_t parentOpacity_ = 255;
    bool hasChildren_ = false;  // !children_.empty()
    // Whole cache lines of the node's own allocation (0 when not known): a firing timer's call-back
    // is a member of the node's class, whose own members lie last, so the scheduler fetches that
    // line ahead. In the padding before position_.
    uint16_t heapLines_ = takeHeapLines();
    Point position_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Point anchorPoint_;
    Point anchorInPoints_;
    Size contentSize_;
    mutable AffineTransform transform_;
    Color3B color_;
    int zOrder_ = 0;
    int tag_ = kNodeTagInvalid;
    uint64_t orderOfArrival_ = 0;
    unsigned timerCount_ = 0;
    unsigned actionCount_ = 0;
    // Numbers of the first action and timer records that may be this node's (none of its live ones is
    // numbered lower) and of its hook, so the managers find a node's records without scanning.
    uint64_t firstAction_ = 0;
    uint64_t firstTimer_ = 0;
    uint64_t hook_ = 0;
    void* userData_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // each retained
};

// Two-phase creation: an auto-released object, or nullptr (deleted) when init fails.
template <typename T, typename... Args>
T* createAndInit(T* object, Args&&... args) {
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

}  // namespace engine
