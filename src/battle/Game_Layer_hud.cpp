// The builders of the gun, the buttons, the bars and the counters, and the HUD's own callbacks.
#include <cstdio>

#include "battle/Game_Layer.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Menu.h"
#include "hud/FenShu.h"
#include "state/SavedState.h"
#include "state/create_scale_item.h"
#include "state/globals.h"
#include "support/AI_Gun.h"
#include "weapons/AIM_SG.h"
#include "weapons/Aim_HJ.h"
#include "weapons/Aim_size1.h"
#include "weapons/Player1.h"
#include "weapons/Player2.h"
#include "weapons/Player3.h"

using namespace engine;

namespace {

// One row per gun: Player_init takes the gun picture, the aim picture and the belt size from it,
// while the classes built around them are picked by the switch there.
struct GunRow {
    const char* image;
    const char* aimImage;
    // Loaded into g_nBullet and kept in magazine_, by which slideAmmoBar divides, so the
    // machine-gun rows must stay above zero. With 200 here and 50 rounds left, the bar has slid
    // 150 * 124 / 200 = 93 to the right.
    int magazine;
};

// Indexed by player_size.
constexpr GunRow kGuns[] = {
    {"gun/90.png", "gun/aim.png", 100},       {"gun/gold_90.png", "gun/aim.png", 200},
    {"gun/pao5.png", "gun/AT_nor.png", 10},   {"gun/pao1_5.png", "gun/AT_nor.png", 10},
    {"gun/pao3_5.png", "gun/sq_aim.png", 10},
};

constexpr Rect kMachineGunFrame{0, 0, 114.75f, 167};
constexpr float kLoadFrameWidth = 161.875f;
constexpr float kLoadFrameHeight = 161;
constexpr float kLoadFrameDelay = 0.3125f;
// Both the bar's starting place and the target of the reload slide. slideAmmoBar moves the bar
// relative to where it stands, so the two uses must agree or the bar drifts after a reload.
constexpr Point kAmmoBarHome{697, 18};

// Goes through the shared cache, so Daojuchushihua can call it just to load a picture ahead and
// drop the result.
Texture2D* texture(const char* path) { return TextureCache::getInstance()->addImage(path); }

}  // namespace

// A pressed-scale button in a menu of its own.
Node* Game_Layer::addButton(const char* image, int tag, Point pos, int z) {
    MenuItem* item = create_scale_item(image, this, &Game_Layer::menu_back);
    if (!item) return nullptr;
    item->setTag(tag);
    // The position goes to the menu, not to the item, so the returned node's own position is not
    // `pos`.
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(pos);
    addChild(menu, z);
    // UI_button_init replaces this array, so it has to run before Player_init and DJ_Buttton add
    // their buttons; buttonByTag would not find one added earlier.
    buttons_->addObject(item);
    return item;
}

// Null is an ordinary answer: tag 7 exists only with a machine gun, tag 4 only when IsSkyOrLand is
// not 2, and tag 5 needs night as well.
Node* Game_Layer::buttonByTag(int tag) const {
    for (Ref* entry : *buttons_)
        if (static_cast<Node*>(entry)->getTag() == tag) return static_cast<Node*>(entry);
    return nullptr;
}

FenShu* Game_Layer::addCounter(int kind, int value, Point pos, int z) {
    FenShu* counter = FenShu::create(kind, value);
    if (!counter) return nullptr;
    counter->setPosition(pos);
    addChild(counter, z);
    return counter;
}

ProgressTimer* Game_Layer::addBar(const char* image, Point pos, float percent, int z) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(image));
    if (!bar) return nullptr;
    bar->setType(ProgressTimerType::Bar);
    // Only the width changes, and the midpoint at x = 0 pins the left end: at 40 percent the left
    // two fifths of the picture show.
    bar->setBarChangeRate({1, 0});
    bar->setMidpoint({0, 0});
    bar->setPercentage(percent);
    bar->setPosition(pos);
    addChild(bar, z);
    return bar;
}

