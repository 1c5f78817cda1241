// The desktop command line, the resource folder check and the language the locale picks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "main/DesktopOptions.h"
#include "main/DesktopStart.h"

namespace {

// Checks the parts of desktop start-up that need no window: the command line, the language chosen
// from the locale and the resource folder. parse() runs the real parser and gathers its exit code,
// the filled options and both output streams into one value. A code without a value means the
// program should go on and start, 0 means it printed what was asked, and 2 means the arguments
// were refused.
struct Parsed {
    std::optional<int> code;
    DesktopOptions options;
    std::string out, err;
};

Parsed parse(std::vector<const char*> args) {
    // The parser expects the program name first, as main() receives it, so parse({"--version"})
    // passes a count of 2. args is a copy, so the insertion leaves the caller's table unchanged.
    args.insert(args.begin(), "kordo");
    Parsed p;
    std::ostringstream out, err;
    p.code = parseDesktopOptions(static_cast<int>(args.size()), args.data(), p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(DesktopOptionsTest, HelpAndVersionPrintToStandardOutputAndExitZero) {
    Parsed help = parse({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    // A flag dropped from the help text fails here by name. A new flag is noticed only once it is
    // added to this list.
    for (const char* flag : {"--window", "--fullscreen", "--lang", "--res", "--headless", "--frames",
                             "--script", "--record", "--autoplay", "--screenshot", "--data-dir", "--mute"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    Parsed version = parse({"--version"});
    EXPECT_EQ(version.code, 0);
    // Searching backwards from position 0 can match only at position 0, so this tests that the
    // text starts with "kordo ".
    EXPECT_EQ(version.out.rfind("kordo ", 0), 0u) << version.out;
}

TEST(DesktopOptionsTest, BadFlagsAndValuesNameTheFlagAndExitTwo) {
    struct Case {
        std::vector<const char*> args;
        const char* named;  // what the message must hold
    };
    // The size rows sit right at the limits: 399x480 fails by width alone, 800x239 by height
    // alone, and 16385 is one past the largest side. A missing value and an empty value are
    // separate rows, as are the two spellings of --data-dir. The last three rows hold flags that
    // cannot be used together, and their message must name both.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", ""}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12abc"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--window", "3"}, "--window"},
        {{"--window", "800x"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--window", "16x16"}, "400x240 at least"},  // below the window's smallest size
        {{"--window", "399x480"}, "400x240 at least"},
        {{"--window", "800x239"}, "400x240 at least"},
        {{"--window", "16385x480"}, "16384 pixels a side at most"},
        {{"--window", "800x480x2"}, "--window"},
        {{"--lang", "fr"}, "--lang"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--data-dir="}, "--data-dir"},
        {{"--renderer", "vulkan"}, "--renderer"},
        {{"--autoplay", "1"}, "--autoplay"},
        {{"--autoplay", "10"}, "--autoplay"},
        {{"--record", "a.kqa", "--script", "b.kqa"}, "--record and --script"},
        {{"--record", "a.kqa", "--headless"}, "--record and --headless"},
        {{"--script", "b.kqa", "--autoplay", "3"}, "--script and --autoplay"},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        EXPECT_EQ(p.code, 2) << c.named;
        EXPECT_NE(p.err.find(c.named), std::string::npos) << p.err;
        EXPECT_EQ(p.out, "");
    }
}

TEST(DesktopOptionsTest, GoodValuesReachTheOptions) {
    Parsed p = parse({"--window", "1280x720", "--frames", "0", "--lang", "en", "--renderer", "software",
                      "--autoplay", "4", "--res", "/tmp/pack"});
    // The options count only when parsing returned no code, so the test stops here otherwise.
    // --frames 0 is accepted as a real value, unlike the -3 refused above.
    ASSERT_EQ(p.code, std::nullopt) << p.err;
    EXPECT_EQ(p.options.loop.window.width, 1280);
    EXPECT_EQ(p.options.loop.window.height, 720);
    EXPECT_TRUE(p.options.windowGiven);
    EXPECT_EQ(p.options.loop.frames, 0);
    EXPECT_EQ(p.options.language, engine::Language::English);
    EXPECT_EQ(p.options.loop.window.renderer, engine::RendererChoice::Software);
    EXPECT_EQ(p.options.autoplay, 4);
    EXPECT_EQ(p.options.resourceDir, "/tmp/pack");

    // The lower limit is inclusive: exactly 400x240 passes, while one pixel less on either side is
    // refused.
    Parsed smallest = parse({"--window", "400x240"});
    ASSERT_EQ(smallest.code, std::nullopt) << smallest.err;
    EXPECT_EQ(smallest.options.loop.window.width, 400);

    Parsed plain = parse({});
    ASSERT_EQ(plain.code, std::nullopt);
    EXPECT_FALSE(plain.options.windowGiven) << "the remembered window is used";
    EXPECT_EQ(plain.options.language, std::nullopt) << "the locale decides";
    EXPECT_FALSE(plain.options.resourceDir.empty());
}

TEST(DesktopOptionsTest, TheLocaleChoosesChineseOnlyForAChineseLanguage) {
    struct Case {
        const char *all, *messages, *lang;
        engine::Language want;
    };
    using engine::Language;
    // The first setting that is neither null nor empty decides, in the order all, messages, lang.
    // With "", "en_US.UTF-8" and "zh_CN.UTF-8" the second wins, so the answer is English. The
    // language part must be exactly zh in either letter case, ended by _, - or the end of the
    // text, so "zhx" stays English.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "en_GB.UTF-8", Language::English},
        {nullptr, nullptr, "en", Language::English},
        {nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese},
        {nullptr, nullptr, "zh", Language::Chinese},
        {nullptr, nullptr, "zh_TW.Big5", Language::Chinese},
        {nullptr, nullptr, "C", Language::English},
        {nullptr, nullptr, "C.UTF-8", Language::English},
        {nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {nullptr, nullptr, "zhx", Language::English},
        {nullptr, nullptr, "ZH-tw", Language::Chinese},  // a browser's tag, as the page passes it
        {"", "en_US.UTF-8", "zh_CN.UTF-8", Language::English},  // an empty LC_ALL does not count
        {"zh_TW.UTF-8", "en_US.UTF-8", "en_US.UTF-8", Language::Chinese},
    };
    // A null lang is printed as "-", because a null character pointer must not be streamed.
    for (const Case& c : cases)
        EXPECT_EQ(languageFromLocale(c.all, c.messages, c.lang), c.want) << (c.lang ? c.lang : "-");
}

TEST(DesktopStartTest, AResourceFolderWithoutAPackIsNamedInTheError) {
    // The process id keeps test programs running at the same time apart. Any folder left under the
    // same name is removed first, or the "does not exist" check would fail.
    const auto dir = std::filesystem::temp_directory_path() / ("kordo-res-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string missing = checkResourceRoot(dir.string());
    EXPECT_NE(missing.find(dir.string()), std::string::npos) << missing;
    EXPECT_NE(missing.find("does not exist"), std::string::npos) << missing;

    std::filesystem::create_directories(dir);
    const std::string empty = checkResourceRoot(dir.string());
    EXPECT_NE(empty.find(dir.string()), std::string::npos) << empty;
    EXPECT_NE(empty.find("holds no resource pack"), std::string::npos) << empty;

    // The temporary stream closes at the end of this statement, so the file is complete before the
    // check looks for it. One comment line in strings.tsv is enough for the folder to count as a
    // pack.
    std::ofstream(dir / "strings.tsv") << "# text\n";
    EXPECT_EQ(checkResourceRoot(dir.string()), "");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(checkResourceRoot(KORDO_RES_DIR), "") << "the pack the build made";
}

}  // namespace
