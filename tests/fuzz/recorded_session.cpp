// A recorded session (what `kordo --record` writes) replayed with the
// console's `replay FILE`: read from its file, each line run and the
// counters checked after it, for at most 15 seconds of game time.
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return -1;
    fuzz::writeFile(fuzz::sessionFile(), {reinterpret_cast<const char*>(data), size});
    fuzz::freshStart();
    fuzz::FrameBudget budget(900);
    fuzz::runScript("replay " + fuzz::sessionFile());
    return 0;
}
