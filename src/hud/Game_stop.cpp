/*
 * Builds the pause panel over the battle and carries out its choices. menu_back reads the tag of
 * the pressed item and calls the matching step: go on, leave, restart, switch the sound or open
 * the settings. The panel resumes the director on its ways out but does not pause it itself. What
 * it draws depends on MUSIC_IS_PLAY, so a change made from the settings panel is shown by
 * rebuilding everything through redraw.
 */
#include "hud/Game_stop.h"

#include "engine/base/CreateWith.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "hud/SettingsPanel.h"
#include "state/HostKind.h"
#include "state/LevelTable.h"
#include "state/Navigation.h"
#include "state/SavedState.h"
#include "state/create_scale_item.h"
#include "state/globals.h"

namespace {

constexpr int kTouchPriority = -128;

struct ButtonPlace {
    int tag;
    const char* image;
    engine::Point position;
};
// In the order they are added; the music toggle sits between resume and leave.
constexpr ButtonPlace kResumeButton = {Game_stop::kResume, "UI/RGame.png", {399, 285}};
constexpr engine::Point kMusicPosition = {443, 337};
// Beside the music toggle, mirrored about the middle.
constexpr ButtonPlace kSettingsButton = {Game_stop::kSettings, "UI/settings.png", {355, 337}};
constexpr ButtonPlace kLaterButtons[2] = {{Game_stop::kLeave, "UI/Egame.png", {399, 147}},
                                          {Game_stop::kRestart, "UI/Restart.png", {399, 219}}};

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

}  // namespace

Game_stop* Game_stop::create() { return engine::createWith(new Game_stop(), &Game_stop::init); }

bool Game_stop::init() {
    if (!engine::Layer::init()) return false;
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    visible_ = engine::Director::getInstance()->getVisibleSize();
    build();
    return true;
}

// Drops all children and builds new ones, so a menu obtained earlier from menuOf must not be used
// afterwards.
void Game_stop::redraw() {
    removeAllChildrenWithCleanup(true);
    build();
}

void Game_stop::build() {
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 155}, visible_.width, visible_.height));
    if (auto* bg = engine::Sprite::create("UI/game_pause_bg.png")) {
        bg->setPosition(visible_.width / 2, visible_.height / 2);
        addChild(bg);
    }

    // Gives each button a menu of its own. The tag goes on both: menu_back reads it from the item,
    // menuOf finds the menu by it.
    auto addButton = [this](const ButtonPlace& place) {
        engine::MenuItem* item = create_scale_item(place.image, this, &Game_stop::menu_back);
        if (!item) return;
        item->setTag(place.tag);
        auto* menu = engine::Menu::create(item, nullptr);
        menu->setPosition(place.position);
        addChild(menu, 0, place.tag);
    };
    addButton(kResumeButton);

    auto* on = engine::MenuItemImage::create("UI/music_on.png", "UI/music_on.png");
    auto* off = engine::MenuItemImage::create("UI/music_off.png", "UI/music_off.png");
    // The toggle shows its first item: the one that tells the current state.
    auto* toggle = MUSIC_IS_PLAY == 1
                       ? engine::MenuItemToggle::create(this, &Game_stop::menu_back, {on, off})
                       : engine::MenuItemToggle::create(this, &Game_stop::menu_back, {off, on});
    if (toggle) {
        toggle->setTag(kMusic);
        auto* menu = engine::Menu::create(toggle, nullptr);
        menu->setPosition(kMusicPosition);
        addChild(menu, 0, kMusic);
    }

    for (const ButtonPlace& place : kLaterButtons) addButton(place);
    addButton(kSettingsButton);  // the bindings are listed from the settings panel
}

bool Game_stop::touchBegan(engine::Touch*, engine::Event*) { return true; }

// Back means resume, on desktop hosts only. The extra reference is needed because resume takes the
// panel off its parent, which may hold the last one.
void Game_stop::keyBackClicked() {
    if (!isDesktopHost()) return;
    engine::RefPtr<Game_stop> keep(this);
    resume();
}

