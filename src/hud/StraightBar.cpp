/*
 * Turns an image into a bar-type progress timer: the sprite comes first, the timer wraps it, and a
 * null from either step ends the call before any setter runs.
 */
#include "hud/StraightBar.h"

#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

ProgressTimer* createStraightBar(const char* image, Point midpoint, Point rate, float percent) {
    Sprite* picture = Sprite::create(image);
    ProgressTimer* bar = picture ? ProgressTimer::create(picture) : nullptr;
    if (!bar) return nullptr;
    bar->setType(ProgressTimerType::Bar);
    bar->setMidpoint(midpoint);
    bar->setBarChangeRate(rate);
    bar->setPercentage(percent);
    return bar;
}
