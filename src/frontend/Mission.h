#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class Event;
class Menu;
class Ref;
class Touch;
}  // namespace engine

class OverBlood;

// The daily-mission panel over the level map: today's card, the progress
// towards its target and, once the target is met, the button that pays the
// reward once a day. Completion is noticed here, when the panel opens. Reads
// TODAYMISSION and "missionKill"; writes TODAYMISSIONISCOMPLETE,
// isTodayMissionReceive and Coin with their keys.
class Mission : public engine::Layer {
public:
    static constexpr int kMissionCount = 10;
    static constexpr int kRewards[kMissionCount] = {300, 300, 500, 800, 800, 300, 500, 500, 800, 300};

    static Mission* create(int kind);
    bool init(int kind);
    using engine::Layer::init;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    // A tap beside the reward button closes the panel.
    bool backTapPoint(engine::Point* at) const override {
        *at = engine::Point{20, 20};
        return true;
    }

    // Tags 0 to 9: pays the mission's reward.
    void menu_back(engine::Ref* sender);

    engine::Menu* rewardMenu() const { return rewardMenu_; }
    OverBlood* progressBar() const { return bar_; }

protected:
    Mission() = default;

private:
    void addReceivedMark();

    engine::Size visible_;
    engine::Menu* rewardMenu_ = nullptr;  // child, while the reward waits
    OverBlood* bar_ = nullptr;            // child
};
