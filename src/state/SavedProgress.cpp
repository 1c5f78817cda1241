/*
 * Prepares what the main menu needs before it shows progress: the shared lists and preloaded
 * sounds on the first call, then the saved globals on each call. The mercenary's battle values are
 * not saved themselves, so they are worked out last, from the levels just read.
 */
#include "state/SavedProgress.h"

#include "engine/base/Array.h"
#include "engine/platform/AudioEngine.h"
#include "state/SavedState.h"
#include "state/globals.h"

namespace {

constexpr const char* kMusic[] = {"audio/bgMusic/menu.mp3", "audio/bgMusic/soundGame.ogg",
                                  "audio/bgMusic/gameWin.ogg", "audio/bgMusic/gameLost.ogg"};
constexpr const char* kEffects[] = {
    "audio/effect/dazhao1bomb.ogg", "audio/effect/button.mp3",  "audio/effect/fire.wav",
    "audio/effect/die1.mp3",        "audio/effect/die2.mp3",    "audio/effect/die3.mp3",
    "audio/effect/bomb.mp3",        "audio/effect/dazhao1.ogg", "audio/effect/HBSound.ogg",
    "audio/effect/HBWarning.ogg",   "audio/effect/diaoluo.wav", "jiqiang.mp3",
    "audio/effect/reload.ogg",
};

bool createSharedLists() {
    // npc_arr doubles as the mark that all the lists exist; creating them again would drop the
    // retained ones.
    if (npc_arr) return false;
    for (engine::Array** list : {&npc_arr, &DZ_k_arr, &layer_arr, &HJ_tx_arr, &player_arr, &flare_arr,
                                 &HB_arr, &HBTX_arr, &HBTX_shan, &someObject, &KX_BT}) {
        *list = engine::Array::create();
        (*list)->retain();  // kept for the whole run
    }
    return true;
}

}  // namespace

bool loadSavedProgress() {
    const bool created = createSharedLists();
    if (created) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        for (const char* path : kMusic) audio->preloadBackgroundMusic(path);
        for (const char* path : kEffects) audio->preloadEffect(path);
    }
    loadSavedGlobals();
    // A store without the key reads as 0, so a new player gets level 1, and the store holds it
    // from then on.
    if (unlock_level == 0) {
        unlock_level = 1;
        saveGlobal(unlock_level);
    }

    auto known = [](int level) { return level >= 0 && level <= 8; };
    // Level 8 gives damage 9; a level outside 0 to 8 leaves the current damage alone.
    if (known(MERCENARY_FIRE_LEVEL)) AI_GUN_HURT = MERCENARY_FIRE_LEVEL + 1;
    // Level 0 gives 20 armour points and level 8 gives 60.
    if (known(MERCENARY_ARMOR_LEVEL))
        MERCENARY_ARMOR = 20.0f + 5.0f * static_cast<float>(MERCENARY_ARMOR_LEVEL);
    if (known(MERCENARY_BLOOD_LEVEL))
        MERCENARY_BLOOD = 20.0f + 5.0f * static_cast<float>(MERCENARY_BLOOD_LEVEL);
    return created;
}