// A grey copy of the strike button that unwinds as the strike cools down.
ProgressTimer* Game_Layer::addCoolDown(const char* image, Point pos) {
    Sprite* grey = Sprite::create(image);
    if (!grey) return nullptr;
    grey->setColor({87, 87, 87});
    ProgressTimer* bar = ProgressTimer::create(grey);
    if (!bar) return nullptr;
    bar->setReverseProgress(true);
    // At 0 the grey copy covers nothing. Its z of 2102 puts it over the strike's picture at 2101
    // and under the stock counter at 2105.
    bar->setPercentage(0);
    bar->setPosition(pos);
    addChild(bar, 2102);
    return bar;
}

void Game_Layer::Player_init() {
    reloadActions_ = Array::create();
    // Entry 0 of reloadActions_: the ammo bar slides home, then RelodaActionBack is called. The
    // spin added further down is entry 1, so the order of adding matters.
    reloadActions_->addObject(Sequence::create(
        {MoveTo::create(2.5f, kAmmoBarHome), CallFunc::create(this, &Game_Layer::RelodaActionBack)}));
    magazine_ = 10;
    // slideAmmoBar does nothing while this is other than 1.
    g_nWeaponStatus = 1;
    // Other guns return early below and leave both null, which the main loop takes as nothing to
    // update.
    shotCounter_ = nullptr;
    ammoBar_ = nullptr;

    // An index outside the table falls back to row 0, not to the nearest row: 7 gives 0, not 4.
    const int size = player_size >= 0 && player_size <= 4 ? player_size : 0;
    const GunRow& row = kGuns[size];
    switch (size) {
        case 0:
        case 1:
            gun_ = Player1::createWithSpriteFrame(SpriteFrame::create(texture(row.image), kMachineGunFrame),
                                                  size);
            aim_ = Aim_size1::createWithSpriteFrame(
                SpriteFrame::create(texture(row.aimImage), {0, 0, 50, 50}), size);
            // The other cases leave this flag as it was, so the check further down tests
            // player_size too.
            g_bIsShowBullet = 1;
            break;
        case 2:
        case 3:
            gun_ = Player2::createWithTexture(texture(row.image), size);
            aim_ = Aim_HJ::createWithTexture(texture(row.aimImage));
            break;
        default:
            gun_ = Player3::createWithTexture(texture(row.image), size);
            aim_ = AIM_SG::createWithTexture(texture(row.aimImage));
            break;
    }
    magazine_ = row.magazine;
    if (gun_) {
        gun_->setBattleLayer(this);
        // With a centred anchor the gun's lower part hangs below the screen: a height of 167 gives
        // y = 33.4, so the bottom edge lies at about -50.
        gun_->setPosition({visible_.width / 2, gun_->getContentSize().height / 5});
        addChild(gun_, 2000);
    }
    if (aim_) {
        aim_->setPosition({visible_.width / 2, visible_.height / 2});
        addChild(aim_, 1000);
        aim_->setBattleLayer(this);
    }
    g_nBullet = magazine_ < 1 ? 100 : magazine_;

    if (!g_bIsShowBullet || player_size >= 2) return;
    shotCounter_ = addCounter(0, g_nBullet, {580, 18}, 2102);

    Texture2D* load = texture("UI/loadBullet.png");
    reloadSprite_ =
        Sprite::createWithSpriteFrame(SpriteFrame::create(load, {0, 0, kLoadFrameWidth, kLoadFrameHeight}));
    reloadSprite_->setVisible(false);
    reloadSprite_->setPosition({visible_.width / 2, visible_.height / 2});
    addChild(reloadSprite_, 2003);
    Animation* spin = Animation::create();
    // Nine steps over eight pictures: k = 8 wraps to picture 0, so the spin ends as it began. The
    // ninth step starts at 8 * 0.3125 = 2.5 seconds, just when the bar's slide ends.
    for (int k = 0; k <= 8; ++k)
        spin->addSpriteFrame(
            SpriteFrame::create(load, {(k % 8) * kLoadFrameWidth, 0, kLoadFrameWidth, kLoadFrameHeight}));
    spin->setDelayPerUnit(kLoadFrameDelay);
    reloadActions_->addObject(Animate::create(spin));

    addButton("UI/reload.png", 7, {615, 20}, 2102);
    if (auto* back = Sprite::create("UI/ammoBG.png")) {
        back->setFlipX(true);
        back->setPosition({700, 20});
        addChild(back, 2002);
    }
    if (auto* cover = Sprite::create("UI/ammoCover.png")) {
        cover->setFlipX(true);
        cover->setPosition({780, 18});
        addChild(cover, 2003);
    }
    ammoBar_ = Sprite::create("UI/bullet.jpg");
    if (ammoBar_) {
        // Drawn over the background, which has the same z but was added first, and under the cover
        // at 2003, so the bar slips beneath the cover as it moves right.
        ammoBar_->setPosition(kAmmoBarHome);
        addChild(ammoBar_, 2002);
    }
}

