/*
 * Calls one enemy's reward, damage, shake and shell methods directly and checks what they leave
 * behind in the game's global values, the saved coin entry, the backdrop and the null audio
 * backend's call log. Every test gets a new stage and unit from SetUp. The rules under test depend
 * on globals such as IS_PLAY_SOUND_AT_GAME, MUSIC_IS_PLAY and isWin, so a test sets those it needs
 * before the call. Random outcomes are checked by ranges and rates over many calls, or by
 * replaying one seed.
 */
#include <algorithm>
#include <climits>
#include <vector>

#include "EnemyStage.h"
#include "enemies/BuBing.h"

using namespace engine;

namespace {

class NpcTest : public EnemyStage {
protected:
    // The base set-up must come first because it makes the battle layer that enter() attaches the
    // unit to. A failed assertion here also keeps the test body from running, so no test uses a
    // null unit.
    void SetUp() override {
        EnemyStage::SetUp();
        unit =
            enter(BuBing::createWithSpriteFrame(frame("npc/bubing_run.png", Rect(0, 0, 50, 96)), {400, 300}));
        ASSERT_NE(unit, nullptr);
    }
    BuBing* unit = nullptr;
};

struct RewardCase {
    int rewardClass;
    // Both bounds are inclusive, and each must actually be reached during the run of kills.
    int minCoins, maxCoins;
    int experience;
    bool deathCry;
};

TEST_F(NpcTest, EachRewardClassBooksItsCoinRangeExperienceAndStreakAndSavesCoinsAtOnce) {
    constexpr RewardCase cases[] = {
        {1, 6, 11, 4, true},   {2, 6, 13, 6, true},    {3, 6, 13, 8, false},
        {4, 10, 19, 8, false}, {5, 12, 23, 10, false},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.rewardClass);
        int low = INT_MAX, high = INT_MIN;
        // The widest range, 12 to 23, has 12 values, so with even draws each would turn up about
        // 33 times in 400 kills. Far fewer kills could miss an end of the range.
        for (int kill = 1; kill <= 400; ++kill) {
            // Totals carry over from one class to the next, so each kill is measured as a
            // difference.
            const int coinBefore = Coin, goalBefore = _goal, streakBefore = SUCCESSIVE_KILL_ARMOR;
            unit->addScore(c.rewardClass);
            const int gained = Coin - coinBefore;
            low = std::min(low, gained);
            high = std::max(high, gained);
            ASSERT_EQ(_goal - goalBefore, c.experience);
            ASSERT_EQ(SUCCESSIVE_KILL_ARMOR, streakBefore + 1);
        }
        EXPECT_EQ(low, c.minCoins);
        EXPECT_EQ(high, c.maxCoins);
        EXPECT_EQ(stored("coin"), Coin);
    }
}

// The gains of `kills` kills of a reward class from a total of `start`, on a fixed seed.
std::vector<int> gainsFrom(NPC& unit, int start, int rewardClass, int kills) {
    // Seeding again before each run repeats the same draws, so two runs from different totals can
    // be compared gain by gain.
    seedRandom(27);
    Coin = start;
    std::vector<int> gains;
    for (int kill = 0; kill < kills; ++kill) {
        const int before = Coin;
        unit.addScore(rewardClass);
        gains.push_back(Coin - before);
    }
    return gains;
}

TEST_F(NpcTest, AKillAddsItsWholeRewardAtAnyTotal) {
    // A float holds every integer only up to 2^24: past it a float sum rounded
    // coins away, and from 2,147,483,447 a battle once left fewer coins.
    for (const int rewardClass : {1, 5}) {
        SCOPED_TRACE(rewardClass);
        const std::vector<int> small = gainsFrom(*unit, 100, rewardClass, 40);
        // 16,777,217 is the first whole number a float cannot hold.
        EXPECT_EQ(gainsFrom(*unit, (1 << 24) + 1, rewardClass, 40), small);
        // From 2^30 on, neighbouring floats lie 128 apart, so a reward of at most 23 would be lost
        // in a float sum.
        EXPECT_EQ(gainsFrom(*unit, 1 << 30, rewardClass, 40), small);
        // Even 40 kills at the highest reward, 920 coins, end no higher than 2,147,483,447, which
        // is 200 below INT_MAX. The cap therefore cannot shorten a gain here.
        EXPECT_EQ(gainsFrom(*unit, 2147483447 - 40 * 23, rewardClass, 40), small);
        EXPECT_EQ(stored("coin"), Coin);
    }
}

