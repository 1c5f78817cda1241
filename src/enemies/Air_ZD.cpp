#include "enemies/Air_ZD.h"

#include <cmath>
#include <numbers>

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "state/Armour.h"
#include "state/globals.h"

using namespace engine;

Air_ZD* Air_ZD::createWithSpriteFrame(SpriteFrame* frame, Point point, float damage) {
    return createWith(
        new Air_ZD(), [](Air_ZD* object, auto... with) { return object->initWithSpriteFrame(with...); },
        frame, point, damage);
}

bool Air_ZD::initWithSpriteFrame(SpriteFrame* frame, Point point, float damage) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    setPosition(point);
    damage_ = damage;
    // Points at a spot below the bottom centre of the screen.
    setRotation(std::atan2(visible_.width / 2 - point.x, -100 - point.y) * 180 / std::numbers::pi_v<float>);
    setScale(0.1f);
    runAction(Sequence::create(
        {Spawn::create({ScaleTo::create(0.5, 1.0f), MoveTo::create(0.5, Point(visible_.width / 2, -20))}),
         CallFunc::create(this, &Air_ZD::back)}));
    scheduleUpdate();
    return true;
}

void Air_ZD::back() { live_ = 0; }

void Air_ZD::update(float) {
    if (live_ != 0) return;
    PlayerHasBeenShoot = true;
    // Unlike a ground unit's shot: no halving, no mercenary; a vest at 0 or more takes it all.
    if (armourHolds(G_ARMOR_BLOOD)) {
        G_ARMOR_BLOOD -= damage_ / 2;
        G_ARMOR_BLOOD -= damage_ / 2;
    } else {
        player_blood -= damage_;
    }
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
}
