// The battle layer's side of the support units: the strikes' shells, blasts and hits, night
// and flares, the supply crates and the mercenary's guns, as the main loop and the timers run them.
#include <algorithm>
#include <cmath>

#include "battle/Game_Layer.h"
#include "battle/HitTests.h"
#include "enemies/NPC.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "state/GameSettings.h"
#include "state/CachedCast.h"
#include "state/RemoveWhere.h"
#include "state/globals.h"
#include "support/AI_Gun.h"
#include "support/DZ_kongxi_TX.h"
#include "support/Flare_TX.h"
#include "support/Hebao.h"
#include "support/Hebao_Act.h"
#include "support/KongXi.h"
#include "support/ShouLei.h"
#include "support/Supply.h"
#include "support/SupplyAction.h"

using namespace engine;

namespace {

// The value of NPC::kind a burst can hurt; helicopters (2) and planes and their missiles (0) are
// passed over.
constexpr int kSurfaceUnit = 1;

// While no flare burns, the lightning strikes this often.
constexpr float kLightningEvery = 7.0f;
// The soft lightning of reduced flashing: the night's darkness eases to this
// opacity and back, this much every 0.05 s.
constexpr int kSoftLightningDark = 170;
// N_update also knows a soft strike by this exact step, so it must stay different from the 30 of a
// full one.
constexpr int kSoftLightningStep = 5;

// Only the bursts of shells aimed at this band of the field reach the units at its depth.
constexpr float kBandNear = 0.85f, kBandFar = 0.7f;
// Strict limit on the scale difference: a burst at 0.8 reaches units scaled above 0.2 and below
// 1.4.
constexpr float kDepthReach = 0.6f;
constexpr float kSideReach = 50;

// Scale stands for depth here. The band includes 0.7 and excludes 0.85. Asking for dying 0 keeps a
// unit whose death is under way (2) from being set back to 1 and dying twice.
bool burstHits(const DZ_kongxi_TX* burst, const NPC* enemy, float fieldTop) {
    const float scale = burst->getScale();
    return scale >= kBandFar && scale < kBandNear && std::fabs(scale - enemy->getScale()) < kDepthReach &&
           std::fabs(burst->getPositionX() - enemy->getPositionX()) < kSideReach &&
           enemy->getPositionY() < fieldTop && enemy->kind == kSurfaceUnit && enemy->dying == 0;
}

}  // namespace

// Starts one air-raid shell around the top right corner: a remainder of 30 for `a` puts it 20 left
// of the right edge. The shell also goes into KX_BT, where removeAirRaidShells looks for it.
void Game_Layer::KXDZ_create(float) {
    auto* frame =
        SpriteFrame::create(TextureCache::getInstance()->addImage("bt/kongxi.png"), Rect(0, 0, 20, 120));
    // Drawn one after the other, since the compiler may evaluate the arguments of a single call in
    // either order.
    const int a = randomInt(), b = randomInt();
    const Point start(visible_.width + static_cast<float>(a % 100) - 50,
                      visible_.height + static_cast<float>(b % 100));
    if (KongXi* shell = KongXi::createWithSpriteFrame(frame, start, this, 1)) {
        addChild(shell, 999);
        KX_BT->addObject(shell);
    }
}

void Game_Layer::launchNuclearBomb() {
    Hebao* bomb = Hebao::createWithTexture(TextureCache::getInstance()->addImage("bt/hedan.png"), 1);
    if (!bomb) return;
    // Two screen heights above the top edge: on a field 480 high the bomb starts at y 1440.
    bomb->setPosition({visible_.width / 2, 3 * visible_.height});
    bomb->setLayer(this);
    addChild(bomb, 2100);
}

