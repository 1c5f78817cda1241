#pragma once

#include <climits>

// Coins, experience and kill counters stop at the top of their type instead of
// wrapping around to a negative number that would then be saved.
constexpr int saturatingAdd(int value, int add) {
    const long long sum = static_cast<long long>(value) + add;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

constexpr void countUp(int& counter, int by = 1) { counter = saturatingAdd(counter, by); }
