#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine
class FenShu;

// One item for sale on the item or strike page: its buy button, the plaque
// with the count held, and the stock it adds to.
struct ShopItem {
    int tag;  // also n of its "UI/shop%dBuy.png"
    int price;
    int* stock;
    engine::Point button;
    engine::Point plaque;
    engine::Point count;
};

// Adds the item's buy button (in its own menu), plaque and count display to
// `page`; returns the count display.
FenShu* addItemSlot(engine::Node* page, const ShopItem& item, engine::MenuItem* button);
const char* buyImageOf(const ShopItem& item);

// Buys one of the item: the price, the new count and whatever `alsoSave` sets
// are saved together; on success the stock grows by one and `count` shows it.
// Nothing changes when the coins are short, the stock is at its top or the store
// refuses the write.
bool buyOne(const ShopItem& item, FenShu* count, const std::function<void()>& alsoSave = {},
            engine::Node* button = nullptr);

// Where the glint of the gun and item pages goes next: one of the four
// pictures, from a draw r of 0 to 99.
engine::Point pageShinePlace(int r);
