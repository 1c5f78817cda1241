#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class Event;
class Ref;
class Touch;
}  // namespace engine

// The login award: on the first start of a calendar day it books the day's
// reward of the seven-day cycle and shows the cycle with today highlighted.
// The main menu creates it 0.25 s after it is shown and drops it again when
// its show flag says nothing is due. Reads and writes the date keys
// ("tYear", "tMonth", "tDay", ...), "isAward" and "consecutiveDays"; starts a
// new day for the daily mission and carries the first start's settings.
class LoginAward : public engine::Layer {
public:
    static LoginAward* create();
    bool init() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    // The confirm button, the only way out.
    bool backTapPoint(engine::Point* at) const override {
        *at = engine::Point{400, 85};
        return true;
    }

    // The date check, booking the day's reward when one is due.
    void computeTime();
    void menuBack(engine::Ref* sender);

    // 0 when nothing is due today: the panel stays empty and is to be removed.
    int showFlag() const { return show_; }
    // Day of the seven-day cycle, 1 to 7, as the check left it.
    int cycleDay() const { return day_; }
    bool awardedToday() const { return alreadyAwarded_; }

protected:
    LoginAward() = default;

private:
    int day_ = 1;
    int awardFlag_ = 0;
    bool alreadyAwarded_ = false;
    int show_ = 0;
};
