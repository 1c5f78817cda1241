#pragma once

#include <climits>

// Coins, experience and kill counters stop at the top of their type instead of
// wrapping around to a negative number that would then be saved.
constexpr int saturatingInt(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

constexpr int saturatingAdd(int value, int add) { return saturatingInt(static_cast<long long>(value) + add); }

constexpr void countUp(int& counter, int by = 1) { counter = saturatingAdd(counter, by); }
