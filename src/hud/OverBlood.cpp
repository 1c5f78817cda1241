/*
 * Shows count as a percentage of total on a bar, at once or growing from zero until update reaches
 * the target and unschedules itself.
 */
#include "hud/OverBlood.h"

#include "engine/base/CreateWith.h"
#include "engine/nodes/ProgressTimer.h"
#include "hud/StraightBar.h"

namespace {

constexpr const char* kBarImages[3] = {"UI/killBlood.png", "UI/missionBlood.jpg", "UI/achievementBlood.png"};
constexpr float kGrowthPerFrame = 0.05f;

}  // namespace

OverBlood* OverBlood::create(int total, int count, int kind) {
    return engine::createWith(
        new OverBlood(), [](OverBlood* object, auto... with) { return object->init(with...); }, total, count,
        kind);
}

bool OverBlood::init(int total, int count, int kind) {
    if (!engine::Node::init()) return false;
    total_ = total;
    count_ = count;
    // 3 of 12 gives 25; a total of 0 gives 0 instead of a division by zero.
    target_ = total > 0 ? static_cast<float>(count) * 100.0f / static_cast<float>(total) : 0.0f;
    shown_ = target_;

    // An unknown kind gets the first image but does not grow.
    const char* image = kBarImages[(kind == 1 || kind == 2) ? kind : 0];
    bar_ = createStraightBar(image, engine::Point(0, 0), engine::Point(1, 0), shown_);
    if (bar_) addChild(bar_);
    if (kind == 0) {
        shown_ = 0;
        scheduleUpdate();
    }
    return true;
}

void OverBlood::update(float) {
    // The step is a share of the target: 25 grows by 1.25 a frame.
    shown_ += target_ * kGrowthPerFrame;
    if (shown_ >= target_) {
        shown_ = target_;
        unscheduleUpdate();
    }
    if (bar_) bar_->setPercentage(shown_);
}
