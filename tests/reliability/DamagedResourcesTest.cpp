/*
 * Each parameterized run copies the resource pack under the test's data folder, lets the case
 * damage the copy, and only then feeds the case's script to the console, whose launch command
 * starts the game on what is left. The engine's resource root and clock are shared singletons, so
 * the fixture redirects both before the damage and puts both back afterwards. Both console runs
 * write to the same streams, so a failure prints everything said so far.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "FileBytes.h"
#include "app/GameFixture.h"
#include "app/QaConsole.h"
#include "engine/base/Clock.h"

// The game on a copy of the resource pack with files missing or damaged: each
// case plays the screens the damage touches through the console, then a few
// hundred random events, and must neither crash nor strand the player.
namespace {

namespace fs = std::filesystem;

// The file keeps its name and a valid signature, so it is found and looks like a PNG until it is
// decoded.
void cutShort(const fs::path& p) { fs::resize_file(p, 40); }  // the PNG signature and part of its header

// To the result panel of a lost battle, and out through its retry button.
constexpr const char* kResultAndRetry =
    "launch\nstep 1\nstart-level 3\nstep 4\nexpect scene == Game_BG\nset player_blood 0\nframes 2\n"
    "expect isWin == 2\nstep 10\ntap 40 240\nframes 2\nexpect scene == TexturnLoad\nstep 4\n"
    "expect scene == Game_BG\n";
// Through the menu and the loading screen into a battle.
constexpr const char* kIntoBattle =
    "launch\nframes 10\nexpect scene == Menu\nstart-level 3\nstep 4\nexpect scene == Game_BG\nstep 5\n";

// The text in what is also the source of the test's name, so it must stay unique once spaces and
// punctuation are dropped.
struct Case {
    const char* what;
    std::function<void(const fs::path& root)> damage;
    const char* script;
};

const Case kCases[] = {
    {"the result panel's buttons missing",
     [](const fs::path& r) {
         fs::remove(r / "UI/G_Restart.png");
         fs::remove(r / "UI/Rmain.png");
     },
     kResultAndRetry},
    {"a button picture cut short", [](const fs::path& r) { cutShort(r / "UI/G_Restart.png"); },
     kResultAndRetry},
    {"text in place of the backdrops",
     [](const fs::path& r) {
         writeFile(r / "BG.jpg", "not a picture");
         writeFile(r / "UI/loadBG.jpg", "not a picture");
     },
     kIntoBattle},
    {"every enemy picture missing", [](const fs::path& r) { fs::remove_all(r / "npc"); }, kIntoBattle},
    {"every weapon picture missing", [](const fs::path& r) { fs::remove_all(r / "gun"); }, kIntoBattle},
    {"the picture sizes missing as well as a picture",
     [](const fs::path& r) {
         fs::remove(r / "picture-sizes.txt");
         fs::remove(r / "UI/G_Restart.png");
     },
     kIntoBattle},
    {"the picture sizes damaged",
     [](const fs::path& r) {
         // A negative number, one above 2147483647 and so too big for a 32-bit int, then bytes
         // that are not valid UTF-8.
         writeFile(r / "picture-sizes.txt", "UI/G_Restart.png -5 99999999999\n\xff\xfe junk\n");
     },
     kIntoBattle},
    {"the text table missing", [](const fs::path& r) { fs::remove(r / "strings.tsv"); }, kIntoBattle},
    {"the text table damaged",
     [](const fs::path& r) { writeFile(r / "strings.tsv", "\t\t\n\xff\xfe\x00\x01\n"); }, kIntoBattle},
    {"the sounds missing", [](const fs::path& r) { fs::remove_all(r / "audio"); }, kIntoBattle},
    {"an empty resource folder",
     [](const fs::path& r) {
         // This removes the root folder itself too, so it is made again to leave a folder that
         // exists but is empty.
         fs::remove_all(r);
         fs::create_directories(r);
     },
     "launch\nframes 10\nexpect scene == Menu\nstart-level 3\nstep 4\nexpect scene == Game_BG\n"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's words instead of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class DamagedResources : public GameFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        root_ = fs::path(dataDir()) / "res";
        // A fresh copy for each case keeps the damage away from the built pack and from the other
        // cases.
        fs::copy(KORDO_RES_DIR, root_, fs::copy_options::recursive);
        engine::FileUtils::getInstance()->setResourceRoot(root_.string());
        engine::Clock::shared().setManualTime({2027, 3, 1, 10, 0, 0});
    }
    void TearDown() override {
        engine::Clock::shared().useSystemTime();
        engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
        GameFixture::TearDown();
    }
    int run(const std::string& script) {
        QaConsole console(out_, err_);
        std::istringstream in(script);
        return console.run(in);
    }
    std::string said() const { return out_.str() + err_.str(); }

    fs::path root_;
    std::ostringstream out_, err_;
};

TEST_P(DamagedResources, TheGamePlaysOn) {
    GetParam().damage(root_);
    // The second run has no launch of its own and plays on in the game this one leaves running, so
    // a failure here must stop the test.
    ASSERT_EQ(run(GetParam().script), QaConsole::kOk) << said();
    EXPECT_EQ(run("exercise 5 400\n"), QaConsole::kOk) << said();
}

// GoogleTest accepts only letters, digits and underscores in a name: "the sounds missing" becomes
// "thesoundsmissing".
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedResources, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

}  // namespace
