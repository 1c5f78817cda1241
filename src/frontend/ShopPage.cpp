/*
 * Holds what the item and strike pages share: laying out one item for sale, buying one of it, and
 * placing the glint. Each page describes its goods as ShopItem rows, passes them to addItemSlot
 * and keeps the returned count display, which it hands back to buyOne on a tap.
 */
#include "frontend/ShopPage.h"

#include <limits>

#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"
#include "frontend/ShopPurchase.h"
#include "hud/FenShu.h"
#include "state/Ledger.h"
#include "state/SavedState.h"

namespace {
constexpr const char* kBuyImages[] = {"UI/shop5Buy.png", "UI/shop6Buy.png", "UI/shop7Buy.png",
                                      "UI/shop8Buy.png", "UI/shop9Buy.png", "UI/shop10Buy.png"};
constexpr int kFirstItemTag = 5;
constexpr int kCountStyle = 3;
constexpr engine::Point kPageShinePlaces[4] = {{40, 235}, {40, 55}, {426, 235}, {426, 55}};
}  // namespace

// Tags 5 to 10 map to entries 0 to 5, so tag 9 gives "UI/shop9Buy.png". The tag is not checked and
// must lie in that range.
const char* buyImageOf(const ShopItem& item) { return kBuyImages[item.tag - kFirstItemTag]; }

FenShu* addItemSlot(engine::Node* page, const ShopItem& item, engine::MenuItem* button) {
    if (button) {
        button->setTag(item.tag);
        engine::Menu* menu = engine::Menu::create(button, nullptr);
        menu->setPosition(item.button);
        page->addChild(menu);
    }
    if (engine::Sprite* plaque = engine::Sprite::create("UI/dj_tile.png")) {
        plaque->setPosition(item.plaque);
        page->addChild(plaque);
        if (engine::Sprite* inner = engine::Sprite::create("UI/dj_shu.png")) {
            const engine::Size size = plaque->getContentSize();
            inner->setPosition(size.width / 2, size.height / 2);
            plaque->addChild(inner);
        }
    }
    FenShu* count = FenShu::create(kCountStyle, *item.stock);
    if (count) {
        count->setPosition(item.count);
        page->addChild(count);
    }
    return count;
}

bool buyOne(const ShopItem& item, FenShu* count, const std::function<void()>& alsoSave,
            engine::Node* button) {
    // Tested before any coins move: a stock already at the int maximum would overflow. No notice
    // is shown in this case.
    if (!hasRoomFor(*item.stock, 1, std::numeric_limits<int>::max())) return false;
    Ledger entry;
    entry.spend(item.price).grant(*item.stock, 1);
    if (alsoSave) entry.also(alsoSave);
    if (!buyWith(entry, item.price, button)) return false;
    // Reads the stock after booking, so the display shows the new number.
    if (count) count->show(*item.stock);
    return true;
}

engine::Point pageShinePlace(int r) { return kPageShinePlaces[r <= 25 ? 0 : r <= 49 ? 1 : r <= 74 ? 2 : 3]; }
