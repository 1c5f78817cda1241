#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "engine/base/Log.h"
#include "state/Text.h"

namespace {

// A table of the test's own, with the project's table and Chinese restored after.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs each case in its own process at once: one file per case.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = (std::filesystem::temp_directory_path() /
                 ("kordo-text-" + std::string(info->name()) + "-" + std::to_string(::getpid()) + ".tsv"))
                    .string();
        std::ofstream(path_) << "menu.start\t开始游戏\tStart\n";
        std::string error;
        ASSERT_TRUE(loadGameText(path_, &error)) << error;
        previousSink_ = engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(previousSink_);
        setLanguage(engine::Language::Chinese);
        ASSERT_TRUE(loadGameText(std::string(KORDO_SOURCE_DIR) + "/assets/strings.tsv"));
        std::filesystem::remove(path_);
    }
    std::string path_;
    std::vector<std::string> log_;
    engine::LogSink previousSink_;
};

TEST_F(TextTest, ChineseByDefaultEnglishWhenChosen) {
    EXPECT_EQ(currentLanguage(), engine::Language::Chinese);
    EXPECT_EQ(tr("menu.start"), "开始游戏");
    setLanguage(engine::Language::English);
    EXPECT_EQ(tr("menu.start"), "Start");
}

TEST_F(TextTest, AnUnknownKeyShowsItselfAndIsLoggedOnce) {
    EXPECT_EQ(tr("menu.nowhere"), "menu.nowhere");
    EXPECT_EQ(tr("menu.nowhere"), "menu.nowhere");
    EXPECT_EQ(log_, std::vector<std::string>{"text missing: no row \"menu.nowhere\" in the text table"});
}

TEST_F(TextTest, ABadTableKeepsTheOneInUse) {
    std::ofstream(path_) << "menu.start\t开始游戏\n";
    std::string error;
    EXPECT_FALSE(loadGameText(path_, &error));
    EXPECT_EQ(error, path_ + ":1: row \"menu.start\" without its English text");
    EXPECT_EQ(tr("menu.start"), "开始游戏");
}

// The project's table loads (every row has both languages, no key twice) and
// the resource build ships it unchanged.
TEST(ProjectText, TheTableLoadsAndTheResourcePackCarriesIt) {
    const std::string source = std::string(KORDO_SOURCE_DIR) + "/assets/strings.tsv";
    engine::StringTable table;
    std::string error;
    EXPECT_TRUE(table.loadFile(source, &error)) << error;
    EXPECT_EQ(readFile(std::string(KORDO_RES_DIR) + "/strings.tsv"), readFile(source));
}

}  // namespace
