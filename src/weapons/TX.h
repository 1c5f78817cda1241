#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Animation;
class SpriteFrame;
}  // namespace engine

// Base of the short-lived weapon and impact effects. The live flag is what the
// rocket hit test and the enemy-side effects look at; the rest belongs to subclasses.
class TX : public engine::Sprite {
public:
    engine::Node* battleLayer() const { return battleLayer_; }
    void setBattleLayer(engine::Node* layer) { battleLayer_ = layer; }
    int live() const { return live_; }
    void setLive(int live) { live_ = live; }

protected:
    TX();

    engine::Node* battleLayer_ = nullptr;  // not owned
    int data_[5] = {0, 0, 0, 0, 0};        // free for the effects that need counters
    engine::Size visible_;
    int live_ = 1;
};

// The frame (0, 0, 128, 128) of "tx/hj_tx.png" that the sparks, launches and blasts start from.
engine::SpriteFrame* hjTxFirstFrame();
// The seven 128 x 128 frames of "tx/hj_tx.png", 0.025 s each, played `loops` times.
engine::Animation* hjTxAnimation(unsigned loops);
