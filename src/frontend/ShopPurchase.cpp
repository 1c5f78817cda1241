/*
 * Puts a purchase through as one ledger entry, checking first whether the coins suffice.
 */
#include "frontend/ShopPurchase.h"

#include "engine/platform/UserDefault.h"
#include "frontend/CoinsShortNotice.h"
#include "state/Ledger.h"
#include "state/globals.h"

bool saveTogether(const std::function<void()>& sets) {
    return engine::UserDefault::getInstance()->writeTogether(sets);
}

bool buyWith(Ledger& entry, int price, engine::Node* button) {
    // A negative price raises no notice about short coins; it goes on to book().
    if (price >= 0 && Coin < price) {
        CoinsShortNotice::show(button);
        return false;
    }
    return entry.book();
}

bool buyWith(int price, const std::function<void()>& saveGoods, engine::Node* button) {
    Ledger entry;
    entry.spend(price).also(saveGoods);
    return buyWith(entry, price, button);
}
