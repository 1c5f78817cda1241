#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "app/QaEngineCommands.h"
#include "frontend/FrontEndFixture.h"
#include "state/globals.h"

// The game started on every kind of damaged or odd settings store: it reaches
// the main menu, shows what can still be read, says what it did, and never
// deletes the player's file.
namespace {

namespace fs = std::filesystem;
using Backing = engine::UserDefault::Backing;

void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Makes a file or folder one that cannot be written, even for root (which
// passes over permission bits): the immutable flag where the system allows it,
// else the permission bits.
bool setWritable(const fs::path& p, bool writable) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
    bool done = false;
    if (fd >= 0) {
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = writable ? flags & ~FS_IMMUTABLE_FL : flags | FS_IMMUTABLE_FL;
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
    }
    if (!done && geteuid() != 0) {
        std::error_code ec;
        fs::permissions(p, fs::perms::owner_write,
                        writable ? fs::perm_options::add : fs::perm_options::remove, ec);
        done = !ec;
    }
    return done;
}

struct Case {
    const char* what;
    std::function<void(const fs::path& dir, const fs::path& store)> plant;
    int coin;          // what the player sees after the start
    bool setAside;     // the file is moved to settings.sqlite.damaged, byte for byte
    Backing backing;   // where the run's values live
    const char* said;  // part of what the game writes about it; nullptr: nothing
};

class DamagedStore : public FrontEnd {
protected:
    void TearDown() override {
        for (const fs::path& p : locked_) setWritable(p, true);
        FrontEnd::TearDown();
    }

    // A store as the game writes it: 500 coins, an experience total and enough
    // other rows to fill several pages of the file.
    fs::path goodStore() {
        engine::UserDefault* s = store();
        s->writeTogether([s] {
            s->setIntegerForKey("coin", 500);
            s->setIntegerForKey("goal", 1200);
            for (int i = 0; i < 400; ++i) s->setIntegerForKey(("filler" + std::to_string(i)).c_str(), i);
        });
        engine::UserDefault::destroyInstance();
        return fs::path(dataDir()) / "settings.sqlite";
    }
    // A run of the game starting on whatever the data folder holds, up to its
    // first frames; gives what it wrote to the log on the way.
    std::string startOnTheStore() {
        resetGlobals();
        ::testing::internal::CaptureStderr();
        rendererStarted(800, 480);
        frames(2);
        return ::testing::internal::GetCapturedStderr();
    }
    void lock(const fs::path& p) {
        ASSERT_TRUE(setWritable(p, false)) << "cannot make " << p << " read-only here";
        locked_.push_back(p);
    }

    std::vector<fs::path> locked_;
};

TEST_F(DamagedStore, TheGameStartsOnEveryKindOfStoreAndLosesNothingItCanRead) {
    const std::string garbage(8192, '\x5a');
    const Case cases[] = {
        {"an empty file", [](auto&, auto& f) { writeFile(f, ""); }, 0, false, Backing::File, nullptr},
        {"garbage", [&](auto&, auto& f) { writeFile(f, garbage); }, 0, true, Backing::File,
         "damaged store moved"},
        {"cut to half its length",
         [](auto&, auto& f) {
             const std::string bytes = readFile(f);
             writeFile(f, bytes.substr(0, bytes.size() / 2));
         },
         0, true, Backing::File, "damaged store moved"},
        {"a sound header over garbage pages",
         [&](auto&, auto& f) { writeFile(f, readFile(f).substr(0, 100) + garbage); }, 0, true, Backing::File,
         "damaged store moved"},
        {"another program's table under the store's name",
         [](auto&, auto& f) {
             fs::remove(f);
             sql(f,
                 "CREATE TABLE settings (name TEXT, note TEXT); INSERT INTO settings VALUES ('coin', 'x')");
         },
         0, true, Backing::File, "damaged store moved"},
        {"a database without the settings table",
         [](auto&, auto& f) {
             sql(f, "DROP TABLE settings; CREATE TABLE other (a); INSERT INTO other VALUES (1)");
         },
         0, false, Backing::File, nullptr},
        {"rows of the wrong types",
         [](auto&, auto& f) {
             sql(f,
                 "UPDATE settings SET value = 'lots' WHERE key = 'coin';"
                 "UPDATE settings SET value = x'00ff' WHERE key = 'goal';"
                 "INSERT INTO settings VALUES ('soldier', 9, 5);");
         },
         0, false, Backing::File, nullptr},
        {"values out of range",
         [](auto&, auto& f) {
             sql(f,
                 "UPDATE settings SET value = 1e300 WHERE key = 'coin';"
                 "UPDATE settings SET value = -7 WHERE key = 'goal';"
                 "INSERT INTO settings VALUES ('soldier', 0, -3e12);");
         },
         INT_MAX, false, Backing::File, nullptr},
        {"a stale journal of garbage beside it",
         [&](auto&, auto& f) { writeFile(f.string() + "-wal", garbage); }, 500, false, Backing::File,
         nullptr},
        {"a folder in the store's place",
         [](auto&, auto& f) {
             fs::remove(f);
             fs::create_directories(f / "inside");
         },
         0, false, Backing::Memory, "will not be kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = goodStore();
        c.plant(dataDir(), file);
        const std::string before = fs::is_regular_file(file) ? readFile(file) : "";
        const std::string said = startOnTheStore();

        EXPECT_EQ(runningSceneName(), "Menu");
        EXPECT_EQ(Coin, c.coin);
        EXPECT_GE(GOAL, 0);
        EXPECT_GE(achieveKillSoldier, 0);
        EXPECT_EQ(store()->backing(), c.backing);
        if (c.said) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
        const fs::path aside = fs::path(dataDir()) / "settings.sqlite.damaged";
        EXPECT_EQ(fs::exists(aside), c.setAside);
        if (c.setAside) {
            EXPECT_TRUE(readFile(aside) == before) << "the damaged file was changed";
        }
        if (c.backing == Backing::File) {
            // The store takes the game's writes again.
            store()->setIntegerForKey("coin", 77);
            engine::UserDefault::destroyInstance();
            EXPECT_EQ(store()->getIntegerForKey("coin"), 77);
        }
        if (fs::is_directory(file)) {
            EXPECT_TRUE(fs::exists(file / "inside")) << "the folder was emptied";
        }

        engine::Director::getInstance()->resetForTests();
        resetStartupForTests();
        engine::UserDefault::destroyInstance();
        fs::remove_all(dataDir());
        fs::create_directories(dataDir());
    }
}

// A store the game may not write: the player still sees his progress, and
// the file stays as it was.
TEST_F(DamagedStore, AReadOnlyFileOrFolderIsStillRead) {
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
        const fs::path file = goodStore();
        const std::string before = readFile(file);
        lock(folder ? fs::path(dataDir()) : file);
        const std::string said = startOnTheStore();

        EXPECT_EQ(runningSceneName(), "Menu");
        EXPECT_EQ(Coin, 500);
        EXPECT_EQ(GOAL, 1200);
        EXPECT_EQ(store()->backing(), Backing::ReadOnly);
        EXPECT_NE(said.find("changes will not be kept"), std::string::npos) << said;
        store()->setIntegerForKey("coin", 77);
        engine::UserDefault::destroyInstance();
        EXPECT_TRUE(readFile(file) == before) << "the read-only store was changed";

        engine::Director::getInstance()->resetForTests();
        resetStartupForTests();
        for (const fs::path& p : locked_) setWritable(p, true);
        locked_.clear();
        fs::remove_all(dataDir());
        fs::create_directories(dataDir());
    }
}

}  // namespace