// The cast is unchecked, so pass only tags that build gives to menus. The result is null for a
// button that could not be made.
engine::Menu* Game_stop::menuOf(int tag) const { return static_cast<engine::Menu*>(getChildByTag(tag)); }

void Game_stop::menu_back(engine::Ref* sender) {
    // Tested before the choice is carried out: switching the sound on makes no click, and the
    // click of switching it off is cut short by stopAllEffects.
    if (MUSIC_IS_PLAY != 0) audio()->playEffect("audio/effect/button.mp3");
    // Resume takes the panel off its parent: keep it alive until the handler is done.
    engine::RefPtr<Game_stop> keep(this);
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case kResume:
            resume();
            break;
        case kLeave:
            leave();
            break;
        case kRestart:
            restart();
            break;
        case kMusic:
            switchMusic();
            break;
        case kSettings:
            openSettings();
            break;
        default:
            break;
    }
}

void Game_stop::openSettings() {
    // Over the pause panel, on the battle's root; the pause panel stays under it.
    engine::Node* root = getParent();
    if (!root) return;
    // Both callbacks hold a plain `this`, so the pause panel has to live as long as the settings
    // panel can call them.
    SettingsPanel::Owner owner;
    owner.switchSound = [this] {
        switchMusic();
        redraw();  // the toggle shows the new state
    };
    owner.redraw = [this] { redraw(); };
    if (SettingsPanel* panel = SettingsPanel::create(std::move(owner))) root->addChild(panel, kSettingsZ);
}

// The caller must hold a reference, since removeFromParent may drop the last other one. With sound
// off the effect handles are left alone. Otherwise ACMusicID 1 resumes the effect in slot 2,
// ACMusicID 2 starts the bombing loop anew in slot 0, and slot 3 is resumed in either case.
void Game_stop::resume() {
    isPause = 0;
    engine::Director::getInstance()->resume();
    removeFromParent();
    if (MUSIC_IS_PLAY == 0) return;
    if (ACMusicID == 1) {
        audio()->resumeEffect(SOUND_EFFECT_ID[2]);
    } else if (ACMusicID == 2) {
        // The controls stopped the bombing loop on opening; a loop still running
        // (paused by the back key) would otherwise be lost and play for ever.
        audio()->stopEffect(SOUND_EFFECT_ID[0]);
        SOUND_EFFECT_ID[0] = audio()->playEffect("audio/effect/dazhao1bomb.ogg", true);
    }
    audio()->resumeEffect(SOUND_EFFECT_ID[3]);
}

void Game_stop::leave() {
    auto* director = engine::Director::getInstance();
    director->resume();
    // Set before the loading screen opens, which uses it to choose the level map instead of the
    // battle.
    IsMainMenu = true;
    goToLoadingScreen();
}

void Game_stop::restart() {
    auto* director = engine::Director::getInstance();
    IsMainMenu = false;
    // Level numbers count from 1 to kLevelCount; any other value must not reach the conversion to
    // a map.
    if (GUANKA_SHU >= 1 && GUANKA_SHU <= kLevelCount) {
        // The game state is reset for the map before the loading screen takes over.
        init_game_for_map(convertLevelNumber(GUANKA_SHU));
        goToLoadingScreen();
    }
    director->resume();
}

// Switching off stops the music and all effects, looping ones included. Switching on starts the
// music from its beginning, but brings back none of the stopped effects.
void Game_stop::switchMusic() {
    if (MUSIC_IS_PLAY != 0) {
        audio()->stopBackgroundMusic();
        audio()->stopAllEffects();
        MUSIC_IS_PLAY = 0;
    } else {
        audio()->playBackgroundMusic("audio/bgMusic/soundGame.ogg", true);
        MUSIC_IS_PLAY = 1;
    }
    // Comes after both branches, so that saveGlobal gets the new value.
    saveGlobal(MUSIC_IS_PLAY);
}
