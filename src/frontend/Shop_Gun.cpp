/*
 * Runs the gun page, where each of four guns has a main button (buy, equip or unequip), an upgrade
 * button with its price, and a row of level marks. The button's tag carries both the action and
 * the gun index, and menu_back splits them again. Each action saves first and changes the globals
 * and buttons only if the write succeeded. Level marks are not drawn by the upgrade itself: update
 * compares the globals with what the page last showed and fills in the difference.
 */
#include "frontend/Shop_Gun.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"
#include "frontend/ShopPage.h"
#include "frontend/ShopPurchase.h"
#include "hud/FenShu.h"
#include "hud/ShineEffect.h"
#include "state/SavedState.h"
#include "state/create_scale_item.h"
#include "state/globals.h"

using engine::Point;

namespace {

// One gun's fixed prices and places, with pointers to the globals that hold its state. The row
// number is the gun index used in tags and arrays throughout the page.
struct GunRow {
    int price;
    int upgradeBase;
    const char* buyImage;
    int playerSize;  // the gun in hand when this one is equipped
    int* bought;
    int* equipped;
    int* level;
    Point main;
    Point firstMark;
    Point upgrade;  // also the full badge
    Point priceLabel;
};

constexpr GunRow kGunRows[Shop_Gun::kGuns] = {
    {8000,
     700,
     "UI/shop1Buy.png",
     2,
     &SHOP1_IS_BUY,
     &SHOP1_IS_ZB,
     &GUN1_LEVEL,
     {120, 248},
     {225, 270},
     {284, 242},
     {329, 242}},
    {10000,
     900,
     "UI/shop2Buy.png",
     3,
     &SHOP2_IS_BUY,
     &SHOP2_IS_ZB,
     &GUN2_LEVEL,
     {492, 248},
     {595, 270},
     {658, 242},
     {703, 242}},
    {13000,
     1100,
     "UI/shop3Buy.png",
     4,
     &SHOP3_IS_BUY,
     &SHOP3_IS_ZB,
     &GUN3_LEVEL,
     {120, 63},
     {225, 81},
     {284, 57},
     {329, 57}},
    {6000,
     500,
     "UI/shop4Buy.png",
     1,
     &SHOP4_IS_BUY,
     &SHOP4_IS_ZB,
     &GUN4_LEVEL,
     {492, 63},
     {595, 81},
     {658, 57},
     {703, 57}},
};

constexpr const char* kEquipImage = "UI/now_zb.png";
constexpr const char* kEquippedImage = "UI/old_zb.png";
// Distance between level marks: the first gun's five marks stand at x 225, 255, 285, 315 and 345.
constexpr float kMarkStep = 30.0f;

// A saved level as the page uses it: a damaged store cannot make a price or a
// mark count leave its range.
int levelOf(int gun) { return std::clamp(*kGunRows[gun].level, 0, Shop_Gun::kTopLevel); }

}  // namespace

Shop_Gun* Shop_Gun::create() { return engine::createAndInit(new Shop_Gun()); }

// For gun 0 the steps cost 350, 500, 650, 800 and 950, as (300 * 0 + 700) / 2 = 350 and (300 * 4 +
// 700) / 2 = 950. The bases are even, so the halving loses nothing.
int Shop_Gun::upgradePrice(int gun, int level) { return (300 * level + kGunRows[gun].upgradeBase) / 2; }

