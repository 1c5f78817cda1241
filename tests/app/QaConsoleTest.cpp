/*
 * Feeds short scripts to QaConsole and checks the result code, the printed answers and the exact
 * error text. A script goes in as a stream, its commands act on the running game, the globals and
 * the settings store, and the replies are collected in two string streams. Each run gets a new
 * console, but the game and its state carry over to the next run in the same test, so a later
 * script can go on without another launch. The final test needs no game and checks the number
 * parser by itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameFixture.h"
#include "app/QaConsole.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "state/globals.h"

namespace {

class Console : public GameFixture {
protected:
    // Both streams are emptied first, so out() and err() hold the text of the latest run alone.
    // The new console counts script lines from 1 again.
    int run(const std::string& script) {
        out_.str("");
        err_.str("");
        QaConsole console(out_, err_);
        std::istringstream in(script);
        return console.run(in);
    }
    // The clock is shared by the whole process and a script can leave it in manual mode, so it
    // goes back to system time before the next test uses it.
    void TearDown() override {
        engine::Clock::shared().useSystemTime();
        GameFixture::TearDown();
    }
    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

private:
    std::ostringstream out_, err_;
};

TEST_F(Console, LaunchLoadsTheProgressAndAnswersQueries) {
    // The comment and the blank line print nothing, and the answers come in the order of the
    // queries. get reads a global in memory and setting reads a key of the store; a key that was
    // never written prints (absent) and is no error.
    EXPECT_EQ(
        run("# a comment\n\nlaunch\nframes 2\nget unlock_level\nscene\ncount npc_arr\n"
            "setting UnLockLevel\nsetting coin\nget HURT_NPC1\nget SOUND_EFFECT_ID[0]\nget ENTER_TEACH\n"),
        QaConsole::kOk)
        << err();
    EXPECT_EQ(
        out(),
        "unlock_level = 1\nscene = Menu\nnpc_arr = 0\nUnLockLevel = 1\ncoin = (absent)\nHURT_NPC1 = 0.3\n"
        "SOUND_EFFECT_ID[0] = 4294967295\nENTER_TEACH = 1\n");
}

// Order matters here: what is written before launch goes through loading, what is written after it
// stays as set. The goal of 70000 comes back as 60000 both in the global GOAL and in the stored
// key goal, so loading caps the value and the store holds the capped one.
TEST_F(Console, SetAndSettingSetWriteGlobalsAndTheStore) {
    EXPECT_EQ(run("set Coin 250\nsetting-set goal int 70000\nsetting-set ArmorBlood float 37.5\n"
                  "setting-set teachFlare bool 1\nlaunch\nframes 1\nset achieveIsComplete[11] 1\n"
                  "set Create_NPC_time 2.5\nget GOAL\nsetting goal\nsetting ArmorBlood\nsetting teachFlare\n"
                  "get achieveIsComplete[11]\nget Create_NPC_time\n"),
              QaConsole::kOk)
        << err();
    // The launch loaded the store over the globals: Coin came back as 0.
    EXPECT_EQ(Coin, 0);
    EXPECT_EQ(out(),
              "GOAL = 60000\ngoal = 60000\nArmorBlood = 37.5\nteachFlare = 1\nachieveIsComplete[11] = 1\n"
              "Create_NPC_time = 2.5\n");
}

TEST_F(Console, StartLevelSetsUpTheMapsRowAndOpensTheLoadingScreen) {
    EXPECT_EQ(
        run("launch\nframes 1\nstart-level 5\nframes 1\nexpect GUANKA_SHU == 6\nexpect IsMainMenu == 0\n"
            "expect scene == TexturnLoad\nexpect bubing_HP == 83\nexpect all_start_pos[1] == 320\n"),
        QaConsole::kOk)
        << out() << err();
    // Goes on in the session the first script launched. The 23 words map by position: the 10th is
    // botaZJ_BFB, the 16th Create_NPC_time and the 23rd NPC_CREATE_PAUSE_TIME. bubing_HP is worked
    // out from the parameters, as 38 is not among them.
    EXPECT_EQ(run("init-game 1 2 3 4 5 6 7 8 9 10 0 0 0 0 100 2.5 1 2 4 250.5 30 20 7.5\n"
                  "expect OVER_RUSH == 2\nexpect Create_NPC_time == 2.5\nexpect IsSkyOrLand == 2\n"
                  "expect botaZJ_BFB == 10\nexpect NPC_CREATE_PAUSE_TIME == 7.5\nexpect bubing_HP == 38\n"
                  "enter-battle\nframes 1\nexpect scene == TexturnLoad\n"),
              QaConsole::kOk)
        << out() << err();
}

TEST_F(Console, ExpectReportsTheFirstFalseComparisonAndStops) {
    // The seven lines before the failing one print nothing, and the closing get Coin never runs,
    // so the failure is the whole output. It goes to the output stream, not the error stream.
    EXPECT_EQ(run("launch\nframes 1\nexpect unlock_level >= 1\nexpect count:npc_arr == 0\n"
                  "expect setting:UnLockLevel == 1\nexpect scene != Shop\nexpect HURT_NPC1 == 0.3\nexpect "
                  "unlock_level > 1\nget Coin\n"),
              QaConsole::kExpectFailed);
    EXPECT_EQ(out(), "expect failed at line 8: unlock_level = 1\n");
    // A key that is absent does not equal 0: the comparison fails and the report says (absent).
    EXPECT_EQ(run("expect setting:coin == 0\n"), QaConsole::kExpectFailed);
    EXPECT_EQ(out(), "expect failed at line 1: setting:coin = (absent)\n");
}

TEST_F(Console, TimeTouchesAndTheRandomGenerator) {
    EXPECT_EQ(run("seed 42\ndate 2027-02-28 23:59:58\nlaunch\nstep 2.5\n"), QaConsole::kOk) << err();
    // 2.5 seconds at 60 frames a second make 150 frames, so launch runs none of its own. The
    // manual clock moves with them, from 23:59:58 on 28 February to half a second past midnight;
    // 2027 is no leap year, so that is 1 March.
    EXPECT_EQ(director()->getTotalFrames(), 150u);
    const engine::CalendarTime now = engine::Clock::shared().localTime();
    EXPECT_EQ(now.month, 3);  // two and a half seconds later it is March
    EXPECT_EQ(now.day, 1);
    engine::seedRandom(42);
    const int expected = engine::randomInt();
    // Seeding with 7 moves the generator off the sequence of 42, so the draw can match only if the
    // script's own seed command took effect.
    engine::seedRandom(7);
    EXPECT_EQ(run("seed 42\n"), QaConsole::kOk);
    EXPECT_EQ(engine::randomInt(), expected);
    // This checks that the touch and key commands are accepted, not what they do to the game.
    EXPECT_EQ(run("tap 400 240\ndown 10 10\nmove 20 20\nup 20 20\nkey back\n"), QaConsole::kOk) << err();
}

TEST_F(Console, AScriptWithoutADateRunsOnTheSameCalendarWhenever) {
    // The menu seeds the random generator from the clock: the wall time would
    // make every later draw, and so the battles of a script, differ by the second.
    engine::Clock::shared().useSystemTime();
    EXPECT_EQ(run("launch\nframes 2\nexpect scene == Menu\n"), QaConsole::kOk) << out() << err();
    EXPECT_TRUE(engine::Clock::shared().isManual());
    // The two frames advance the clock by a thirtieth of a second, too little to change the
    // seconds field, so the fixed start time still compares equal.
    EXPECT_EQ(engine::Clock::shared().localTime(), (engine::CalendarTime{2027, 3, 1, 10, 0, 0}));
}

TEST_F(Console, MistakesStopTheRunWithTheLineAndWhatIsWrong) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Many rows sit just past a limit: index 12 of 12 entries, map 10 of 9, seed 2^32, int 2^31.
    // The frame limit matches the step limit, as 86400 seconds * 60 = 5184000. A changed message
    // in the console has to be changed here too, since the text is compared whole.
    const Case kCases[] = {
        {"launch\nfly 3\n", "script:2: unknown command fly\n"},
        {"get no_such\n", "script:1: unknown global no_such\n"},
        {"get achieveIsComplete\n", "script:1: achieveIsComplete is an array of 12: give an index\n"},
        {"get achieveIsComplete[12]\n", "script:1: achieveIsComplete has 12 entries\n"},
        {"set Coin 1.5\n", "script:1: bad value for Coin: 1.5\n"},
        {"set ENTER_TEACH 2\n", "script:1: bad value for ENTER_TEACH: 2\n"},
        {"set dataGoal[0] 1\n", "script:1: dataGoal[0] cannot be written\n"},
        {"count Coin\n", "script:1: no shared list Coin\n"},
        {"setting-set k text 1\n", "script:1: type must be int, bool or float, not text\n"},
        {"frames -1\n", "script:1: usage: frames N (N >= 0)\n"},
        {"step inf\n", "script:1: usage: step SECONDS (>= 0)\n"},
        {"date 2026-02-30\n", "script:1: bad date 2026-02-30\n"},
        {"start-level 10\n", "script:1: map must be 1 to 9, not 10\n"},
        {"init-game 1 2 3\n", "script:1: usage: init-game P1 ... P23\n"},
        {"init-game 0 0 0 0 0 0 0 0 0 0 0 0 0 0 10 1 0 0 1 275 0 0 5\n",
         "script:1: parameters 21 and 22 must not add up to 0\n"},
        {"expect Coin ~ 3\n", "script:1: unknown comparison ~\n"},
        {"expect scene < Menu\n", "script:1: scene compares with == or != only\n"},
        {"key no-such-key\n", "script:1: unknown key no-such-key\n"},
        {"key Tab ctrl\n", "script:1: usage: key back | key NAME [shift]\n"},
        {"pad z down\n", "script:1: unknown controller button z\n"},
        {"pad-axis leftx 40000\n", "script:1: axis value must be -32768 to 32767, not 40000\n"},
        {"wheel 1 2\n", "script:1: usage: wheel X Y NOTCHES\n"},
        {"tap 1\n", "script:1: usage: down|move|up|cancel|tap X Y [FINGER] [mouse]\n"},
        {"tap nan 1\n", "script:1: not a number: nan\n"},
        // Numbers past what a command can do are named, not run.
        {"step 1e308\n", "script:1: step 1e308 is out of range (at most 86400 seconds)\n"},
        {"frames 1e30\n", "script:1: frames 1e30 is out of range (at most 5184000)\n"},
        {"frames 2.5\n", "script:1: usage: frames N (N >= 0)\n"},
        {"tap 1e39 0\n", "script:1: coordinate 1e39 is out of range (at most 1e30)\n"},
        {"seed 4294967296\n", "script:1: seed must be 0 to 4294967295, not 4294967296\n"},
        {"lang fr\n", "script:1: usage: lang zh|en\n"},
        {"setting-set coin int 2147483648\n", "script:1: not an int: 2147483648\n"},
        {"tap 1 2 -1\n", "script:1: finger must be a whole number from 0, not -1\n"},
    };
    // The first row launches the game, and the remaining rows run in that session. EXPECT rather
    // than ASSERT lets the loop report all the rows that differ.
    for (const Case& c : kCases) {
        EXPECT_EQ(run(c.script), QaConsole::kScriptError) << c.script;
        EXPECT_EQ(err(), c.message);
    }
}

TEST_F(Console, AReplayOfAFolderOrOfASessionBeingReplayedFailsNamingThePath) {
    const std::string first = dataDir() + "/first.kqa", second = dataDir() + "/second.kqa";
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a replay opens it.
    std::ofstream(first) << "frames 1\nreplay " << second << "\n";
    std::ofstream(second) << "frames 1\nreplay " << first << "\n";
    // first replays second, which replays first again: refused, where it once ran out of stack.
    EXPECT_EQ(run("launch\nreplay " + first + "\n"), QaConsole::kScriptError);
    EXPECT_NE(err().find("script:2: " + first + " is being replayed already"), std::string::npos) << err();
    // On Linux a file stream can open a folder and then read nothing, which would pass for an
    // empty script; the console has to name it as an error instead.
    EXPECT_EQ(run("replay " + dataDir() + "\n"), QaConsole::kScriptError);
    EXPECT_EQ(err(), "script:1: " + dataDir() + " is a folder, not a script file\n");
    // A session replayed twice in a row is not nested.
    std::ofstream(second) << "frames 1\n";
    // A path counts as being replayed only while its replay runs. If the console kept it after the
    // end, the second replay in this script would be refused.
    EXPECT_EQ(run("replay " + second + "\nreplay " + second + "\n"), QaConsole::kOk) << err();
}

}  // namespace

// Numbers of a script line: the whole word or nothing, the same forms on every standard library.
TEST(ConsoleNumbers, WholeDecimalWordsOnly) {
    // An empty optional means the word was refused. The refusals cover a leading plus, spaces on
    // either side, trailing characters, hex, inf and nan, a decimal comma, and 1e400, which is
    // beyond the range of a double.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.5", 1.5},      {"-0.25", -0.25}, {"3", 3.0},          {"1e3", 1000.0},   {".5", 0.5},
        {"", std::nullopt}, {"+1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
        {"1e", std::nullopt}, {"1.5x", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"1e400", std::nullopt}, {"1,5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseNumber<double>(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(parseNumber<float>("0.1"), 0.1f) << "read straight into a float, rounded once";
    EXPECT_EQ(parseNumber<int>("42"), 42);
    // A fraction is refused for an int rather than cut to 4, because the parser must use up the
    // whole word.
    EXPECT_EQ(parseNumber<int>("4.2"), std::nullopt);
}
