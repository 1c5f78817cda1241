#pragma once

#include "frontend/Select.h"

namespace engine {
class Ref;
}
class FenShu;
class HB_show;
class KX_show;
class ShineEffect;

// The strike page of the shop: nuclear strikes and air raids for coins, with a
// small live preview of each. The previews are the shake targets of `layer_arr`
// while the page is up.
class Shop_BS : public Select {
public:
    static constexpr int kItems = 2;
    enum Tag { kNuclearStrike = 9, kAirRaid = 10 };

    static Shop_BS* create();
    bool init() override;
    void onExit() override;
    void menu_back(engine::Ref* sender);
    void shinePos(float dt);

    FenShu* countDisplay(int slot) const { return counts_[slot]; }
    ShineEffect* shine() const { return shine_; }
    HB_show* nuclearPreview() const { return hbShow_; }
    KX_show* airRaidPreview() const { return kxShow_; }

protected:
    Shop_BS() = default;

private:
    void addPreviews();

    FenShu* counts_[kItems] = {};
    ShineEffect* shine_ = nullptr;
    HB_show* hbShow_ = nullptr;
    KX_show* kxShow_ = nullptr;
};