// Acts once per death: MERCENARY_DEAD, set below, turns later calls away while the blood is still
// at or under 0.
void Game_Layer::mercenaryFall() {
    if (!aiGun1_ || !aiGun2_ || MERCENARY_BLOOD > 0 || MERCENARY_DEAD) return;
    // Taken before the guns are removed; the references held here keep the figures for the
    // blinking.
    fallenFigure1_ = aiGun1_->figure();
    fallenFigure2_ = aiGun2_->figure();
    if (fallenFigure1_) fallenFigure1_->runAction(Blink::create(2, 5));
    // Only the second figure's sequence ends in MercenaryBack, which clears both figures after the
    // 2 s blink.
    if (fallenFigure2_)
        fallenFigure2_->runAction(
            Sequence::create({Blink::create(2, 5), CallFunc::create(this, &Game_Layer::MercenaryBack)}));
    MERCENARY_DEAD = 1;
    for (AI_Gun* gun : {aiGun1_, aiGun2_}) {
        // The spark and the flash live on this layer: they go with their gun.
        gun->stopFire();
        gun->removeFromParentAndCleanup(true);
    }
    // shadeMercenary and later calls here test these pointers, so they must not keep pointing at
    // the removed guns.
    aiGun1_ = aiGun2_ = nullptr;
}

// Level 1 gets no crates; level 3 needs a count of 40, the others 75. The count returns to 0 only
// after a crate was made, so a failed creation is tried again at the next call.
void Game_Layer::dropSupply() {
    if (GUANKA_SHU == 1) return;
    const int threshold = GUANKA_SHU == 3 ? 39 : 74;
    // One crate at a time: the next waits until the one in flight has landed or been shot,
    // so that no crate is left behind on the field without its keeper.
    if (supplyCounter_ <= threshold || supply_) return;
    Supply* crate = Supply::create();
    if (!crate) return;
    addChild(crate, 999);
    crate->setScale(0.8f);
    crate->setOwner(this);
    supply_ = crate;
    supplyCounter_ = 0;
}

// Ends the crate in one of two ways: on the ground it just vanishes, and once opened it leaves a
// pickup in its place. The ground is tested first, so a crate that is both gives nothing. Clearing
// supply_ lets dropSupply send the next one.
void Game_Layer::followCrate() {
    if (!supply_) return;
    if (supply_->getPositionY() <= Supply::kGround) {
        supply_->removeFromParentAndCleanup(true);
        supply_ = nullptr;
        return;
    }
    if (supply_->state() != Supply::kOpened) return;
    if (SupplyAction* pickup = SupplyAction::create(supply_->kind(), supply_->getPosition()))
        addChild(pickup, 2102);
    supply_->removeFromParentAndCleanup(true);
    supply_ = nullptr;
}

// A crate that has left the falling state ignores further shots, so hit() is not called again for
// it.
void Game_Layer::shootCrate(Point point) {
    if (!supply_ || !supply_->body() || supply_->state() != Supply::kFalling) return;
    if (strictlyInside(point, supply_->getPosition(), supply_->body()->getContentSize())) supply_->hit();
}

void Game_Layer::throwGrenade() {
    if (ShouLei* grenade = ShouLei::create()) {
        grenade->setPosition({visible_.width / 2 - 100, 0});
        addChild(grenade, 1000);
    }
}

// Lays the darkness over the field and starts the lightning timer; N_shan opens each strike and
// N_update plays it.
void Game_Layer::create_night() {
    nightLayer_ = Sprite::createWithTexture(TextureCache::getInstance()->addImage("level/night_ly.png"));
    // An empty sprite stands in for a missing picture, so the calls below have a node to work on.
    if (!nightLayer_) nightLayer_ = Sprite::createEmpty();
    nightLayer_->setPosition({visible_.width / 2, visible_.height / 2});
    addChild(nightLayer_, 999);
    lightning_ = 255;
    lightningStep_ = 30;
    schedule(&Game_Layer::N_shan, kLightningEvery);
}