void Game_Layer::Daojuchushihua() {
    // Gold guns for a mercenary trained to the top in all three skills.
    const bool gold = MERCENARY_FIRE_LEVEL == 8 && MERCENARY_ARMOR_LEVEL == 8 && MERCENARY_BLOOD_LEVEL == 8;
    // The longest name, "gun/gold_130.png", takes 17 bytes with its terminator.
    char path[32];
    // Loads the nine pictures from 50 to 130 before the fight, so that turning a gun need not wait
    // for a file.
    for (int angle = 50; angle <= 130; angle += 10) {
        std::snprintf(path, sizeof path, gold ? "gun/gold_%d.png" : "gun/%d.png", angle);
        texture(path);
    }
    for (const char* extra : {"gun/aim.png", "gun/zd.png", "gun/fire.png", "gun/zd_fire.png"}) texture(extra);
    SpriteFrame* frame =
        SpriteFrame::create(texture(gold ? "gun/gold_90.png" : "gun/90.png"), kMachineGunFrame);
    // The two places are not mirrored: one sixth of the width in from the left, one seventh in
    // from the right.
    aiGun1_ = AI_Gun::createWithSpriteFrame(frame, 1, AI_Gun::kOffset1, {visible_.width / 6, 50});
    aiGun2_ = AI_Gun::createWithSpriteFrame(frame, 2, AI_Gun::kOffset2, {6 * visible_.width / 7, 50});
    for (AI_Gun* gun : {aiGun1_, aiGun2_}) {
        if (!gun) continue;
        gun->setOwner(this);
        addChild(gun, 2001);
    }
}

void Game_Layer::UI_button_init() {
    buttons_ = Array::create();
    addButton("UI/game_pause.png", 1, {761, 445}, 2102);

    if (auto* panel = Sprite::create("UI/HP_Solt.png")) {
        panel->setAnchorPoint({0, 1});
        panel->setPosition({0, visible_.height});
        addChild(panel, 2009);
        // A child of the panel, so its position counts from the panel's lower left corner;
        // addCounter would place it on the layer instead.
        if ((armorCounter_ = FenShu::create(1, player_armor))) {
            armorCounter_->setPosition({110, 57});
            panel->addChild(armorCounter_);
        }
        if ((redFlash_ = Sprite::create("UI/head.png"))) {
            redFlash_->setPosition({37, 41});
            panel->addChild(redFlash_);
        }
    }

    // Emptied first because the actions are fetched by index: 0 tints the head red and then calls
    // red_back, 1 tints it back to white.
    player_arr->removeAllObjects();
    player_arr->addObject(
        Sequence::create({TintTo::create(0.1f, 255, 0, 0), CallFunc::create(this, &Game_Layer::red_back)}));
    player_arr->addObject(TintTo::create(0.1f, 255, 255, 255));

    if (auto* track = Sprite::create("UI/GameAlreadyRunBg.png")) {
        track->setPosition({visible_.width / 2, 460});
        addChild(track, 2101);
    }
    enemyBar_ = addBar("UI/GameAlreadyRun.png", {visible_.width / 2, 455}, 0, 2100);
    bloodBar_ = addBar("UI/HP.png", {157, 428}, player_blood, 2100);

    // The lesson's vests are make-believe: nothing it decides about armour reaches the store.
    const bool save = GUANKA_SHU != 1;
    // Settles the vest's condition before armorBar_ is built from it. A vest at 45 with
    // ARMOR_ONCE_USE off matches none of the three cases and carries on at 45.
    if (ARMOR_ONCE_USE && player_armor > 0) {
        G_ARMOR_BLOOD = 100;
        if (save) saveGlobal(G_ARMOR_BLOOD);
    } else if (player_armor < 1) {
        G_ARMOR_BLOOD = 0;
        if (save) saveGlobal(G_ARMOR_BLOOD);
    } else if (G_ARMOR_BLOOD <= 0) {
        // A worn-out vest was saved at 0 while spares remain: the next one goes on fresh.
        G_ARMOR_BLOOD = 100;
        if (save) saveGlobal(G_ARMOR_BLOOD);
    }
    armorBar_ = addBar("UI/MP.png", {179, 464}, G_ARMOR_BLOOD, 2100);
}

