/*
 * Runs the item page: four goods, each with a button and a count, all bought through the shared
 * buyOne. Armour has a second path: while ARMOR_ONCE_USE is set, buying it also resets the
 * armour's strength and clears the flag, in the same write as the coins and the stock.
 */
#include "frontend/Shop_Gift.h"

#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "frontend/ShopPage.h"
#include "hud/ShineEffect.h"
#include "state/SavedState.h"
#include "state/create_scale_item.h"
#include "state/globals.h"

namespace {

// Rows must follow the tag order, because menu_back finds the row as tag minus kMedicalKit;
// armour, tag 6, is row 1.
const ShopItem kForSale[Shop_Gift::kItems] = {
    {Shop_Gift::kMedicalKit, 2000, &player_blood_shu, {120, 248}, {167, 287}, {186, 287}},
    {Shop_Gift::kArmour, 1500, &player_armor, {492, 248}, {540, 287}, {556, 287}},
    {Shop_Gift::kGrenade, 200, &shoulei_shu, {120, 63}, {167, 100}, {186, 100}},
    {Shop_Gift::kFlare, 200, &flare_shu, {492, 63}, {540, 100}, {556, 100}},
};

}  // namespace

Shop_Gift* Shop_Gift::create() { return engine::createAndInit(new Shop_Gift()); }

bool Shop_Gift::init() {
    if (!Select::init()) return false;
    if (engine::Sprite* page = engine::Sprite::create("UI/shop_dj.png")) {
        page->setPosition(size_.width / 2, size_.height / 2 - 30);
        addChild(page);
    }
    if ((shine_ = ShineEffect::create(1, 143))) {
        shine_->setPosition(pageShinePlace(0));
        addChild(shine_, 100);
    }
    for (int slot = 0; slot < kItems; ++slot)
        counts_[slot] = addItemSlot(
            this, kForSale[slot], create_scale_item(buyImageOf(kForSale[slot]), this, &Shop_Gift::menu_back));
    schedule(&Shop_Gift::shinePos, 5.0f);
    return true;
}

void Shop_Gift::menu_back(engine::Ref* sender) {
    auto* button = static_cast<engine::Node*>(sender);
    const int slot = button->getTag() - kMedicalKit;
    if (slot < 0 || slot >= kItems) return;
    // Everything but armour, and armour too while the flag is clear, is a plain purchase with
    // nothing more to save.
    if (slot != kArmour - kMedicalKit || !ARMOR_ONCE_USE) {
        buyOne(kForSale[slot], counts_[slot], {}, button);
        return;
    }
    // The first vest after a pick-up that asked for it comes at full strength.
    const bool bought = buyOne(
        kForSale[slot], counts_[slot],
        [] {
            // Only the stored values are set here; the globals still hold the old ones until the
            // write has succeeded.
            saveGlobalAs(G_ARMOR_BLOOD, 100.0f);
            saveGlobalAs(ARMOR_ONCE_USE, false);
        },
        button);
    // After a refused purchase the flag stays set, so the next vest bought still comes at full
    // strength.
    if (!bought) return;
    G_ARMOR_BLOOD = 100.0f;
    ARMOR_ONCE_USE = false;
}

void Shop_Gift::shinePos(float) {
    if (!shine_) return;
    const int r = static_cast<int>(engine::random01() * 100);
    shine_->setPosition(pageShinePlace(r));
}
