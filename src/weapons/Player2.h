#pragma once

#include "weapons/WJ.h"

namespace engine {
class Texture2D;
}

// The two rocket launchers (kinds 2 and 3): one rocket a second while the finger is down.
class Player2 : public WJ {
public:
    static Player2* createWithTexture(engine::Texture2D* texture, int kind);
    virtual bool initWithTexture(engine::Texture2D* texture, int kind);
    using WJ::initWithTexture;

    void touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    void create_paodan(float dt);
};
