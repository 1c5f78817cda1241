/*
 * Builds a tracer sprite turned along its path; one action sequence moves it, shrinks it and then
 * removes it, so no per-frame update is needed.
 */
#include "weapons/Zd2.h"

#include <cmath>
#include <numbers>

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "weapons/WholeTexture.h"

using namespace engine;

Zd2* Zd2::createWithTexture(Texture2D* texture, int direction, Point end, Point start) {
    return createWith(
        new Zd2(), [](Zd2* object, auto... with) { return object->initWithTexture(with...); }, texture,
        direction, end, start);
}

bool Zd2::initWithTexture(Texture2D* texture, int /*direction*/, Point end, Point start) {
    if (!texture || !Sprite::initWithTexture(texture, wholeTexture(texture))) return false;
    setPosition(start);
    setScale(0.8f);
    // Clockwise from straight up, so the streak points at its end.
    setRotation(static_cast<float>(std::atan2(end.x - start.x, end.y - start.y) * 180.0 / std::numbers::pi));
    // The move and the shrink share the same 0.05 s, about three frames at 60 a second; destroy()
    // must follow them, or the streak would vanish before reaching its end.
    runAction(Sequence::create({Spawn::create({MoveTo::create(0.05f, end), ScaleTo::create(0.05f, 0.5f)}),
                                CallFunc::create(this, &Zd2::destroy)}));
    return true;
}

void Zd2::destroy() { removeFromParentAndCleanup(true); }
