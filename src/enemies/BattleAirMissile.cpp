/*
 * Drops a missile briefly, then steers it to a random point low on the field, where ActionBack
 * hurts the player. Update watches the hit points meanwhile and blows it up early if they run out.
 * Both endings clear `alive`, which keeps the second from following the first.
 */
#include "enemies/BattleAirMissile.h"

#include "enemies/Air_TX.h"
#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/base/Random.h"
#include "engine/nodes/SpriteFrame.h"
#include "state/Armour.h"
#include "state/globals.h"

using namespace engine;

BattleAirMissile* BattleAirMissile::create(Texture2D* texture, Point point, float scale) {
    return createWith(
        new BattleAirMissile(),
        [](BattleAirMissile* object, auto... with) { return object->initWithTexture(with...); }, texture,
        point, scale);
}

bool BattleAirMissile::initWithTexture(Texture2D* texture, Point point, float scale) {
    if (!texture || !Sprite::initWithTexture(texture, Rect(Point(), texture->getContentSize()))) return false;
    // Grows with the level: 10 on level 1, 20 on level 2, 40 on level 3.
    hp = hitPointsFor(GUANKA_SHU);
    setScale(scale);
    setPosition(point);
    // x from 100 to 600, y from 180 to 200. Impact comes 5 s after launch: 1 s of drop and 4 s of
    // flight.
    const Point target(100 + 500 * random01(), 180 + 20 * random01());
    runAction(Sequence::create(
        {MoveBy::create(1, Point(0, -10)),
         Spawn::create({ScaleTo::create(5, 1.2f),
                        Sequence::create({MoveTo::create(4, target),
                                          CallFunc::create(this, &BattleAirMissile::ActionBack)})})}));
    alive = 1;
    scheduleUpdate();
    schedule(&BattleAirMissile::actionRote, 1.0f);
    return true;
}

// Each call adds another endless turn of 250 degrees a second to those already running, so after
// three calls it spins at 750.
void BattleAirMissile::actionRote(float) { runAction(RepeatForever::create(RotateBy::create(0.2, 50))); }

void BattleAirMissile::addExplosion(float scale) {
    Node* layer = effectLayer();
    if (!layer) return;
    if (auto* blast = Air_TX::createWithSpriteFrame(SpriteFrame::create("tx/air_tx.png", Rect(0, 0, 64, 64)),
                                                    getPosition())) {
        layer->addChild(blast);
        blast->setScale(scale);
    }
}

void BattleAirMissile::ActionBack() {
    Node* layer = effectLayer();
    if (layer)
        if (auto* flash = Sprite::create("tx/hp_low.png")) {
            flash->setOpacity(90);
            flash->setPosition(visible.width / 2, visible.height / 2);
            // Gone once faded, so a long battle does not pile up invisible flashes.
            flash->runAction(Sequence::create({FadeOut::create(2), RemoveSelf::create()}));
            layer->addChild(flash, 2001);
        }
    alive = 0;
    // Whatever the state of the battle: a vest at 0 or more takes it all.
    if (armourHolds(G_ARMOR_BLOOD))
        G_ARMOR_BLOOD -= HURT_NPC7;
    else
        player_blood -= HURT_NPC7;
    addExplosion(10);
    shakeBackdrop(0.5f);
}

// Goes by `hp` alone, and the `alive` test keeps it from exploding again after impact.
void BattleAirMissile::update(float) {
    if (hp > 0 || alive != 1) return;
    // Shot down: it stops where it is, so it can no longer reach its target.
    shakeBackdrop(0.5f);
    alive = 0;
    unscheduleUpdate();
    unschedule(&BattleAirMissile::actionRote);
    // Also drops the pending ActionBack, so a missile shot down does no damage.
    stopAllActions();
    addExplosion(1);
}

void BattleAirMissile::destroy() {}
