#include "frontend/LoginAward.h"

#include <compare>

#include "engine/base/Clock.h"
#include "engine/base/CreateWith.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"
#include "state/Counters.h"
#include "state/Ledger.h"
#include "state/SavedState.h"
#include "state/add_sprite.h"
#include "state/create_scale_item.h"
#include "state/globals.h"

namespace {

constexpr int kTouchPriority = -128;
constexpr int kCycleLength = 7;

struct DayReward {
    int amount;
    int* global;
};
// Day 1 to 7 of the cycle.
constexpr DayReward kRewards[kCycleLength] = {
    {200, &Coin},           {5, &shoulei_shu}, {2, &kx_shu}, {3000, &Coin},
    {2, &player_blood_shu}, {5000, &Coin},     {4, &hb_shu},
};

struct Date {
    int year = 0, month = 0, day = 0;
    auto operator<=>(const Date&) const = default;
};

constexpr bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr int lastDayOf(int month, int year) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return month >= 1 && month <= 12 ? kDays[month - 1] : 31;
}

// What the comparison of the stored date with today decides.
struct Decision {
    bool due = false;      // the day's reward is to be paid
    bool record = false;   // today becomes the stored date
    bool setFlag = false;  // "isAward" becomes 1
    enum class Cycle { Keep, Continue, Restart } cycle = Cycle::Keep;
};

Decision decide(Date stored, Date today, int awardFlag) {
    using Cycle = Decision::Cycle;
    // Every later date records itself and sets the flag; only the ways differ.
    auto later = [](Cycle cycle, bool due = true) { return Decision{due, true, true, cycle}; };
    // In a wider type: a stored date of any int must not overflow the difference.
    const long long years = static_cast<long long>(today.year) - stored.year;
    if (years >= 2) return later(Cycle::Restart, awardFlag == 0);  // also the very first start
    if (years == 1) {
        const bool newYearsEve = stored.month == 12 && today.month == 1 && stored.day == 31 && today.day == 1;
        return later(newYearsEve ? Cycle::Continue : Cycle::Restart);
    }
    const long long months = static_cast<long long>(today.month) - stored.month;
    if (months >= 2) return later(Cycle::Restart);
    if (months == 1) {
        const bool monthEnd = today.day == 1 && stored.day == lastDayOf(stored.month, stored.year);
        return later(monthEnd ? Cycle::Continue : Cycle::Restart);
    }
    const long long days = static_cast<long long>(today.day) - stored.day;
    if (days == 1) return later(Cycle::Continue);
    if (days >= 2) return later(Cycle::Restart);
    // The same day: due only while no award was ever taken.
    if (days == 0 && awardFlag == 0) return Decision{true, false, true, Cycle::Keep};
    return {};
}

}  // namespace

LoginAward* LoginAward::create() { return engine::createWith(new LoginAward(), &LoginAward::init); }

void LoginAward::computeTime() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const Date stored{store->getIntegerForKey("tYear"), store->getIntegerForKey("tMonth"),
                      store->getIntegerForKey("tDay")};
    awardFlag_ = store->getIntegerForKey("isAward");
    day_ = store->getIntegerForKey("consecutiveDays");
    const engine::CalendarTime now = engine::Clock::shared().localTime();
    const Date today{now.year, now.month, now.day};
    const bool firstStart = stored.year == 0;

    Decision decision;
    // A clock set back behind the stored date counts as a start already awarded
    // today; otherwise every such start would pay the day's reward again.
    if (firstStart || today >= stored) decision = decide(stored, today, awardFlag_);

    int day = day_;
    if (decision.cycle == Decision::Cycle::Continue) day = day % kCycleLength + 1;
    if (decision.cycle == Decision::Cycle::Restart || firstStart) day = 1;
    // A day outside the cycle (a damaged store) starts it again rather than index past the table.
    if (day < 1 || day > kCycleLength) day = 1;
    const bool newDay = !firstStart && today != stored && decision.record;
    const DayReward& reward = kRewards[day - 1];

    // The date, the cycle and the day's reward reach the store together or not at all.
    Ledger entry;
    if (decision.due) entry.grant(*reward.global, reward.amount);
    const bool written = entry
                             .also([&] {
                                 if (decision.record) {
                                     store->setIntegerForKey("tYear", now.year);
                                     store->setIntegerForKey("tMonth", now.month);
                                     store->setIntegerForKey("tDay", now.day);
                                     store->setIntegerForKey("tHour", now.hour);
                                     store->setIntegerForKey("tMinute", now.minute);
                                     store->setIntegerForKey("tSecond", now.second);
                                 }
                                 if (decision.setFlag) store->setIntegerForKey("isAward", 1);
                                 saveGlobalAs(ARMOR_ONCE_USE, firstStart);
                                 if (firstStart) {
                                     saveGlobalAs(RECRUIT_LOGIN, true);
                                     saveGlobalAs(MUSIC_IS_PLAY, 1);
                                     saveGlobalAs(IS_FIRST_TEACH, true);
                                 }
                                 if (newDay) {
                                     saveGlobalAs(isTodaySendMission, false);
                                     saveGlobalAs(TODAYMISSIONISCOMPLETE, false);
                                     saveGlobalAs(isTodayMissionReceive, false);
                                     saveGlobalAs(MISSIONKILL, 0);
                                 }
                                 store->setIntegerForKey("consecutiveDays", day);
                             })
                             .book();
    if (!written) {
        // Nothing was kept: the next start judges the same dates again.
        alreadyAwarded_ = true;
        return;
    }

    day_ = day;
    if (decision.setFlag) awardFlag_ = 1;
    alreadyAwarded_ = !decision.due;
    ARMOR_ONCE_USE = firstStart;
    if (firstStart) {
        RECRUIT_LOGIN = true;
        MUSIC_IS_PLAY = 1;
        IS_FIRST_TEACH = true;
    }
    if (newDay) {
        isTodaySendMission = false;
        TODAYMISSIONISCOMPLETE = false;
        isTodayMissionReceive = false;
        MISSIONKILL = 0;
    }
}

bool LoginAward::init() {
    if (!Layer::init()) return false;
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
    computeTime();
    show_ = 1;
    if (alreadyAwarded_) {
        show_ = 0;
        return true;
    }

    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const engine::Point centre(size.width / 2, size.height / 2);
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 124}, size.width, size.height));
    addSprite(this, "UI/awardBG.png", centre);
    addSprite(this, "UI/awardShow.png", centre, 50);
    for (int i = 1; i <= kCycleLength; ++i)
        addSprite(this, i == day_ ? "UI/awardTile1.png" : "UI/awardTile.png",
                  engine::Point(size.width / 2, 400.0f - 40.0f * static_cast<float>(i)));

    if (engine::MenuItem* confirm = create_scale_item("UI/awardConfirm.png", this, &LoginAward::menuBack)) {
        engine::Menu* menu = engine::Menu::create({confirm});
        menu->setPosition(size.width / 2, 85);
        addChild(menu, 51);
    }
    return true;
}

// Every touch is taken and ignored: only the confirm button closes the panel.
bool LoginAward::touchBegan(engine::Touch*, engine::Event*) { return true; }

void LoginAward::menuBack(engine::Ref*) {
    engine::RefPtr<LoginAward> keep(this);  // removing takes the panel off its parent
    if (MUSIC_IS_PLAY) engine::AudioEngine::getInstance()->playEffect("audio/effect/button.mp3");
    removeFromParent();
}
