#pragma once

#include "frontend/Select.h"

namespace engine {
class Ref;
}
class FenShu;
class ShineEffect;

// The item page of the shop: medical kits, armour, grenades and flares, one
// at a time for coins. Its buttons make no sound.
class Shop_Gift : public Select {
public:
    static constexpr int kItems = 4;
    enum Tag { kMedicalKit = 5, kArmour = 6, kGrenade = 7, kFlare = 8 };

    static Shop_Gift* create();
    bool init() override;
    void menu_back(engine::Ref* sender);
    void shinePos(float dt);

    FenShu* countDisplay(int slot) const { return counts_[slot]; }
    ShineEffect* shine() const { return shine_; }

protected:
    Shop_Gift() = default;

private:
    FenShu* counts_[kItems] = {};
    ShineEffect* shine_ = nullptr;
};
