// The settings panel through real touches, over the main menu and over the pause panel.
#include <gtest/gtest.h>

#include "FrontEndFixture.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/Slider.h"
#include "frontend/Menu.h"
#include "hud/Game_stop.h"
#include "hud/SettingsPanel.h"
#include "state/FullScreenSwitch.h"
#include "state/GameSettings.h"
#include "state/HostKind.h"
#include "state/Text.h"
#include "state/globals.h"

namespace {

using Group = engine::AudioEngine::Group;
using engine::Language;

// Any code point of the CJK blocks in a UTF-8 text.
bool hasChinese(const std::string& text) {
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xE3 && lead <= 0xE9) return true;
    }
    return false;
}

class Settings : public FrontEnd {
protected:
    void TearDown() override {
        setLanguage(Language::Chinese);
        setHostKind(HostKind::Phone);
        FullScreenSwitch::uninstall();
        GameSettings::setRunLanguage(std::nullopt, Language::Chinese);
        FrontEnd::TearDown();
    }
    Menu* openMenu() {
        store()->setIntegerForKey("tYear", 2026);
        director()->runWithScene(Menu::scene());
        frames(1);
        return screen<Menu>();
    }
    template <typename T>
    static T* childOf(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    static engine::Point at(const engine::Node* node) { return node->convertToWorldSpace({0, 0}); }
    // The middle of a slider's track plus `share` of its half-length.
    static engine::Point onTrack(const engine::Slider* slider, float share) {
        const engine::Point left = slider->convertToWorldSpace({0, engine::Slider::kThumbRadius});
        return {left.x + slider->getContentSize().width * share, left.y};
    }
    static void pressSwitch(SettingsPanel* panel, SettingsPanel::Row row) {
        press(panel->button(SettingsPanel::switchTag(row)));
    }
    static void back() { director()->getKeypadDispatcher()->dispatchBackClicked(); }
    // Every label on the panel.
    static std::vector<std::string> texts(engine::Node* node) {
        std::vector<std::string> all;
        if (auto* label = dynamic_cast<engine::Label*>(node)) all.push_back(label->getString());
        for (engine::Node* child : node->getChildren())
            for (std::string& t : texts(child)) all.push_back(std::move(t));
        return all;
    }
};

TEST_F(Settings, FromTheMenuEveryControlWorksByTouchAndIsKept) {
    Menu* menu = openMenu();
    ASSERT_NE(menu->menuOf(Menu::kSettings), nullptr);
    EXPECT_EQ(at(menu->menuOf(Menu::kSettings)), engine::Point(645, 420));
    press(menu->menuOf(Menu::kSettings));
    SettingsPanel* panel = childOf<SettingsPanel>(menu);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->hasRow(SettingsPanel::kFullScreen)) << "a phone has no full screen to switch";

    // Defaults: full volumes, flashing as it is, the shake on.
    EXPECT_EQ(panel->slider(SettingsPanel::kMusicVolume)->value(), 100);
    EXPECT_EQ(panel->slider(SettingsPanel::kEffectsVolume)->value(), 100);
    EXPECT_FALSE(GameSettings::reducedFlashing());
    EXPECT_TRUE(GameSettings::screenShake());

    // A tap on the track, and a drag, each reach the store and the audio engine at once.
    tap(onTrack(panel->slider(SettingsPanel::kMusicVolume), 0.2f));
    EXPECT_EQ(stored("musicVolume"), 20);
    EXPECT_FLOAT_EQ(audio().groupVolume(Group::Music), 0.2f);
    const engine::Point from = onTrack(panel->slider(SettingsPanel::kEffectsVolume), 1.0f);
    touches()->touchesBegan(1, from);
    touches()->touchesMoved(1, onTrack(panel->slider(SettingsPanel::kEffectsVolume), 0.6f));
    EXPECT_FLOAT_EQ(audio().groupVolume(Group::Effects), 0.6f) << "heard during the drag";
    touches()->touchesMoved(1, onTrack(panel->slider(SettingsPanel::kEffectsVolume), 0.3f));
    touches()->touchesEnded(1, onTrack(panel->slider(SettingsPanel::kEffectsVolume), 0.3f));
    EXPECT_EQ(stored("effectsVolume"), 30);
    EXPECT_FLOAT_EQ(audio().groupVolume(Group::Effects), 0.3f);