bool Shop_Gun::init() {
    if (!Select::init()) return false;
    if (engine::Sprite* page = engine::Sprite::create("UI/shop_gun.png")) {
        page->setPosition(size_.width / 2, size_.height / 2 - 30);
        addChild(page);
    }
    // Records the state the buttons are about to be built from, so the first update does not take
    // an old purchase for a new one.
    for (int gun = 0; gun < kGuns; ++gun) boughtSeen_[gun] = *kGunRows[gun].bought;
    if ((shine_ = ShineEffect::create(1, 143))) {
        shine_->setPosition(pageShinePlace(0));
        addChild(shine_, 100);
    }

    for (int gun = 0; gun < kGuns; ++gun) {
        const GunRow& row = kGunRows[gun];
        const int level = levelOf(gun);
        // At the top level there is no next step to price, so price_ stays null.
        if (level < kTopLevel && (price_[gun] = FenShu::create(0, upgradePrice(gun, level)))) {
            price_[gun]->setPosition(row.priceLabel);
            addChild(price_[gun], 1);
        }
        marksShown_[gun] = level;
        // All five empty tiles go in first; the filled marks are then added on top, one for each
        // level reached.
        for (int j = 0; j < kTopLevel; ++j) {
            if (engine::Sprite* tile = engine::Sprite::create("UI/gunLevelTile.png")) {
                tile->setPosition(row.firstMark.x + kMarkStep * j, row.firstMark.y);
                addChild(tile);
            }
        }
        addFilledMarks(gun, 0, level);
        if (level < kTopLevel) {
            if (engine::MenuItem* item = create_scale_item("UI/gunUp.jpg", this, &Shop_Gun::menu_back)) {
                item->setTag(kUpgrade + gun);
                upgradeMenu_[gun] = engine::Menu::create(item, nullptr);
                upgradeMenu_[gun]->setPosition(row.upgrade);
                addChild(upgradeMenu_[gun]);
            }
        } else {
            showFull(gun);
        }
        showStateButton(gun);
    }
    scheduleUpdate();
    schedule(&Shop_Gun::shinePos, 5.0f);
    return true;
}

// Gives -1 when the gun has no main button, a value outside the tags in use.
int Shop_Gun::mainTag(int gun) const {
    if (!mainMenu_[gun] || mainMenu_[gun]->getChildren().empty()) return -1;
    return mainMenu_[gun]->getChildren().front()->getTag();
}

void Shop_Gun::setMainButton(int gun, const char* image, int tag) {
    if (mainMenu_[gun]) mainMenu_[gun]->removeFromParent();
    // Cleared before the new button is made, so a failed create leaves null and not the removed
    // menu.
    mainMenu_[gun] = nullptr;
    engine::MenuItem* item = create_scale_item(image, this, &Shop_Gun::menu_back);
    if (!item) return;
    item->setTag(tag);
    mainMenu_[gun] = engine::Menu::create(item, nullptr);
    mainMenu_[gun]->setPosition(kGunRows[gun].main);
    addChild(mainMenu_[gun]);
}

void Shop_Gun::showStateButton(int gun) {
    const GunRow& row = kGunRows[gun];
    // Equipped is tested first because an equipped gun is normally bought as well, and would
    // otherwise be offered for equipping again.
    if (*row.equipped == 1)
        setMainButton(gun, kEquippedImage, kUnequip + gun);
    else if (*row.bought == 1)
        setMainButton(gun, kEquipImage, kEquip + gun);
    else
        setMainButton(gun, row.buyImage, kBuy + gun);
}

// Fills marks from up to but not including to. Going from level 2 to 3 adds only mark 2, at x 285
// for the first gun. The bounds are held to 0 and kTopLevel so that marks_ is not overrun.
void Shop_Gun::addFilledMarks(int gun, int from, int to) {
    const GunRow& row = kGunRows[gun];
    for (int j = std::max(from, 0); j < std::min(to, kTopLevel); ++j) {
        if ((marks_[gun][j] = engine::Sprite::create("UI/gunLevelBlood.png"))) {
            marks_[gun][j]->setPosition(row.firstMark.x + kMarkStep * j, row.firstMark.y);
            addChild(marks_[gun][j]);
        }
    }
}

// Swaps the upgrade button and price for the full badge in the same place. Calling it again is
// harmless, as the badge is made only once.
void Shop_Gun::showFull(int gun) {
    if (upgradeMenu_[gun]) upgradeMenu_[gun]->removeFromParent();
    upgradeMenu_[gun] = nullptr;
    if (price_[gun]) price_[gun]->removeFromParent();
    price_[gun] = nullptr;
    if (!full_[gun] && (full_[gun] = engine::Sprite::create("UI/gunLevelFull.png"))) {
        full_[gun]->setPosition(kGunRows[gun].upgrade);
        addChild(full_[gun]);
    }
}

