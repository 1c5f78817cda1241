/*
 * Shows a modal panel over a scrolling picture of goals and pays each goal's reward. init first
 * judges the goals against the global tallies, then builds one row per goal: a finished picture, a
 * reward button or an unfinished picture, plus a bar. A press arrives in menu_back, and a reward
 * goes on to pay, which books it and swaps the button for the finished picture. The saved flags
 * and their copies in memory are kept in step by changing memory after the store has accepted the
 * write.
 */
#include "frontend/Achievement.h"

#include <cstdio>

#include "engine/base/CreateWith.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"
#include "hud/OverBlood.h"
#include "state/Counters.h"
#include "state/Ledger.h"
#include "state/MyMenu.h"
#include "state/MyScrollView.h"
#include "state/SavedState.h"
#include "state/add_sprite.h"
#include "state/create_scale_item.h"
#include "state/globals.h"

namespace {

constexpr int kTouchPriority = -128;
constexpr float kIconX = 365.0f;
constexpr float kBarX = 194.0f;

enum class Counted { Soldiers, Armoured, Aircraft, NukesHeld, GrenadesHeld, GunsBought };

struct Goal {
    Counted counted;
    int target;
    int reward;
};
// The index is the goal's identity: row, button tag and the saved complete and received flags all
// use it, so reordering entries would hand saved progress to other goals.
constexpr Goal kGoals[Achievement::kCount] = {
    {Counted::Soldiers, 100, 200}, {Counted::Soldiers, 500, 1000},   {Counted::Soldiers, 2000, 3000},
    {Counted::Armoured, 100, 200}, {Counted::Armoured, 500, 1000},   {Counted::Armoured, 1000, 2500},
    {Counted::Aircraft, 100, 500}, {Counted::Aircraft, 500, 2000},   {Counted::Aircraft, 1000, 3000},
    {Counted::NukesHeld, 10, 500}, {Counted::GrenadesHeld, 20, 500}, {Counted::GunsBought, 4, 3000},
};

int count(Counted counted) {
    switch (counted) {
        case Counted::Soldiers:
            return achieveKillSoldier;
        case Counted::Armoured:
            return achieveKillArmored;
        case Counted::Aircraft:
            return achieveKillBattlePlane;
        case Counted::NukesHeld:
            return hb_shu;
        case Counted::GrenadesHeld:
            return shoulei_shu;
        case Counted::GunsBought:
            // Each flag adds 1 when it equals 1, so the target of 4 needs all four guns.
            return (SHOP1_IS_BUY == 1) + (SHOP2_IS_BUY == 1) + (SHOP3_IS_BUY == 1) + (SHOP4_IS_BUY == 1);
    }
    return 0;
}

}  // namespace

// These three take i from 0 to kCount - 1 and check no bounds.
int Achievement::progressOf(int i) { return count(kGoals[i].counted); }
int Achievement::targetOf(int i) { return kGoals[i].target; }
int Achievement::rewardOf(int i) { return kGoals[i].reward; }

Achievement* Achievement::create() { return engine::createWith(new Achievement(), &Achievement::init); }

