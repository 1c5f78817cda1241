// A session played through the desktop window, recorded with --record's
// recorder, replays under the QA console to the same globals and store.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <sstream>

#include "app/DesktopHost.h"
#include "app/KeyPadControls.h"
#include "app/GameFixture.h"
#include "app/QaConsole.h"
#include "app/QaEngineCommands.h"
#include "engine/app/Lifecycle.h"
#include "engine/base/Clock.h"
#include "main/DesktopStart.h"
#include "state/GameSettings.h"
#include "state/Text.h"
#include "state/globals.h"
#include "SdlEvents.h"

namespace {

// Plays a planned session through an SDL window while a recorder writes it down as a script, then
// feeds that script to the QA console on a fresh install and compares the two results. The
// recorder must start before the renderer does, so that the launch is part of the script, and it
// is finished with the director's frame count once the session is over. Between the two runs each
// test calls TearDown and SetUp itself, which gives the replay a store of its own. outcome() turns
// globals and stored settings into one map of strings, so a single comparison covers them all.
class RecordingTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
        setDesktopHost(true);
        installDesktopLifecycle();
    }
    void TearDown() override {
        // The hooks, the host flag and the shared clock outlive the fixture, so they are put back
        // before the base class tears down the rest.
        engine::lifecycleHooks() = {};
        setDesktopHost(false);
        engine::Clock::shared().useSystemTime();
        GameFixture::TearDown();
    }

    // Everything the run leaves behind that a replay must match.
    std::map<std::string, std::string> outcome() {
        std::map<std::string, std::string> seen{
            {"scene", runningSceneName()},
            {"Coin", std::to_string(Coin)},
            {"frames", std::to_string(director()->getTotalFrames())},
            {"unlock_level", std::to_string(unlock_level)},
            {"IsMainMenu", std::to_string(IsMainMenu)},
        };
        engine::UserDefault* store = engine::UserDefault::getInstance();
        // The rows are read through a second connection to the file, which sees only what has been
        // written out, so pending values are flushed first.
        store->flush();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(store->filePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &rows, nullptr);
        // If the query cannot be prepared, rows stays null and the loop is skipped; finalizing a
        // null statement does nothing.
        while (rows && sqlite3_step(rows) == SQLITE_ROW) {
            const auto text = [rows](int column) {
                const unsigned char* t = sqlite3_column_text(rows, column);
                // SQLite returns null for a NULL column, which std::string must not be built from.
                // The text is copied because SQLite may free it at the next step.
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            // The prefix keeps stored keys apart from the globals above. A row with key
            // ShouLeiShu, type 0 and value 1 becomes "store:ShouLeiShu" with "0 1".
            seen["store:" + text(0)] = text(1) + " " + text(2);
        }
        sqlite3_finalize(rows);
        sqlite3_close(db);
        return seen;
    }
};

// A left-button drag, as the window reports it.
SDL_Event mouse(Uint32 type, int x, int y) { return sdl_events::mouse(type, x, y, SDL_BUTTON_LMASK); }
SDL_Event escape() { return sdl_events::key(SDL_KEYDOWN, SDLK_ESCAPE); }
SDL_Event keyDown(SDL_Keycode code) { return sdl_events::key(SDL_KEYDOWN, code); }
SDL_Event keyUp(SDL_Keycode code) { return sdl_events::key(SDL_KEYUP, code); }
SDL_Event windowChange(Uint8 what) { return sdl_events::window(what); }

