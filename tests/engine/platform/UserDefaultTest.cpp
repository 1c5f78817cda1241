/*
 * Checks the settings store through its own calls and, from outside, through separate SQLite
 * connections. Each test has a data directory of its own; `getInstance` opens the store there, the
 * setters write through to the file, and `reopen` closes the store and loads it again as a new run
 * of the game would. Other tests damage, block or refuse the file to see what the store keeps,
 * sets aside or writes again. The instance, the directory and the memory-only switch belong to the
 * process, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "FileBytes.h"
#include "engine/platform/UserDefault.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

// A second connection to the store's file: sees only what was really written.
class OutsideReader {
public:
    explicit OutsideReader(const std::string& path) {
        // A fatal ASSERT cannot be used in a constructor, so a failed open is only recorded here.
        // Read-only access keeps the check from creating or changing the file.
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    ~OutsideReader() { sqlite3_close(db_); }

    // Reads the committed number for a key, or nothing if the file has no such row. SQLite
    // converts integers to double, so one method serves all the setting types.
    std::optional<double> value(const char* key) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        std::optional<double> out;
        if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_double(st, 0);
        // Finalizing ends the read, so the store is not kept from writing and the next call sees
        // newer data. SQLITE_STATIC above makes no copy of the key, which works because the
        // statement ends here.
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) /
              ("kordo-settings-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        // Clears what a broken-off run may have left. The directory is not made again here: the
        // store has to create it, and tests that plant a file first create it themselves.
        fs::remove_all(dir);
        UserDefault::setDataDirectory(dir.string());
    }
    void TearDown() override {
        // Closed while the directory still exists and is still the one in force, since closing may
        // write values that are pending.
        UserDefault::destroyInstance();
        UserDefault::setMemoryOnly(false);
        UserDefault::setDataDirectory("");
        fs::remove_all(dir);
    }
    // Destroys the instance, so pointers taken earlier are dead and callers have to go on with the
    // one returned.
    UserDefault* reopen() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    fs::path storeFile() const { return dir / "settings.sqlite"; }

    fs::path dir;
};

TEST_F(UserDefaultTest, AbsentKeysReadAsZeroOrTheGivenDefault) {
    UserDefault* s = UserDefault::getInstance();
    EXPECT_EQ(s->getIntegerForKey("coin"), 0);
    EXPECT_EQ(s->getIntegerForKey("coin", 7), 7);
    EXPECT_FALSE(s->getBoolForKey("isFirstTeach"));
    EXPECT_TRUE(s->getBoolForKey("isFirstTeach", true));
    EXPECT_EQ(s->getFloatForKey("ArmorBlood"), 0.0f);
    EXPECT_EQ(s->getFloatForKey("ArmorBlood", 2.5f), 2.5f);
    // Reading with a default must not store that default.
    EXPECT_FALSE(s->lookup("coin").has_value());
    EXPECT_EQ(s->filePath(), storeFile().string());
}

TEST_F(UserDefaultTest, ValuesAndTypesSurviveReopening) {
    UserDefault* s = UserDefault::getInstance();
    s->setIntegerForKey("coin", 12345);
    s->setIntegerForKey("goal", -3);
    s->setBoolForKey("ArmorOnceUse", true);
    s->setFloatForKey("ArmorBlood", 37.25f);
    char key[32];
    for (int i = 0; i < 12; ++i) {
        std::snprintf(key, sizeof key, "achieveComplete%d", i);
        s->setBoolForKey(key, i % 2 == 1);
    }
    s->setIntegerForKey("coin", 99);  // the later value wins

    s = reopen();
    EXPECT_EQ(s->getIntegerForKey("coin"), 99);
    EXPECT_EQ(s->getIntegerForKey("goal"), -3);
    EXPECT_TRUE(s->getBoolForKey("ArmorOnceUse"));
    EXPECT_EQ(s->getFloatForKey("ArmorBlood"), 37.25f);
    EXPECT_FALSE(s->getBoolForKey("achieveComplete4"));
    EXPECT_TRUE(s->getBoolForKey("achieveComplete11"));
    EXPECT_EQ(s->lookup("coin")->type, UserDefault::Type::Int);
    EXPECT_EQ(s->lookup("ArmorOnceUse")->type, UserDefault::Type::Bool);
    EXPECT_EQ(s->lookup("ArmorBlood")->type, UserDefault::Type::Float);
}

TEST_F(UserDefaultTest, FloatsRoundTripBitForBit) {
    // The values cover rounding, the sign of zero and both ends of the range, down to the smallest
    // subnormal. Comparing bits matters for -0.0, which equals 0.0 as a float, and the default of
    // 999 shows up if a key was lost.
    const float values[] = {0.1f, 1.0f / 3.0f, 100.08f, -0.0f, FLT_MIN, FLT_TRUE_MIN, FLT_MAX, -12345.678f};
    UserDefault* s = UserDefault::getInstance();
    for (size_t i = 0; i < std::size(values); ++i)
        s->setFloatForKey(("f" + std::to_string(i)).c_str(), values[i]);
    s = reopen();
    for (size_t i = 0; i < std::size(values); ++i) {
        float back = s->getFloatForKey(("f" + std::to_string(i)).c_str(), 999.0f);
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(values[i])) << "value " << values[i];
    }
}

TEST_F(UserDefaultTest, ReadsConvertBetweenTypes) {
    UserDefault* s = UserDefault::getInstance();
    s->setFloatForKey("f", 42.9f);
    s->setFloatForKey("huge", 1e20f);
    s->setFloatForKey("tiny", -1e20f);
    s->setIntegerForKey("i", 3);
    s->setBoolForKey("b", true);
    // Fractions are cut off, not rounded, and floats outside the int range stop at its ends, where
    // a plain cast would be undefined. A non-zero number reads as true, and true reads as 1.
    EXPECT_EQ(s->getIntegerForKey("f"), 42);
    EXPECT_EQ(s->getIntegerForKey("huge"), INT32_MAX);
    EXPECT_EQ(s->getIntegerForKey("tiny"), INT32_MIN);
    EXPECT_TRUE(s->getBoolForKey("i"));
    EXPECT_EQ(s->getFloatForKey("i"), 3.0f);
    EXPECT_EQ(s->getIntegerForKey("b"), 1);
}

TEST_F(UserDefaultTest, EverySetIsInTheFileAtOnce) {
    UserDefault* s = UserDefault::getInstance();
    s->setIntegerForKey("coin", 500);
    // The reader stays open across both sets, so the second value has to reach it without the
    // store being closed or flushed.
    OutsideReader reader(s->filePath());
    EXPECT_EQ(reader.value("coin"), 500.0);
    s->setFloatForKey("ArmorBlood", 12.5f);
    EXPECT_EQ(reader.value("ArmorBlood"), 12.5);
}

TEST_F(UserDefaultTest, GroupedWritesLandTogetherOrNotAtAll) {
    UserDefault* s = UserDefault::getInstance();
    s->setIntegerForKey("coin", 100);
    // The row for gun has to exist already, as the trigger fires on updates and not on a first
    // insert. The refusal then hits the second of three writes, when coin has gone through and
    // must be taken back.
    s->setIntegerForKey("gun", 0);
    {
        // A trigger the store does not know about refuses one key, as a full disk would.
        sqlite3* outside = nullptr;
        ASSERT_EQ(sqlite3_open(s->filePath().c_str(), &outside), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(outside,
                               "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.key = 'gun' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(outside);
    }
    EXPECT_FALSE(s->writeTogether([&] {
        s->setIntegerForKey("coin", 40);
        s->setIntegerForKey("gun", 1);
        s->setIntegerForKey("fresh", 5);
    }));
    // A refused group is undone in memory too, unlike a refused single set, which stays in memory
    // and is written later.
    EXPECT_EQ(s->getIntegerForKey("coin"), 100) << "memory kept half a refused write";
    EXPECT_FALSE(s->lookup("fresh").has_value());
    OutsideReader reader(s->filePath());
    EXPECT_EQ(reader.value("coin"), 100.0) << "the file kept half a refused write";
    EXPECT_FALSE(reader.value("fresh").has_value());

    bool inner = false;
    EXPECT_TRUE(s->writeTogether([&] {
        // gun is not written this time, so the trigger still in the file stays quiet. SQLite
        // cannot begin a transaction inside another, so the inner group has to be carried by the
        // outer one.
        s->setIntegerForKey("coin", 40);
        inner = s->writeTogether([&] { s->setIntegerForKey("fresh", 5); });
    }));
    EXPECT_TRUE(inner);
    EXPECT_EQ(reader.value("coin"), 40.0);
    EXPECT_EQ(reopen()->getIntegerForKey("fresh"), 5);
}

TEST_F(UserDefaultTest, AWriteTheFileRefusedIsWrittenAgainByTheNextSetAndOnClosing) {
    UserDefault* s = UserDefault::getInstance();
    s->setIntegerForKey("coin", 1);
    // A refusal of one statement is no damage: the file stays in use.
    sqlite3* outside = nullptr;
    ASSERT_EQ(sqlite3_open(s->filePath().c_str(), &outside), SQLITE_OK);
    auto run = [&](const char* sql) {
        // A failed ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_EQ(sqlite3_exec(outside, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    };
    run("CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END");
    s->setIntegerForKey("coin", 2);
    s->setIntegerForKey("goal", 3);  // a new row: taken, while the refused one waits
    EXPECT_EQ(s->getIntegerForKey("coin"), 2);
    // Only coin is pending. Memory already gives the new 2 while the file still holds 1.
    EXPECT_EQ(s->unsavedCount(), 1u);
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(s->backing(), UserDefault::Backing::File);

    run("DROP TRIGGER refuse");
    s->setIntegerForKey("other", 4);  // any later set brings the file up to date
    EXPECT_EQ(s->unsavedCount(), 0u);
    OutsideReader reader(s->filePath());
    EXPECT_EQ(reader.value("coin"), 2.0);

    run("CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Refused once more, and no other set follows, so closing the store is the last chance to
    // write the 5.
    s->setIntegerForKey("coin", 5);
    run("DROP TRIGGER refuse");
    sqlite3_close(outside);
    UserDefault::destroyInstance();  // as the game's shutdown does
    EXPECT_EQ(reader.value("coin"), 5.0) << "a refused write was dropped at shutdown";
    EXPECT_FALSE(fs::exists(dir / "settings.sqlite.damaged"));
}

TEST_F(UserDefaultTest, SettingAnUnchangedValueWritesNothing) {
    UserDefault* s = UserDefault::getInstance();
    s->setFloatForKey("ArmorBlood", 50.0f);
    s->setIntegerForKey("coin", 10);
    long long before = s->rowsWritten();
    // Game code may set the same value each frame, so the store has to compare with what it holds
    // before it touches the file.
    for (int frame = 0; frame < 100; ++frame) s->setFloatForKey("ArmorBlood", 50.0f);
    s->setIntegerForKey("coin", 10);
    EXPECT_EQ(s->rowsWritten(), before) << "an unchanged value was rewritten";

    s->setFloatForKey("ArmorBlood", 49.5f);
    s->setBoolForKey("coin", true);  // same number, other type: stored anew
    EXPECT_EQ(s->rowsWritten(), before + 2);

    // Values read back from the file count as known too.
    s = reopen();
    s->setFloatForKey("ArmorBlood", 49.5f);
    s->setBoolForKey("coin", true);
    // The count belongs to the instance and starts at 0 after reopening, so these two sets have
    // written nothing.
    EXPECT_EQ(s->rowsWritten(), 0);
}

TEST_F(UserDefaultTest, DamagedFileIsSetAsideAndReplacedByAnEmptyStore) {
    fs::create_directories(dir);
    const std::string garbage(4096, 'x');
    for (int round = 0; round < 2; ++round) {
        // The store has to be closed before its file is overwritten: in the second round the
        // working store of the first is still open here.
        UserDefault::destroyInstance();
        writeFile(storeFile(), garbage + std::to_string(round));
        UserDefault* s = UserDefault::getInstance();
        EXPECT_EQ(s->getIntegerForKey("coin", -1), -1) << "a fresh, empty store";
        s->setIntegerForKey("coin", 7);
        EXPECT_EQ(reopen()->getIntegerForKey("coin"), 7) << "the new store keeps what is set";
    }
    // Both damaged files are kept, the later one does not overwrite the earlier.
    EXPECT_EQ(readFile(dir / "settings.sqlite.damaged"), garbage + "0");
    EXPECT_EQ(readFile(dir / "settings.sqlite.damaged.1"), garbage + "1");
}

TEST_F(UserDefaultTest, ForeignDatabaseUnderTheStoresNameIsSetAside) {
    fs::create_directories(dir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
    // A sound database with a table of the right name, but without the columns the store needs.
    // Finding the table is therefore no proof that the file is a store.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (name TEXT); INSERT INTO settings VALUES ('a')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    UserDefault* s = UserDefault::getInstance();
    s->setBoolForKey("isMusicPlay", true);
    EXPECT_TRUE(reopen()->getBoolForKey("isMusicPlay"));
    EXPECT_TRUE(fs::exists(dir / "settings.sqlite.damaged"));
}

TEST_F(UserDefaultTest, StoreThatCannotBeOpenedKeepsValuesForTheRunOnly) {
    // A plain file where the directory should be: nothing can be created below it.
    fs::create_directories(dir);
    writeFile(dir / "blocked", "not a directory");
    UserDefault::setDataDirectory((dir / "blocked").string());
    // The caller sees no failure: the instance works and set values read back, they just have no
    // file to live on in.
    UserDefault* s = UserDefault::getInstance();
    s->setIntegerForKey("coin", 5);
    EXPECT_EQ(s->getIntegerForKey("coin"), 5);
    EXPECT_EQ(readFile(dir / "blocked"), "not a directory") << "the blocking file is left alone";
}

TEST_F(UserDefaultTest, AMemoryOnlyStoreTouchesNoFileAndTheFileComesBackAfterIt) {
    UserDefault::getInstance()->setIntegerForKey("coin", 40);
    UserDefault::setMemoryOnly(true);
    // The switch takes effect at this call, though the file store was not destroyed by hand, so
    // the pointer has to be fetched again after each switch.
    UserDefault* s = UserDefault::getInstance();
    EXPECT_EQ(s->backing(), UserDefault::Backing::Memory);
    EXPECT_EQ(s->getIntegerForKey("coin"), 0) << "starts empty, as a fresh install";
    s->setIntegerForKey("coin", 7);
    // With no file behind it a group still runs and reports success, and nothing counts as
    // unsaved.
    EXPECT_TRUE(s->writeTogether([s] {
        s->setBoolForKey("mercenaryIsBuy", true);
        s->setFloatForKey("ArmorBlood", 2.5f);
    }));
    EXPECT_EQ(s->getIntegerForKey("coin"), 7);
    EXPECT_TRUE(s->getBoolForKey("mercenaryIsBuy"));
    EXPECT_EQ(s->getFloatForKey("ArmorBlood"), 2.5f);
    EXPECT_EQ(s->unsavedCount(), 0u);
    EXPECT_EQ(reopen()->getIntegerForKey("coin"), 0) << "nothing outlives the store";

    UserDefault::setMemoryOnly(false);
    s = UserDefault::getInstance();
    EXPECT_EQ(s->backing(), UserDefault::Backing::File);
    EXPECT_EQ(s->getIntegerForKey("coin"), 40) << "the file was left as it was";
    EXPECT_FALSE(s->lookup("mercenaryIsBuy").has_value());
}

TEST_F(UserDefaultTest, DataDirectoryComesFromTheEnvironmentUnlessSet) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        fs::path expectedDir;
    };
    const fs::path xdg = dir / "xdg", home = dir / "home";
    const Case cases[] = {
        {xdg.c_str(), home.c_str(), xdg / "kordo"},
        {"", home.c_str(), home / ".local/share/kordo"},
        {nullptr, home.c_str(), home / ".local/share/kordo"},
    };
    // Copied into strings, because pointers from getenv may go stale once setenv runs. An empty
    // optional means the variable was not set, and the end of the test unsets it again.
    std::optional<std::string> savedXdg, savedHome;
    if (const char* v = std::getenv("XDG_DATA_HOME")) savedXdg = v;
    if (const char* v = std::getenv("HOME")) savedHome = v;

    UserDefault::setDataDirectory("");
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        UserDefault* s = reopen();
        EXPECT_EQ(fs::path(s->filePath()).parent_path(), c.expectedDir);
        s->setIntegerForKey("coin", 1);
        EXPECT_TRUE(fs::exists(c.expectedDir / "settings.sqlite"));
    }
    // An explicit directory wins, and takes effect at the next look-up.
    UserDefault::setDataDirectory((dir / "explicit").string());
    // An explicit directory is used as it stands, with no kordo folder added below it.
    EXPECT_EQ(fs::path(UserDefault::getInstance()->filePath()).parent_path(), dir / "explicit");

    savedXdg ? (void)setenv("XDG_DATA_HOME", savedXdg->c_str(), 1) : (void)unsetenv("XDG_DATA_HOME");
    savedHome ? (void)setenv("HOME", savedHome->c_str(), 1) : (void)unsetenv("HOME");
}

}  // namespace

// The player's backup of his progress, and the check a file passes before it may replace the store.
TEST_F(UserDefaultTest, ExportedCopyHoldsEveryConfirmedValueAndPassesTheStoreCheck) {
    UserDefault* s = UserDefault::getInstance();
    s->setIntegerForKey("Coin", 1234);
    ASSERT_TRUE(s->writeTogether([s] {
        s->setIntegerForKey("Coin", 900);
        s->setBoolForKey("gun2", true);
    }));
    const std::string copy = (dir / "backup.sqlite").string();
    std::string error;
    ASSERT_TRUE(s->exportTo(copy, &error)) << error;
    EXPECT_FALSE(s->exportTo(copy, &error)) << "an existing file is never overwritten";
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
    {
        // The block closes this reader before the store check runs on the copy.
        OutsideReader reader(copy);
        EXPECT_EQ(reader.value("Coin"), 900.0);
        EXPECT_EQ(reader.value("gun2"), 1.0);
    }
    EXPECT_TRUE(UserDefault::isStoreFile(copy, &error)) << error;
}

TEST_F(UserDefaultTest, StoreCheckNamesWhatIsWrongWithAFile) {
    fs::create_directories(dir);
    const fs::path notDb = dir / "notes.txt", other = dir / "other.sqlite", badRows = dir / "bad.sqlite";
    std::ofstream(notDb) << "not a saved game at all, just some words in a file of their own\n";
    auto makeDb = [](const fs::path& path, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    makeDb(other, "CREATE TABLE scores (name TEXT)");
    // SQLite takes both rows without complaint, as the value column has no type and nothing limits
    // the type number. Only a look at each row can find them, and the message has to count both.
    makeDb(badRows,
           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
           "INSERT INTO settings VALUES ('Coin', 0, 'lots'), ('Exp', 7, 1)");
    // An absent path and a directory get the same answer. The other three files each get one step
    // further: not a database, a database without the settings table, and a table with unreadable
    // rows.
    const struct {
        fs::path file;
        const char* reason;
    } cases[] = {
        {dir / "absent.sqlite", "is not a file"},
        {dir, "is not a file"},
        {notDb, "not a whole saved game"},
        {other, "holds no saved game"},
        {badRows, "holds 2 values the game cannot read"},
    };
    for (const auto& c : cases) {
        // Declared anew for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(UserDefault::isStoreFile(c.file.string(), &error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
}
