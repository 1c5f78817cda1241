/*
 * Runs the camp screen where a mercenary is hired, taken along or left at home, and upgraded in
 * three stats, beside a small live battle preview. Presses arrive in menu_back, which saves the
 * purchase or choice first and changes the globals after; update then notices a changed level and
 * draws its marks. The preview borrows the battle's own globals: myGameLayer points at it, its
 * soldiers are listed in npc_arr, and their kills raise shared counters. init therefore notes
 * those counters and onExit puts them back, so the two must stay paired.
 */
#include "frontend/CMercenary.h"

#include <algorithm>
#include <string>

#include "enemies/BuBing.h"
#include "enemies/QingBing.h"
#include "engine/base/Array.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Menu.h"
#include "frontend/ShopPurchase.h"
#include "hud/FenShu.h"
#include "state/SavedState.h"
#include "state/create_scale_item.h"
#include "state/globals.h"
#include "support/AI_Gun.h"

using engine::Point;

namespace {

constexpr int kTouchPriority = -128;
constexpr Point kMainPosition = {532, 72};
constexpr Point kClosePosition = {738, 439};
constexpr float kMarkStartX = 320.0f;
constexpr float kMarkStep = 17.0f;

// One stat's saved level and screen layout. The level is a pointer to the global itself, so the
// same row serves reading, saving and raising it.
struct StatRow {
    int* level;
    const char* markImage;
    float markY;
    Point allAtOnce;  // its button; + 1 sits below it
    Point oneStep;
    // Where the full badge goes when the camp opens full, after all at once, after + 1.
    Point fullAtOpen;
    Point fullAfterAll;
    Point fullAfterOne;
};
constexpr StatRow kStatRows[CMercenary::kStats] = {
    {&MERCENARY_BLOOD_LEVEL,
     "UI/mercenaryBlood.png",
     316,
     {680, 343},
     {680, 312},
     {689, 328},
     {689, 328},
     {680, 328}},
    {&MERCENARY_ARMOR_LEVEL,
     "UI/mercenaryArmor.png",
     238,
     {680, 263},
     {680, 232},
     {689, 246},
     {680, 246},
     {680, 246}},
    {&MERCENARY_FIRE_LEVEL,
     "UI/mercenaryFire.png",
     162,
     {680, 183},
     {680, 152},
     {689, 164},
     {689, 164},
     {689, 164}},
};

struct MainLook {
    int tag;
    const char* image;
};
constexpr MainLook kMainLooks[] = {{CMercenary::kHire, "UI/mercenaryBuy.png"},
                                   {CMercenary::kTakeAlong, "UI/mercenaryZB.png"},
                                   {CMercenary::kLeaveAtHome, "UI/mercenaryOldZB.png"}};

constexpr const char* kPreviewTextures[] = {
    "gun/aim.png",          "gun/zd.png",           "gun/fire.png",
    "gun/zd_fire.png",      "npc/bubing_run.png",   "npc/bubing_die.png",
    "npc/qingjiaB_run.png", "npc/qingjiaB_die.png", "tx/hj_tx.png",
};

// A saved level as the camp uses it: a damaged store cannot push it out of 0 to 8.
int levelOf(CMercenary::Stat stat) { return std::clamp(*kStatRows[stat].level, 0, CMercenary::kTopLevel); }

// An upgrade's price stands just left of its button, in the shop's digits, and goes with it.
constexpr float kPriceGap = 6.0f;

// Each button gets a menu of its own so it can be removed alone, and the tag sits on the item,
// which is what menu_back receives. The price digits are children of the item and lie at negative
// x, outside its left edge: digits 20 wide are placed at -6 - 10 = -16. A price of 0 adds none,
// and null comes back when there is no item.
engine::Menu* addButton(engine::Node* parent, const char* image, int tag, Point at, CMercenary* target,
                        int price = 0) {
    engine::MenuItem* item = create_scale_item(image, target, &CMercenary::menu_back);
    if (!item) return nullptr;
    item->setTag(tag);
    if (price > 0) {
        if (FenShu* digits = FenShu::create(0, price)) {
            const float half = digits->digitWidth() / 2;
            digits->setPosition(-kPriceGap - half, item->getContentSize().height / 2);
            item->addChild(digits);
        }
    }
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(at);
    parent->addChild(menu);
    return menu;
}

}  // namespace

