/*
 * Places the aiming mark for a press or a move and keeps its spark with it. touchPoint has to run
 * before anxia or yidong, because it records whether the touch is a pointer, and they choose their
 * placing rule by that. For a finger the mark is lifted by twice its height, with bandY taking
 * over near the bottom.
 */
#include "weapons/Aim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "weapons/JQ_TX.h"

using namespace engine;

Aim::Aim() : visible_(Director::getInstance()->getVisibleSize()) {}

Point Aim::touchPoint(Touch* touch) {
    pointer_ = touch && touch->isMouse();
    return touch ? touch->getLocation() : Point();
}

// A pointer is seen, so the mark needs no lift: it sits under it, no lower
// than a finger could bring it (B) and inside the screen.
void Aim::placeUnderPointer(Point p) {
    last_ = p;
    const float bottom = visible_.height / 5 + 15;
    setPosition(std::clamp(p.x, 0.0f, visible_.width), std::clamp(p.y, bottom, visible_.height));
}

void Aim::hoverTo(Point p) { placeUnderPointer(p); }

void Aim::initAim(int damage, bool withImpacts) {
    damage_ = damage;
    if (withImpacts) impacts_ = Array::createWithCapacity(1);
    // Needs the sprite's size, so the sprite must be initialised before this call.
    lift_ = 2 * getContentSize().height;
    scheduleUpdate();
}

// Near the bottom the reticle rises twice as fast as the finger, starting from B.
void Aim::bandY(float py) {
    const float c = getContentSize().height;
    const float bottom = visible_.height / 5 + 15;
    // Inside the band the result equals 2 * py - bottom. With a height of 480 and c = 50, bottom
    // is 111, and py = 150 gives 150 + 100 - 61 = 189. Above the band the caller's y stays.
    if (py < visible_.height / 5 + 2 * c && py >= bottom)
        setPositionY(py + 2 * c - std::fabs(py - (bottom + lift_)));
    else if (py < bottom)
        setPositionY(bottom);
}

void Aim::anxia(Point p) {
    if (pointer_) return placeUnderPointer(p);
    last_ = p;
    setPosition(p.x, p.y + 2 * getContentSize().height);
    bandY(p.y);
}

void Aim::yidong(Point p) {
    if (pointer_) return placeUnderPointer(p);
    setPositionX(p.x);
    const float top = visible_.height - 2 * getContentSize().height;
    // p itself is capped, so last_ keeps the capped height and a finger moving about above it adds
    // no vertical step.
    if (p.y > top) p.y = top;
    bandY(p.y);
    pending_ = Point(p.x - last_.x, p.y - last_.y);
    if (pending_.x <= 10 || pending_.y <= 10) setPosition(getPosition() + pending_);
    last_ = p;
    pending_ = Point();
}

void Aim::taiqi(Point /*p*/) {}

void Aim::boderpanduan() {
    Point p = getPosition();
    if (p.x > visible_.width) p.x = visible_.width;
    if (p.y > visible_.height) p.y = visible_.height;
    if (p.x < 0) p.x = 0;
    if (p.y < visible_.height / 4) p.y = visible_.height / 4;
    if (p != getPosition()) setPosition(p);
}

void Aim::addSpark() {
    JQ_TX* spark = JQ_TX::createWithSpriteFrame(hjTxFirstFrame(), getPosition());
    // Without an impact list the spark is dropped before it joins the layer, as nothing could move
    // or remove it later.
    if (!spark || !impacts_) return;
    if (battleLayer_) battleLayer_->addChild(spark, 1001);
    impacts_->addObject(spark);
}

void Aim::moveSpark() {
    if (impacts_ && impacts_->count() > 0) impacts_->at<Node>(0)->setPosition(getPosition());
}

void Aim::removeSparks(bool all) {
    if (!impacts_) return;
    while (impacts_->count() > 0) {
        impacts_->at<Node>(0)->removeFromParentAndCleanup(true);
        impacts_->removeObjectAtIndex(0);
        if (!all) break;
    }
}
