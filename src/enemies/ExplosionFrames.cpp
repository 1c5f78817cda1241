/*
 * Cuts a sprite sheet into an animation, with the explosion sheet as a fixed 5 by 2 case.
 */
#include "enemies/ExplosionFrames.h"

#include "engine/actions/Animation.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"

using namespace engine;

Animation* gridAnimation(const char* sheet, float width, float height, int columns, int rows, float delay) {
    Texture2D* texture = TextureCache::getInstance()->addImage(sheet);
    auto* animation = Animation::create();
    // The row loop is outermost, which sets the playing order: the seventh explosion frame is row
    // 1, column 1, cut at (64, 64).
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            animation->addSpriteFrame(
                SpriteFrame::create(texture, Rect(column * width, row * height, width, height)));
    animation->setDelayPerUnit(delay);
    return animation;
}

Animation* explosionAnimation(const char* sheet) { return gridAnimation(sheet, 64, 64, 5, 2, 0.08f); }