void Game_Layer::DJ_Buttton() {
    // By night the right-hand column holds three buttons 79 apart, at 317, 238 and 159; by day
    // two, at 300 and 171.
    const bool night = IsNight == 1;
    const Point bloodButton = night ? Point{754, 317} : Point{754, 300};
    const Point bloodCount = night ? Point{780, 314} : Point{780, 297};
    const Size& v = visible_;

    addButton("UI/bloodB.png", 2, bloodButton, 2102);
    bloodCounter_ = addCounter(2, player_blood_shu, bloodCount, 2102);
    if (auto* panel = Sprite::create("UI/game_shopB.png")) {
        panel->setAnchorPoint({1, 1});
        panel->setPosition({v.width, v.height});
        addChild(panel, 2101);
    }
    // When IsSkyOrLand is 2, both strikes, the grenades and the flares are left out, and only the
    // health pack and the coins remain.
    if (IsSkyOrLand != 2) {
        // The strike pictures are plain sprites with no menu, tag or callback, so buttonByTag
        // cannot find them.
        if ((kxButton_ = Sprite::create("UI/KX_DZ.png"))) {
            kxButton_->setPosition({30, 300});
            addChild(kxButton_, 2101);
        }
        kxCounter_ = addCounter(2, kx_shu, {54, 285}, 2105);
        kxCoolDown_ = addCoolDown("UI/KX_DZ.png", {30, 300});
        if ((hbButton_ = Sprite::create("UI/HB_b.png"))) {
            hbButton_->setPosition({30, 171});
            addChild(hbButton_, 2101);
        }
        hbCounter_ = addCounter(2, hb_shu, {50, v.height / 3}, 2105);
        hbCoolDown_ = addCoolDown("UI/HB_b.png", {30, 171});

        addButton("UI/shouleiB.png", 4, night ? Point{754, 238} : Point{754, 171}, 2102);
        grenadeCounter_ = addCounter(2, shoulei_shu, night ? Point{780, 236} : Point{780, 168}, 2102);
        // followItemCounters tests the same flag before it touches flareCounter_.
        if (night) {
            addButton("UI/flareB.png", 5, {754, 159}, 2102);
            flareCounter_ = addCounter(2, flare_shu, {780, 157}, 2102);
        }
    }
    coinCounter_ = addCounter(0, Coin, {710, 446}, 2102);
}

// Changes only the numbers; followBars brings the bars into line. Armour is topped up only if some
// is left: 15 becomes 100, but 0 stays 0.
void Game_Layer::create_blood(int kind) {
    if (kind == 1)
        player_blood = 100;
    else if (kind == 2)
        G_ARMOR_BLOOD = G_ARMOR_BLOOD > 0 ? 100 : 0;
}

void Game_Layer::red_back() {
    if (!redFlash_) return;
    // The two tints are shared objects run again at every hit, so whatever is running on the head
    // is stopped before the next one starts.
    redFlash_->stopAllActions();
    redFlash_->runAction(player_arr->at<Action>(1));
}

void Game_Layer::create_lowHP() {
    createLowHpOverlay(lowHp_, this);
    // Pulses the overlay 20 times a second until followLowHealth finds the health restored and
    // unschedules it.
    schedule(&Game_Layer::low_HP_update, 0.05f);
}

void Game_Layer::low_HP_update(float) { pulseLowHp(lowHp_); }

// followStreak restarts this timer whenever the streak moves on, so it fires only after two
// seconds without such a change.
void Game_Layer::successiveUpdate(float) { endKillStreak(); }
