#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Every global of the game state by name, so the QA console and the tests can
// read and write them without a list of their own.
enum class GlobalType { Int, Bool, Float, UInt, List, Object };

struct GlobalEntry {
    std::string_view name;
    GlobalType type;
    void* address;   // the variable, or its first element
    unsigned count;  // 1 for a scalar, else the array's length
    bool writable;   // fixed tables, lists and references are read-only
};

std::span<const GlobalEntry> globalRegistry();
const GlobalEntry* findGlobal(std::string_view name);

// Element `index` as a number: a list gives its number of entries (0 before it
// exists), a reference 1 when set. Nothing when the index is out of range.
std::optional<double> readGlobal(const GlobalEntry& entry, unsigned index = 0);
// False when the entry is read-only, the index is out of range or the value
// does not fit the type (fractions for ints, anything but 0 or 1 for bools).
bool writeGlobal(const GlobalEntry& entry, unsigned index, double value);
// Ints as integers, floats with %g, bools as 0 or 1.
std::string formatGlobal(const GlobalEntry& entry, unsigned index = 0);
