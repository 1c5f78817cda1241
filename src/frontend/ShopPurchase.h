#pragma once

#include <functional>

class Ledger;

namespace engine {
class Node;
}

// Every purchase of the shop and the camp is one write of the store: the coins
// left and what was bought reach it together or not at all. `saveGoods` sets the
// new values of what is bought; the caller changes its own globals only after a
// true, so a refused write leaves everything, in memory and in the store, as it
// was. False too when the price is negative or the coins are short; for short
// coins the notice that says so comes up over `button`, when one is given.
bool buyWith(int price, const std::function<void()>& saveGoods, engine::Node* button = nullptr);
// The same for a ledger entry that spends `price` among its other changes.
bool buyWith(Ledger& entry, int price, engine::Node* button = nullptr);

// Several keys that change together outside a purchase (equipping a gun).
bool saveTogether(const std::function<void()>& sets);

// A stock or a level may take one more step without passing its top.
constexpr bool hasRoomFor(int value, int step, int top) { return value <= top - step; }
