/*
 * Builds the list of frames an animation plays, with their delay and loop count. Both filling
 * factories start from the empty create() and add frames through addSpriteFrame(), so its null
 * check covers them both.
 */
#include "engine/actions/Animation.h"

#include "engine/base/Array.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const Array* frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    if (frames) {
        // An object that is not a SpriteFrame casts to null and is skipped, which shortens the
        // animation.
        for (Ref* object : *frames) animation->addSpriteFrame(dynamic_cast<SpriteFrame*>(object));
    }
    animation->delay_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

Animation* Animation::createWithSpriteFrames(std::initializer_list<SpriteFrame*> frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delay_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

}  // namespace engine