    pressSwitch(panel, SettingsPanel::kReducedFlashing);
    pressSwitch(panel, SettingsPanel::kScreenShake);
    EXPECT_EQ(stored("reducedFlashing"), 1);
    EXPECT_EQ(stored("screenShake"), 0);
    EXPECT_TRUE(GameSettings::reducedFlashing());
    EXPECT_FALSE(GameSettings::screenShake());

    // The panel takes every touch: Start under it does nothing.
    tap({400, 144});
    EXPECT_NE(screen<Menu>(), nullptr);
    EXPECT_EQ(childOf<SettingsPanel>(menu), panel);

    // The back key closes the panel and not the game (the menu's back key would ask to exit).
    back();
    EXPECT_EQ(childOf<SettingsPanel>(menu), nullptr);

    // A later start on the same store: the volumes reach a fresh audio engine.
    auto* fresh = static_cast<engine::NullAudioEngine*>(
        engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>()));
    GameSettings::applyAtStart();
    EXPECT_FLOAT_EQ(fresh->groupVolume(Group::Music), 0.2f);
    EXPECT_FLOAT_EQ(fresh->groupVolume(Group::Effects), 0.3f);
    EXPECT_TRUE(GameSettings::reducedFlashing());
    EXPECT_FALSE(GameSettings::screenShake());
}

TEST_F(Settings, ThePanelsSoundSwitchAndTheMenusAgreeAtEveryMoment) {
    store()->setIntegerForKey("isMusicPlay", 1);
    Menu* menu = openMenu();
    ASSERT_EQ(MUSIC_IS_PLAY, 1);
    press(menu->menuOf(Menu::kSettings));
    SettingsPanel* panel = childOf<SettingsPanel>(menu);
    ASSERT_NE(panel, nullptr);
    auto menuSwitchShowsOn = [&] {
        auto* toggle = static_cast<engine::MenuItemToggle*>(menu->menuOf(Menu::kMusic)->getChildren().front());
        auto* shown = dynamic_cast<engine::MenuItemSprite*>(toggle->selectedItem());
        return shows(shown->getNormalImage(), "UI/Main_music_on.png");
    };
    EXPECT_TRUE(menuSwitchShowsOn());
    pressSwitch(panel, SettingsPanel::kSound);
    EXPECT_EQ(MUSIC_IS_PLAY, 0);
    EXPECT_EQ(stored("isMusicPlay"), 0);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(menuSwitchShowsOn());
    // The panel's buttons still come before the redrawn menu's.
    pressSwitch(panel, SettingsPanel::kSound);
    EXPECT_EQ(MUSIC_IS_PLAY, 1);
    EXPECT_EQ(audio().musicPath(), "audio/bgMusic/menu.mp3");
    EXPECT_TRUE(menuSwitchShowsOn());
    back();
    // And the other way: the menu's switch, then the panel opened again shows it.
    press(menu->menuOf(Menu::kMusic));
    EXPECT_EQ(MUSIC_IS_PLAY, 0);
    press(menu->menuOf(Menu::kSettings));
    panel = childOf<SettingsPanel>(menu);
    auto texts = Settings::texts(panel->button(SettingsPanel::switchTag(SettingsPanel::kSound)));
    EXPECT_EQ(texts, std::vector<std::string>{tr("settings.off")});
}

