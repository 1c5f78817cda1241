/*
 * Shows the day's mission and pays its reward. init reads the progress, marks the mission complete
 * when the target is reached, and then shows nothing extra, the reward button or the received
 * mark, depending on TODAYMISSIONISCOMPLETE and isTodayMissionReceive. A tap on the button runs
 * menu_back, which books the coins and swaps the button for the mark; a touch that ends on the
 * panel itself closes it.
 */
#include "frontend/Mission.h"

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
#include "state/SavedState.h"
#include "state/create_scale_item.h"
#include "state/globals.h"

namespace {

constexpr int kTouchPriority = -128;
constexpr int kPanelZ = 5;
constexpr int kButtonZ = 6;
constexpr float kButtonY = 180.0f;

bool isMission(int index) { return index >= 0 && index < Mission::kMissionCount; }

}  // namespace

Mission* Mission::create(int kind) {
    return engine::createWith(
        new Mission(), [](Mission* panel, int k) { return panel->init(k); }, kind);
}

// The argument is ignored: the mission shown comes from the global TODAYMISSION.
bool Mission::init(int) {
    if (!Layer::init()) return false;
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
    visible_ = engine::Director::getInstance()->getVisibleSize();
    const engine::Point centre(visible_.width / 2, visible_.height / 2);
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 100}, visible_.width, visible_.height));
    if (auto* bg = engine::Sprite::create("UI/missionBG.png")) {
        bg->setPosition(centre);
        addChild(bg, kPanelZ);
    }

    loadGlobal(MISSIONKILL);
    // A stored mission outside the table shows an empty panel rather than read past it.
    const int i = TODAYMISSION;
    if (!isMission(i)) return true;

    char card[32];
    std::snprintf(card, sizeof card, "UI/mission%d.jpg", i);
    // Reaching the target exactly is enough: with a target of 50, 50 kills complete the mission
    // and 49 do not. The flag is saved as well as set, so a completed mission stays complete
    // whatever MISSIONKILL holds later.
    if (MISSIONKILL >= MISSIONTARGET[i] && !TODAYMISSIONISCOMPLETE) {
        saveGlobalAs(TODAYMISSIONISCOMPLETE, true);
        TODAYMISSIONISCOMPLETE = true;
    }
    bar_ = OverBlood::create(MISSIONTARGET[i], MISSIONKILL, 1);

    if (TODAYMISSIONISCOMPLETE) {
        if (isTodayMissionReceive) {
            addReceivedMark();
        } else if (engine::MenuItem* item =
                       create_scale_item("UI/dayMissionConfirm.png", this, &Mission::menu_back)) {
            // Carries the mission's index to menu_back, which looks the reward up by it.
            item->setTag(i);
            rewardMenu_ = engine::Menu::create({item});
            rewardMenu_->setPosition(visible_.width / 2, kButtonY);
            addChild(rewardMenu_, kButtonZ);
        }
    }
    // The card and its bar lie on the panel's backdrop.
    if (auto* sprite = engine::Sprite::create(card)) {
        sprite->setPosition(centre);
        addChild(sprite, kPanelZ);
    }
    if (bar_) {
        bar_->setPosition(visible_.width / 2 + 2.5f, 205);
        addChild(bar_, kPanelZ);
    }
    return true;
}

void Mission::addReceivedMark() {
    if (auto* mark = engine::Sprite::create("UI/dayMissionReceived.png")) {
        mark->setPosition(visible_.width / 2, kButtonY);
        addChild(mark, kButtonZ);
    }
}

void Mission::menu_back(engine::Ref* sender) {
    if (MUSIC_IS_PLAY) engine::AudioEngine::getInstance()->playEffect("audio/effect/button.mp3");
    const int i = static_cast<engine::Node*>(sender)->getTag();
    // Guards the index into kRewards and turns away a second tap after the reward has been taken.
    if (!isMission(i) || isTodayMissionReceive) return;
    // The coins and the mark of the reward taken land together, so a reward is never paid twice or lost.
    if (!Ledger().earn(kRewards[i]).also([] { saveGlobalAs(isTodayMissionReceive, true); }).book()) return;
    // Reached only after the booking succeeded; if it failed, the button stays and the reward can
    // be tried for again.
    isTodayMissionReceive = true;
    if (rewardMenu_) {
        // The parent's hold on the menu ends here, so the pointer is cleared with it. The mark
        // then takes the button's place at the same height.
        rewardMenu_->removeFromParent();
        rewardMenu_ = nullptr;
    }
    addReceivedMark();
}

bool Mission::touchBegan(engine::Touch*, engine::Event*) { return true; }

// A touch that ends anywhere but on the reward button closes the panel.
void Mission::touchEnded(engine::Touch*, engine::Event*) {
    // Leaving the parent can drop the last reference to the panel; keep holds it until this method
    // has returned.
    engine::RefPtr<Mission> keep(this);
    removeFromParent();
}
