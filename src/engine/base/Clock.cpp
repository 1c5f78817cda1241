/*
 * Answers time queries from the system clock or, once a manual date is set, from that date plus
 * the seconds passed to advance(). The manual date is converted both ways as UTC, so the machine's
 * time zone never shifts it.
 */
#include "engine/base/Clock.h"

#include <cmath>
#include <ctime>

namespace engine {

namespace {

// Frame steps add up to whole seconds only within rounding.
int64_t wholeSeconds(double seconds) { return static_cast<int64_t>(std::floor(seconds + 1e-6)); }

// std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is January 2024.
CalendarTime fromTm(const std::tm& t) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace

Clock& Clock::shared() {
    static Clock clock;
    return clock;
}

int64_t Clock::now() const {
    if (manual_) return manualBase_ + wholeSeconds(manualElapsed_);
    return static_cast<int64_t>(std::time(nullptr));
}

CalendarTime Clock::localTime() const {
    std::tm parts{};
    if (manual_) {
        const std::time_t seconds = static_cast<std::time_t>(now());
        gmtime_r(&seconds, &parts);
    } else {
        const std::time_t seconds = std::time(nullptr);
        localtime_r(&seconds, &parts);
    }
    return fromTm(parts);
}

void Clock::setManualTime(const CalendarTime& local) {
    std::tm parts{};
    parts.tm_year = local.year - 1900;
    parts.tm_mon = local.month - 1;
    parts.tm_mday = local.day;
    parts.tm_hour = local.hour;
    parts.tm_min = local.minute;
    parts.tm_sec = local.second;
    // timegm() normalises fields out of range: 32 January becomes 1 February.
    manualBase_ = static_cast<int64_t>(timegm(&parts));
    // Steps counted towards an earlier manual date must not move the new one.
    manualElapsed_ = 0.0;
    manual_ = true;
}

void Clock::useSystemTime() { manual_ = false; }

void Clock::advance(double seconds) {
    if (manual_) manualElapsed_ += seconds;
}

}  // namespace engine
