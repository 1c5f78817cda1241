#pragma once

#include <cstddef>

#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sprite;

// Shows frame k of each loop from k * delay on. The loop count is used as a
// number, never expanded, so 4294967295 loops cost nothing extra. A step that
// stays within the frame shown reads nothing but this action, so an animation
// changed while it runs shows the change from the next frame on.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Animate* clone() const override { return create(animation_); }
    Animation* getAnimation() const { return animation_; }

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> original_;
    size_t shown_ = 0;
    bool anyShown_ = false;
    // When the frame shown is due and when the next one, a little inside both: a step between them
    // finds the same frame, so it need not look at the animation.
    double unitFrom_ = 0, unitTo_ = -1;
};

}  // namespace engine
