#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

class Array;

// Frames shown one after another, `delayPerUnit` seconds each, `loops` times.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const Array* frames, float delayPerUnit = 0.0f,
                                             unsigned loops = 1);
    static Animation* createWithSpriteFrames(std::initializer_list<SpriteFrame*> frames,
                                             float delayPerUnit = 0.0f, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    void setDelayPerUnit(float delay) { delay_ = delay; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Whether the frame shown before comes back at the end; off unless asked for.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // One loop.
    double getDuration() const { return static_cast<double>(delay_) * static_cast<double>(frames_.size()); }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
