// The balance simulator's loadouts, its battles (played for real on the generated
// resource pack) and its tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/Autoplay.h"
#include "app/BalanceSim.h"
#include "app/FreshStoreFixture.h"
#include "app/Startup.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace {

using balance::Loadout;

// An accepted text is checked by the name it gets, a refused one by its error, which has to hold
// both the reason and the text itself. Names are normalised: a missing level becomes 0, as
// "rocket" gives "rocket:0", and the extras take a fixed order, so "+items+merc" comes back as
// "+merc+items".
TEST(BalanceLoadout, ParsesWhatItNamesAndSaysWhatIsWrong) {
    struct Case {
        const char* text;
        const char* name;  // nullptr: refused, with `wrong` in the error
        const char* wrong;
    };
    const Case cases[] = {
        {"basic", "basic", nullptr},
        {"gold:8", "gold:8", nullptr},
        {"rocket", "rocket:0", nullptr},
        {"heavy:3+items", "heavy:3+items", nullptr},
        {"shotgun:0+items+merc", "shotgun:0+merc+items", nullptr},
        {"basic+merc", "basic+merc", nullptr},
        {"laser:2", nullptr, "unknown gun 'laser'"},
        {"gold:9", nullptr, "0 to 8"},
        {"gold:-1", nullptr, "0 to 8"},
        {"gold:", nullptr, "0 to 8"},
        {"basic:2", nullptr, "no upgrade level"},
        {"gold:2+jetpack", nullptr, "unknown extra 'jetpack'"},
        {"gold:2+", nullptr, "unknown extra ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto loadout = balance::parseLoadout(c.text, error);
        if (c.name) {
            // An assertion that stops the test, because the lines after it dereference the
            // optional.
            ASSERT_TRUE(loadout.has_value()) << error;
            EXPECT_EQ(loadout->name(), c.name);
            // The name reads back as the same loadout.
            EXPECT_EQ(balance::parseLoadout(loadout->name(), error)->name(), c.name);
        } else {
            EXPECT_FALSE(loadout.has_value());
            EXPECT_NE(error.find(c.wrong), std::string::npos) << error;
            EXPECT_NE(error.find(c.text), std::string::npos) << "names the loadout: " << error;
        }
    }
    EXPECT_EQ(balance::defaultLoadouts().size(), 10u);
    // One basic gun without levels plus four guns at levels 0 to 8 make 37, times the four
    // combinations of the two extras: 148.
    EXPECT_EQ(balance::allLoadouts().size(), (1u + 4u * 9u) * 4u);
}

// Changes one argument at a time against the same base call, so a seed that ignored one of the
// four would fail here.
TEST(BalanceSeeds, DifferForNeighbouringBattlesAndRepeat) {
    EXPECT_EQ(balance::battleSeed(1, 9, 0, 0), balance::battleSeed(1, 9, 0, 0));
    EXPECT_NE(balance::battleSeed(1, 9, 0, 0), balance::battleSeed(1, 9, 0, 1));
    EXPECT_NE(balance::battleSeed(1, 9, 0, 0), balance::battleSeed(1, 9, 1, 0));
    EXPECT_NE(balance::battleSeed(1, 9, 0, 0), balance::battleSeed(1, 8, 0, 0));
    EXPECT_NE(balance::battleSeed(1, 9, 0, 0), balance::battleSeed(2, 9, 0, 0));
}

class BalanceBattle : public FreshStore {
protected:
    void SetUp() override {
        FreshStore::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
    }
    // These objects are shared by the whole process, so what a battle leaves in them would reach
    // the next test. The base TearDown comes last, mirroring SetUp, where it goes first.
    void TearDown() override {
        Autoplay::shared().setEnabled(false);
        engine::Director::getInstance()->resetForTests();
        resetStartupForTests();
        engine::AudioEngine::setInstance(nullptr);
        engine::TextureCache::getInstance()->setWaitForLoads(false);
        engine::UserDefault::setMemoryOnly(false);
        FreshStore::TearDown();
    }
};

// Plays a battle, then one with another map, loadout and seed, then the first again. The compared
// fields have to match exactly, doubles included, so state that leaks from one battle into the
// next shows up as a difference.
TEST_F(BalanceBattle, ABattleRepeatsForItsSeedWhateverRanBeforeIt) {
    const Loadout basic;
    const balance::BattleResult first = balance::playBattle(2, basic, 5);
    EXPECT_TRUE(first.finished);
    EXPECT_GT(first.seconds, 10.0);
    EXPECT_GT(first.coins, 0) << "kills pay";
    // Winning is not required of this seed; the health left is checked only if it did win.
    if (first.won) {
        EXPECT_GT(first.health, 0.0);
    }

    const balance::BattleResult other = balance::playBattle(9, {1, 8, true, true}, 6);
    EXPECT_TRUE(other.finished);
    const balance::BattleResult again = balance::playBattle(2, basic, 5);
    EXPECT_EQ(again.won, first.won);
    EXPECT_EQ(again.seconds, first.seconds);
    EXPECT_EQ(again.coins, first.coins);
    EXPECT_EQ(again.experience, first.experience);
    EXPECT_EQ(again.health, first.health);

    // Two seeds may agree on one figure by chance, so a difference in either is enough.
    const balance::BattleResult reseeded = balance::playBattle(2, basic, 7);
    EXPECT_TRUE(reseeded.seconds != first.seconds || reseeded.coins != first.coins)
        << "another seed plays another battle";
}

TEST_F(BalanceBattle, LessonsAreTappedThroughSoTheLessonLevelsEnd) {
    // Level 1 holds the battle at each of its lessons, level 4 at the flare lesson; the bot
    // leaves them alone, the simulated player closes them.
    for (const int map : {1, 4}) {
        SCOPED_TRACE(map);
        const balance::BattleResult result = balance::playBattle(map, Loadout{}, 2);
        // Win or loss does not matter here, only that the battle ends, and in under 600 seconds.
        EXPECT_TRUE(result.finished);
        EXPECT_LT(result.seconds, 600.0);
    }
}

// Each pair shares its map and seed and differs in the loadout alone, so the changed result comes
// from the loadout. The braces hold gun, upgrade level, mercenary and items: {1, 8, true, false}
// is the one printed as gold:8+merc in the table test. The expected wins rest on the game's
// balance, so changing the strength of guns or enemies can turn them.
TEST_F(BalanceBattle, TheLoadoutDecidesTheHardestLevel) {
    // Map 9 overwhelms the basic gun; the fully upgraded gold machine gun clears it.
    EXPECT_FALSE(balance::playBattle(9, Loadout{}, 3).won);
    EXPECT_TRUE(balance::playBattle(9, {1, 8, false, false}, 3).won);
    // Items are used: level 7 beats the basic gun and the mercenary, and falls to them with stock.
    EXPECT_FALSE(balance::playBattle(7, {0, 0, true, false}, 3).won);
    EXPECT_TRUE(balance::playBattle(7, {0, 0, true, true}, 3).won);
}

// Feeds the writers cells made by hand, so no battle is played and the expected figures can be
// worked out on paper.
TEST(BalanceTables, ShowRatesAndMeansPerLevelAndLoadout) {
    balance::Options options;
    options.maps = {3, 9};
    options.loadouts = {Loadout{}, {1, 8, true, false}};
    options.battles = 4;
    options.seed = 11;
    // A cell holds level, loadout index, battles, wins and undecided battles, then totals of
    // seconds, coins, experience and health. The tables show means over all battles, not just the
    // wins: in the first cell 400 seconds over 4 battles give 100.0, and 200 health gives 50.0
    // although only 3 were won.
    std::vector<balance::Cell> cells = {
        {3, 0, 4, 3, 0, 400.0, 2000.0, 800.0, 200.0},
        {3, 1, 4, 4, 0, 360.0, 4000.0, 1600.0, 360.0},
        {9, 0, 4, 0, 1, 100.0, 400.0, 200.0, 0.0},
        {9, 1, 4, 1, 0, 600.0, 8000.0, 4000.0, 40.0},
    };
    std::ostringstream csv, text;
    balance::writeCsv(csv, options, cells);
    balance::writeSummary(text, options, cells);
    EXPECT_EQ(csv.str(),
              "level,loadout,battles,wins,win_rate,unfinished,mean_seconds,mean_coins,mean_experience,"
              "mean_health_left\n"
              "3,basic,4,3,75.0,0,100.0,500.0,200.0,50.0\n"
              "3,gold:8+merc,4,4,100.0,0,90.0,1000.0,400.0,90.0\n"
              "9,basic,4,0,0.0,1,25.0,100.0,50.0,0.0\n"
              "9,gold:8+merc,4,1,25.0,0,150.0,2000.0,1000.0,10.0\n");
    const std::string summary = text.str();
    EXPECT_NE(summary.find("4 battles each, seed 11"), std::string::npos) << summary;
    // The summary has one row per loadout and one win rate per level, so basic shows 75 for level
    // 3 and 0 for level 9. The spacing is part of the match, so a change of column width fails
    // here.
    EXPECT_NE(summary.find("basic          75     0"), std::string::npos) << summary;
    EXPECT_NE(summary.find("gold:8+merc   100    25"), std::string::npos) << summary;
    EXPECT_NE(summary.find("(1 undecided)"), std::string::npos) << summary;
}

}  // namespace
