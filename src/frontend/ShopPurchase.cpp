/*
 * Pays for goods by writing the store first and lowering Coin only on success.
 */
#include "frontend/ShopPurchase.h"

#include "engine/platform/UserDefault.h"
#include "state/globals.h"

bool saveTogether(const std::function<void()>& sets) {
    return engine::UserDefault::getInstance()->writeTogether(sets);
}

bool buyWith(int price, const std::function<void()>& saveGoods) {
    // Exactly enough is accepted: 1500 coins at a price of 1500 leave 0.
    if (price < 0 || Coin < price) return false;
    const int left = Coin - price;
    const bool saved = saveTogether([&] {
        engine::UserDefault::getInstance()->setIntegerForKey("coin", left);
        saveGoods();
    });
    if (saved) Coin = left;
    return saved;
}