void Shop_Gun::menu_back(engine::Ref* sender) {
    if (MUSIC_IS_PLAY) engine::AudioEngine::getInstance()->playEffect("audio/effect/button.mp3");
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    // Each action owns four tags in a row: buy 1 to 4, equip 11 to 14, unequip 15 to 18, upgrade
    // 19 to 22. The ranges must not overlap; tag 16 means unequip gun 1.
    auto in = [tag](int first) { return tag >= first && tag < first + kGuns; };
    // Set before the action runs, since buy and upgrade pass it on as the place for the notice of
    // short coins.
    pressed_ = static_cast<engine::Node*>(sender);
    if (in(kBuy))
        buy(tag - kBuy);
    else if (in(kEquip))
        equip(tag - kEquip);
    else if (in(kUnequip))
        unequip(tag - kUnequip);
    else if (in(kUpgrade))
        upgrade(tag - kUpgrade);
}

void Shop_Gun::buy(int gun) {
    const GunRow& row = kGunRows[gun];
    // A gun is bought once; a repeated tap must not charge again.
    if (*row.bought == 1) return;
    if (!buyWith(
            row.price, [&] { saveGlobalAs(*row.bought, 1); }, pressed_))
        return;
    *row.bought = 1;
    setMainButton(gun, kEquipImage, kEquip + gun);
}

// Ownership is not checked here: the equip button, shown for bought guns, is what leads to this
// method.
void Shop_Gun::equip(int gun) {
    // All four flags and player_size go in one write, which keeps at most one gun equipped in the
    // store. Equipping gun 1 saves the flags 0, 1, 0, 0 and player_size 3.
    const bool saved = saveTogether([&] {
        for (int other = 0; other < kGuns; ++other)
            saveGlobalAs(*kGunRows[other].equipped, other == gun ? 1 : 0);
        saveGlobalAs(player_size, kGunRows[gun].playerSize);
    });
    if (!saved) return;
    for (int other = 0; other < kGuns; ++other) *kGunRows[other].equipped = other == gun ? 1 : 0;
    player_size = kGunRows[gun].playerSize;
    // All four buttons are rebuilt, because the gun equipped until now must offer equipping again.
    for (int other = 0; other < kGuns; ++other) showStateButton(other);
}

void Shop_Gun::unequip(int gun) {
    const bool saved = saveTogether([&] {
        saveGlobalAs(*kGunRows[gun].equipped, 0);
        // Size 0 is the basic gun. The other flags need no change, since equip has already cleared
        // them.
        saveGlobalAs(player_size, 0);
    });
    if (!saved) return;
    *kGunRows[gun].equipped = 0;
    player_size = 0;
    setMainButton(gun, kEquipImage, kEquip + gun);
}

void Shop_Gun::upgrade(int gun) {
    const GunRow& row = kGunRows[gun];
    const int level = levelOf(gun);
    // Refuses guns not yet bought, although their upgrade button is shown, and stops at level 5.
    if (*row.bought != 1 || level >= kTopLevel) return;
    // Counts from the clamped level, so a stored -3 is treated as 0 and replaced by 1.
    const int next = level + 1;
    if (!buyWith(
            upgradePrice(gun, level), [&] { saveGlobalAs(*row.level, next); }, pressed_))
        return;
    *row.level = next;
    if (next < kTopLevel) {
        // The label shows the price of the step after this one: gun 0 going from 0 to 1 pays 350
        // and then shows 500.
        if (price_[gun]) price_[gun]->show(upgradePrice(gun, next));
    } else {
        showFull(gun);
    }
}

void Shop_Gun::update(float) {
    for (int gun = 0; gun < kGuns; ++gun) {
        const int bought = *kGunRows[gun].bought;
        if (bought != boughtSeen_[gun]) {
            setMainButton(gun, kEquipImage, kEquip + gun);
            boughtSeen_[gun] = bought;
        }
        const int level = levelOf(gun);
        // This is where a bought upgrade gets its mark, on the next frame. marksShown_ must be
        // updated with it, or the same marks would be added on each frame.
        if (level != marksShown_[gun]) {
            addFilledMarks(gun, marksShown_[gun], level);
            marksShown_[gun] = level;
        }
    }
}

void Shop_Gun::shinePos(float) {
    if (!shine_) return;
    // The draw is a whole number from 0 up; pageShinePlace splits it into four nearly equal parts,
    // one for each gun picture.
    const int r = static_cast<int>(engine::random01() * 100);
    shine_->setPosition(pageShinePlace(r));
}
