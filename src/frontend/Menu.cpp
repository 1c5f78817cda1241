/*
 * Builds the main menu and answers its buttons. init loads the saved state first, because the
 * music, the switch's picture and the daily mission all depend on it, then draws the screen and
 * schedules the login award. Taps arrive at menu_back, which picks the action by the sender's tag.
 * What addPictures and addButtons create is noted in drawn_, so that redraw can replace it and
 * leave open panels alone; MUSIC_BACKGROUND_PLAY records which screen's track is running.
 */
#include "frontend/Menu.h"

#include <algorithm>
#include <iterator>

#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "frontend/HelpShow.h"
#include "frontend/LoginAward.h"
#include "frontend/TexturnLoad.h"
#include "hud/SettingsPanel.h"
#include "state/HostRequest.h"
#include "state/SavedProgress.h"
#include "state/SavedState.h"
#include "state/add_sprite.h"
#include "state/create_scale_item.h"
#include "state/globals.h"

namespace {

constexpr const char* kMenuMusic = "audio/bgMusic/menu.mp3";
constexpr float kTitleEntrance = 0.7f;
constexpr int kHelpZ = 10;
constexpr int kDailyMissionKinds = 9;  // missions 0 to 8 are drawn; the tenth is never the day's

struct Button {
    int tag;
    const char* image;
    engine::Point position;
};
constexpr engine::Point kMusicAt = {727, 420};
// The settings button sits in a ring like the music switch's, beside it.
constexpr engine::Point kSettingsAt = {645, 420};
constexpr Button kButtons[] = {
    {Menu::kAbout, "UI/about.png", {76, 73}},
    {Menu::kHelp, "UI/help.png", {76, 173}},
    {Menu::kStart, "UI/start.png", {0, 144}},  // x: the middle of the screen
    {Menu::kExit, "UI/over.png", {727, 73}},
};

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

// Leaves entry 0 as the one flag set, so that init can tell that the menu's own track is already
// running. Callers check MUSIC_IS_PLAY or set it first.
void playMenuMusic() {
    audio()->playBackgroundMusic(kMenuMusic, true);
    std::fill(std::begin(MUSIC_BACKGROUND_PLAY), std::end(MUSIC_BACKGROUND_PLAY), false);
    MUSIC_BACKGROUND_PLAY[0] = true;
}

}  // namespace

engine::Scene* Menu::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Menu* layer = Menu::create()) scene->addChild(layer);
    return scene;
}

Menu* Menu::create() { return engine::createAndInit(new Menu()); }

void Menu::init_data() { loadSavedProgress(); }

bool Menu::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    init_data();

    // First launch: the date of the last login check has never been stored.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (store->getIntegerForKey("tYear") == 0) {
        // Has to come before the music check below, or the first launch would not be sure to start
        // the track. tYear is not written here: the login award still needs to find it 0 to
        // recognise the first start.
        MUSIC_IS_PLAY = 1;
        TEACH_USE_FLARE = true;
        saveGlobalAs(TEACH_USE_FLARE, true);
    }
    // When the menu is built again while its track is still flagged as playing, the music runs on
    // instead of starting over.
    if (MUSIC_IS_PLAY && !MUSIC_BACKGROUND_PLAY[0]) playMenuMusic();

    addPictures(true);
    addButtons();

    schedule(&Menu::createLoginAward, kLoginAwardDelay);
    // On a new day the login award clears isTodaySendMission after this has run, so the new
    // mission is drawn the next time the menu is built.
    drawDailyMission();
    return true;
}

// With entrance the title slides from 4/5 of the height to its resting place; on a view 480 high
// that is from 384 to 480 * 2 / 3 - 10 = 310. Without it the title is put there at once, so a
// redraw does not replay the slide.
void Menu::addPictures(bool entrance) {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    drawn_.push_back(addSprite(this, "UI/bg.jpg", {size.width / 2, size.height / 2}));
    const engine::Point rest(size.width / 2, size.height * 2 / 3 - kTitleDrop);
    if (engine::Sprite* title = addSprite(this, "UI/tile.png", {size.width / 2, size.height * 4 / 5})) {
        drawn_.push_back(title);
        if (entrance)
            title->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kTitleEntrance, rest)));
        else
            title->setPosition(rest);
    }
    drawn_.push_back(addSprite(this, "UI/musicBG.png", kMusicAt));
    drawn_.push_back(addSprite(this, "UI/musicBG.png", kSettingsAt));
}

// Must list nothing but the menu's own pictures and buttons in drawn_: whatever is there is
// removed. The entries can be null where a picture failed to load, and the list is cleared before
// refilling because its pointers are not owned.
void Menu::redraw() {
    for (engine::Node* node : drawn_)
        if (node) node->removeFromParentAndCleanup(true);
    drawn_.clear();
    addPictures(false);
    addButtons();
}