void Game_Layer::N_shan(float) {
    lightning_ = 255;
    // With reduced flashing the strike is a soft glow: the dark lifts a third of
    // the way, slowly, instead of all at once.
    lightningStep_ = GameSettings::reducedFlashing() ? kSoftLightningStep : 30;
    schedule(&Game_Layer::N_update, 0.05f);
}

// One tick of a strike. A full one falls from 255 by 30 and is clamped to 0 on the 9th tick, then
// climbs by 10 and ends on the 26th: 35 ticks, about 1.75 s. A soft one takes 17 ticks down to 170
// and 17 back.
void Game_Layer::N_update(float) {
    lightning_ -= lightningStep_;
    const int lightest = lightningStep_ == kSoftLightningStep ? kSoftLightningDark : 0;
    if (lightningStep_ > 0 && lightning_ <= lightest) {
        lightning_ = lightest;
        lightningStep_ = lightest > 0 ? -kSoftLightningStep : -10;  // the dark comes back
    } else if (lightning_ > 254) {
        // The climb may overshoot (0 + 26 x 10 = 260), so it is cut to full dark before the timer
        // stops itself.
        lightning_ = 255;
        unschedule(&Game_Layer::N_update);
    }
    if (nightLayer_) nightLayer_->setOpacity(static_cast<int>(lightning_));
}

// The first flare hands the darkness over from the lightning timers to flare_update; left running,
// they would write the same opacity.
void Game_Layer::flare_create() {
    if (flare_arr->count() == 0) {
        schedule(&Game_Layer::flare_update);
        unschedule(&Game_Layer::N_shan);
        unschedule(&Game_Layer::N_update);
    }
    // Fading starts from the darkness now on screen, be it mid-strike or under an earlier flare,
    // so nothing jumps.
    flareFade_ = nightLayer_ ? nightLayer_->getOpacity() : 255;
    flareFadeStep_ = 5;
    if (Flare_TX* flare = Flare_TX::create()) {
        flare_arr->addObject(flare);
        addChild(flare, 1000);
    }
}

// Only the newest flare, the last in the list, steers the darkness; older ones are merely removed
// once dead. After a removal `i` stays put, because the next entry has moved into its place.
void Game_Layer::flare_update(float) {
    auto setDarkness = [this](float value) {
        if (nightLayer_) nightLayer_->setOpacity(static_cast<int>(value));
    };
    for (unsigned i = 0; i < flare_arr->count();) {
        auto* flare = cachedCast<Flare_TX>(flare_arr->objectAtIndex(i));
        if (!flare) {
            ++i;
            continue;
        }
        const bool newest = i + 1 == flare_arr->count();
        if (!newest) {
            if (flare->alive() == 0) {
                flare->removeFromParentAndCleanup(true);
                flare_arr->removeObjectAtIndex(i);
                continue;
            }
            ++i;
            continue;
        }
        if (flare->lit() && !flare->fading()) {
            // At 5 a frame, full dark is gone after 51 frames.
            flareFade_ = std::max(0.0f, flareFade_ - flareFadeStep_);
            setDarkness(flareFade_);
        }
        if (flare->alive() == 0) {
            flare->removeFromParentAndCleanup(true);
            flare_arr->removeObjectAtIndex(i);
            // With the newest flare dead, full dark returns at once and the lightning timer takes
            // over again.
            setDarkness(255);
            unschedule(&Game_Layer::flare_update);
            schedule(&Game_Layer::N_shan, kLightningEvery);
            flareFade_ = 255;
            return;
        }
        if (flare->fading()) {
            flareFadeStep_ = -3;
            // The dark comes back by 3 a frame, 85 frames from 0 to 255, and stops at the top.
            flareFade_ = std::min(255.0f, flareFade_ + 3);
            setDarkness(flareFade_);
        }
        ++i;
    }
}

