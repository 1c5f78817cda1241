// The demonstration battle plays on a store of its own: the player's saved game
// keeps its bytes, whatever the battle earns.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "FileBytes.h"
#include "app/FreshStoreFixture.h"
#include "app/Startup.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "main/Demonstration.h"

namespace {

// Plays the demonstration battle while a settings file with known values lies on disk, then
// compares that file's bytes before and after. Setup and teardown both reset the director and the
// startup state, because these outlive a single test and would otherwise carry over into the next
// one.
class DemonstrationTest : public FreshStore {
protected:
    void SetUp() override {
        FreshStore::SetUp();
        engine::Director::getInstance()->resetForTests();
        resetStartupForTests();
        engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
        engine::TextureCache::getInstance()->resetForTests();
    }
    void TearDown() override {
        engine::Director::getInstance()->resetForTests();
        resetStartupForTests();
        FreshStore::TearDown();
    }
};

TEST_F(DemonstrationTest, TheBattleLeavesThePlayersSaveByteForByte) {
    store()->setIntegerForKey("coin", 123);
    store()->setIntegerForKey("UnLockLevel", 1);
    reopen();
    const std::filesystem::path file = std::filesystem::path(dataDir()) / "settings.sqlite";
    const std::string before = readFile(file);
    // An empty snapshot would let the later comparison pass with nothing compared, so the test
    // stops here.
    ASSERT_FALSE(before.empty());

    std::ostringstream out;
    EXPECT_EQ(runDemonstration(out, "", 2), 0) << out.str();
    EXPECT_NE(out.str().find("victory"), std::string::npos) << out.str();
    EXPECT_GT(Coin, 0);  // the battle earned coins, in its own store

    EXPECT_EQ(readFile(file), before);
    // The bytes are compared before this reopen, so nothing that opening the store does can affect
    // the comparison.
    reopen();
    EXPECT_EQ(store()->backing(), engine::UserDefault::Backing::File);
    EXPECT_EQ(stored("coin"), 123);
    EXPECT_EQ(stored("UnLockLevel"), 1);
}

}  // namespace
