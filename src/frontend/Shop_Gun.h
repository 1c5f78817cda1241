#pragma once

#include "frontend/Select.h"

namespace engine {
class Menu;
class Ref;
class Sprite;
}  // namespace engine
class FenShu;
class ShineEffect;

// The gun page of the shop: four guns to buy, equip (one at most; none leaves
// the basic gun) and upgrade from level 0 to 5. Writes the SHOPn_IS_BUY,
// SHOPn_IS_ZB and GUNn_LEVEL globals, `player_size` and `Coin`, each saved at once.
class Shop_Gun : public Select {
public:
    static constexpr int kGuns = 4;
    static constexpr int kTopLevel = 5;
    enum Tag { kBuy = 1, kEquip = 11, kUnequip = 15, kUpgrade = 19 };  // + gun index 0 to 3

    static Shop_Gun* create();
    bool init() override;
    void menu_back(engine::Ref* sender);
    void update(float dt) override;
    void shinePos(float dt);

    // The upgrade price of gun `gun` (0 to 3) at `level`: (300 level + base) / 2.
    static int upgradePrice(int gun, int level);

    // What the page shows, for the tests.
    engine::Menu* mainMenu(int gun) const { return mainMenu_[gun]; }
    int mainTag(int gun) const;
    engine::Menu* upgradeMenu(int gun) const { return upgradeMenu_[gun]; }
    FenShu* priceLabel(int gun) const { return price_[gun]; }
    engine::Sprite* fullBadge(int gun) const { return full_[gun]; }
    int marksShown(int gun) const { return marksShown_[gun]; }
    ShineEffect* shine() const { return shine_; }

protected:
    Shop_Gun() = default;

private:
    engine::Node* pressed_ = nullptr;  // the button being answered, for the notice of short coins
    void buy(int gun);
    void equip(int gun);
    void unequip(int gun);
    void upgrade(int gun);
    // Replaces the gun's main button with the picture and tag its state calls for.
    void setMainButton(int gun, const char* image, int tag);
    void showStateButton(int gun);
    void addFilledMarks(int gun, int from, int to);
    void showFull(int gun);

    engine::Menu* mainMenu_[kGuns] = {};
    engine::Menu* upgradeMenu_[kGuns] = {};
    FenShu* price_[kGuns] = {};
    engine::Sprite* full_[kGuns] = {};
    int marksShown_[kGuns] = {};
    engine::Sprite* marks_[kGuns][kTopLevel] = {};
    int boughtSeen_[kGuns] = {};
    ShineEffect* shine_ = nullptr;
};
