// A QA console script, as `kordo --headless --script FILE` plays it: every
// command against the real game, on a fresh start and an empty store, for
// at most 15 seconds of game time. The script is also the session file, so
// `replay` replays it.
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return -1;
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    fuzz::writeFile(fuzz::sessionFile(), script);
    fuzz::freshStart();
    fuzz::FrameBudget budget(900);
    fuzz::runScript(script);
    return 0;
}
