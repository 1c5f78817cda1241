#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "state/GlobalRegistry.h"

// Every saved key is both written and read. The keys of saved globals are
// spelled once, in the state table, and reach the store through the table
// (saveGlobal, saveGlobalAs, the ledger; loadSavedGlobals, loadGlobal); other
// keys are spelled where they are used. The game's sources are read as text.
namespace {

namespace fs = std::filesystem;

// Keys written as a record of the last login check that nothing reads back.
const std::set<std::string> kWrittenOnly = {"tHour", "tMinute", "tSecond"};

struct Sources {
    std::map<std::string, std::string> files;  // path under src/ -> text

    static Sources read() {
        Sources s;
        const fs::path root = fs::path(KORDO_SOURCE_DIR) / "src";
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            const std::string rel = fs::relative(path, root).generic_string();
            // The engine stores whatever it is given; the drivers write test fixtures.
            if (rel.starts_with("engine/") || rel.starts_with("app/")) continue;
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            s.files[rel] = text.str();
        }
        return s;
    }

    std::set<std::string> literalKeys(const char* verb) const {
        const std::regex call(std::string(verb) + R"((?:Integer|Bool|Float)ForKey\(\s*"([^"]+)\")");
        std::set<std::string> keys;
        for (const auto& [path, text] : files)
            for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
                keys.insert((*it)[1].str());
        return keys;
    }

    // Files that write saved globals through the table and name `global`.
    bool savedSomewhere(const std::string& global) const {
        const std::regex name("\\b" + global + "\\b");
        const std::regex saves(R"(\b(saveGlobal|saveGlobalAs|Ledger)\b)");
        for (const auto& [path, text] : files)
            if (path != "state/StateTable.h" && std::regex_search(text, saves) &&
                std::regex_search(text, name))
                return true;
        return false;
    }

    bool mentions(const std::string& pattern) const {
        const std::regex re(pattern);
        for (const auto& [path, text] : files)
            if (std::regex_search(text, re)) return true;
        return false;
    }
};

TEST(SavedKeys, EveryKeyWrittenIsReadAndEveryKeyReadIsWritten) {
    const Sources src = Sources::read();
    ASSERT_GT(src.files.size(), 100u);
    const std::set<std::string> written = src.literalKeys("set");
    const std::set<std::string> read = src.literalKeys("get");
    EXPECT_TRUE(written.count("consecutiveDays"));  // the scan sees the login award's own keys

    std::set<std::string> tableKeys;
    for (const GlobalEntry& g : globalRegistry()) {
        if (!g.savedKey) continue;
        SCOPED_TRACE(std::string(g.name) + " under \"" + g.savedKey + "\"");
        EXPECT_TRUE(tableKeys.insert(g.savedKey).second) << "two globals share a key";
        // Spelled only in the table, so a key cannot be mistyped at one of its uses.
        EXPECT_FALSE(written.count(g.savedKey) || read.count(g.savedKey)) << "spelled outside the table";
        EXPECT_TRUE(src.savedSomewhere(std::string(g.name))) << "loaded but never saved";
        if (g.load == StateLoad::ByItsScreen) {
            EXPECT_TRUE(src.mentions("loadGlobal(IfSaved)?\\(\\s*" + std::string(g.name) + "\\b"))
                << "saved but never read";
        }
    }
    for (const std::string& key : written) {
        if (kWrittenOnly.count(key)) continue;
        EXPECT_TRUE(read.count(key)) << "\"" << key << "\" is saved but never read";
    }
    for (const std::string& key : read)
        EXPECT_TRUE(written.count(key)) << "\"" << key << "\" is read but never saved";
    for (const std::string& key : kWrittenOnly)
        EXPECT_TRUE(written.count(key)) << key << " is no longer written";
}

}  // namespace