TEST_F(RecordingTest, AWindowSessionReplaysToTheSameGlobalsAndStore) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::ostringstream script;
    engine::LoopOptions loop;
    loop.window.width = 1280;  // pillarbox: clicks go through the fitted picture
    loop.window.height = 720;
    loop.window.renderer = engine::RendererChoice::Software;
    // As --lang en: the replay must not speak Chinese.
    GameSettings::setRunLanguage(engine::Language::English, engine::Language::Chinese);
    setLanguage(engine::Language::English);
    auto recorder = startRecording(script, loop);
    engine::WindowSession::Failure failure;
    std::string error;
    auto session = engine::WindowSession::open(loop, &failure, &error);
    if (!session) GTEST_SKIP() << error;
    rendererStarted(1280, 720);

    // Window points of design points: 1.5 times, 40 from the left.
    auto at = [](float x, float y) { return std::pair<int, int>(int(40 + x * 1.5f), int((480 - y) * 1.5f)); };
    // The 800x480 design fills the height of 720 at 1.5 times and is then 1200 wide, leaving a 40
    // pixel bar on each side. Design y counts up from the bottom and window y down from the top,
    // so (400, 85) becomes x 640 and y 592.5, cut to 592.
    const auto confirm = at(400, 85);  // the login award's confirm button
    const auto start = at(400, 145);   // the menu's start button
    // Keys are loop frames. The press at 70 moves by (3, 2) before its release at 73 and must
    // still count as a tap on the start button.
    std::map<int, std::vector<SDL_Event>> plan{
        {40, {mouse(SDL_MOUSEBUTTONDOWN, confirm.first, confirm.second)}},
        {43, {mouse(SDL_MOUSEBUTTONUP, confirm.first, confirm.second)}},
        {70, {mouse(SDL_MOUSEBUTTONDOWN, start.first, start.second)}},
        {71, {mouse(SDL_MOUSEMOTION, start.first + 3, start.second + 2)}},
        {73, {mouse(SDL_MOUSEBUTTONUP, start.first + 3, start.second + 2)}},
        {200, {windowChange(SDL_WINDOWEVENT_FOCUS_LOST), windowChange(SDL_WINDOWEVENT_MINIMIZED)}},
        {203, {windowChange(SDL_WINDOWEVENT_RESTORED)}},
        {260, {escape()}},
        {330, {mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEBUTTONUP, 10, 10)}},  // on the bar
    };
    // Events are queued, then pumped, then the game steps, so each event reaches the game in the
    // frame the plan gives it.
    for (int frame = 0; frame < 400; ++frame) {
        if (auto it = plan.find(frame); it != plan.end())
            for (SDL_Event& e : it->second) SDL_PushEvent(&e);
        ASSERT_TRUE(session->pumpEvents());
        director()->mainLoop();
    }
    // The main loop does not step a hidden game, so the director's count falls behind the loop's
    // 400 and is the one to hand over.
    recorder->finish(director()->getTotalFrames());
    const auto played = outcome();
    EXPECT_EQ(played.at("Coin"), "200") << "the award was taken";
    EXPECT_EQ(played.at("scene"), "Menu") << "start led to the map, Escape back to the menu";
    const std::string text = script.str();
    EXPECT_NE(text.find("window hidden\n"), std::string::npos) << text;
    EXPECT_NE(text.find("key back\n"), std::string::npos) << text;
    session.reset();

    EXPECT_NE(text.find("lang en\nlaunch\n"), std::string::npos) << text;

    // A fresh install in the other language replays the script headless, in the recorded one.
    TearDown();
    // This SetUp is paired with the TearDown that the test framework runs at the end.
    SetUp();
    // The replay starts in Chinese, so the English checked below can come only from the script's
    // own lang line.
    GameSettings::setRunLanguage(std::nullopt, engine::Language::Chinese);
    setLanguage(engine::Language::Chinese);
    std::ostringstream out, err;
    QaConsole console(out, err);
    std::istringstream replay(text);
    ASSERT_EQ(console.run(replay), QaConsole::kOk) << err.str() << "\n" << text;
    // The frame count is part of the map, so the replay must also step exactly as many frames as
    // the session did.
    EXPECT_EQ(outcome(), played) << text;
    EXPECT_EQ(currentLanguage(), engine::Language::English);
    // The language settings are static and outlive the test, so they are set back for the tests
    // that follow.
    GameSettings::setRunLanguage(std::nullopt, engine::Language::Chinese);
    setLanguage(engine::Language::Chinese);
}

// The keys walk the menus into the shop and buy a grenade: the recording
// holds the taps they made, as the console's own lines, and replays them.
TEST_F(RecordingTest, AKeyboardSessionReplaysToTheSameStore) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::ostringstream script;
    engine::LoopOptions loop;
    loop.window.renderer = engine::RendererChoice::Software;
    KeyPadControls controls;
    // The options keep only the address, so controls must live as long as the session that uses
    // it.
    loop.input = &controls;
    auto recorder = startRecording(script, loop);
    engine::WindowSession::Failure failure;
    std::string error;
    auto session = engine::WindowSession::open(loop, &failure, &error);
    if (!session) GTEST_SKIP() << error;
    rendererStarted(800, 480);

    // All keys listed for a frame are handled in one pump, in the order written: at frame 400 six
    // keys move the selection, press Return twice and complete the purchase.
    std::map<int, std::vector<SDL_Keycode>> plan{
        {40, {SDLK_RETURN}},                                      // the award's confirm
        {45, {SDLK_TAB, SDLK_TAB, SDLK_TAB, SDLK_RETURN}},        // Start, past the settings and music
        {160, {SDLK_RETURN}}, {190, {SDLK_RETURN}}, {220, {SDLK_RETURN}},
        {250, {SDLK_RETURN}}, {280, {SDLK_RETURN}}, {310, {SDLK_RETURN}},  // the first lesson
        {340, {SDLK_RETURN}},                                     // the map's Shop button
        {400, {SDLK_RIGHT, SDLK_RETURN, SDLK_DOWN, SDLK_LEFT, SDLK_DOWN, SDLK_RETURN}},  // a grenade
        {420, {SDLK_ESCAPE}},                                     // back to the map
        {500, {SDLK_ESCAPE}},                                     // and to the menu
    };
    for (int frame = 0; frame < 560; ++frame) {
        if (auto it = plan.find(frame); it != plan.end())
            for (SDL_Keycode code : it->second) {
                // Press and release are queued together, so no key is still held when the next one
                // arrives.
                SDL_Event down = keyDown(code), up = keyUp(code);
                SDL_PushEvent(&down);
                SDL_PushEvent(&up);
            }
        ASSERT_TRUE(session->pumpEvents());
        director()->mainLoop();
    }
    recorder->finish(director()->getTotalFrames());
    const auto played = outcome();
    EXPECT_EQ(played.at("scene"), "Menu");
    EXPECT_EQ(played.at("store:ShouLeiShu"), "0 1") << "the grenade was bought";
    // The first login award pays 200 coins, so zero here means the purchase spent them.
    EXPECT_EQ(played.at("Coin"), "0");
    const std::string text = script.str();
    EXPECT_NE(text.find(" 8 mouse\n"), std::string::npos) << "the keys' taps, marked as a pointer\n" << text;
    EXPECT_EQ(text.find("key Return"), std::string::npos) << "touches, not keys, are recorded";
    session.reset();

    TearDown();
    SetUp();
    std::ostringstream out, err;
    QaConsole console(out, err);
    std::istringstream replay(text);
    // The replay sets up no KeyPadControls: the script already holds the taps that the keys were
    // turned into.
    ASSERT_EQ(console.run(replay), QaConsole::kOk) << err.str() << "\n" << text;
    EXPECT_EQ(outcome(), played) << text;
}

}  // namespace
