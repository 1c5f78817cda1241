/*
 * Collects counter changes and carries them out in one go, saving those counters that the registry
 * lists with a saved key. book checks the coins, writes first and changes memory only if the write
 * succeeds; bookAnyway skips the check and changes memory first. The entries stay after booking,
 * so a second call counts them again.
 */
#include "state/Ledger.h"

#include <algorithm>

#include "engine/platform/UserDefault.h"
#include "state/Counters.h"
#include "state/GlobalRegistry.h"
#include "state/SavedState.h"
#include "state/globals.h"

Ledger& Ledger::earn(int coins) { return grant(Coin, coins); }

Ledger& Ledger::spend(int price) {
    if (price < 0) refused_ = true;
    spent_ = saturatingAdd(spent_, price);
    return grant(Coin, -price);
}

Ledger& Ledger::grant(int& counter, int by) {
    changes_.push_back({&counter, by});
    return *this;
}

Ledger& Ledger::also(std::function<void()> saves) {
    also_.push_back(std::move(saves));
    return *this;
}

std::vector<std::pair<int*, int>> Ledger::totals() const {
    std::vector<std::pair<int*, int>> out;
    // Changes to the same counter are merged: with 50 coins, earn(30) and spend(60) give one total
    // of 20.
    for (const Change& c : changes_) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& t) { return t.first == c.counter; });
        if (it == out.end()) it = out.insert(out.end(), {c.counter, *c.counter});
        it->second = saturatingAdd(it->second, c.by);
    }
    return out;
}

void Ledger::apply(const std::vector<std::pair<int*, int>>& totals) const {
    for (const auto& [counter, total] : totals) *counter = total;
}

void Ledger::save(const std::vector<std::pair<int*, int>>& totals) const {
    for (const auto& [counter, total] : totals) {
        const GlobalEntry* g = findGlobalAt(counter);
        if (g && g->savedKey) saveGlobalAs(*counter, total);
    }
    for (const auto& saves : also_) saves();
}

// Earnings in the same entry do not help to pay: with 50 coins, earn(30) and spend(60) is refused.
bool Ledger::book() {
    // The coins must cover what is spent, on top of what this entry earns.
    if (refused_ || (spent_ > 0 && Coin < spent_)) return false;
    const auto after = totals();
    if (!engine::UserDefault::getInstance()->writeTogether([&] { save(after); })) return false;
    apply(after);
    return true;
}

void Ledger::bookAnyway() {
    const auto after = totals();
    apply(after);
    save(after);
}

void Ledger::keepInMemory() { apply(totals()); }
