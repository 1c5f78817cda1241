#include "support/Hebao_Act.h"

#include "enemies/ExplosionFrames.h"
#include "enemies/NPC.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/CreateWith.h"
#include "engine/platform/AudioEngine.h"
#include "state/CachedCast.h"
#include "state/GameSettings.h"
#include "state/globals.h"
#include "support/PictureOrEmpty.h"

using namespace engine;

namespace {
constexpr const char* kBlastSheet = "tx/hbhb.jpg";
constexpr float kCell = 256;
constexpr int kCells = 8;
constexpr float kFrameTime = 0.08f;
constexpr double kFlashFade = 4.0;
constexpr unsigned kShakeRounds = 12;
// Reduced flashing: the flash rises to half white over 0.6 s, and the blast's
// own glow is dimmed so that both together stay under half white.
constexpr double kSoftFlashRise = 0.6;
constexpr uint8_t kSoftFlashOpacity = 128;
constexpr uint8_t kSoftBlastOpacity = 140;
}  // namespace

Hebao_Act* Hebao_Act::create(int kind) {
    return createWith(
        new Hebao_Act(), [](Hebao_Act* object, auto... with) { return object->init(with...); }, kind);
}

bool Hebao_Act::init(int kind) {
    if (!Sprite::init()) return false;
    setBlendFunc(BlendFunc::additive());
    flashEnded_ = false;
    setScale(3);
    runAction(Sequence::create(
        {Animate::create(gridAnimation(kBlastSheet, kCell, kCell, kCells, kCells, kFrameTime)),
         CallFunc::create(this, &Hebao_Act::out_back)}));
    if (kind == 1 && MUSIC_IS_PLAY) AudioEngine::getInstance()->playEffect("audio/effect/HBSound.ogg");
    kind_ = kind;

    // The shake nudges the backdrop in place, so a preview shakes where it stands.
    shaken_ = layer_arr ? dynamic_cast<Node*>(layer_arr->objectAtIndex(0)) : nullptr;
    shakeBackdrop(kind == 1 ? 2.0f : 0.5f, kShakeRounds, false);
    if (kind == 1 && HBTX_arr) HBTX_arr->addObject(this);

    // A battle's flash always joins HBTX_shan, so that it keeps the index of its blast.
    if (!shaken_ && kind != 1) {
        scheduleUpdate();
        return true;
    }
    // A preview's flash is a soft glow round its blast; a battle's covers the field.
    Sprite* flash = pictureOrEmpty(kind == 1 ? "tx/hb0.jpg" : "tx/hbGlow.png");
    flash_ = flash;
    if (flash) {
        flash->setScale(2);
        flash->setPosition(Point(visible_.width / 2, visible_.height / 2));
        if (shaken_) shaken_->addChild(flash, 11);
        // The battle's keeper removes the flash with its blast, by their common index.
        if (kind == 1 && HBTX_shan) HBTX_shan->addObject(flash);
        FiniteTimeAction* light = FadeOut::create(kFlashFade);
        if (kind == 1 && GameSettings::reducedFlashing()) {
            // At half strength, brightening and fading slowly; over in the same time.
            flash->setOpacity(0);
            light = Sequence::create({FadeTo::create(kSoftFlashRise, kSoftFlashOpacity),
                                      FadeTo::create(kFlashFade - kSoftFlashRise, 0)});
            // The blast's own glow comes and goes as slowly.
            const double frames = kFrameTime * kCells * kCells;
            setOpacity(0);
            runAction(Sequence::create({FadeTo::create(kSoftFlashRise, kSoftBlastOpacity),
                                        DelayTime::create(frames - 2 * kSoftFlashRise),
                                        FadeTo::create(kSoftFlashRise, 0)}));
        }
        flash->runAction(Sequence::create({light, CallFunc::create(this, &Hebao_Act::shanBack)}));
    }
    scheduleUpdate();
    return true;
}

void Hebao_Act::shanBack() {
    flashEnded_ = true;
    // Nobody keeps a preview's flash: it goes once faded.
    if (Sprite* flash = flash_.get(); kind_ != 1 && flash) {
        flash->removeFromParentAndCleanup(true);
        flash_ = nullptr;
    }
}

void Hebao_Act::update(float) {
    setBlendFunc(BlendFunc::additive());
    if (flashEnded_) {
        unscheduleUpdate();
        flashEnded_ = false;
    }
    // A preview only shows the blast.
    if (kind_ != 1 || !npc_arr) return;
    for (Ref* entry : *npc_arr)
        if (auto* enemy = cachedCast<NPC>(entry); enemy && enemy->dying == 0) enemy->dying = 1;
}

void Hebao_Act::out_back() {
    unscheduleUpdate();
    if (kind_ != 0) {
        live_ = 0;
        return;
    }
    removeFromParentAndCleanup(true);
}
