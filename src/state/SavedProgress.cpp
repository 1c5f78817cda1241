/*
 * Brings the stored progress into the globals in a fixed order: shared lists and audio when the
 * lists do not exist yet, then the two key tables, the numbered achievement flags and the armour,
 * and last the corrections and the mercenary values derived from what was just read. The
 * corrections have to follow the reads, because each load overwrites the globals. Two of them, the
 * experience cap and the first unlocked level, are also written back to the store.
 */
#include "state/SavedProgress.h"

#include <cstdio>

#include "engine/base/Array.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "state/Armour.h"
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

template <class T>
struct SavedKey {
    const char* key;
    // Points at the global itself, so one loop fills a whole table and a further saved value needs
    // only a new row.
    T* global;
};

// Every saved int and bool read at each load; absent keys read as 0 or false.
constexpr SavedKey<int> kIntKeys[] = {
    {"ArmorShu", &player_armor},
    {"BloodShu", &player_blood_shu},
    {"FlareShu", &flare_shu},
    {"ShouLeiShu", &shoulei_shu},
    {"HBShu", &hb_shu},
    {"KXShu", &kx_shu},
    {"playerSize", &player_size},
    {"UnLockLevel", &unlock_level},
    {"goal", &GOAL},
    {"playerLevel", &PLAYER_LEVEL},
    {"shop1", &SHOP1_IS_BUY},
    {"shop2", &SHOP2_IS_BUY},
    {"shop3", &SHOP3_IS_BUY},
    {"shop4", &SHOP4_IS_BUY},
    {"shop1ZB", &SHOP1_IS_ZB},
    {"shop2ZB", &SHOP2_IS_ZB},
    {"shop3ZB", &SHOP3_IS_ZB},
    {"shop4ZB", &SHOP4_IS_ZB},
    {"coin", &Coin},
    {"soldier", &achieveKillSoldier},
    {"armored", &achieveKillArmored},
    {"battlePlane", &achieveKillBattlePlane},
    {"missionKill", &MISSIONKILL},
    {"Gun1Level", &GUN1_LEVEL},
    {"Gun2Level", &GUN2_LEVEL},
    {"Gun3Level", &GUN3_LEVEL},
    {"Gun4Level", &GUN4_LEVEL},
    {"mercenaryFireLevel", &MERCENARY_FIRE_LEVEL},
    {"mercenaryArmorLevel", &MERCENARY_ARMOR_LEVEL},
    {"mercenaryBloodLevel", &MERCENARY_BLOOD_LEVEL},
    {"isMusicPlay", &MUSIC_IS_PLAY},
};
constexpr SavedKey<bool> kBoolKeys[] = {
    {"toDayMissionCom", &TODAYMISSIONISCOMPLETE},
    {"isTodayMissionReceive", &isTodayMissionReceive},
    {"mercenaryIsBuy", &MERCENARY_IS_BUY},
    {"mercenaryIsZB", &MERCENARY_IS_ZB},
    {"recruitLogin", &RECRUIT_LOGIN},
    {"ArmorOnceUse", &ARMOR_ONCE_USE},
    {"teachFlare", &TEACH_USE_FLARE},
    {"isFirstTeach", &IS_FIRST_TEACH},
};

bool createSharedLists() {
    // The eleven lists are created together, so npc_arr answers for them all; going on with it set
    // would replace lists that other code still uses and leak the retained ones.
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
    // Preloading is tied to the creation of the lists, so later visits to the main menu skip it.
    if (created) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        for (const char* path : kMusic) audio->preloadBackgroundMusic(path);
        for (const char* path : kEffects) audio->preloadEffect(path);
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const auto& [key, global] : kIntKeys) *global = store->getIntegerForKey(key);
    for (const auto& [key, global] : kBoolKeys) *global = store->getBoolForKey(key);
    // The longest key, "achievementReceive11", takes 20 characters and a terminator, so 32 bytes
    // are enough.
    char key[32];
    for (int i = 0; i < 12; ++i) {
        std::snprintf(key, sizeof key, "achieveComplete%d", i);
        achieveIsComplete[i] = store->getBoolForKey(key);
        std::snprintf(key, sizeof key, "achievementReceive%d", i);
        achieveIsReceive[i] = store->getBoolForKey(key);
    }
    G_ARMOR_BLOOD = armourInRange(store->getFloatForKey("ArmorBlood"));
    // Counts are never negative: a negative one is what a wrapped count once saved.
    for (int* count :
         {&Coin, &GOAL, &achieveKillSoldier, &achieveKillArmored, &achieveKillBattlePlane, &MISSIONKILL})
        if (*count < 0) *count = 0;

    // 60000 is the last threshold in dataGoal, so experience stops where rank 15 is reached: 61200
    // becomes 60000, in memory and in the store.
    if (GOAL > 59999) {
        GOAL = 60000;
        store->setIntegerForKey("goal", GOAL);
    }
    // Unlike the experience, the rank is clamped in memory only.
    if (PLAYER_LEVEL > 15) PLAYER_LEVEL = 15;
    // An absent key reads as 0, so a new store gets its first level opened here.
    if (unlock_level == 0) {
        unlock_level = 1;
        store->setIntegerForKey("UnLockLevel", unlock_level);
    }

    // A level outside 0 to 8 leaves the matching mercenary value as it was.
    auto known = [](int level) { return level >= 0 && level <= 8; };
    if (known(MERCENARY_FIRE_LEVEL)) AI_GUN_HURT = MERCENARY_FIRE_LEVEL + 1;
    // Level 0 gives 20 and each level adds 5, so level 3 gives 35.
    if (known(MERCENARY_ARMOR_LEVEL))
        MERCENARY_ARMOR = 20.0f + 5.0f * static_cast<float>(MERCENARY_ARMOR_LEVEL);
    if (known(MERCENARY_BLOOD_LEVEL))
        MERCENARY_BLOOD = 20.0f + 5.0f * static_cast<float>(MERCENARY_BLOOD_LEVEL);
    return created;
}
