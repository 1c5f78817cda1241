/*
 * Builds one table that maps the state globals' names to address, type, length and saving rules,
 * and finds, reads, writes and prints them through it. The entry overloads pick the type tag from
 * the variable's C++ type, described adds the saving columns, and registry builds the list once,
 * on first use. Reading and writing cast the untyped address back by that tag, so tag and variable
 * must agree. resetGlobals does not use the list: it expands the same state table a second time.
 */
#include "state/GlobalRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/base/Array.h"
#include "state/globals.h"

namespace {

// A scalar is stored as an array of one, so index 0 reaches it and the readers need no separate
// case.
constexpr GlobalEntry entry(std::string_view name, int& v) { return {name, GlobalType::Int, &v, 1, true}; }
constexpr GlobalEntry entry(std::string_view name, bool& v) { return {name, GlobalType::Bool, &v, 1, true}; }
constexpr GlobalEntry entry(std::string_view name, float& v) {
    return {name, GlobalType::Float, &v, 1, true};
}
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
// The const is cast away only to fit the untyped address; writable is false, which makes
// writeGlobal refuse before it touches the table.
template <unsigned N>
constexpr GlobalEntry entry(std::string_view name, const int (&v)[N]) {
    return {name, GlobalType::Int, const_cast<int*>(v), N, false};
}
// The address is that of the pointer variable, not of the list, so an entry made once still
// follows the variable when it is cleared or given a new list.
constexpr GlobalEntry entry(std::string_view name, engine::Array*& v) {
    return {name, GlobalType::List, &v, 1, false};
}
constexpr GlobalEntry entry(std::string_view name, engine::Layer*& v) {
    return {name, GlobalType::Object, &v, 1, false};
}
// Only the y of the spawn point is used, but both are reachable as [0] and [1].
static_assert(sizeof(engine::Point) == 2 * sizeof(float));
GlobalEntry entry(std::string_view name, engine::Point& v) {
    return {name, GlobalType::Float, reinterpret_cast<float*>(&v), 2, true};
}

GlobalEntry described(GlobalEntry e, const char* key, StateLoad load, double low, double high,
                      std::string_view meaning) {
    e.savedKey = key;
    e.load = load;
    e.low = low;
    e.high = high;
    e.meaning = meaning;
    return e;
}

// The macro turns each row of the state table into one entry, with the variable's own name as the
// lookup name. The two entries added by hand keep the defaults: no saved key, NotSaved and no
// bounds.
const std::vector<GlobalEntry>& registry() {
#define KORDO_GLOBAL_ENTRY(type, name, dims, initial, key, load, low, high, meaning) \
    described(entry(#name, name), key, load, low, high, meaning),
    static const std::vector<GlobalEntry> all = {
        KORDO_STATE_TABLE(KORDO_GLOBAL_ENTRY)  //
        entry("dataGoal", dataGoal),
        entry("MISSIONTARGET", MISSIONTARGET),
    };
#undef KORDO_GLOBAL_ENTRY
    return all;
}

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
    return 0;
}

template <class T>
void putBack(T& value, const T& initial) {
    value = initial;
}
template <class T, size_t N>
void putBack(T (&values)[N], const T (&initial)[N]) {
    std::copy(std::begin(initial), std::end(initial), values);
}
// The lists are released, not copied: the next load creates them again.
void putBack(engine::Array*& list, engine::Array* const&) {
    // The pointer is cleared along with the release; left set, it could point at an object that is
    // gone, and a later reset would release it again.
    if (list) list->release();
    list = nullptr;
}

}  // namespace

std::span<const GlobalEntry> globalRegistry() { return registry(); }

const GlobalEntry* findGlobalAt(const void* address, unsigned* index) {
    const auto* at = static_cast<const unsigned char*>(address);
    for (const GlobalEntry& e : registry()) {
        const auto* first = static_cast<const unsigned char*>(e.address);
        const size_t size = elementSize(e.type);
        // With 4-byte ints, an array of four spans 16 bytes: first + 8 gives index 2, first + 16
        // is already outside, and first + 6 falls inside an element and is refused by the next
        // check.
        if (at < first || at >= first + size * e.count) continue;
        if ((at - first) % size != 0) return nullptr;
        if (index) *index = static_cast<unsigned>((at - first) / size);
        return &e;
    }
    return nullptr;
}

const GlobalEntry* findGlobal(std::string_view name) {
    for (const GlobalEntry& e : registry()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::optional<double> readGlobal(const GlobalEntry& e, unsigned index) {
    if (index >= e.count) return std::nullopt;
    switch (e.type) {
        case GlobalType::Int:
            return static_cast<const int*>(e.address)[index];
        case GlobalType::Bool:
            return static_cast<const bool*>(e.address)[index] ? 1.0 : 0.0;
        case GlobalType::Float:
            return static_cast<const float*>(e.address)[index];
        case GlobalType::UInt:
            return static_cast<const unsigned*>(e.address)[index];
        case GlobalType::List: {
            const engine::Array* list = *static_cast<engine::Array* const*>(e.address);
            return list ? list->count() : 0;
        }
        case GlobalType::Object:
            return *static_cast<engine::Layer* const*>(e.address) ? 1.0 : 0.0;
    }
    return std::nullopt;
}

bool writeGlobal(const GlobalEntry& e, unsigned index, double value) {
    if (!e.writable || index >= e.count || !std::isfinite(value)) return false;
    switch (e.type) {
        case GlobalType::Int:
            // The range is tested before the cast because converting an out-of-range double to int
            // is undefined. A double holds every 32-bit int exactly, so the limits compare without
            // rounding; 2.5 and 2147483648 are both refused.
            if (value != std::trunc(value) || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max())
                return false;
            static_cast<int*>(e.address)[index] = static_cast<int>(value);
            return true;
        case GlobalType::UInt:
            if (value != std::trunc(value) || value < 0 || value > std::numeric_limits<unsigned>::max())
                return false;
            static_cast<unsigned*>(e.address)[index] = static_cast<unsigned>(value);
            return true;
        case GlobalType::Bool:
            if (value != 0.0 && value != 1.0) return false;
            static_cast<bool*>(e.address)[index] = value == 1.0;
            return true;
        case GlobalType::Float:
            static_cast<float*>(e.address)[index] = static_cast<float>(value);
            return true;
        case GlobalType::List:
        case GlobalType::Object:
            return false;
    }
    return false;
}

std::string formatGlobal(const GlobalEntry& e, unsigned index) {
    const std::optional<double> value = readGlobal(e, index);
    if (!value) return {};
    char text[32];
    if (e.type == GlobalType::Float) {
        std::snprintf(text, sizeof text, "%g", *value);
    } else {
        std::snprintf(text, sizeof text, "%.0f", *value);
    }
    return text;
}

// Each row gets a block of its own, so Type and fresh can repeat, and the variable's type picks
// the putBack: plain values and arrays are copied, lists released. A layer pointer takes the plain
// path and is overwritten without a release. The settings store is not touched.
void resetGlobals() {
#define KORDO_RESET_GLOBAL(type, name, dims, initial, key, load, low, high, meaning) \
    {                                                                                \
        using Type = type;                                                           \
        static const Type fresh dims = initial;                                      \
        putBack(name, fresh);                                                        \
    }
    KORDO_STATE_TABLE(KORDO_RESET_GLOBAL)
#undef KORDO_RESET_GLOBAL
}
