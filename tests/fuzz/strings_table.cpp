// The text table (assets/strings.tsv: key, Chinese, English a row). A table
// that loads becomes the game's text, in Chinese or English by the input's
// length, and the screens that show the most of it are opened: the main
// menu, the login award, the campaign map and the shop. The pack's own
// table is loaded again afterwards.
#include "FuzzGame.h"
#include "engine/resources/FileUtils.h"
#include "state/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return -1;
    fuzz::freshStart();
    static const std::string file = fuzz::workDir() + "/strings.tsv";
    fuzz::writeFile(file, {reinterpret_cast<const char*>(data), size});
    std::string error;
    if (loadGameText(file, &error)) {
        setLanguage(size % 2 ? engine::Language::English : engine::Language::Chinese);
        fuzz::FrameBudget budget(400);
        fuzz::runScript(
            "launch\nframes 20\ntap 400 144\nframes 2\nstep 1\ntap 40 444\nframes 2\nstep 0.5\n"
            "tap 344 441\nframes 2\ntap 488 441\nframes 2\nkey back\nframes 30\n");
        setLanguage(engine::Language::Chinese);
        fuzz::freshStart();
        static const std::string pack = engine::FileUtils::getInstance()->fullPathForFilename("strings.tsv");
        if (!loadGameText(pack, &error)) __builtin_trap();
    }
    return 0;
}
