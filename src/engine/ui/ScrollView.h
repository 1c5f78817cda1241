#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

// A window of `viewSize` onto a larger container node that the finger drags.
// The container's position is the scroll offset: (0, 0) shows its bottom-left
// corner at the view's bottom-left. Offsets set from code are taken as they
// are, even out of range; after a drag the content glides on, slows down and,
// when bouncing is on, springs back into range. Only the view rectangle is drawn.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };
    static constexpr float kSettleSeconds = 0.2f;

    // Makes an empty container when none is given.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    virtual bool initWithViewSize(Size viewSize, Node* container = nullptr);

    void setContentOffset(Point offset, bool animated = false);
    Point getContentOffset() const;
    // The range a drag settles into, along the directions that scroll.
    Point minContainerOffset() const;
    Point maxContainerOffset() const { return Point(0, 0); }

    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    void setZoomScale(float scale);
    float getZoomScale() const;

    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return moved_; }
    // Gliding or springing back after a drag.
    bool isScrolling() const { return motion_ != Motion::None; }
    // The view rectangle in design space: what is drawn and where touches are taken.
    Rect viewRectInWorld() const;

    // Default: priority 0, not swallowing, so what lies inside still gets the touch.
    void registerWithTouchDispatcher() override;
    // Registers after the content has entered, so the view sees a touch before the menus inside it.
    void onEnter() override;
    bool touchBegan(Touch* touch, Event* event) override;
    void touchMoved(Touch* touch, Event* event) override;
    void touchEnded(Touch* touch, Event* event) override;
    void touchCancelled(Touch* touch, Event* event) override;
    // A wheel over the view moves the content by kWheelStep a notch, within range.
    static constexpr float kWheelStep = 40.0f;
    bool touchScrolled(Point location, float notches) override;
    void update(float dt) override;
    // Cuts everything inside to the view rectangle when clipping is on.
    void visit(DrawList& list, const AffineTransform& parentToWorld) override;

protected:
    ScrollView() = default;

private:
    enum class Motion { None, Gliding, Settling };
    Point clampedOffset(Point offset) const;
    bool isInRange(Point offset) const { return clampedOffset(offset) == offset; }
    void moveContainer(Point offset);
    void settleTo(Point target);
    void finishDrag();

    Size viewSize_;
    RefPtr<Node> container_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    bool dragging_ = false;
    bool moved_ = false;
    int touchId_ = -1;
    Point lastTouch_;
    Point frameTravel_;  // drag since the last frame
    Point velocity_;     // per second
    Motion motion_ = Motion::None;
    Point settleFrom_, settleTarget_;
    float settleTime_ = 0;
};

}  // namespace engine