CMercenary* CMercenary::create() { return engine::createAndInit(new CMercenary()); }

bool CMercenary::init() {
    if (!engine::Layer::init()) return false;
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
    size_ = engine::Director::getInstance()->getVisibleSize();
    // The preview's kills are not the player's: the counters they raise are put back on closing.
    killsBefore_ = K_bubing;
    streakBefore_ = SUCCESSIVE_KILL_ARMOR;
    // The preview plays no battle sounds.
    IS_PLAY_SOUND_AT_GAME = false;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Emptied before the loads below and in createAIGun, which would otherwise be thrown away
    // again.
    cache->removeAllTextures();
    for (int n = 1; n <= 8; ++n) cache->addImage("tx/blood" + std::to_string(n) + ".jpg");

    // Must match the marks createUpBlood draws, or the first update would add them a second time.
    for (int stat = 0; stat < kStats; ++stat) levelsShown_[stat] = levelOf(static_cast<Stat>(stat));
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 122}, size_.width, size_.height));
    if (engine::Sprite* bg = engine::Sprite::create("UI/mercenaryBG.jpg")) {
        bg->setPosition(size_.width / 2, size_.height / 2);
        addChild(bg);
    }
    createUpBlood();
    // Not hired offers hiring; hired and equipped offers leaving at home; hired but not equipped
    // offers taking along.
    setMainButton(!MERCENARY_IS_BUY ? kHire : MERCENARY_IS_ZB ? kLeaveAtHome : kTakeAlong);

    scheduleUpdate();
    addButton(this, "UI/mercenaryBack.png", kClose, kClosePosition, this);
    if (engine::Sprite* tile = engine::Sprite::create("UI/mercenaryShowTile.jpg")) {
        tile->setPosition(155, 105);
        addChild(tile);
    }

    preview_ = engine::Layer::create();
    preview_->setScale(0.3f);
    preview_->setPosition(-245, -130);
    if (engine::Sprite* ground = engine::Sprite::create("BG.jpg")) {
        ground->setAnchorPoint({0, 0});
        preview_->addChild(ground);
    }
    addChild(preview_);
    schedule(&CMercenary::createNPC, 3.0f);
    createAIGun();
    return true;
}

// Clears myGameLayer so it does not go on pointing at the preview, and restores the two counters
// last, after the preview's soldiers have left npc_arr.
void CMercenary::onExit() {
    myGameLayer = nullptr;
    engine::Layer::onExit();
    if (npc_arr) npc_arr->removeAllObjects();
    K_bubing = killsBefore_;
    SUCCESSIVE_KILL_ARMOR = streakBefore_;
}

bool CMercenary::touchBegan(engine::Touch*, engine::Event*) { return true; }

// Stat s owns slots 2s and 2s + 1 in upgrade_, all at once first and + 1 second, with tags in the
// same alternating order. A stat already full gets a badge in place of its buttons.
void CMercenary::createUpBlood() {
    for (int s = 0; s < kStats; ++s) {
        const Stat stat = static_cast<Stat>(s);
        const StatRow& row = kStatRows[stat];
        if (levelOf(stat) >= kTopLevel) {
            showFull(stat, row.fullAtOpen);
        } else {
            upgrade_[2 * s] = addButton(this, "UI/mercenaryUpOnce.png", kBloodAll + 2 * s, row.allAtOnce,
                                        this, kAllAtOncePrice);
            upgrade_[2 * s + 1] =
                addButton(this, "UI/mercenaryUp.png", kBloodOne + 2 * s, row.oneStep, this, kStepPrice);
        }
    }
    for (int s = 0; s < kStats; ++s) addMarks(static_cast<Stat>(s), 0, levelOf(static_cast<Stat>(s)));
}

