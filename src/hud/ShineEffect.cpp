/*
 * Runs one sweep as soon as init() succeeds, then shineUpdate() starts it again at each period
 * from the two actions kept in actions_. If the picture does not load, the node is still created
 * and simply shows nothing.
 */
#include "hud/ShineEffect.h"

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
struct Rhythm {
    float duration;  // of one sweep
    float period;    // between sweeps
};
// Each period outlasts its sweep: kind 1 sweeps for 0.8 s and then stays dark for 2.2 s.
constexpr Rhythm kRhythms[3] = {{0.8f, 3.0f}, {1.0f, 5.2f}, {1.5f, 5.5f}};
}  // namespace

ShineEffect* ShineEffect::create(int kind, float distance) {
    return createWith(
        new ShineEffect(), [](ShineEffect* object, auto... with) { return object->init(with...); }, kind,
        distance);
}

bool ShineEffect::init(int kind, float distance) {
    if (!Node::init() || kind < 1 || kind > 3) return false;
    duration_ = kRhythms[kind - 1].duration;
    period_ = kRhythms[kind - 1].period;
    glint_ = Sprite::create("UI/shine.jpg");
    if (glint_) {
        // A JPEG has no transparency; with additive blending its black parts add nothing to the
        // picture below.
        glint_->setBlendFunc(BlendFunc::additive());
        addChild(glint_);
    }
    auto* sweep =
        Spawn::create({Sequence::create({FadeIn::create(duration_ / 2), FadeOut::create(duration_ / 2)}),
                       MoveBy::create(duration_, Point(distance, 0))});
    auto* spin = RepeatForever::create(RotateBy::create(0.1f, 10.0f));
    actions_ = Array::createWithCapacity(2);
    actions_->addObject(sweep);
    actions_->addObject(spin);
    if (glint_) {
        glint_->runAction(spin);
        glint_->runAction(sweep);
    }
    schedule(&ShineEffect::shineUpdate, period_);
    return true;
}

void ShineEffect::shineUpdate(float /*dt*/) {
    if (!glint_) return;
    glint_->stopAllActions();
    // MoveBy is relative, so without this each sweep would start where the last one ended.
    glint_->setPosition(0, 0);
    glint_->runAction(actions_->at<Action>(0));
    glint_->runAction(actions_->at<Action>(1));
}
