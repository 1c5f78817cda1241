/*
 * Flies a half-size streak from start to end in one second and then removes the node from its
 * parent, so the caller only has to create and add it.
 */
#include "weapons/BullteBg.h"

#include <cmath>
#include <numbers>

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

BullteBg* BullteBg::create(Point start, Point end) {
    return createWith(
        new BullteBg(), [](BullteBg* object, auto... with) { return object->init(with...); }, start, end);
}

bool BullteBg::init(Point start, Point end) {
    if (!Node::init()) return false;
    start_ = start;
    end_ = end;
    streak_ = Sprite::create("level/fireBg.png");
    if (streak_) addChild(streak_);
    setPosition(start);
    // With x before y, atan2 gives the clockwise angle from straight up: a path 100 right and 100
    // up yields 45 degrees.
    setRotation(static_cast<float>(std::atan2(end.x - start.x, end.y - start.y) * 180.0 / std::numbers::pi));
    runAction(Sequence::create({MoveTo::create(1.0f, end), CallFunc::create(this, &BullteBg::MoveCallBack)}));
    setScale(0.5f);
    return true;
}

void BullteBg::MoveCallBack() { removeFromParentAndCleanup(true); }
