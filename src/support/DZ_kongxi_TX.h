#pragma once

#include "weapons/TX.h"

// The burst of an air-raid shell (kind 1), of an enemy shell near the player (kind 2) or
// of a shop preview's shell (kind 0). Twelve frames, then it removes itself; the battle's
// keeper drops it from DZ_k_arr once its live flag is clear.
class DZ_kongxi_TX : public TX {
public:
    enum Kind { kPreview = 0, kAirRaid = 1, kShellBurst = 2 };

    static DZ_kongxi_TX* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point, int kind);
    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point, int kind);
    using TX::initWithSpriteFrame;
    void update(float dt) override;

    void my_back();
    void sca_back();

    int kind() const { return kind_; }

private:
    int kind_ = kAirRaid;
    engine::Node* shaken_ = nullptr;  // entry 0 or 1 of layer_arr, not owned
};

// The first frame of "tx/bs_tx.png", the picture every burst starts from.
engine::SpriteFrame* burstFirstFrame();
