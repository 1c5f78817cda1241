#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "state/StateTable.h"

// Every global of the game state by name, made from the state table, so the QA
// console, the loading and saving of the progress and the tests read and write
// them without a list of their own.
enum class GlobalType { Int, Bool, Float, UInt, List, Object };

struct GlobalEntry {
    std::string_view name;
    GlobalType type;
    void* address;                   // the variable, or its first element
    unsigned count;                  // 1 for a scalar, else the array's length
    bool writable;                   // fixed tables, lists and references are read-only
    const char* savedKey = nullptr;  // nullptr when not saved; "...%d" for an array
    StateLoad load = StateLoad::NotSaved;
    double low = kAny, high = kAny;  // kAny on either side: no bound
    std::string_view meaning = {};
};

std::span<const GlobalEntry> globalRegistry();
const GlobalEntry* findGlobal(std::string_view name);
// The entry whose variable holds `address` (an element of an array too), and
// the element's index; nullptr for anything else.
const GlobalEntry* findGlobalAt(const void* address, unsigned* index = nullptr);

// Element `index` as a number: a list gives its number of entries (0 before it
// exists), a reference 1 when set. Nothing when the index is out of range.
std::optional<double> readGlobal(const GlobalEntry& entry, unsigned index = 0);
// False when the entry is read-only, the index is out of range or the value
// does not fit the type (fractions for ints, anything but 0 or 1 for bools).
bool writeGlobal(const GlobalEntry& entry, unsigned index, double value);
// Ints as integers, floats with %g, bools as 0 or 1.
std::string formatGlobal(const GlobalEntry& entry, unsigned index = 0);
