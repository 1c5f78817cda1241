/*
 * Turns touches on a horizontal track into whole stepped values and repaints the track on each
 * assignment. A touch position becomes a value in valueAt and passes through change, which stores
 * it by setValue and then tells the handler if it moved. The drag state, a flag with one finger's
 * id and the starting value, ties the touch callbacks together and lets the back key undo the
 * drag.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/DrawNode.h"
#include "engine/ui/Menu.h"

namespace engine {

namespace {

constexpr float kTrackRadius = 5.0f;
// How far beyond the track a touch still takes it.
constexpr float kReach = 10.0f;
constexpr Color4B kTrack{70, 62, 48, 255};
constexpr Color4B kFilled{224, 176, 64, 255};
constexpr Color4B kThumb{250, 240, 215, 255};
constexpr Color4B kThumbRim{120, 92, 40, 255};

}  // namespace

Slider* Slider::create(float length, int minimum, int maximum, int step, int value) {
    auto* slider = new Slider();
    if (slider->initWithRange(length, minimum, maximum, step, value)) {
        slider->autorelease();
        return slider;
    }
    slider->release();
    return nullptr;
}

// Refusing an empty range, a step below 1 and a length that is not positive (NaN included) keeps
// the later divisions by step, range and length valid. The draw node is made before the first
// setValue, which paints into it.
bool Slider::initWithRange(float length, int minimum, int maximum, int step, int value) {
    if (!Layer::init() || !(length > 0) || maximum <= minimum || step <= 0) return false;
    length_ = length;
    minimum_ = minimum;
    maximum_ = maximum;
    step_ = step;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({length, 2 * kThumbRadius});
    drawing_ = DrawNode::create();
    addChild(drawing_);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setValue(value);
    return true;
}

// Steps count from minimum_, not from zero, and the clamp comes after the rounding, so the maximum
// stays reachable when it is no whole number of steps away. With 0 to 10 in steps of 4, 9 gives 8,
// while 10 rounds to 12 and is clamped to 10.
void Slider::setValue(int value) {
    const int steps = static_cast<int>(std::lround(static_cast<double>(value - minimum_) / step_));
    value_ = std::clamp(minimum_ + steps * step_, minimum_, maximum_);
    redraw();
}

Point Slider::thumbPosition(int value) const {
    const float share = static_cast<float>(std::clamp(value, minimum_, maximum_) - minimum_) /
                        static_cast<float>(maximum_ - minimum_);
    return {share * length_, kThumbRadius};
}

// May overshoot the maximum by part of a step; setValue clamps it.
int Slider::valueAt(Point local) const {
    const double share = std::clamp(static_cast<double>(local.x) / length_, 0.0, 1.0);
    return minimum_ + static_cast<int>(std::lround(share * (maximum_ - minimum_) / step_)) * step_;
}

// Compares after rounding, so finger travel within one step runs no handler.
void Slider::change(int value) {
    const int before = value_;
    setValue(value);
    if (value_ != before && handler_) handler_(value_);
}

void Slider::redraw() {
    if (!drawing_) return;
    drawing_->clear();
    const float y = kThumbRadius;
    const Point thumb = thumbPosition(value_);
    drawing_->drawSegment({0, y}, {length_, y}, kTrackRadius, kTrack);
    if (thumb.x > 0) drawing_->drawSegment({0, y}, thumb, kTrackRadius, kFilled);
    drawing_->drawDot(thumb, kThumbRadius, kThumbRim);
    drawing_->drawDot(thumb, kThumbRadius - 3, kThumb);
}

void Slider::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, Menu::kHandlerPriority, true);
}

bool Slider::touchBegan(Touch* touch, Event*) {
    if (dragging_ || !isVisible()) return false;
    // A hidden ancestor hides the slider too, though its own flag stays set.
    for (const Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Point local = convertTouchToNodeSpace(touch);
    const bool onIt = local.x >= -kReach && local.x <= length_ + kReach && local.y >= -kReach &&
                      local.y <= 2 * kThumbRadius + kReach;
    if (!onIt) return false;
    dragging_ = true;
    finger_ = touch->getID();
    // Kept before the first jump, so undoing the drag undoes that jump too.
    dragStartValue_ = value_;
    change(valueAt(local));
    return true;
}

void Slider::touchMoved(Touch* touch, Event*) {
    if (!dragging_ || touch->getID() != finger_) return;
    change(valueAt(convertTouchToNodeSpace(touch)));
}

void Slider::touchEnded(Touch* touch, Event*) {
    if (!dragging_ || touch->getID() != finger_) return;
    change(valueAt(convertTouchToNodeSpace(touch)));
    dragging_ = false;
    finger_ = -1;
}

void Slider::touchCancelled(Touch* touch, Event*) {
    if (!dragging_ || touch->getID() != finger_) return;
    keyBackClicked();
}

void Slider::keyBackClicked() {
    if (!dragging_) return;
    // The drag ends before the value changes back, so the handler finds isDragging() false and
    // later moves of the finger are ignored.
    dragging_ = false;
    finger_ = -1;
    change(dragStartValue_);
}

}  // namespace engine