TEST_F(Settings, TheLanguageSwitchesLiveAndWinsOverTheLocaleAtLaterStarts) {
    Menu* menu = openMenu();
    ASSERT_EQ(currentLanguage(), Language::Chinese);
    press(menu->menuOf(Menu::kSettings));
    SettingsPanel* panel = childOf<SettingsPanel>(menu);
    ASSERT_NE(panel, nullptr);
    press(panel->button(SettingsPanel::kEnglish));
    EXPECT_EQ(currentLanguage(), Language::English);
    EXPECT_EQ(stored("language"), 2);
    // The menu under the panel is drawn again from the English pictures; no Chinese is left on the panel.
    auto* start = static_cast<engine::MenuItemSprite*>(menu->menuOf(Menu::kStart)->getChildren().front());
    EXPECT_EQ(static_cast<engine::Sprite*>(start->getNormalImage())->getTexture()->getPath(),
              std::string(KORDO_RES_DIR) + "/en/UI/start.png");
    for (const std::string& text : texts(panel)) EXPECT_FALSE(hasChinese(text)) << text;
    EXPECT_EQ(childOf<SettingsPanel>(menu), panel) << "the panel stays open over the redrawn menu";
    // Its buttons still answer before the menu's new ones.
    press(panel->button(SettingsPanel::kClose));
    EXPECT_EQ(childOf<SettingsPanel>(menu), nullptr);

    // Later starts: the choice wins over a Chinese locale; --lang wins over the choice.
    GameSettings::setRunLanguage(std::nullopt, Language::Chinese);
    EXPECT_EQ(GameSettings::startLanguage(), Language::English);
    GameSettings::setRunLanguage(Language::Chinese, Language::English);
    EXPECT_EQ(GameSettings::startLanguage(), Language::Chinese);
    store()->setIntegerForKey("language", 0);
    GameSettings::setRunLanguage(std::nullopt, Language::English);
    EXPECT_EQ(GameSettings::startLanguage(), Language::English) << "no choice: the locale";
}

TEST_F(Settings, OverThePausePanelTheBackKeyClosesOnlyTheSettings) {
    setHostKind(HostKind::Desktop);  // where Escape would also resume the battle
    bool fullScreen = false;
    FullScreenSwitch::install([&] { return fullScreen; }, [&](bool on) { fullScreen = on; });
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* root = engine::Layer::create();
    scene->addChild(root);
    director()->runWithScene(scene);
    frames(1);
    MUSIC_IS_PLAY = 1;
    director()->pause();
    isPause = 1;
    Game_stop* pause = Game_stop::create();
    root->addChild(pause, 11);
    ASSERT_NE(pause->menuOf(Game_stop::kSettings), nullptr);
    EXPECT_EQ(at(pause->menuOf(Game_stop::kSettings)), engine::Point(355, 337));
    press(pause->menuOf(Game_stop::kSettings));
    SettingsPanel* panel = childOf<SettingsPanel>(root);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->hasRow(SettingsPanel::kFullScreen));
    pressSwitch(panel, SettingsPanel::kFullScreen);
    EXPECT_TRUE(fullScreen);

    // The sound switch here is the pause panel's: the battle track comes back with it.
    pressSwitch(panel, SettingsPanel::kSound);
    EXPECT_EQ(MUSIC_IS_PLAY, 0);
    pressSwitch(panel, SettingsPanel::kSound);
    EXPECT_EQ(MUSIC_IS_PLAY, 1);
    EXPECT_EQ(audio().musicPath(), "audio/bgMusic/soundGame.ogg");

    // A drag under way is undone by the first back key, the panel closed by the second.
    engine::Slider* music = panel->slider(SettingsPanel::kMusicVolume);
    touches()->touchesBegan(1, onTrack(music, 1.0f));
    touches()->touchesMoved(1, onTrack(music, 0.0f));
    EXPECT_EQ(music->value(), 0);
    back();
    EXPECT_EQ(music->value(), 100);
    EXPECT_EQ(stored("musicVolume"), 100);
    touches()->touchesEnded(1, onTrack(music, 0.0f));
    back();
    EXPECT_EQ(childOf<SettingsPanel>(root), nullptr);
    EXPECT_EQ(pause->getParent(), root) << "the battle stays paused";
    EXPECT_EQ(isPause, 1);
    EXPECT_TRUE(director()->isPaused());
    director()->resume();
}

}  // namespace