bool Achievement::init() {
    if (!Layer::init()) return false;
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 122}, size.width, size.height));
    addSprite(this, "UI/achievementBG.png", engine::Point(size.width / 2, size.height / 2));

    container_ = engine::Layer::create();
    container_->setContentSize(engine::Size(400, 564 + kBottomRoom));
    if (auto* list = engine::Sprite::create("UI/achievementShow.jpg")) {
        list->setAnchorPoint(engine::Point(0, 0));
        list->setPosition(engine::Point(0, kBottomRoom));
        container_->addChild(list);
    }
    // The view is 290 high and the container 564 + 40 = 604. At the starting offset of -315 the
    // container's y 315 lies at the view's bottom, so row 0 at y 580 shows 265 above it.
    scroll_ = MyScrollView::create(engine::Size(424, 290), container_);
    if (!scroll_) return false;
    scroll_->setPosition(202, 84);
    // The top of the list shows first.
    scroll_->setContentOffset(engine::Point(0, kListTopOffset));
    scroll_->setBounceable(true);
    scroll_->setDirection(engine::ScrollView::Direction::Vertical);
    scroll_->setDelegate(this);
    addChild(scroll_);
    addSprite(this, "UI/achievementGBTile.png", engine::Point(size.width / 2, 98));

    // Judging comes before the rows, because the loop picks each row's picture or button from
    // achieveIsComplete.
    judge();
    for (int i = 0; i < kCount; ++i) {
        const float y = rowY(i);
        const bool met = achieveIsComplete[i];
        if (met && achieveIsReceive[i]) {
            addSprite(container_, "UI/finished.png", engine::Point(kIconX, y));
        } else if (met) {
            if (engine::MenuItem* item =
                    create_scale_item("UI/acheiveReceive.png", this, &Achievement::menu_back)) {
                // Row 0 gets tag 23 and row 11 tag 34, clear of the close button's 36; menu_back
                // subtracts the 23 again.
                item->setTag(i + kFirstRewardTag);
                rowMenus_[i] = MyMenu::create(item, nullptr);
                rowMenus_[i]->setPosition(kIconX, y);
                container_->addChild(rowMenus_[i]);
            }
        } else {
            addSprite(container_, "UI/unfinished.png", engine::Point(kIconX, y));
        }
        // A met goal shows a full bar, whatever its count has become since.
        bars_[i] = met ? OverBlood::create(1, 1, 2) : OverBlood::create(targetOf(i), progressOf(i), 2);
        if (bars_[i]) {
            bars_[i]->setPosition(kBarX, y - 11);
            container_->addChild(bars_[i]);
        }
    }

    if (engine::MenuItem* close = create_scale_item("UI/awardConfirm.png", this, &Achievement::menu_back)) {
        close->setTag(kCloseTag);
        engine::Menu* menu = engine::Menu::create({close});
        menu->setPosition(size.width / 2 - 2.5f, 98);
        addChild(menu);
    }
    return true;
}

// Goals not yet met are judged against what the player holds now; once met
// they stay met.
void Achievement::judge() {
    // Results wait in a local array until the store has taken them as one write. If it fails,
    // memory keeps the old flags, the rows show those goals as unfinished, and the next opening
    // judges again.
    bool met[kCount];
    for (int i = 0; i < kCount; ++i) met[i] = achieveIsComplete[i] || progressOf(i) >= targetOf(i);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const bool written = store->writeTogether([&] {
        for (int i = 0; i < kCount; ++i)
            if (!achieveIsComplete[i]) saveGlobalAs(achieveIsComplete[i], met[i]);
    });
    if (!written) return;
    for (int i = 0; i < kCount; ++i) achieveIsComplete[i] = met[i];
}

void Achievement::menu_back(engine::Ref* sender) {
    if (MUSIC_IS_PLAY) engine::AudioEngine::getInstance()->playEffect("audio/effect/button.mp3");
    // Removing the panel from its parent may drop the last reference to it while this handler
    // still runs, so one is held here until it returns.
    engine::RefPtr<Achievement> keep(this);
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag == kCloseTag) {
        removeFromParent();
        return;
    }
    const int i = tag - kFirstRewardTag;
    if (i >= 0 && i < kCount) pay(i);
}

void Achievement::pay(int i) {
    // A goal not met, or one already paid, earns nothing, so a repeated press cannot book twice.
    if (!achieveIsComplete[i] || achieveIsReceive[i]) return;
    // The coins and the mark of the reward taken land together: paid once, never lost.
    if (!Ledger().earn(rewardOf(i)).also([i] { saveGlobalAs(achieveIsReceive[i], true); }).book()) return;
    // Reached once the booking went through; a failed one returns above with the button left in
    // place for another press.
    if (rowMenus_[i]) {
        rowMenus_[i]->removeFromParent();
        rowMenus_[i] = nullptr;
    }
    achieveIsReceive[i] = true;
    addSprite(container_, "UI/finished.png", engine::Point(kIconX, rowY(i)));
}

// Every touch is taken, so nothing under the panel reacts.
bool Achievement::touchBegan(engine::Touch*, engine::Event*) { return true; }
