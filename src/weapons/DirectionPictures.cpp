/*
 * Builds the turning and the firing actions of guns as arrays of nine. Both functions go through
 * directions 1 to 9, load that direction's picture from the texture cache, cut the frames and tag
 * the action. The action for direction d therefore sits at index d - 1 and carries tag d.
 */
#include "weapons/DirectionPictures.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "engine/base/Array.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"

using namespace engine;

namespace {
// Each direction's machine-gun picture is a strip of four firing frames, 167 high.
constexpr float kFiringFrameWidth[9] = {237.0f, 200.0f,  164.75f, 126.0f, 114.75f,
                                        116.5f, 156.75f, 204.75f, 249.75f};
constexpr float kFiringFrameHeight = 167.0f;
constexpr int kFiringFrames = 4;
}  // namespace

Array* createDirectionPictureActions(const char* pathPattern, const Size (&sizes)[9]) {
    Array* actions = Array::createWithCapacity(9);
    for (int d = 1; d <= 9; ++d) {
        char path[32];
        // The buffer holds 31 characters and the end mark; snprintf cuts a longer path short, and
        // the picture would then not be found.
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

Array* createMachineGunFiringActions(bool gold) {
    Array* actions = Array::createWithCapacity(9);
    for (int d = 1; d <= 9; ++d) {
        char path[32];
        // File numbers go up in tens: direction 1 reads picture 50, direction 9 picture 130.
        std::snprintf(path, sizeof path, gold ? "gun/gold_%d.png" : "gun/%d.png", 40 + 10 * d);
        Texture2D* texture = TextureCache::getInstance()->addImage(path);
        const float w = kFiringFrameWidth[d - 1];
        auto* animation = Animation::create();
        // Frames lie side by side, so frame k starts at k widths: for direction 3, frame 2 starts
        // at 2 * 164.75 = 329.5.
        for (int k = 0; k < kFiringFrames; ++k)
            animation->addSpriteFrame(SpriteFrame::create(texture, Rect(k * w, 0, w, kFiringFrameHeight)));
        // Four frames at 0.05 s make one firing cycle of 0.2 s.
        animation->setDelayPerUnit(0.05f);
        auto* action = RepeatForever::create(Animate::create(animation));
        action->setTag(d);
        actions->addObject(action);
    }
    return actions;
}
