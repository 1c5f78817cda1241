/*
 * Copies the saved progress from UserDefault into the global variables that the rest of the game
 * uses. The first call also creates the shared lists and preloads the sounds. A later call reads
 * the store again over the same globals, so a change held only in memory is lost. Most values are
 * taken as they are; the experience and the unlocked level are corrected in the store as well, and
 * the mercenary's combat values are worked out from its levels.
 */
#include "app/SavedProgress.h"

#include <cstdio>

#include "app/globals.h"
#include "engine/base/Array.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"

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

// npc_arr stands for the whole group: if it is set, all the lists are taken to exist. They must be
// created and cleared together, or a missing one would stay null.
bool createSharedLists() {
    if (npc_arr) return false;
    // The loop runs over the addresses of the globals, so that each create() result lands in the
    // global itself. A new shared list has to be added here.
    for (engine::Array** list : {&npc_arr, &DZ_k_arr, &layer_arr, &HJ_tx_arr, &player_arr, &flare_arr,
                                 &HB_arr, &HBTX_arr, &HBTX_shan, &someObject, &KX_BT}) {
        *list = engine::Array::create();
        (*list)->retain();  // kept for the whole run
    }
    return true;
}

}  // namespace

// Returns true only when this call created the lists, which also means it preloaded the audio.
bool loadSavedProgress() {
    const bool created = createSharedLists();
    if (created) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        for (const char* path : kMusic) audio->preloadBackgroundMusic(path);
        for (const char* path : kEffects) audio->preloadEffect(path);
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    auto readInt = [store](const char* key) { return store->getIntegerForKey(key); };
    auto readBool = [store](const char* key) { return store->getBoolForKey(key); };

    player_armor = readInt("ArmorShu");
    player_blood_shu = readInt("BloodShu");
    flare_shu = readInt("FlareShu");
    shoulei_shu = readInt("ShouLeiShu");
    hb_shu = readInt("HBShu");
    kx_shu = readInt("KXShu");
    player_size = readInt("playerSize");
    unlock_level = readInt("UnLockLevel");

    GOAL = readInt("goal");
    // 60000 is the last entry of dataGoal, the experience for rank 15. A stored 75000 becomes
    // 60000 both here and in the store.
    if (GOAL > 59999) {
        GOAL = 60000;
        store->setIntegerForKey("goal", GOAL);
    }
    // Unlike the experience, the rank is clamped in memory only.
    PLAYER_LEVEL = readInt("playerLevel");
    if (PLAYER_LEVEL > 15) PLAYER_LEVEL = 15;

    SHOP1_IS_BUY = readInt("shop1");
    SHOP2_IS_BUY = readInt("shop2");
    SHOP3_IS_BUY = readInt("shop3");
    SHOP4_IS_BUY = readInt("shop4");
    SHOP1_IS_ZB = readInt("shop1ZB");
    SHOP2_IS_ZB = readInt("shop2ZB");
    SHOP3_IS_ZB = readInt("shop3ZB");
    SHOP4_IS_ZB = readInt("shop4ZB");
    Coin = readInt("coin");

    // Level 1 has to be open from the start, so a stored 0 is raised to 1 and saved.
    if (unlock_level == 0) {
        unlock_level = 1;
        store->setIntegerForKey("UnLockLevel", unlock_level);
    }

    achieveKillSoldier = readInt("soldier");
    achieveKillArmored = readInt("armored");
    achieveKillBattlePlane = readInt("battlePlane");
    // Room enough for the longest key built here, "achievementReceive11", with 20 characters and
    // the final zero.
    char key[32];
    for (int i = 0; i < 12; ++i) {
        std::snprintf(key, sizeof key, "achieveComplete%d", i);
        achieveIsComplete[i] = readBool(key);
        std::snprintf(key, sizeof key, "achievementReceive%d", i);
        achieveIsReceive[i] = readBool(key);
    }

    MISSIONKILL = readInt("missionKill");
    TODAYMISSIONISCOMPLETE = readBool("toDayMissionCom");
    isTodayMissionReceive = readBool("isTodayMissionReceive");

    // Keys count from 1 and the array from 0: "Gun3Level" goes to gunLevels[2], which is
    // GUN3_LEVEL.
    int* gunLevels[] = {&GUN1_LEVEL, &GUN2_LEVEL, &GUN3_LEVEL, &GUN4_LEVEL};
    for (int n = 1; n <= 4; ++n) {
        std::snprintf(key, sizeof key, "Gun%dLevel", n);
        *gunLevels[n - 1] = readInt(key);
    }

    MERCENARY_IS_BUY = readBool("mercenaryIsBuy");
    MERCENARY_FIRE_LEVEL = readInt("mercenaryFireLevel");
    MERCENARY_ARMOR_LEVEL = readInt("mercenaryArmorLevel");
    MERCENARY_BLOOD_LEVEL = readInt("mercenaryBloodLevel");
    MERCENARY_IS_ZB = readBool("mercenaryIsZB");

    // A level outside 0 to 8 leaves the matching combat value as it was. Level 0 gives a gun hurt
    // of 1 and 20 for armor and blood; level 4 gives 5 and 20 + 5 * 4 = 40; level 8 gives 9 and
    // 60.
    auto known = [](int level) { return level >= 0 && level <= 8; };
    if (known(MERCENARY_FIRE_LEVEL)) AI_GUN_HURT = MERCENARY_FIRE_LEVEL + 1;
    if (known(MERCENARY_ARMOR_LEVEL))
        MERCENARY_ARMOR = 20.0f + 5.0f * static_cast<float>(MERCENARY_ARMOR_LEVEL);
    if (known(MERCENARY_BLOOD_LEVEL))
        MERCENARY_BLOOD = 20.0f + 5.0f * static_cast<float>(MERCENARY_BLOOD_LEVEL);

    RECRUIT_LOGIN = readBool("recruitLogin");
    MUSIC_IS_PLAY = readInt("isMusicPlay");
    ARMOR_ONCE_USE = readBool("ArmorOnceUse");
    G_ARMOR_BLOOD = store->getFloatForKey("ArmorBlood");
    TEACH_USE_FLARE = readBool("teachFlare");
    IS_FIRST_TEACH = readBool("isFirstTeach");
    return created;
}
