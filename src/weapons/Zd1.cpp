/*
 * Builds a casing sprite that flies a 0.8 s Bezier curve while it spins. The per-frame update
 * watches its height and takes it out of its parent once it has dropped far enough.
 */
#include "weapons/Zd1.h"

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/base/Random.h"
#include "weapons/WholeTexture.h"

using namespace engine;

Zd1* Zd1::createWithTexture(Texture2D* texture, Point position) {
    return createWith(
        new Zd1(), [](Zd1* object, auto... with) { return object->initWithTexture(with...); }, texture,
        position);
}

bool Zd1::initWithTexture(Texture2D* texture, Point position) {
    if (!texture || !Sprite::initWithTexture(texture, wholeTexture(texture))) return false;
    const float w = getContentSize().width;
    const float h = visible_.height;
    setScale(0.7f);
    setPosition(position);
    setRotation(random01() * 360.0f);
    // Up and to the left out of the gun, then down below it, in the gun's own space.
    BezierConfig flight;
    flight.controlPoint_1 = Point(-w, random01() * h / 3 + 50);
    flight.controlPoint_2 = Point(0, random01() * h / 3 + 50);
    const float endX = -2 * random01() * w - 50;
    // With random01() between 0 and 1 the end's y lies from -300 to -200, below the -50 that
    // update() tests, so the curve carries the casing past that limit.
    flight.endPosition = Point(endX, random01() * 100 - 300);
    runAction(BezierTo::create(0.8f, flight));
    runAction(RepeatForever::create(RotateBy::create(0.1f, -50 * random01() - 30)));
    scheduleUpdate();
    return true;
}

void Zd1::update(float /*dt*/) {
    if (getPositionY() < -50) {
        // Removal comes last, as the parent may hold the last reference to this object.
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}
