/*
 * Builds one table that ties each listed global's name to its type, address and length, and reads,
 * writes, formats and resets the globals through it. The type tag decides how the untyped address
 * is cast, so the entry overloads, elementSize and the switches must agree on it. Values travel as
 * double, whatever the global's own type. A byte copy of the globals is made during dynamic
 * initialisation, in table order, and resetGlobals later pairs the two by index.
 */
#include "state/GlobalRegistry.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/base/Array.h"
#include "state/globals.h"

namespace {

// Overload resolution picks the type tag from the variable's declaration, so a tag cannot disagree
// with the type behind the address. Scalars are stored as arrays of length 1, which lets readers
// index them all alike.
constexpr GlobalEntry entry(std::string_view name, int& v) { return {name, GlobalType::Int, &v, 1, true}; }
constexpr GlobalEntry entry(std::string_view name, bool& v) { return {name, GlobalType::Bool, &v, 1, true}; }
constexpr GlobalEntry entry(std::string_view name, float& v) {
    return {name, GlobalType::Float, &v, 1, true};
}
// N is deduced from the array itself, so the count follows when the declaration changes length.
template <unsigned N>
constexpr GlobalEntry entry(std::string_view name, int (&v)[N]) {
    return {name, GlobalType::Int, v, N, true};
}
template <unsigned N>
constexpr GlobalEntry entry(std::string_view name, bool (&v)[N]) {
    return {name, GlobalType::Bool, v, N, true};
}
template <unsigned N>
constexpr GlobalEntry entry(std::string_view name, unsigned (&v)[N]) {
    return {name, GlobalType::UInt, v, N, true};
}
// The const_cast only makes the address fit the void* field. Writable is false, which keeps both
// writeGlobal and resetGlobals from storing into a constant table.
template <unsigned N>
constexpr GlobalEntry entry(std::string_view name, const int (&v)[N]) {
    return {name, GlobalType::Int, const_cast<int*>(v), N, false};
}
// Keeps the address of the pointer, not of the list, so an entry still works after the global is
// pointed at another list. Readers therefore dereference twice.
constexpr GlobalEntry entry(std::string_view name, engine::Array*& v) {
    return {name, GlobalType::List, &v, 1, false};
}
// As with lists, the address is that of the pointer variable itself.
constexpr GlobalEntry entry(std::string_view name, engine::Layer*& v) {
    return {name, GlobalType::Object, &v, 1, false};
}
// Only the y of the spawn point is used, but both are reachable as [0] and [1].
static_assert(sizeof(engine::Point) == 2 * sizeof(float));
// Not constexpr like the others, because reinterpret_cast is not allowed in a constant expression.
GlobalEntry entry(std::string_view name, engine::Point& v) {
    return {name, GlobalType::Float, reinterpret_cast<float*>(&v), 2, true};
}

// The name is the variable's own spelling, turned into a string by #g, so renaming a global also
// changes the name that findGlobal accepts.
#define KORDO_GLOBAL(g) entry(#g, g)

// The table is built on the first call, which lets takeSnapshot use it during dynamic
// initialisation. It never changes afterwards, so pointers to entries stay valid and an index
// keeps meaning the same global. A new global needs a line here to be found by name and reset.
const std::vector<GlobalEntry>& registry() {
    static const std::vector<GlobalEntry> all = {
        KORDO_GLOBAL(Coin),
        KORDO_GLOBAL(GOAL),
        KORDO_GLOBAL(PLAYER_LEVEL),
        KORDO_GLOBAL(unlock_level),
        KORDO_GLOBAL(player_size),
        KORDO_GLOBAL(SHOP1_IS_BUY),
        KORDO_GLOBAL(SHOP2_IS_BUY),
        KORDO_GLOBAL(SHOP3_IS_BUY),
        KORDO_GLOBAL(SHOP4_IS_BUY),
        KORDO_GLOBAL(SHOP1_IS_ZB),
        KORDO_GLOBAL(SHOP2_IS_ZB),
        KORDO_GLOBAL(SHOP3_IS_ZB),
        KORDO_GLOBAL(SHOP4_IS_ZB),
        KORDO_GLOBAL(GUN1_LEVEL),
        KORDO_GLOBAL(GUN2_LEVEL),
        KORDO_GLOBAL(GUN3_LEVEL),
        KORDO_GLOBAL(GUN4_LEVEL),
        KORDO_GLOBAL(player_blood_shu),
        KORDO_GLOBAL(player_armor),
        KORDO_GLOBAL(shoulei_shu),
        KORDO_GLOBAL(flare_shu),
        KORDO_GLOBAL(hb_shu),
        KORDO_GLOBAL(kx_shu),
        KORDO_GLOBAL(G_ARMOR_BLOOD),
        KORDO_GLOBAL(ARMOR_ONCE_USE),
        KORDO_GLOBAL(MERCENARY_IS_BUY),
        KORDO_GLOBAL(MERCENARY_IS_ZB),
        KORDO_GLOBAL(MERCENARY_FIRE_LEVEL),
        KORDO_GLOBAL(MERCENARY_ARMOR_LEVEL),
        KORDO_GLOBAL(MERCENARY_BLOOD_LEVEL),
        KORDO_GLOBAL(TODAYMISSION),
        KORDO_GLOBAL(isTodaySendMission),
        KORDO_GLOBAL(TODAYMISSIONISCOMPLETE),
        KORDO_GLOBAL(isTodayMissionReceive),
        KORDO_GLOBAL(MISSIONKILL),
        KORDO_GLOBAL(achieveKillSoldier),
        KORDO_GLOBAL(achieveKillArmored),
        KORDO_GLOBAL(achieveKillBattlePlane),
        KORDO_GLOBAL(achieveIsComplete),
        KORDO_GLOBAL(achieveIsReceive),
        KORDO_GLOBAL(MUSIC_IS_PLAY),
        KORDO_GLOBAL(TEACH_USE_FLARE),
        KORDO_GLOBAL(IS_FIRST_TEACH),
        KORDO_GLOBAL(RECRUIT_LOGIN),

        KORDO_GLOBAL(IsMainMenu),
        KORDO_GLOBAL(FLICK_RECRUIT_PACK),
        KORDO_GLOBAL(IS_PLAY_SOUND_AT_GAME),
        KORDO_GLOBAL(MUSIC_BACKGROUND_PLAY),
        KORDO_GLOBAL(SOUND_EFFECT_ID),
        KORDO_GLOBAL(ACMusicID),
        KORDO_GLOBAL(myGameLayer),

        KORDO_GLOBAL(bubing_BFB),
        KORDO_GLOBAL(dunbing_BFB),
        KORDO_GLOBAL(zhuangjiache_BFB),
        KORDO_GLOBAL(qingjiache_BFB),
        KORDO_GLOBAL(tank_BFB),
        KORDO_GLOBAL(wuzhi_BFB),
        KORDO_GLOBAL(xiaoniao_BFB),
        KORDO_GLOBAL(airplane_BFB),
        KORDO_GLOBAL(bota_BFB),
        KORDO_GLOBAL(botaZJ_BFB),
        KORDO_GLOBAL(enemy_shuliang),
        KORDO_GLOBAL(Create_NPC_time),
        KORDO_GLOBAL(NPC_CREATE_PAUSE_TIME),
        KORDO_GLOBAL(ATTACK_ENEMY),
        KORDO_GLOBAL(ALL_ATTACK_ENEMY),
        KORDO_GLOBAL(OVER_RUSH),
        KORDO_GLOBAL(IsNight),
        KORDO_GLOBAL(IsSkyOrLand),
        KORDO_GLOBAL(GUANKA_SHU),
        KORDO_GLOBAL(all_start_pos),
        KORDO_GLOBAL(child_zhi),

        KORDO_GLOBAL(bubing_HP),
        KORDO_GLOBAL(qingjiaB_HP),
        KORDO_GLOBAL(dunbing_HP),
        KORDO_GLOBAL(zhuangjiache_HP),
        KORDO_GLOBAL(qingjiache_HP),
        KORDO_GLOBAL(tank_HP),
        KORDO_GLOBAL(wuzhi_HP),
        KORDO_GLOBAL(xiaoniao_HP),
        KORDO_GLOBAL(airplane_HP),
        KORDO_GLOBAL(HURT_NPC1),
        KORDO_GLOBAL(HURT_NPC2),
        KORDO_GLOBAL(HURT_NPC3),
        KORDO_GLOBAL(HURT_NPC4),
        KORDO_GLOBAL(HURT_NPC5),
        KORDO_GLOBAL(HURT_NPC6),
        KORDO_GLOBAL(HURT_NPC7),
        KORDO_GLOBAL(GUN1_HURT),
        KORDO_GLOBAL(GUN2_HURT),
        KORDO_GLOBAL(HJ1_HURT),
        KORDO_GLOBAL(HJ2_HURT),
        KORDO_GLOBAL(GUN3_HURT),
        KORDO_GLOBAL(AI_GUN_HURT),
        KORDO_GLOBAL(MERCENARY_ARMOR),
        KORDO_GLOBAL(MERCENARY_BLOOD),
        KORDO_GLOBAL(MERCENARY_BLOOD_ONCE_USE),

        KORDO_GLOBAL(player_blood),
        KORDO_GLOBAL(isWin),
        KORDO_GLOBAL(isPause),
        KORDO_GLOBAL(_goal),
        KORDO_GLOBAL(All_Kill),
        KORDO_GLOBAL(K_bubing),
        KORDO_GLOBAL(K_cheliang),
        KORDO_GLOBAL(K_tank),
        KORDO_GLOBAL(K_airplane),
        KORDO_GLOBAL(SUCCESSIVE_KILL_ARMOR),
        KORDO_GLOBAL(PlayerHasBeenShoot),
        KORDO_GLOBAL(IsShootMe),
        KORDO_GLOBAL(MERCENARY_DEAD),
        KORDO_GLOBAL(GAIN_SUPPLY_COUNT),
        KORDO_GLOBAL(GAIN_SUPPLY_USE),
        KORDO_GLOBAL(g_nBullet),
        KORDO_GLOBAL(g_nWeaponStatus),
        KORDO_GLOBAL(g_bIsShowBullet),
        KORDO_GLOBAL(ENTER_TEACH),
        KORDO_GLOBAL(skyIsRote),
        KORDO_GLOBAL(isRight),

        KORDO_GLOBAL(npc_arr),
        KORDO_GLOBAL(DZ_k_arr),
        KORDO_GLOBAL(layer_arr),
        KORDO_GLOBAL(HJ_tx_arr),
        KORDO_GLOBAL(player_arr),
        KORDO_GLOBAL(flare_arr),
        KORDO_GLOBAL(HB_arr),
        KORDO_GLOBAL(HBTX_arr),
        KORDO_GLOBAL(HBTX_shan),
        KORDO_GLOBAL(someObject),
        KORDO_GLOBAL(KX_BT),

        KORDO_GLOBAL(dataGoal),
        KORDO_GLOBAL(MISSIONTARGET),
    };
    return all;
}

#undef KORDO_GLOBAL

// Bytes per element as stored at the entry's address. For lists and objects that is the size of
// the pointer, not of what it points to.
size_t elementSize(GlobalType type) {
    switch (type) {
        case GlobalType::Int:
            return sizeof(int);
        case GlobalType::Bool:
            return sizeof(bool);
        case GlobalType::Float:
            return sizeof(float);
        case GlobalType::UInt:
            return sizeof(unsigned);
        case GlobalType::List:
            return sizeof(engine::Array*);
        case GlobalType::Object:
            return sizeof(engine::Layer*);
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

// The values every global holds before main() runs: all of them are constant-
// initialised, so this copy, made during dynamic initialisation, sees them.
std::vector<std::vector<unsigned char>> takeSnapshot() {
    std::vector<std::vector<unsigned char>> copies;
    for (const GlobalEntry& e : registry()) {
        const auto* bytes = static_cast<const unsigned char*>(e.address);
        // A Float entry with count 2 copies 2 * sizeof(float) bytes, normally 8. Entries of every
        // type are copied, even those never restored, so that copy i always belongs to registry
        // entry i.
        copies.emplace_back(bytes, bytes + elementSize(e.type) * e.count);
    }
    return copies;
}

// Being at namespace scope, this is filled without any call from the game. Code that changed a
// global earlier in dynamic initialisation would have its value taken as the initial one.
const std::vector<std::vector<unsigned char>> initialValues = takeSnapshot();

}  // namespace

// The span views the static table, so callers may keep it.
std::span<const GlobalEntry> globalRegistry() { return registry(); }

// A linear search for the exact name, case included; null when no entry has it.
const GlobalEntry* findGlobal(std::string_view name) {
    for (const GlobalEntry& e : registry()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::optional<double> readGlobal(const GlobalEntry& e, unsigned index) {
    // The index is unsigned, so this single test covers the whole range: a scalar accepts only 0.
    if (index >= e.count) return std::nullopt;
    switch (e.type) {
        case GlobalType::Int:
            // A double represents every 32-bit int and unsigned exactly, so nothing is lost on the
            // way out.
            return static_cast<const int*>(e.address)[index];
        case GlobalType::Bool:
            return static_cast<const bool*>(e.address)[index] ? 1.0 : 0.0;
        case GlobalType::Float:
            return static_cast<const float*>(e.address)[index];
        case GlobalType::UInt:
            return static_cast<const unsigned*>(e.address)[index];
        case GlobalType::List: {
            // The address leads to the global pointer, which is null until the list is created.
            const engine::Array* list = *static_cast<engine::Array* const*>(e.address);
            return list ? list->count() : 0;
        }
        case GlobalType::Object:
            return *static_cast<engine::Layer* const*>(e.address) ? 1.0 : 0.0;
    }
    return std::nullopt;
}

bool writeGlobal(const GlobalEntry& e, unsigned index, double value) {
    // NaN and infinities are refused here, before the comparisons and casts below. A refused write
    // leaves the global as it was.
    if (!e.writable || index >= e.count || !std::isfinite(value)) return false;
    switch (e.type) {
        case GlobalType::Int:
            // The range is tested before the cast, since converting a double that does not fit an
            // int is undefined. 2.5 fails because trunc gives 2, and 2147483648 fails as one above
            // the maximum.
            if (value != std::trunc(value) || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max())
                return false;
            static_cast<int*>(e.address)[index] = static_cast<int>(value);
            return true;
        case GlobalType::UInt:
            // Negative values are refused instead of wrapping round to large ones: -1 does not
            // become 4294967295.
            if (value != std::trunc(value) || value < 0 || value > std::numeric_limits<unsigned>::max())
                return false;
            static_cast<unsigned*>(e.address)[index] = static_cast<unsigned>(value);
            return true;
        case GlobalType::Bool:
            if (value != 0.0 && value != 1.0) return false;
            static_cast<bool*>(e.address)[index] = value == 1.0;
            return true;
        case GlobalType::Float:
            // The value is rounded to float precision, so reading back 0.1 gives a slightly
            // different double, though formatGlobal still prints 0.1.
            static_cast<float*>(e.address)[index] = static_cast<float>(value);
            return true;
        // Entries of these types are already refused by the writable test; the cases keep the
        // switch complete.
        case GlobalType::List:
        case GlobalType::Object:
            return false;
    }
    return false;
}

std::string formatGlobal(const GlobalEntry& e, unsigned index) {
    const std::optional<double> value = readGlobal(e, index);
    // An index out of range gives an empty string.
    if (!value) return {};
    // The longest integer text, -2147483648, takes 11 characters, and %g keeps to six significant
    // digits, so 32 leaves room to spare.
    char text[32];
    if (e.type == GlobalType::Float) {
        std::snprintf(text, sizeof text, "%g", *value);
    } else {
        std::snprintf(text, sizeof text, "%.0f", *value);
    }
    return text;
}

// Puts the globals back to their values from before main(), for a fresh start within the same
// process. Constant tables match neither branch and are left alone.
void resetGlobals() {
    const auto& all = registry();
    // Walks by index because entry i and initialValues[i] describe the same global.
    for (size_t i = 0; i < all.size(); ++i) {
        const GlobalEntry& e = all[i];
        // Lists are counted objects, so the global's reference is given up and the pointer cleared
        // instead of copying old bytes over it, which would lose the reference. A list retained
        // elsewhere lives on.
        if (e.type == GlobalType::List) {
            auto*& list = *static_cast<engine::Array**>(e.address);
            if (list) list->release();
            list = nullptr;
        } else if (e.writable || e.type == GlobalType::Object) {
            // The copy's size already includes the count, so a whole array is restored at once.
            std::memcpy(e.address, initialValues[i].data(), initialValues[i].size());
        }
    }
}
