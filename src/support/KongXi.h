#pragma once

#include "support/BS.h"

namespace engine {
class Ref;
class SpriteFrame;
}  // namespace engine

// One air-raid shell: streaks from above the top right corner to a random point of the
// battlefield and bursts there. Kind 1 in battle, 0 in the shop's preview.
class KongXi : public BS {
public:
    static KongXi* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point, engine::Node* layer,
                                         int kind);
    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point, engine::Node* layer,
                                     int kind);
    using BS::initWithSpriteFrame;
    void update(float dt) override;

    void call_back(engine::Ref* sender);

    int kind() const { return kind_; }
    engine::Point target() const { return target_; }

    // The tag of the move that ends in the burst.
    static constexpr int kFallTag = 1;

private:
    int kind_ = 1;
    engine::Point target_;
};
