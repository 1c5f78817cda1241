/*
 * Plays a burst animation once with additive blending and, depending on its kind, jolts an entry
 * of the shared layer list. A callback at the end of the animation clears the live flag, and the
 * next frame update removes the sprite. Removal thus happens outside the running action, and a
 * list still holding the burst can read the flag.
 */
#include "support/DZ_kongxi_TX.h"

#include "enemies/ExplosionFrames.h"
#include "enemies/NPC.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/CreateWith.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "state/globals.h"

using namespace engine;

namespace {
constexpr const char* kBurstSheet = "tx/bs_tx.png";
constexpr float kCellWidth = 256, kCellHeight = 200;

Node* layerEntry(unsigned index) {
    return layer_arr ? dynamic_cast<Node*>(layer_arr->objectAtIndex(index)) : nullptr;
}
}  // namespace

SpriteFrame* burstFirstFrame() {
    return SpriteFrame::create(TextureCache::getInstance()->addImage(kBurstSheet),
                               Rect(0, 0, kCellWidth, kCellHeight));
}

DZ_kongxi_TX* DZ_kongxi_TX::createWithSpriteFrame(SpriteFrame* frame, Point point, int kind) {
    return createWith(
        new DZ_kongxi_TX(),
        [](DZ_kongxi_TX* object, auto... with) { return object->initWithSpriteFrame(with...); }, frame, point,
        kind);
}

bool DZ_kongxi_TX::initWithSpriteFrame(SpriteFrame* frame, Point point, int kind) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    kind_ = kind;
    setPosition(point);
    setBlendFunc(BlendFunc::additive());

    // A lost battle ends its bursts at once and shakes nothing.
    const bool lost = isWin == 2;
    // Zero makes the animation end at once. At 0.1 the twelve frames last 1.2 seconds, at 0.02
    // about a quarter of a second.
    float frameTime = 0;
    switch (kind) {
        case kAirRaid:
        case kShellBurst:
            if (!lost) {
                shaken_ = layerEntry(0);
                shakeBackdrop(kind == kAirRaid ? 1.0f : 0.5f);
                frameTime = kind == kAirRaid ? 0.1f : 0.02f;
            }
            break;
        // The battle's result is not consulted here, so a preview plays in full even when isWin is
        // 2.
        case kPreview:
            // The air-raid preview (entry 1 of layer_arr) swells a little with each burst.
            if ((shaken_ = layerEntry(1)))
                shaken_->runAction(Sequence::create(
                    {ScaleTo::create(0.05, 0.302f), CallFunc::create(this, &DZ_kongxi_TX::sca_back)}));
            frameTime = 0.1f;
            break;
        default:
            break;
    }
    runAction(Sequence::create(
        {Animate::create(gridAnimation(kBurstSheet, kCellWidth, kCellHeight, 4, 3, frameTime)),
         CallFunc::create(this, &DZ_kongxi_TX::my_back)}));
    scheduleUpdate();
    return true;
}

void DZ_kongxi_TX::my_back() { live_ = 0; }

void DZ_kongxi_TX::sca_back() {
    // Returns to 0.3, the size the preview is taken to rest at, looking the entry up again instead
    // of using the unowned pointer.
    if (Node* preview = layerEntry(1)) preview->runAction(ScaleTo::create(0.05, 0.3f));
}

void DZ_kongxi_TX::update(float) {
    if (live_ != 0) return;
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
}
