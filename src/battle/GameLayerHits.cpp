// Hit resolution while the player fires: what the equipped gun hits this frame.
#include "battle/Game_Layer.h"
#include "battle/HitTests.h"
#include "enemies/NPC.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "state/CachedCast.h"
#include "state/globals.h"
#include "weapons/Aim.h"
#include "weapons/TX.h"
#include "weapons/WJ.h"

using namespace engine;

namespace {

constexpr int kSurfaceUnit = 1;

void resetTint(Node* enemy) { enemy->setColor(Color3B::white()); }

// A machine-gun hit shows as a red-or-white flicker, one draw per frame.
void flicker(Node* enemy) { enemy->setColor(random01() * 100 < 50 ? Color3B::red() : Color3B::white()); }

// A rocket hit shows as a short red flash.
void flash(Node* enemy) {
    enemy->runAction(Sequence::create({TintTo::create(0.1, 255, 0, 0), TintTo::create(0.1, 255, 255, 255)}));
}

NPC* enemyAt(unsigned i) { return cachedCast<NPC>(npc_arr->objectAtIndex(i)); }

void resetTintsAfter(unsigned i) {
    for (unsigned j = i + 1; j < npc_arr->count(); ++j)
        if (NPC* later = enemyAt(j)) resetTint(later);
}

// One hit on the first live enemy that `covers` picks, in npc_arr order.
template <typename Covers>
void hitFirstCovered(Covers covers, int damage) {
    for (unsigned i = 0; i < npc_arr->count(); ++i) {
        NPC* enemy = enemyAt(i);
        if (!enemy) continue;
        if (!covers(enemy->boundingBox())) {
            resetTint(enemy);
            continue;
        }
        if (enemy->dying != 0) continue;
        resetTintsAfter(i);
        flicker(enemy);
        enemy->hp -= damage;
        return;
    }
}

// A blast hits every surface unit it covers and the first aircraft.
void strikeWithBlast(const TX* blast, int damage, float tolerance) {
    const Rect area = blast->boundingBox();
    for (unsigned i = 0; i < npc_arr->count(); ++i) {
        NPC* enemy = enemyAt(i);
        if (!enemy) continue;
        if (!enemy->boundingBox().intersectsRect(area)) {
            resetTint(enemy);
            continue;
        }
        if (enemy->dying == 0) resetTintsAfter(i);
        if (enemy->kind == kSurfaceUnit) {
            if (!rocketReachesDepth(blast->getScale(), enemy->getScale(), tolerance) || enemy->dying != 0)
                continue;
            // Armour takes the damage; a soft unit is killed outright.
            if (enemy->armoured)
                enemy->hp -= damage;
            else
                enemy->dying = 1;
            flash(enemy);
            continue;
        }
        if (enemy->dying != 0) continue;
        flash(enemy);
        enemy->hp -= 2 * damage;
        return;
    }
}

}  // namespace

void Game_Layer::PZ_update(float) {
    if (!gun_ || !aim_) return;
    gun_->setTarget(aim_->getPosition());
    switch (player_size) {
        case 0:
        case 1:
            Gun_jiqiang_PZ();
            break;
        case 2:
        case 3:
            Gun_huojian_PZ();
            break;
        default:
            Gun_shuangguan_PZ();
            break;
    }
}

void Game_Layer::Gun_jiqiang_PZ() {
    const Point point = aim_->getPosition();
    hitFirstCovered([point](const Rect& box) { return box.containsPoint(point); }, aim_->damage());
    shootCrate(point);
}

void Game_Layer::Gun_shuangguan_PZ() {
    // The spread is the spark under the reticle; without it the shot covers nothing.
    Array* impacts = aim_->impacts();
    Node* spread = impacts ? dynamic_cast<Node*>(impacts->objectAtIndex(0)) : nullptr;
    if (!spread) return;
    const Rect area = spread->boundingBox();
    hitFirstCovered([&area](const Rect& box) { return box.intersectsRect(area); }, aim_->damage());
    shootCrate(spread->getPosition());
}

void Game_Layer::Gun_huojian_PZ() {
    const float tolerance = rocketDepthTolerance(player_size);
    // Each blast counts once, at the first hit test that sees it.
    while (HJ_tx_arr->count() > 0) {
        RefPtr<Ref> held(HJ_tx_arr->objectAtIndex(0));
        HJ_tx_arr->removeObjectAtIndex(0);
        const auto* blast = cachedCast<const TX>(held.get());
        if (!blast || blast->live() != 1) continue;
        strikeWithBlast(blast, aim_->damage(), tolerance);
        shootCrate(aim_->getPosition());
    }
}
