/*
 * Shows what a crate held and books it when the picture arrives at its counter. init fixes the
 * kind, creates the picture and starts one action sequence; the sequence ends in SupplyActionBack,
 * which changes the global counts and removes the node. Nothing is booked before that callback,
 * 1.1 s after the sequence starts.
 */
#include "support/SupplyAction.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/platform/UserDefault.h"
#include "state/Counters.h"
#include "state/Ledger.h"
#include "state/SavedState.h"
#include "state/globals.h"
#include "support/PictureOrEmpty.h"
#include "support/Supply.h"

using namespace engine;

namespace {
constexpr const char* kItems[5] = {"UI/awardSupplyBlood.png", "UI/awardSupplyArmor.png",
                                   "UI/awardSupplyGrenade.png", "UI/awardSupplyFlare.png",
                                   "UI/awardSupplyCoin.png"};
constexpr int kCoinsInACrate = 100;
}  // namespace

SupplyAction* SupplyAction::create(int kind, Point point) {
    return createWith(
        new SupplyAction(), [](SupplyAction* object, auto... with) { return object->init(with...); }, kind,
        point);
}

bool SupplyAction::init(int kind, Point point) {
    if (!Node::init()) return false;
    setPosition(point);
    // Clamped before anything else uses it, since kind_ later selects the picture, the counter and
    // the booking.
    kind_ = std::clamp(kind, static_cast<int>(Supply::kHealthPack), static_cast<int>(Supply::kCoins));
    createSupplySprite(kind_);
    createSupplyAction();
    return true;
}

void SupplyAction::createSupplySprite(int kind) {
    // Clamped again because this method is public and may be called with a kind that init has not
    // checked; the table has entries only for 1 to 5.
    item_ = pictureOrEmpty(kItems[std::clamp(kind, 1, 5) - 1]);
    if (kind == Supply::kVest) item_->setFlipX(true);
    addChild(item_);
}

Point SupplyAction::counterFor(int kind) {
    const bool night = IsNight == 1;
    switch (kind) {
        case Supply::kHealthPack:
            return night ? Point(735, 315) : Point(735, 298);
        case Supply::kVest:
            return {85, 463};
        case Supply::kGrenade:
            return night ? Point(735, 238) : Point(735, 168);
        // One position is enough here: Supply::kindForDraw yields a flare only at night, while
        // health packs and grenades also come by day.
        case Supply::kFlare:
            return {735, 158};
        default:
            return {591, 447};
    }
}

void SupplyAction::createSupplyAction() {
    target_ = counterFor(kind_);
    const bool vest = kind_ == Supply::kVest;
    // The steps last 0.2, 0.2, 0.5, 0.1 and 0.1 s. The picture is at half size on arrival, then
    // swells and settles, a vest to 0.6 and the others to 1.0.
    runAction(
        Sequence::create({ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.2, 1.0f),
                          Spawn::create({MoveTo::create(0.5, target_), ScaleTo::create(0.5, 0.5f)}),
                          ScaleTo::create(0.1, vest ? 0.8f : 1.5f), ScaleTo::create(0.1, vest ? 0.6f : 1.0f),
                          CallFunc::create(this, &SupplyAction::SupplyActionBack)}));
}

void SupplyAction::SupplyActionBack() {
    switch (kind_) {
        case Supply::kHealthPack:
            Ledger().grant(player_blood_shu, 1).grant(GAIN_SUPPLY_COUNT[0], 1).keepInMemory();
            break;
        case Supply::kVest:
            // With a vest already held, only the count rises, for example from 2 to 3, and
            // G_ARMOR_BLOOD keeps its value. With none held, the new vest becomes the first and
            // G_ARMOR_BLOOD is set to 100.
            if (player_armor >= 1) {
                Ledger().grant(player_armor, 1).keepInMemory();
            } else if (player_armor == 0) {
                player_armor = 1;
                G_ARMOR_BLOOD = 100;
                if (ARMOR_ONCE_USE) {
                    ARMOR_ONCE_USE = false;
                    // Both values are saved in the same batch, so the stored flag and the stored
                    // G_ARMOR_BLOOD change together.
                    UserDefault::getInstance()->writeTogether([] {
                        saveGlobal(G_ARMOR_BLOOD);
                        saveGlobalAs(ARMOR_ONCE_USE, false);
                    });
                }
            } else {
                break;  // a damaged count is left alone
            }
            // Reached from both vest cases above, but not from the negative count, whose break
            // leaves the switch.
            Ledger().grant(GAIN_SUPPLY_COUNT[1], 1).keepInMemory();
            break;
        case Supply::kGrenade:
            Ledger().grant(shoulei_shu, 1).grant(GAIN_SUPPLY_COUNT[2], 1).keepInMemory();
            break;
        case Supply::kFlare:
            Ledger().grant(flare_shu, 1).grant(GAIN_SUPPLY_COUNT[3], 1).keepInMemory();
            break;
        default:
            // The crate's coins are kept even when the store cannot take them at once.
            Ledger().earn(kCoinsInACrate).bookAnyway();
            break;
    }
    // Runs for each kind, whatever was booked, and comes last because the node may be gone after
    // it.
    removeFromParentAndCleanup(true);
}
