/*
 * Draws the flash at a gun's barrel: a 0.1 s blink with a small turn repeats until the owner
 * removes the node, and the moveWithGun methods snap it to table positions when the gun changes
 * direction. The tables hold absolute screen coordinates, so only moveWithGun_AI, with its offset,
 * can serve a gun at another x.
 */
#include "weapons/Fire.h"

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "weapons/WholeTexture.h"

using namespace engine;

namespace {
// Screen positions of the barrel ends for a gun standing at x = 400, by direction 1..9.
constexpr float kMuzzleX[9] = {291.5f, 310.0f, 327.625f, 347.0f, 390.0f, 438.25f, 468.35f, 492.375f, 514.85f};
constexpr Point kShotgunLeft[9] = {{235.5f, 99.5f},  {265.5f, 107.5f}, {303.625f, 112.0f},
                                   {339.0f, 113.0f}, {375.0f, 122.5f}, {405.0f, 123.0f},
                                   {445.0f, 122.0f}, {480.0f, 117.5f}, {515.0f, 114.5f}};
constexpr Point kShotgunRight[9] = {{291.5f, 104.5f},   {317.625f, 117.5f}, {347.625f, 122.0f},
                                    {397.625f, 118.0f}, {420.0f, 122.5f},   {455.0f, 118.0f},
                                    {495.0f, 117.0f},   {530.0f, 107.5f},   {565.0f, 99.5f}};

// Direction 0, a gun that has not turned yet, must be refused: it would read the tables at index
// -1.
bool validDirection(int direction) { return direction >= 1 && direction <= 9; }
}  // namespace

Fire* Fire::createWithTexture(Texture2D* texture, Point position) {
    return createWith(
        new Fire(), [](Fire* object, auto... with) { return object->initWithTexture(with...); }, texture,
        position);
}

bool Fire::initWithTexture(Texture2D* texture, Point position) {
    if (!texture || !Sprite::initWithTexture(texture, wholeTexture(texture))) return false;
    setBlendFunc(BlendFunc::additive());
    setPosition(position);
    // RotateBy is relative, so the turn adds up: ten rounds in a second make 50 degrees.
    runAction(RepeatForever::create(Spawn::create({Blink::create(0.1f, 1), RotateBy::create(0.1f, -5.0f)})));
    return true;
}

// Only x changes; the height given at creation stays.
void Fire::moveWithGun(int direction) {
    if (validDirection(direction)) setPositionX(kMuzzleX[direction - 1]);
}

// The offset is subtracted: direction 5 with an offset of 100 gives 390 - 100 = 290.
void Fire::moveWithGun_AI(int direction, float offset) {
    if (validDirection(direction)) setPositionX(kMuzzleX[direction - 1] - offset);
}

void Fire::moveWithGun_SG_left(int direction) {
    if (validDirection(direction)) setPosition(kShotgunLeft[direction - 1]);
}

void Fire::moveWithGun_SG_right(int direction) {
    if (validDirection(direction)) setPosition(kShotgunRight[direction - 1]);
}
