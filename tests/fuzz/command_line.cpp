// The desktop command line as an argument vector (the input's NUL bytes
// part the arguments). What parses is then used as the game's entry point
// uses it: the resource folder checked, the remembered window applied over
// the flags, the renderer and language chosen, and a headless run of a few
// frames played, with its screenshot (if any) confined to the fuzzer's folder.
// A data folder, a script and a recording name files of the user's and are
// only parsed, not opened.
#include <sstream>
#include <vector>

#include "FuzzGame.h"
#include "app/Startup.h"
#include "engine/app/AppLoop.h"
#include "engine/platform/UserDefault.h"
#include "main/DesktopOptions.h"
#include "main/DesktopStart.h"
#include "state/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 2048) return -1;
    std::vector<std::string> words{"kordo"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    if (words.size() > 64) return -1;
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());

    fuzz::freshStart();
    DesktopOptions options;
    std::ostringstream out, err;
    const auto code = parseDesktopOptions(static_cast<int>(argv.size()), argv.data(), options, out, err);
    if (code) {
        // Every refusal says what was wrong.
        if (*code != 0 && err.str().empty()) __builtin_trap();
        return 0;
    }
    checkResourceRoot(options.resourceDir);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(WindowMemory::kWidth, 1024);
    store->setIntegerForKey(WindowMemory::kHeight, 600);
    recallWindow(options);
    if (options.language) setLanguage(*options.language);
    if (options.loop.headless && options.script.empty() && options.loop.frames > 0 &&
        options.loop.frames <= 120) {
        if (!options.loop.screenshot.empty()) options.loop.screenshot = fuzz::workDir() + "/shot.png";
        engine::runAppLoop(options.loop, [] {
            rendererStarted(800, 480);
            return true;
        });
    }
    setLanguage(engine::Language::Chinese);
    return 0;
}