TEST_F(NpcTest, NearTheTopAKillNeverLowersTheCoins) {
    const std::vector<int> gains = gainsFrom(*unit, 2147483447, 5, 40);
    for (const int gain : gains) EXPECT_GE(gain, 0);
    EXPECT_EQ(Coin, INT_MAX);  // 200 coins short: 40 kills of 12 to 23 reach the top and stay
    EXPECT_EQ(stored("coin"), INT_MAX);
}

TEST_F(NpcTest, CoinsExperienceAndTheStreakStopAtTheirTopInsteadOfWrapping) {
    // Class 5 pays at least 12 coins and 10 experience, so a single kill must overrun both totals.
    Coin = INT_MAX - 3;
    _goal = INT_MAX - 1;
    SUCCESSIVE_KILL_ARMOR = INT_MAX;
    unit->addScore(5);
    EXPECT_EQ(Coin, INT_MAX);
    EXPECT_EQ(stored("coin"), INT_MAX) << "a wrapped total was saved";
    EXPECT_EQ(_goal, INT_MAX);
    EXPECT_EQ(SUCCESSIVE_KILL_ARMOR, INT_MAX);
    unit->addScore(1);
    EXPECT_EQ(Coin, INT_MAX);
}

TEST_F(NpcTest, DeathCriesNeedABattleAndSoundExplosionsOnlySound) {
    audio->clearCalls();
    for (int i = 0; i < 60; ++i) unit->addScore(1);
    // The sum must equal the number of kills, so each kill plays exactly one of the three cries.
    const int cries = effectsPlayed("audio/effect/die1.mp3") + effectsPlayed("audio/effect/die2.mp3") +
                      effectsPlayed("audio/effect/die3.mp3");
    EXPECT_EQ(cries, 60);
    EXPECT_GT(effectsPlayed("audio/effect/die1.mp3"), 0);
    EXPECT_GT(effectsPlayed("audio/effect/die3.mp3"), 0);

    audio->clearCalls();
    // With the battle flag down, the class 2 kill is silent and the class 4 kill still plays its
    // explosion, which leaves one call in the log.
    IS_PLAY_SOUND_AT_GAME = false;
    unit->addScore(2);
    unit->addScore(4);
    EXPECT_EQ(audio->calls().size(), 1u);
    EXPECT_EQ(effectsPlayed("audio/effect/bomb.mp3"), 1);

    audio->clearCalls();
    IS_PLAY_SOUND_AT_GAME = true;
    MUSIC_IS_PLAY = 0;
    const int coinBefore = Coin;
    unit->addScore(1);
    unit->addScore(5);
    EXPECT_TRUE(audio->calls().empty());
    // The smallest rewards are 6 for class 1 and 12 for class 5, together 18.
    EXPECT_GE(Coin - coinBefore, 18);  // silent kills still pay
}

TEST_F(NpcTest, OutsideABattleAKillBooksNoRewardButStillCountsTheStreak) {
    IS_PLAY_SOUND_AT_GAME = false;
    Coin = 100;
    _goal = 7;
    SUCCESSIVE_KILL_ARMOR = 2;
    unit->addScore(5);
    EXPECT_EQ(Coin, 100);
    EXPECT_EQ(_goal, 7);
    EXPECT_EQ(SUCCESSIVE_KILL_ARMOR, 3);
    EXPECT_EQ(stored("coin"), -999);
}

struct HurtCase {
    const char* what;
    float armour;
    // 0 while the battle runs, 1 when won, 2 when lost.
    int isWin;
    bool inBattle;
    // With a damage of 4, a factor of -0.5 takes armour from 10 to 8 and health from 100 to 98.
    float armourAfter;  // as a multiple of the damage, added to the armour
    float bloodAfter;   // as a multiple of the damage, added to the health
};