// Copies the night's current opacity to the guns, so they follow lightning and flares alike; after
// mercenaryFall there are none to shade.
void Game_Layer::shadeMercenary() {
    if (IsNight != 1 || !MERCENARY_IS_ZB || !nightLayer_) return;
    const auto darkness = static_cast<float>(nightLayer_->getOpacity());
    for (AI_Gun* gun : {aiGun1_, aiGun2_})
        if (gun) gun->setDarkness(darkness);
}

void Game_Layer::removeAirRaidShells() {
    removeWhere<KongXi>(
        KX_BT, [](KongXi* shell) { return shell->alive() == 0; },
        [](KongXi* shell) {
            shell->unscheduleUpdate();
            shell->removeFromParentAndCleanup(true);
        });
}

void Game_Layer::removeNuclearObjects() {
    removeWhere<Hebao>(
        HB_arr, [](Hebao* bomb) { return bomb->active() == 0; },
        [](Hebao* bomb) { bomb->removeFromParentAndCleanup(true); });
    // A blast and its flash share their index.
    for (unsigned i = 0; i < HBTX_arr->count();) {
        auto* blast = cachedCast<Hebao_Act>(HBTX_arr->objectAtIndex(i));
        if (!blast || blast->live() != 0) {
            ++i;
            continue;
        }
        blast->removeFromParentAndCleanup(true);
        HBTX_arr->removeObjectAtIndex(i);
        // The flash must go at the same index before the loop goes on, or the remaining blasts and
        // flashes would no longer pair up.
        if (auto* flash = cachedCast<Node>(HBTX_shan->objectAtIndex(i))) {
            flash->removeFromParentAndCleanup(true);
            HBTX_shan->removeObjectAtIndex(i);
        }
    }
}

// Answers the request NPC::shootMe leaves in IsShootMe. Clearing the flag makes one burst of
// however many requests came since the last call.
void Game_Layer::showShellBurst() {
    if (IsSkyOrLand != 0 || !IsShootMe) return;
    const float r1 = random01(), r2 = random01();
    if (auto* burst =
            DZ_kongxi_TX::createWithSpriteFrame(burstFirstFrame(), Point(), DZ_kongxi_TX::kShellBurst)) {
        burst->setPosition({r1 * 700 + 100, r2 * visible_.height / 5 + 50});
        // Higher on the screen means farther and smaller: with a height of 480, y 50 gives about
        // 0.59 and y 98 about 0.39.
        burst->setScale(0.8f - (2 / visible_.height) * burst->getPositionY());
        addChild(burst);
    }
    IsShootMe = 0;
}

// Tests each live burst against the units and only raises `dying`; the death itself is left to the
// unit. Units at or above two thirds of the height are spared.
void Game_Layer::strikeHits() {
    const float fieldTop = 2 * visible_.height / 3;
    for (Ref* entry : *DZ_k_arr) {
        auto* burst = cachedCast<DZ_kongxi_TX>(entry);
        if (!burst || burst->live() == 0) continue;
        for (Ref* other : *npc_arr)
            if (auto* enemy = cachedCast<NPC>(other); enemy && burstHits(burst, enemy, fieldTop))
                enemy->dying = 1;
    }
}

// Only the list entry is dropped; the empty second function leaves the node alone.
void Game_Layer::removeFinishedStrikes() {
    removeWhere<TX>(
        DZ_k_arr, [](TX* burst) { return burst->live() == 0; }, [](TX*) {});
}

void Game_Layer::forgetSupportLists() {
    for (Array* list : {KX_BT, DZ_k_arr, HB_arr, HBTX_arr, HBTX_shan, flare_arr})
        if (list) list->removeAllObjects();
}

// Called from the second figure's own action sequence. Null figures are skipped, so a repeated
// call does nothing.
void Game_Layer::MercenaryBack() {
    for (RefPtr<Node>* figure : {&fallenFigure1_, &fallenFigure2_}) {
        if (!*figure) continue;
        (*figure)->stopAllActions();
        (*figure)->removeFromParentAndCleanup(true);
        *figure = nullptr;
    }
}
