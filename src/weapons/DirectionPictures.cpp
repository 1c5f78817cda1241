#include "weapons/DirectionPictures.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "engine/base/Array.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"

using namespace engine;

Array* createDirectionPictureActions(const char* pathPattern, const Size (&sizes)[9]) {
    Array* actions = Array::createWithCapacity(9);
    for (int d = 1; d <= 9; ++d) {
        char path[32];
        std::snprintf(path, sizeof path, pathPattern, d);
        Texture2D* image = TextureCache::getInstance()->addImage(path);
        auto* animation = Animation::create();
        animation->addSpriteFrame(SpriteFrame::create(image, Rect(Point(), sizes[d - 1])));
        animation->setDelayPerUnit(0.1f);
        auto* action = Animate::create(animation);
        action->setTag(d);
        actions->addObject(action);
    }
    return actions;
}