TEST_F(NpcTest, AShotHalvesOnArmourFromExactlyZeroAndHitsHealthInFullBelowIt) {
    constexpr HurtCase cases[] = {
        {"armour up", 10, 0, true, -0.5f, -0.5f},
        {"armour exactly 0 still halves and goes negative", 0, 0, true, -0.5f, -0.5f},
        {"armour spent", -1, 0, true, 0, -1},
        {"battle won", 10, 1, true, 0, 0},
        {"battle lost", -1, 2, true, 0, 0},
        {"mercenary camp preview", 10, 0, false, 0, 0},
    };
    for (int type = 1; type <= 4; ++type) {
        const float damage = type == 1   ? HURT_NPC1
                             : type == 2 ? HURT_NPC2
                             : type == 3 ? HURT_NPC3
                                         : HURT_NPC4;
        for (const HurtCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " type " + std::to_string(type));
            // Every input is set again for each case, since the shot before may have changed
            // armour and health, and the win and battle flags would carry over.
            G_ARMOR_BLOOD = c.armour;
            player_blood = 100;
            isWin = c.isWin;
            IS_PLAY_SOUND_AT_GAME = c.inBattle;
            unit->createHurtForPlayer(type);
            EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, c.armour + c.armourAfter * damage);
            EXPECT_FLOAT_EQ(player_blood, 100 + c.bloodAfter * damage);
        }
    }
    // The last case leaves the battle flag down, which blocks damage of any type. It has to be
    // raised again for the next check to depend on the type alone.
    isWin = 0;
    IS_PLAY_SOUND_AT_GAME = true;
    player_blood = 100;
    unit->createHurtForPlayer(7);  // no such type: no damage
    EXPECT_FLOAT_EQ(player_blood, 100);
}

TEST_F(NpcTest, WithTheMercenaryAlongFortyInAHundredShotsFallToHim) {
    MERCENARY_IS_ZB = true;
    MERCENARY_ARMOR = 0;  // his armour counts only above 0
    MERCENARY_BLOOD = 1000;
    G_ARMOR_BLOOD = -1;
    player_blood = 1000;
    int toHim = 0;
    constexpr int kShots = 2000;
    for (int i = 0; i < kShots; ++i) {
        const float his = MERCENARY_BLOOD, mine = player_blood;
        unit->createHurtForPlayer(4);
        const bool him = MERCENARY_BLOOD != his;
        toHim += him;
        if (him) {
            // Subtracting floats near 1000 rounds in steps of about 0.00006, hence a tolerance
            // instead of equality.
            ASSERT_NEAR(his - MERCENARY_BLOOD, HURT_NPC4, 1e-3);  // full damage, no armour of his
            ASSERT_EQ(player_blood, mine);
            ASSERT_EQ(G_ARMOR_BLOOD, -1);
        } else {
            ASSERT_NEAR(mine - player_blood, HURT_NPC4, 1e-3);
        }
    }
    // Over 2000 shots the share has a standard deviation of about 0.011, so 0.04 leaves more than
    // three of them on either side.
    EXPECT_NEAR(toHim / static_cast<double>(kShots), 0.40, 0.04);

    // His armour halves what falls to him.
    MERCENARY_ARMOR = 5;
    MERCENARY_BLOOD = 50;
    // Fires until the first shot falls to him, then stops, so exactly one halved hit is measured.
    // At 40 in 100, missing him 50 times in a row is practically impossible.
    for (int i = 0; i < 50 && MERCENARY_BLOOD == 50; ++i) unit->createHurtForPlayer(4);
    EXPECT_FLOAT_EQ(MERCENARY_BLOOD, 50 - HURT_NPC4 / 2);
    EXPECT_FLOAT_EQ(MERCENARY_ARMOR, 5 - HURT_NPC4 / 2);
}

TEST_F(NpcTest, ShakeNudgesTheBackdropForAboutHalfASecondUnlessTheBattleIsLost) {
    unit->shake();
    frames(1);
    EXPECT_NE(backdrop->getPosition(), Point(0, 0));
    // 27 more frames make 28 since the shake began, about 0.47 seconds. By then the backdrop must
    // be back at its start with no action left on it.
    seconds(0.45);
    EXPECT_EQ(backdrop->getPosition(), Point(0, 0));
    EXPECT_EQ(backdrop->numberOfRunningActions(), 0u);

    isWin = 2;
    unit->shake();
    EXPECT_EQ(backdrop->numberOfRunningActions(), 0u);
}

TEST_F(NpcTest, ShootMeAsksForAShellBurstAboutOneCallInTwo) {
    int asked = 0;
    for (int i = 0; i < 1000; ++i) {
        unit->shootMe();
        // The flag is read after every call, so shootMe must clear it as well as set it. A flag
        // left up would push the count towards 1000.
        asked += IsShootMe;
    }
    EXPECT_NEAR(asked, 500, 60);
}

}  // namespace
