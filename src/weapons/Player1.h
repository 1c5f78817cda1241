#pragma once

#include "weapons/WJ.h"

class Fire;

// The basic (kind 0) and gold (kind 1) machine guns.
class Player1 : public WJ {
public:
    static Player1* createWithSpriteFrame(engine::SpriteFrame* frame, int kind);
    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, int kind);
    using WJ::initWithSpriteFrame;

    void touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    void Myupdate(float dt);
    void SoundUpdate(float dt);

    Fire* flash() const { return flash_; }

private:
    Fire* flash_ = nullptr;  // child of the battle layer while firing
    int count_ = 0;
};
