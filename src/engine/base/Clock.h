#pragma once

#include <cstdint>

namespace engine {

struct CalendarTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    constexpr bool operator==(const CalendarTime&) const = default;
};

// Wall time and the local calendar. Tests and scripts switch it to a manual
// date, which then moves on with the game time the director steps.
class Clock {
public:
    static Clock& shared();

    // Seconds since the epoch.
    int64_t now() const;
    CalendarTime localTime() const;

    void setManualTime(const CalendarTime& local);
    void useSystemTime();
    bool isManual() const { return manual_; }
    // Moves a manual clock on; a system clock ignores it.
    void advance(double seconds);

private:
    bool manual_ = false;
    int64_t manualBase_ = 0;      // the set local time, counted as if in UTC
    double manualElapsed_ = 0.0;  // game time since; kept apart so frame steps add up exactly
};

}  // namespace engine
