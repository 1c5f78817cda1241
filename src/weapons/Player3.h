/*
 * Declares a gun with two barrels, whose touch handlers start and stop the timer callbacks
 * MyUpdate and SoundUpdate and keep one flash per barrel between ticks.
 */
#pragma once

#include "weapons/WJ.h"

class Fire;

namespace engine {
class Texture2D;
}

// The double-barrelled shotgun.
class Player3 : public WJ {
public:
    static Player3* createWithTexture(engine::Texture2D* texture, int kind);
    virtual bool initWithTexture(engine::Texture2D* texture, int kind);
    using WJ::initWithTexture;

    void touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    void MyUpdate(float dt);
    void SoundUpdate(float dt);

    // Null between bursts: the first MyUpdate after a press sets it and touchEnded clears it.
    Fire* leftFlash() const { return leftFlash_; }
    Fire* rightFlash() const { return rightFlash_; }

private:
    Fire* leftFlash_ = nullptr;  // children of the battle layer while firing
    Fire* rightFlash_ = nullptr;
    // 0 until a burst's first MyUpdate, then 2.
    int count_ = 0;
};
