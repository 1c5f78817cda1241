/*
 * Checks the loading of a tab-separated text table whose rows hold a key, a Chinese text and an
 * English one. Good text is loaded and looked up by key and language, bad rows must give an exact
 * message, and the last test goes through a file on disk. A refused load is expected to leave the
 * earlier rows in place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/StringTable.h"

using engine::Language;
using engine::StringTable;

namespace {

TEST(StringTable, ReadsRowsInBothLanguagesSkippingCommentsAndResolvingEscapes) {
    StringTable table;
    std::string error;
    // The sample packs several edge cases into one text: a byte order mark before the first
    // comment, a row ending in CR LF, a blank line, and a last row without a line feed. The
    // doubled backslashes reach the table as single ones, so it sees a backslash and an n.
    ASSERT_TRUE(
        table.loadText("\xEF\xBB\xBF# heading\n"
                       "menu.start\t开始游戏\tStart\r\n"
                       "\n"
                       "teach.one\t第一行\\n第二行\tLine one\\nLine two\\\\\n"
                       "last\t末\tEnd",
                       "t.tsv", &error))
        << error;
    // Keys come back in the order of their rows.
    EXPECT_EQ(table.keys(), (std::vector<std::string>{"menu.start", "teach.one", "last"}));
    EXPECT_EQ(*table.find("menu.start", Language::Chinese), "开始游戏");
    EXPECT_EQ(*table.find("menu.start", Language::English), "Start");
    EXPECT_EQ(*table.find("teach.one", Language::Chinese), "第一行\n第二行");
    EXPECT_EQ(*table.find("teach.one", Language::English), "Line one\nLine two\\");
    EXPECT_EQ(*table.find("last", Language::English), "End");
    // An unknown key gives a null pointer; the lookups above dereference theirs directly because
    // those keys were just loaded.
    EXPECT_EQ(table.find("menu.none", Language::Chinese), nullptr);
}

TEST(StringTable, BadRowsAreRefusedNamingFileAndLineAndKeepTheOldTable) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"# c\na\t甲\n", "t.tsv:2: row \"a\" without its English text"},
        {"a\t甲\t\n", "t.tsv:1: row \"a\" without its English text"},
        {"a\t\tA\n", "t.tsv:1: row \"a\" without its Chinese text"},
        {"a\n", "t.tsv:1: row \"a\" without its Chinese text"},
        {"ok\t好\tOK\n\t甲\tA\n", "t.tsv:2: row without a key"},
        {"a\t甲\tA\tX\n", "t.tsv:1: row \"a\" has more than three columns"},
        {"a\t甲\tA\na\t乙\tB\n", "t.tsv:2: key \"a\" appears twice"},
        {"a b\t甲\tA\n", "t.tsv:1: key \"a b\" holds a space"},
        {"a\t甲\\q\tA\n", "t.tsv:1: row \"a\" has a backslash that is not \\n, \\t or \\\\"},
    };
    for (const Case& c : cases) {
        StringTable table;
        // Each case starts from a new table with one good row, so the check of the keys afterwards
        // shows that nothing from the refused text got in, not even a good row before the bad one.
        ASSERT_TRUE(table.loadText("kept\t留\tKept\n", "old.tsv"));
        std::string error;
        EXPECT_FALSE(table.loadText(c.text, "t.tsv", &error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(table.keys(), std::vector<std::string>{"kept"}) << c.text;
    }
}

TEST(StringTable, AMissingFileIsAnErrorNamingIt) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kordo-strings-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "strings.tsv").string();
    StringTable table;
    std::string error;
    // Clears away a file that an earlier run with the same process id may have left, so that the
    // first load really finds nothing.
    std::filesystem::remove(path);
    EXPECT_FALSE(table.loadFile(path, &error));
    EXPECT_EQ(error, path + ": cannot read the text table");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the load below opens it.
    std::ofstream(path) << "a\t甲\tA\n";
    EXPECT_TRUE(table.loadFile(path, &error)) << error;
    EXPECT_EQ(*table.find("a", Language::Chinese), "甲");
    std::filesystem::remove_all(dir);
}

}  // namespace