// The tag belongs to the item inside the menu, not to the menu, so it is read from the first
// child; -1 means no main button.
int CMercenary::mainTag() const {
    if (!main_ || main_->getChildren().empty()) return -1;
    return main_->getChildren().front()->getTag();
}

// The old button is dropped first, so one at most is shown; a tag absent from kMainLooks leaves
// none.
void CMercenary::setMainButton(int tag) {
    if (main_) main_->removeFromParent();
    main_ = nullptr;
    for (const MainLook& look : kMainLooks)
        if (look.tag == tag) main_ = addButton(this, look.image, tag, kMainPosition, this);
}

void CMercenary::menu_back(engine::Ref* sender) {
    if (MUSIC_IS_PLAY) engine::AudioEngine::getInstance()->playEffect("audio/effect/button.mp3");
    pressed_ = static_cast<engine::Node*>(sender);
    const int tag = pressed_->getTag();
    switch (tag) {
        case kHire:
            // An existing hire or a failed purchase returns before the hired flag or the main
            // button changes.
            if (MERCENARY_IS_BUY || !buyWith(
                                        kHirePrice, [&] { saveGlobalAs(MERCENARY_IS_BUY, true); }, pressed_))
                return;
            MERCENARY_IS_BUY = true;
            setMainButton(kTakeAlong);
            return;
        case kTakeAlong:
        case kLeaveAtHome: {
            const bool along = tag == kTakeAlong;
            if (!MERCENARY_IS_BUY || !saveTogether([&] { saveGlobalAs(MERCENARY_IS_ZB, along); })) return;
            MERCENARY_IS_ZB = along;
            setMainButton(along ? kLeaveAtHome : kTakeAlong);
            return;
        }
        case kClose: {
            engine::RefPtr<CMercenary> keep(this);  // the handler ends after the camp is gone
            engine::TextureCache::getInstance()->removeAllTextures();
            removeFromParent();
            return;
        }
        default:
            // Offsets from kBloodAll come in pairs: 2 and 3 both halve to stat 1, and the
            // remainder tells all at once (0) from + 1 (1).
            if (tag >= kBloodAll && tag <= kFireOne)
                upgrade(static_cast<Stat>((tag - kBloodAll) / 2), (tag - kBloodAll) % 2 == 0);
            return;
    }
}

// Books the next level together with the price, then raises the global. From level 5 all at once
// saves 8 and + 1 saves 6. No marks are added here: update sees the difference to levelsShown_ and
// draws them.
void CMercenary::upgrade(Stat stat, bool allAtOnce) {
    const StatRow& row = kStatRows[stat];
    const int level = levelOf(stat);
    if (!MERCENARY_IS_BUY || level >= kTopLevel) return;
    // All at once costs the same whatever is left to climb.
    const int next = allAtOnce ? kTopLevel : level + 1;
    const int price = allAtOnce ? kAllAtOncePrice : kStepPrice;
    if (!buyWith(
            price, [&] { saveGlobalAs(*row.level, next); }, pressed_))
        return;
    *row.level = next;
    if (next >= kTopLevel) {
        removeButtons(stat);
        showFull(stat, allAtOnce ? row.fullAfterAll : row.fullAfterOne);
    }
}

// Nulling each slot lets update call this on every frame at full level without removing a button
// twice.
void CMercenary::removeButtons(Stat stat) {
    for (const int button : {2 * stat, 2 * stat + 1}) {
        if (upgrade_[button]) upgrade_[button]->removeFromParent();
        upgrade_[button] = nullptr;
    }
}

// The first badge stays; later calls neither move it nor add another.
void CMercenary::showFull(Stat stat, Point at) {
    if (full_[stat]) return;
    if ((full_[stat] = engine::Sprite::create("UI/mercenaryLevelFull.png"))) {
        full_[stat]->setPosition(at);
        addChild(full_[stat]);
    }
}

