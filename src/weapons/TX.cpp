/*
 * Cuts one shared picture strip into the frames that sparks, launches and blasts are drawn with,
 * and gives each effect the visible screen size at construction.
 */
#include "weapons/TX.h"

#include "engine/actions/Animation.h"
#include "engine/core/Director.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"

using namespace engine;

namespace {
constexpr const char* kHjTx = "tx/hj_tx.png";
constexpr float kHjFrame = 128.0f;
constexpr int kHjFrames = 7;
constexpr float kHjDelay = 0.025f;
}  // namespace

TX::TX() : visible_(Director::getInstance()->getVisibleSize()) {}

SpriteFrame* hjTxFirstFrame() {
    return SpriteFrame::create(TextureCache::getInstance()->addImage(kHjTx), Rect(0, 0, kHjFrame, kHjFrame));
}

// Frame k starts at x = k * 128, so the last, k = 6, spans 768 to 896. One pass takes 7 * 0.025 =
// 0.175 s.
Animation* hjTxAnimation(unsigned loops) {
    Texture2D* texture = TextureCache::getInstance()->addImage(kHjTx);
    auto* animation = Animation::create();
    for (int k = 0; k < kHjFrames; ++k)
        animation->addSpriteFrame(SpriteFrame::create(texture, Rect(k * kHjFrame, 0, kHjFrame, kHjFrame)));
    animation->setDelayPerUnit(kHjDelay);
    animation->setLoops(loops);
    return animation;
}
