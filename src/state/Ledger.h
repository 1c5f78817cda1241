#pragma once

#include <functional>
#include <utility>
#include <vector>

// Coins and stocks change through a ledger entry. An entry adds and takes with
// saturation (a total stops at the top of its type), and is booked one way:
//   book():         the coins, every saved stock it touched and whatever `also`
//                   writes reach the store in one transaction, and memory changes
//                   only when the store took all of it; a spend the coins do not
//                   cover, or a refused write, changes nothing anywhere.
//   bookAnyway():   memory changes at once and the store is written plainly (a
//                   write it refuses is kept and written again later): the pay of
//                   a battle, which a passing store fault must not take away.
//   keepInMemory(): memory only; the stocks are saved later (the battle's result).
// Nested in another grouped write, book() joins it.
class Ledger {
public:
    Ledger& earn(int coins);              // Coin + coins
    Ledger& spend(int price);             // refused when negative or more than the coins
    Ledger& grant(int& counter, int by);  // any int global: a stock, Coin, a pick-up count
    Ledger& also(std::function<void()> saves);

    bool book();
    void bookAnyway();
    void keepInMemory();

private:
    struct Change {
        int* counter;
        int by;
    };
    // The totals the entry leaves, in the order first touched.
    std::vector<std::pair<int*, int>> totals() const;
    void apply(const std::vector<std::pair<int*, int>>& totals) const;
    void save(const std::vector<std::pair<int*, int>>& totals) const;

    std::vector<Change> changes_;
    std::vector<std::function<void()>> also_;
    int spent_ = 0;
    bool refused_ = false;
};