// Each level is two marks, 17 apart from x 320. Going from level 3 to 5 draws marks 6 to 9, at x
// 422 to 473; equal levels draw nothing.
void CMercenary::addMarks(Stat stat, int fromLevel, int toLevel) {
    const StatRow& row = kStatRows[stat];
    for (int k = 2 * fromLevel; k < 2 * toLevel; ++k) {
        if (engine::Sprite* mark = engine::Sprite::create(row.markImage)) {
            mark->setPosition(kMarkStartX + kMarkStep * k, row.markY);
            addChild(mark);
            ++marks_[stat];
        }
    }
}

void CMercenary::update(float) {
    for (int s = 0; s < kStats; ++s) {
        const Stat stat = static_cast<Stat>(s);
        const int level = levelOf(stat);
        if (level >= kTopLevel) removeButtons(stat);
        if (level != levelsShown_[stat]) {
            addMarks(stat, levelsShown_[stat], level);
            levelsShown_[stat] = level;
        }
    }
    cleanUpPreview();
}

// Walks backwards because removing an entry shifts those after it, which have been visited by
// then; an empty list skips the loop. A soldier out of hp is marked dying once and stays until its
// alive reaches 0, then leaves both the preview and the list.
void CMercenary::cleanUpPreview() {
    if (!npc_arr) return;
    for (unsigned i = npc_arr->count(); i-- > 0;) {
        auto* enemy = dynamic_cast<NPC*>(npc_arr->objectAtIndex(i));
        if (!enemy) continue;
        if (enemy->hp <= 0 && enemy->dying == 0) {
            enemy->dying = 1;
            enemy->setColor(engine::Color3B::white());
        }
        if (enemy->alive == 0) {
            if (preview_) preview_->removeChild(enemy);
            npc_arr->removeObjectAtIndex(i);
        }
    }
}

void CMercenary::createAIGun() {
    isWin = 0;
    myGameLayer = preview_;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (int n = 50; n <= 130; n += 10) cache->addImage("gun/" + std::to_string(n) + ".png");
    for (const char* path : kPreviewTextures) cache->addImage(path);
    // Both guns start from this one frame; their places use the screen's width but lie in the
    // preview's scaled space.
    engine::SpriteFrame* frame =
        engine::SpriteFrame::create(cache->addImage("gun/90.png"), engine::Rect(0, 0, 114.75f, 167));
    guns_[0] = AI_Gun::createWithSpriteFrame(frame, 1, AI_Gun::kOffset1, Point(size_.width / 6, 100));
    guns_[1] = AI_Gun::createWithSpriteFrame(frame, 2, AI_Gun::kOffset2, Point(6 * size_.width / 7, 100));
    for (AI_Gun* gun : guns_) {
        if (!gun) continue;
        gun->setOwner(preview_);
        preview_->addChild(gun);
    }
}

// Adds one soldier of each kind per call; a 0.5 from random01 puts one at x 200 + 200 = 400.
void CMercenary::createNPC(float) {
    if (!preview_ || !npc_arr) return;
    // Gives a soldier its owner, its parent and its entry in npc_arr; without that entry
    // cleanUpPreview would not find it to remove it.
    auto place = [this](NPC* soldier) {
        if (!soldier) return;
        soldier->owner = preview_;
        preview_->addChild(soldier);
        npc_arr->addObject(soldier);
    };
    const engine::Rect frame(0, 0, 50, 96);
    place(BuBing::createWithSpriteFrame(engine::SpriteFrame::create("npc/bubing_run.png", frame),
                                        Point(200 + 400 * engine::random01(), 249)));
    place(QingBing::createWithSpriteFrame(engine::SpriteFrame::create("npc/qingjiaB_run.png", frame),
                                          Point(200 + 400 * engine::random01(), 249)));
}
