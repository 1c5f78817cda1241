/*
 * Drives the main menu as a player would, by pressing its buttons, touching the screen and letting
 * frames pass, then checks the globals, the saved keys, the recorded audio calls and the scene
 * that is running. A later launch is imitated by resetting the director and opening the menu again
 * while the store keeps its values, so a test can write a key first and see the menu take it up.
 * Tests that depend on the date set the shared clock before the menu opens.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/ui/MenuItemToggle.h"
#include "frontend/GuanKa.h"
#include "frontend/HelpShow.h"
#include "frontend/LoginAward.h"
#include "frontend/Menu.h"
#include "frontend/TexturnLoad.h"
#include "state/HostKind.h"
#include "state/Text.h"
#include "state/Version.h"
#include "state/globals.h"

namespace {

using Kind = engine::NullAudioEngine::Kind;

class MainMenu : public FrontEnd {
protected:
    // Runs one frame itself, which counts for animations and timers: a test that needs an exact
    // number of frames has to enter the scene on its own.
    Menu* open() {
        director()->runWithScene(Menu::scene());
        frames(1);
        return screen<Menu>();
    }
    // A later start: the login award has recorded a date before.
    void startedBefore() { store()->setIntegerForKey("tYear", 2026); }
    // The toggle is taken as the first child of the menu tagged kMusic. The cast is unchecked, so
    // another item placed before it would break this helper.
    static engine::MenuItemToggle* musicSwitch(Menu* menu) {
        return static_cast<engine::MenuItemToggle*>(menu->menuOf(Menu::kMusic)->getChildren().front());
    }
    // Counts direct children only; a T deeper in the tree is not found.
    template <typename T>
    static int childrenOf(Menu* menu) {
        int n = 0;
        for (engine::Node* child : menu->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
    // Null when no such panel is a direct child, which is how the tests tell that it has closed.
    static HelpShow* panelOn(Menu* menu) {
        for (engine::Node* child : menu->getChildren())
            if (auto* panel = dynamic_cast<HelpShow*>(child)) return panel;
        return nullptr;
    }
};

TEST_F(MainMenu, FirstLaunchSavesTheFlareLessonAndSwitchesMusicOnBeforeAnythingIsShown) {
    // No scene owns this menu, so the reference keeps it alive. Everything checked below must
    // therefore have happened inside create().
    engine::RefPtr<Menu> menu(Menu::create());  // built, not yet drawn
    EXPECT_EQ(stored("teachFlare"), 1);
    EXPECT_TRUE(TEACH_USE_FLARE);
    EXPECT_EQ(MUSIC_IS_PLAY, 1);
    EXPECT_EQ(audio().count(Kind::PlayMusic, "audio/bgMusic/menu.mp3"), 1);
    EXPECT_TRUE(MUSIC_BACKGROUND_PLAY[0]);
}

TEST_F(MainMenu, PicturesAndButtonsStandWhereThePlayerLooksForThem) {
    Menu* menu = open();
    ASSERT_NE(menu, nullptr);
    const struct {
        int tag;
        engine::Point at;
    } buttons[] = {{Menu::kStart, {400, 144}},
                   {Menu::kHelp, {76, 173}},
                   {Menu::kAbout, {76, 73}},
                   {Menu::kExit, {727, 73}},
                   {Menu::kMusic, {727, 420}}};
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.tag);
        ASSERT_NE(menu->menuOf(button.tag), nullptr);
        EXPECT_EQ(menu->menuOf(button.tag)->getPosition(), button.at);
    }
    // The title is recognised by its picture among the menu's children.
    engine::Node* title = nullptr;
    for (engine::Node* child : menu->getChildren())
        if (shows(child, "UI/tile.png")) title = child;
    ASSERT_NE(title, nullptr);
    // One frame has passed since the menu opened, so the title is still above its resting height
    // of 310; after 0.7 s it must have arrived.
    EXPECT_GT(title->getPositionY(), 310.0f);  // on its way down from 384
    seconds(0.7f);
    EXPECT_EQ(title->getPosition(), engine::Point(400, 310));
    EXPECT_TRUE(menu->isKeypadEnabled());
}

TEST_F(MainMenu, TheMusicSwitchShowsTheSavedStateAndTurnsTheMusicOffAndOn) {
    for (const int saved : {1, 0}) {
        SCOPED_TRACE(saved);
        director()->resetForTests();
        // A first launch switches the music on, so a saved 0 can only be tried on a later start.
        startedBefore();
        store()->setIntegerForKey("isMusicPlay", saved);
        engine::MenuItemToggle* toggle = musicSwitch(open());
        // The saved state decides the order of the two pictures, not the index: with 0 saved, the
        // "off" picture is item 0, and the selected index is 0 in both cases.
        const char* first = saved ? "UI/Main_music_on.png" : "UI/Main_music_off.png";
        EXPECT_TRUE(shows(toggle->getSubItems()[0]->getChildren().front(), first));
        EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    }

    director()->resetForTests();
    store()->setIntegerForKey("isMusicPlay", 1);
    Menu* menu = open();
    // Forgets the calls made while the menu opened, so the counts below belong to the press alone.
    audio().clearCalls();
    press(menu->menuOf(Menu::kMusic));
    EXPECT_EQ(MUSIC_IS_PLAY, 0);
    EXPECT_EQ(stored("isMusicPlay"), 0);
    EXPECT_EQ(audio().count(Kind::StopMusic), 1);
    EXPECT_EQ(audio().count(Kind::StopAllEffects), 1);
    EXPECT_EQ(audio().count(Kind::PlayEffect, "audio/effect/button.mp3"), 1);  // pressed while on
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(MUSIC_BACKGROUND_PLAY[0]);  // nothing is playing now

    audio().clearCalls();
    press(menu->menuOf(Menu::kMusic));
    EXPECT_EQ(MUSIC_IS_PLAY, 1);
    EXPECT_EQ(stored("isMusicPlay"), 1);
    EXPECT_EQ(audio().count(Kind::PlayMusic, "audio/bgMusic/menu.mp3"), 1);
    EXPECT_TRUE(audio().musicLoops());
    EXPECT_EQ(audio().count(Kind::PlayEffect), 0);  // pressed while off
    EXPECT_TRUE(MUSIC_BACKGROUND_PLAY[0]);
}

TEST_F(MainMenu, TheDailyMissionIsDrawnOnceADayFromNineAndStartsFromNothing) {
    startedBefore();
    // Yesterday's mission was under way and its reward taken.
    store()->setIntegerForKey("missionKill", 37);
    store()->setBoolForKey("toDayMissionCom", true);
    store()->setBoolForKey("isTodayMissionReceive", true);
    engine::Clock::shared().setManualTime({2026, 12, 24, 9, 30, 0});
    open();
    // The draw may give any mission in the range, so the value is kept to compare with the second
    // start.
    const int drawn = TODAYMISSION;
    EXPECT_GE(drawn, 0);
    EXPECT_LE(drawn, 8);
    EXPECT_EQ(stored("todayMission"), drawn);
    EXPECT_EQ(stored("misssionIsSend"), 1);
    EXPECT_TRUE(isTodaySendMission);
    EXPECT_EQ(MISSIONKILL, 0);
    EXPECT_EQ(stored("missionKill"), 0);
    EXPECT_FALSE(TODAYMISSIONISCOMPLETE);
    EXPECT_EQ(stored("toDayMissionCom"), 0);
    EXPECT_TRUE(isTodayMissionReceive);  // at most one reward a day

    // A second start the same day, at another time: the same mission, its progress kept.
    store()->setIntegerForKey("missionKill", 12);
    engine::Clock::shared().setManualTime({2026, 12, 24, 17, 5, 42});
    director()->resetForTests();
    open();
    EXPECT_EQ(TODAYMISSION, drawn);
    EXPECT_EQ(MISSIONKILL, 12);

    // Draws over many days take every mission 0 to 8 and never the tenth.
    std::set<int> seen;
    for (int day = 1; day <= 120; ++day) {
        // Clearing the sent flag lets the next opening draw again.
        store()->setBoolForKey("misssionIsSend", false);
        // The remainders keep every date valid: months 1 to 12 and days 1 to 28. For example, day
        // 1 gives 2 February, 01:01, and day 120 gives 9 January, 00:00.
        engine::Clock::shared().setManualTime({2027, 1 + day % 12, 1 + day % 28, day % 24, day % 60, 0});
        director()->resetForTests();
        open();
        ASSERT_GE(TODAYMISSION, 0);
        ASSERT_LE(TODAYMISSION, 8);
        seen.insert(TODAYMISSION);
    }
    // Nine different values within 0 to 8 mean that each mission came up at least once.
    EXPECT_EQ(seen.size(), 9u);
}

TEST_F(MainMenu, TheLoginAwardComesAQuarterSecondAfterTheMenuAndOnlyWhenDue) {
    engine::Clock::shared().setManualTime({2026, 12, 24, 9, 30, 0});
    // Entered without open(), whose extra frame would spoil the count: 14 frames of 1/60 s stay
    // below 0.25 s, and two more reach 0.267 s.
    director()->runWithScene(Menu::scene());
    Menu* menu = screen<Menu>();
    frames(14);  // 0.233 s
    EXPECT_EQ(childrenOf<LoginAward>(menu), 0);
    frames(2);
    EXPECT_EQ(childrenOf<LoginAward>(menu), 1);
    // The timer must stop after it has fired; otherwise the two seconds that follow would bring
    // further panels.
    EXPECT_FALSE(menu->isScheduled(&Menu::createLoginAward));
    seconds(2);
    EXPECT_EQ(childrenOf<LoginAward>(menu), 1);

    // Later the same day the award is taken: the panel is not shown at all.
    director()->resetForTests();
    menu = open();
    seconds(0.5f);
    EXPECT_EQ(childrenOf<LoginAward>(menu), 0);
    // The timer is taken off as well when there was no award to show.
    EXPECT_FALSE(menu->isScheduled(&Menu::createLoginAward));
}

TEST_F(MainMenu, HelpAndAboutTakeATouchOnStartAndCloseWhenItEnds) {
    const struct {
        int button;
        const char* picture;
    } kinds[] = {{Menu::kHelp, "UI/helpShow.jpg"}, {Menu::kAbout, "UI/aboutShow.jpg"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.picture);
        director()->resetForTests();
        Menu* menu = open();
        press(menu->menuOf(kind.button));
        HelpShow* panel = panelOn(menu);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getZOrder(), 10);
        EXPECT_TRUE(shows(panel->picture(), kind.picture));
        EXPECT_EQ(panel->picture()->getPosition(), engine::Point(400, 240));

        // Down on Start: the panel holds the touch and stays up until it ends.
        touches()->touchesBegan(1, {400, 144});
        frames(1);
        EXPECT_EQ(panelOn(menu), panel);
        touches()->touchesEnded(1, {400, 144});
        // The end of the touch closes the panel within two frames, and the scene is still the
        // menu: Start, under the finger, did not receive the press.
        frames(2);
        EXPECT_EQ(panelOn(menu), nullptr);
        EXPECT_EQ(runningSceneName(), "Menu");
    }
    EXPECT_EQ(HelpShow::create(2)->picture(), nullptr);  // a kind with no picture shows nothing
}

TEST_F(MainMenu, HelpSpeaksOfTouchOnThePhoneAndInTheBrowserAndOfTheMouseOnTheDesktopAboutGivesTheVersion) {
    auto words = [](HelpShow* page) {
        std::vector<std::string> lines;
        for (engine::Label* line : page->lines()) lines.push_back(line->getString());
        return lines;
    };
    auto firstParagraph = [](const char* key) {
        const std::string& all = tr(key);
        // With no line break in the text, find gives npos and substr returns the whole of it.
        return all.substr(0, all.find('\n'));
    };
    for (auto language : {engine::Language::Chinese, engine::Language::English}) {
        setLanguage(language);
        for (HostKind host : {HostKind::Phone, HostKind::Desktop, HostKind::Browser}) {
            // Packs both loop values into one number for the trace: the tens tell the host, the
            // units the language.
            SCOPED_TRACE(static_cast<int>(host) * 10 + static_cast<int>(language));
            setHostKind(host);
            const bool mouse = host == HostKind::Desktop;
            const std::vector<std::string> help = words(HelpShow::create(HelpShow::kHelp));
            ASSERT_GE(help.size(), 3u);
            EXPECT_EQ(help.front(), firstParagraph(mouse ? "help.desktop" : "help.touch"));
            EXPECT_EQ(help.back(), tr(mouse ? "help.back.desktop" : "help.back.touch"));
            const std::vector<std::string> about = words(HelpShow::create(HelpShow::kAbout));
            ASSERT_GE(about.size(), 3u);
            // The version stands in the line before the last. Its {V} placeholder must have been
            // replaced, which the next check confirms.
            EXPECT_NE(about[about.size() - 2].find(gameVersion()), std::string::npos) << about[about.size() - 2];
            EXPECT_EQ(about[about.size() - 2].find("{V}"), std::string::npos);
        }
    }
    // Both settings outlast the loop, so they are put back for whatever runs next.
    setHostKind(HostKind::Phone);
    setLanguage(engine::Language::Chinese);
    EXPECT_STRNE(gameVersion(), "0") << "the build names the version";
}

TEST_F(MainMenu, StartLeadsThroughTheLoadingScreenToTheMap) {
    Menu* menu = open();
    // Cleared by hand, so that the true below can only come from the press on Start.
    IsMainMenu = false;
    press(menu->menuOf(Menu::kStart));
    EXPECT_TRUE(IsMainMenu);
    frames(1);
    EXPECT_EQ(runningSceneName(), "TexturnLoad");
    frames(3);
    EXPECT_EQ(runningSceneName(), "GuanKa");
}

TEST_F(MainMenu, ExitAndTheBackKeyAskTheHostToClose) {
    // The engine owns the new bridge; the test only borrows the pointer to read the recorded
    // requests.
    auto* host = static_cast<engine::NullHostBridge*>(
        engine::HostBridge::setInstance(std::make_unique<engine::NullHostBridge>()));
    Menu* menu = open();
    press(menu->menuOf(Menu::kExit));
    EXPECT_EQ(host->requests(), std::vector<int>{engine::HostBridge::kRequestExit});
    director()->getKeypadDispatcher()->dispatchBackClicked();
    // The list holds both requests in order, the Exit button's and then the back key's, each with
    // the value 0 of kRequestExit.
    EXPECT_EQ(host->requests(), (std::vector<int>{0, 0}));
}

}  // namespace