void Menu::addButtons() {
    // The switch first shows the picture of the current state.
    auto* on = engine::MenuItemImage::create("UI/Main_music_on.png");
    auto* off = engine::MenuItemImage::create("UI/Main_music_off.png");
    // The state shown first is the first item of the list, which is why the order is swapped when
    // the sound is off.
    auto* toggle = MUSIC_IS_PLAY == 1 ? engine::MenuItemToggle::create(this, &Menu::menu_back, {on, off})
                                      : engine::MenuItemToggle::create(this, &Menu::menu_back, {off, on});
    if (toggle) {
        // The item's tag tells menu_back which button was tapped; the same tag on the menu around
        // it lets menuOf find it.
        toggle->setTag(kMusic);
        auto* menu = engine::Menu::create({toggle});
        menu->setPosition(kMusicAt);
        addChild(menu, 0, kMusic);
        drawn_.push_back(menu);
    }
    if (engine::MenuItem* settings = create_scale_item("UI/Main_settings.png", this, &Menu::menu_back)) {
        settings->setTag(kSettings);
        auto* menu = engine::Menu::create({settings});
        menu->setPosition(kSettingsAt);
        addChild(menu, 0, kSettings);
        drawn_.push_back(menu);
    }

    const float middle = engine::Director::getInstance()->getVisibleSize().width / 2;
    for (const Button& button : kButtons) {
        engine::MenuItem* item = create_scale_item(button.image, this, &Menu::menu_back);
        if (!item) continue;
        item->setTag(button.tag);
        auto* menu = engine::Menu::create({item});
        menu->setPosition(button.tag == kStart ? engine::Point(middle, button.position.y) : button.position);
        addChild(menu, 0, button.tag);
        drawn_.push_back(menu);
    }
}

void Menu::drawDailyMission() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    loadGlobal(isTodaySendMission);
    if (!isTodaySendMission) {
        engine::seedRandom(static_cast<uint32_t>(engine::Clock::shared().now()));
        // The remainder by 9 gives 0 to 8, so 9 never comes up.
        const int mission = engine::randomInt() % kDailyMissionKinds;
        // A new mission starts from nothing: progress counted under yesterday's
        // mission since the day changed is not credited to this one. Whether
        // today's reward was taken is kept, so there is at most one a day.
        const bool saved = store->writeTogether([&] {
            saveGlobalAs(TODAYMISSION, mission);
            saveGlobalAs(isTodaySendMission, true);
            saveGlobalAs(MISSIONKILL, 0);
            saveGlobalAs(TODAYMISSIONISCOMPLETE, false);
        });
        // The globals follow only once the store has taken all four values. After a failed write
        // isTodaySendMission stays false here, and the next build of the menu tries again.
        if (saved) {
            isTodaySendMission = true;
            MISSIONKILL = 0;
            TODAYMISSIONISCOMPLETE = false;
        }
    }
    // Needed on both paths: a mission just drawn was written to the store but not set in the
    // global above.
    loadGlobal(TODAYMISSION);
}

void Menu::menu_back(engine::Ref* sender) {
    // Played before the switch acts: turning the sound off starts the click and then stops it with
    // the other effects, and turning it on makes no click.
    if (MUSIC_IS_PLAY) audio()->playEffect("audio/effect/button.mp3");
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case kStart:
            // Set before TexturnLoad::scene() is called, so the loading screen finds it true while
            // it is being built.
            IsMainMenu = true;
            engine::Director::getInstance()->replaceScene(TexturnLoad::scene());
            break;
        case kHelp:
        case kAbout:
            // The button tags 11 and 12 are not the kinds HelpShow expects, 0 and 1, so they are
            // translated here.
            if (HelpShow* panel = HelpShow::create(static_cast<engine::Node*>(sender)->getTag() == kHelp
                                                       ? HelpShow::kHelp
                                                       : HelpShow::kAbout))
                addChild(panel, kHelpZ);
            break;
        case kExit:
            sendHostRequest(engine::HostBridge::kRequestExit);
            break;
        case kMusic:
            // No redraw here, unlike the switch in the settings panel: the tapped toggle changes
            // its own picture.
            switchMusic();
            break;
        case kSettings:
            openSettings();
            break;
        default:
            break;
    }
}

void Menu::switchMusic() {
    if (MUSIC_IS_PLAY) {
        MUSIC_IS_PLAY = 0;
        audio()->stopBackgroundMusic();
        audio()->stopAllEffects();
        // Nothing plays now: the next screen that wants its track starts it.
        std::fill(std::begin(MUSIC_BACKGROUND_PLAY), std::end(MUSIC_BACKGROUND_PLAY), false);
    } else {
        MUSIC_IS_PLAY = 1;
        playMenuMusic();
    }
    saveGlobal(MUSIC_IS_PLAY);
}

// Both callbacks hold a bare pointer to this menu; the panel that keeps them is added as its
// child.
void Menu::openSettings() {
    SettingsPanel::Owner owner;
    owner.switchSound = [this] {
        switchMusic();
        redraw();  // the switch shows the new state
    };
    owner.redraw = [this] { redraw(); };
    if (SettingsPanel* panel = SettingsPanel::create(std::move(owner))) addChild(panel, kSettingsZ);
}

void Menu::createLoginAward(float) {
    // schedule repeats at its interval, so the timer is taken off first and the award is checked
    // once per menu.
    unschedule(&Menu::createLoginAward);
    LoginAward* award = LoginAward::create();
    if (!award) return;
    // Over a panel opened in the meantime (it takes the touches first, so it must be seen first).
    addChild(award, kSettingsZ + 1);
    // Nothing due today: the panel goes again before it is ever drawn.
    if (award->showFlag() == 0) award->removeFromParent();
}

void Menu::keyBackClicked() { sendHostRequest(engine::HostBridge::kRequestExit); }
