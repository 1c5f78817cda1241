/*
 * Throws a grenade picture into the field and kills the enemies that stand in a fixed zone. The
 * throw is a 0.5 s action sequence whose closing callback, move_back, swaps the picture for a
 * blast and schedules killEnemy without delay. killEnemy moves the struck enemies from npc_arr to
 * victims_. update is scheduled only if that list has entries, and stops itself once the last of
 * them has been removed.
 */
#include "support/ShouLei.h"

#include "enemies/Air_TX.h"
#include "enemies/NPC.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/AudioEngine.h"
#include "state/CachedCast.h"
#include "state/Counters.h"
#include "state/globals.h"
#include "support/PictureOrEmpty.h"

using namespace engine;

namespace {
constexpr float kZoneLeft = 250, kZoneRight = 550;
constexpr float kZoneFar = 0.3f, kZoneNear = 0.75f;
constexpr int kSurfaceUnit = 1;
}  // namespace

ShouLei* ShouLei::create() { return createAndInit(new ShouLei()); }

bool ShouLei::inZone(const Node* node) {
    auto* enemy = cachedCast<const NPC>(node);
    if (!enemy) return false;
    const float scale = enemy->getScale(), x = enemy->getPositionX();
    // The bounds are inclusive, and the scale stands for the distance up the field: a unit of kind
    // 1 at scale 0.5 and x 400 is inside, the same unit at x 560 is not.
    return scale >= kZoneFar && scale <= kZoneNear && x >= kZoneLeft && x <= kZoneRight &&
           enemy->kind == kSurfaceUnit;
}

bool ShouLei::init() {
    if (!Node::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    grenade_ = pictureOrEmpty("tx/shoulei.png");
    addChild(grenade_);
    setPosition({100 + 200 * random01(), -grenade_->getContentSize().height / 2});
    // The moves start only when the sequence reaches them: from where the button places the node.
    runAction(Sequence::create(
        {Spawn::create(
             {Sequence::create({MoveTo::create(0.3, {visible.width / 2 - 50, visible.height / 3 + 150}),
                                MoveBy::create(0.2, {50, -50})}),
              ScaleTo::create(0.5, 0.01f)}),
         CallFunc::create(this, &ShouLei::move_back)}));
    runAction(RepeatForever::create(RotateBy::create(0.01, 30)));
    return true;
}

void ShouLei::move_back() {
    // The spin repeats for ever, so without this stop the blast added below would turn with the
    // node.
    stopAllActions();
    if (grenade_) {
        grenade_->removeFromParentAndCleanup(true);
        grenade_ = nullptr;
    }
    if (MUSIC_IS_PLAY)
        AudioEngine::getInstance()->playEffect(
            "audio/effect/bomb.mp3", false,
            panAcross(getPositionX(), Director::getInstance()->getVisibleSize().width));
    if (auto* blast =
            Air_TX::createWithSpriteFrame(SpriteFrame::create("tx/air_tx.png", Rect(0, 0, 64, 64)), {})) {
        blast->setScale(120);  // 1.2 on screen, the node being at 0.01
        blast->setBlendFunc(BlendFunc::additive());
        addChild(blast);
    }
    scheduleOnce(&ShouLei::killEnemy, 0);
    if (isWin != 2) shakeBackdrop(1.0f);
}

void ShouLei::killEnemy(float) {
    unschedule(&ShouLei::killEnemy);
    if (!npc_arr) return;
    victims_ = Array::create();
    for (unsigned i = 0; i < npc_arr->count();) {
        auto* enemy = cachedCast<NPC>(npc_arr->objectAtIndex(i));
        // An enemy that is already dying stays in npc_arr and is neither counted nor taken over.
        if (!enemy || enemy->dying != 0 || !inZone(enemy)) {
            ++i;
            continue;
        }
        // The tutorial's grenade is free practice, as its strikes are: no mission progress.
        if (TODAYMISSION == 7 && GUANKA_SHU != 1) countUp(MISSIONKILL);
        enemy->dying = 1;
        victims_->addObject(enemy);
        // The enemy is in victims_ before it leaves npc_arr, so one of the lists holds it
        // throughout. Removal shifts the next enemy into slot i, so i must not advance here or
        // that one would be skipped.
        npc_arr->removeObjectAtIndex(i);
    }
    if (victims_->count() > 0) scheduleUpdate();
}

// Out of npc_arr the main loop no longer sees them: their wrecks go from here once finished.
void ShouLei::update(float) {
    for (unsigned i = 0; i < victims_->count();) {
        auto* enemy = victims_->at<NPC>(i);
        if (enemy->alive != 0) {
            ++i;
            continue;
        }
        enemy->removeFromParentAndCleanup(true);
        victims_->removeObjectAtIndex(i);
    }
    if (victims_->count() == 0) unscheduleUpdate();
}
