/*
 * Scrolls a container node inside a fixed view by changing the container's position, which is the
 * content offset. A drag moves it directly and records how far the finger went; update() turns
 * that into a velocity, lets the content glide after release, and then settles it inside its
 * range. motion_ says which of these phases runs, and a touch, a wheel step or a direct offset
 * resets it. Position changes pass through moveContainer(), which tells the delegate. update() has
 * to run once a frame for velocity, glide and settling to work.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/CreateWith.h"
#include "engine/core/Director.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

// Glide: the speed left after each 1/60 s, and a much harsher one beyond the ends.
constexpr float kFriction = 0.95f;
// In one step of 1/60 s a glide of 300 units per second drops to 285 inside the range, but to 180
// beyond it.
constexpr float kOutOfRangeFriction = 0.6f;
// Below this speed (units per second) a glide is over.
constexpr float kStopSpeed = 12.0f;
// The latest drag speed is blended with the one before, so one jittery frame does not decide the fling.
constexpr float kVelocityBlend = 0.6f;

// Fast at first, slow at the end: at half the time, three quarters of the way is done.
float easeOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return createWith(new ScrollView(), &ScrollView::initWithViewSize, viewSize, container);
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!Layer::init()) return false;
    // The other methods use container_ without a null check, so an empty node stands in when none
    // is given, and setContainer() ignores null later on.
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    // With the anchor at the bottom-left corner, the container's position is that corner of the
    // content and scaling grows away from it; the range computed in minContainerOffset() relies on
    // this.
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint(Point(0, 0));
    addChild(container);
}

Point ScrollView::getContentOffset() const { return container_->getPosition(); }

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (animated) {
        settleTo(offset);
        return;
    }
    // A running glide or settling would otherwise carry on from the new offset. The offset is
    // taken as given, without clamping.
    motion_ = Motion::None;
    moveContainer(offset);
}

void ScrollView::moveContainer(Point offset) {
    // An unchanged offset returns early, so the delegate hears only of real movement.
    if (offset == container_->getPosition()) return;
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

Point ScrollView::minContainerOffset() const {
    Size content = container_->getContentSize();
    float scale = getZoomScale();
    // The offset at which the content's top and right edges meet the view's. A view 300 high over
    // content 1000 high at scale 1 gives -700 for y.
    return Point(viewSize_.width - content.width * scale, viewSize_.height - content.height * scale);
}

Point ScrollView::clampedOffset(Point offset) const {
    Point lo = minContainerOffset(), hi = maxContainerOffset();
    // Content smaller than the view keeps its top-left corner at the view's.
    auto clamp = [](float v, float low, float high) { return std::max(std::min(v, high), low); };
    // An axis the list does not scroll along keeps the value it was given. The lower bound is
    // applied last and so wins when the bounds cross: a view of 300 over content of 200 gives a
    // low of 100, and against a high of 0 the result is 100.
    if (direction_ != Direction::Vertical) offset.x = clamp(offset.x, lo.x, hi.x);
    if (direction_ != Direction::Horizontal) offset.y = clamp(offset.y, lo.y, hi.y);
    return offset;
}

void ScrollView::setZoomScale(float scale) {
    if (scale <= 0 || scale == getZoomScale()) return;
    container_->setScale(scale);
    if (delegate_) delegate_->scrollViewDidZoom(this);
}

float ScrollView::getZoomScale() const { return container_->getScaleX(); }

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::registerWithTouchDispatcher() {
    // Registered without swallowing, so FocusNavigator's scan goes on to the receivers behind this
    // one.
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, 0, false);
}

void ScrollView::onEnter() {
    Node::onEnter();
    if (isTouchEnabled()) registerWithTouchDispatcher();
    if (isKeypadEnabled()) Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
}

bool ScrollView::touchScrolled(Point location, float notches) {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (dragging_ || !viewRectInWorld().containsPoint(location)) return false;
    // Away from the player shows what lies above (or to the left).
    Point offset = container_->getPosition();
    // A positive notch moves the content down in a vertical list and right in a horizontal one.
    if (direction_ != Direction::Horizontal)
        offset.y -= notches * kWheelStep;
    else
        offset.x += notches * kWheelStep;
    motion_ = Motion::None;
    // A wheel step stops at the ends even in a list that lets a drag go past them.
    moveContainer(clampedOffset(offset));
    return true;
}

bool ScrollView::touchBegan(Touch* touch, Event*) {
    if (dragging_) return false;  // one finger drags
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!viewRectInWorld().containsPoint(touch->getLocation())) return false;
    dragging_ = true;
    moved_ = false;
    touchId_ = touch->getID();
    // Measured in the view's own space, not the container's: the container moves with the finger,
    // which would distort the next difference.
    lastTouch_ = convertToNodeSpace(touch->getLocation());
    frameTravel_ = velocity_ = Point();
    motion_ = Motion::None;  // a finger catches a gliding list
    return true;
}

void ScrollView::touchMoved(Touch* touch, Event*) {
    if (!dragging_ || touch->getID() != touchId_) return;
    Point here = convertToNodeSpace(touch->getLocation());
    Point delta = here - lastTouch_;
    lastTouch_ = here;
    if (direction_ == Direction::Vertical) delta.x = 0;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (delta == Point()) return;
    moved_ = true;
    // Several moves can arrive between two frames; their travel adds up here until update() or
    // finishDrag() turns it into a velocity.
    frameTravel_ += delta;
    Point offset = getContentOffset() + delta;
    moveContainer(bounceable_ ? offset : clampedOffset(offset));
}

void ScrollView::touchEnded(Touch* touch, Event*) {
    if (!dragging_ || touch->getID() != touchId_) return;
    finishDrag();
}

void ScrollView::touchCancelled(Touch* touch, Event*) {
    if (!dragging_ || touch->getID() != touchId_) return;
    // With the velocity cleared, a drag that had moved still enters the glide, which ends in the
    // next update and settles the content into its range.
    velocity_ = frameTravel_ = Point();
    finishDrag();
}

void ScrollView::finishDrag() {
    dragging_ = false;
    touchId_ = -1;
    if (frameTravel_ != Point()) {
        // The finger lifted before the frame measured its last stretch.
        auto interval = static_cast<float>(Director::getInstance()->getAnimationInterval());
        // A last stretch of 10 units at an interval of 1/60 s is 600 units per second; blended
        // with an earlier 300 it gives 360 + 120 = 480.
        velocity_ = frameTravel_ / interval * kVelocityBlend + velocity_ * (1 - kVelocityBlend);
        frameTravel_ = Point();
    }
    if (!moved_) return;  // a tap leaves the content where it is
    // Even a slow release goes through the glide, because its end is what brings content dragged
    // past an end back into range.
    motion_ = Motion::Gliding;
}

void ScrollView::settleTo(Point target) {
    settleFrom_ = getContentOffset();
    settleTarget_ = target;
    settleTime_ = 0;
    motion_ = settleFrom_ == target ? Motion::None : Motion::Settling;
}

void ScrollView::update(float dt) {
    // The drag branch divides by dt, so a zero step must not get that far.
    if (dt <= 0) return;
    if (dragging_) {
        // A finger that rests for a frame has no fling left in it.
        velocity_ = frameTravel_ == Point()
                        ? Point()
                        : frameTravel_ / dt * kVelocityBlend + velocity_ * (1 - kVelocityBlend);
        frameTravel_ = Point();
        return;
    }
    if (motion_ == Motion::Gliding) {
        Point offset = getContentOffset() + velocity_ * dt;
        if (!bounceable_) {
            Point clamped = clampedOffset(offset);
            // Only the axis that hit its end loses its speed; the other glides on.
            if (clamped.x != offset.x) velocity_.x = 0;
            if (clamped.y != offset.y) velocity_.y = 0;
            offset = clamped;
        }
        moveContainer(offset);
        // The power makes the slowdown independent of the frame rate: a step of 1/30 s applies
        // 0.95 twice, which is 0.9025.
        float friction = std::pow(isInRange(offset) ? kFriction : kOutOfRangeFriction, dt * 60.0f);
        velocity_ = velocity_ * friction;
        if (velocity_.length() < kStopSpeed) {
            velocity_ = Point();
            // Inside the range the clamped offset equals the current one and the motion simply
            // ends; beyond it the content is eased back.
            settleTo(clampedOffset(offset));
        }
        return;
    }
    if (motion_ == Motion::Settling) {
        settleTime_ += dt;
        float t = std::min(settleTime_ / kSettleSeconds, 1.0f);
        // Each step is worked out from the fixed start and target rather than from the last
        // position, so rounding does not build up.
        moveContainer(settleFrom_ + (settleTarget_ - settleFrom_) * easeOut(t));
        if (t >= 1.0f) motion_ = Motion::None;
    }
}

void ScrollView::visit(DrawList& list, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!clipping_) return Layer::visit(list, parentToWorld);
    const AffineTransform world = nodeToParentTransform().concat(parentToWorld);
    // The clip is the view's rectangle, not the content's, and it is popped after the subtree so
    // that later nodes draw unclipped. Layer::visit() gets the parent's transform, just as on the
    // path without clipping.
    list.pushScissor(world.apply(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Layer::visit(list, parentToWorld);
    list.popScissor();
}

}  // namespace engine
