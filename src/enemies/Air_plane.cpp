/*
 * Flies a plane up and out over the top edge while it grows from a tenth of its size, with one
 * missile launched after 2 s. It ends either by leaving, which only clears `alive`, or by `dying`
 * turning 1, which update answers with blast, score and shake.
 */
#include "enemies/Air_plane.h"

#include "enemies/Air_TX.h"
#include "enemies/BattleAirMissile.h"
#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "state/Counters.h"
#include "state/globals.h"

using namespace engine;

Air_plane* Air_plane::createWithTexture(Texture2D* texture, Point point) {
    return createWith(
        new Air_plane(), [](Air_plane* object, auto... with) { return object->initWithTexture(with...); },
        texture, point);
}

bool Air_plane::initWithTexture(Texture2D* texture, Point point) {
    if (!texture || !Sprite::initWithTexture(texture, Rect(Point(), texture->getContentSize()))) return false;
    armoured = 1;
    hp = airplane_HP;
    setPosition(point);
    setScale(0.1f);
    // On sky levels it grows more slowly and stays smaller, though the flight still takes 5 s.
    const bool sky = IsSkyOrLand == 2;
    runAction(ScaleTo::create(sky ? 15 : 5, sky ? 0.9f : 1.0f));
    runAction(
        Sequence::create({MoveTo::create(5, Point(point.x, visible.height + getContentSize().height / 2)),
                          CallFunc::create(this, &Air_plane::action_back)}));
    scheduleOnce(&Air_plane::zd_create, 2);
    scheduleUpdate();
    tilt_.init();
    return true;
}

void Air_plane::zd_create(float) {
    unschedule(&Air_plane::zd_create);
    Node* layer = effectLayer();
    if (!layer) return;
    auto* missile =
        BattleAirMissile::create(TextureCache::getInstance()->addImage("bt/missile.png"),
                                 getPosition() - Point(0, getContentSize().height / 3), getScale());
    if (!missile) return;
    layer->addChild(missile, 998);
    missile->owner = owner;
    // Listed among the enemies, so the battle treats the missile as a target of its own.
    if (npc_arr) npc_arr->addObject(missile);
}

void Air_plane::action_back() { destroy(); }

void Air_plane::skyRote() { tilt_.rotate(this); }

void Air_plane::update(float) {
    tilt_.follow(this);
    if (dying != 1) return;
    // A plane shot down before its 2 s are up launches nothing.
    unschedule(&Air_plane::zd_create);
    unscheduleUpdate();
    alive = 0;
    if (Node* layer = effectLayer())
        if (auto* blast = Air_TX::createWithSpriteFrame(
                SpriteFrame::create("tx/air_tx.png", Rect(0, 0, 64, 64)), getPosition())) {
            layer->addChild(blast);
            blast->setScale(getScale() + 0.5f);
        }
    // Moves past 1, so the kill is booked only once.
    dying = 2;
    addScore(5);
    shake();
    countUp(K_airplane);
}

void Air_plane::destroy() { alive = 0; }
