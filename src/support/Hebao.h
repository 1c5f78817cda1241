#pragma once

#include "support/BS.h"

namespace engine {
class Texture2D;
}

// The nuclear bomb: drops to the middle of the screen and bursts into the blast (Hebao_Act).
// Kind 1 in battle (joins HB_arr), 0 in the shop's preview (removes itself).
class Hebao : public BS {
public:
    static Hebao* createWithTexture(engine::Texture2D* texture, int kind);
    virtual bool initWithTexture(engine::Texture2D* texture, int kind);
    using BS::initWithTexture;

    void cal_back();

    int active() const { return active_; }
    int kind() const { return kind_; }

private:
    int active_ = 1;  // 1 while falling
    int kind_ = 1;
};
