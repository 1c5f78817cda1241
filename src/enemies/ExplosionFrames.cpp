#include "enemies/ExplosionFrames.h"

#include "engine/actions/Animation.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"

using namespace engine;

Animation* explosionAnimation(const char* sheet) {
    constexpr float kCell = 64;
    Texture2D* texture = TextureCache::getInstance()->addImage(sheet);
    auto* animation = Animation::create();
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column)
            animation->addSpriteFrame(
                SpriteFrame::create(texture, Rect(column * kCell, row * kCell, kCell, kCell)));
    animation->setDelayPerUnit(0.08f);
    return animation;
}
