#include "frontend/ShopPurchase.h"

#include "engine/platform/UserDefault.h"
#include "frontend/CoinsShortNotice.h"
#include "state/SavedState.h"
#include "state/globals.h"

bool saveTogether(const std::function<void()>& sets) {
    return engine::UserDefault::getInstance()->writeTogether(sets);
}

bool buyWith(int price, const std::function<void()>& saveGoods, engine::Node* button) {
    if (price < 0) return false;
    if (Coin < price) {
        CoinsShortNotice::show(button);
        return false;
    }
    const int left = Coin - price;
    const bool saved = saveTogether([&] {
        saveGlobalAs(Coin, left);
        saveGoods();
    });
    if (saved) Coin = left;
    return saved;
}
