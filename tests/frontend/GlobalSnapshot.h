#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

#include "state/GlobalRegistry.h"

// Every global of the game state as a number, the shared lists by their length.
inline std::map<std::string, double> snapshotGlobals() {
    std::map<std::string, double> values;
    for (const GlobalEntry& entry : globalRegistry()) {
        if (entry.type == GlobalType::Object) continue;
        for (unsigned i = 0; i < entry.count; ++i)
            values[std::string(entry.name) + "[" + std::to_string(i) + "]"] =
                readGlobal(entry, i).value_or(-1);
    }
    return values;
}

// Each global but `besides` (named "name[index]") as it was in `before`.
inline void expectGlobalsAsBefore(const std::map<std::string, double>& before,
                                  std::initializer_list<const char*> besides = {}) {
    auto now = snapshotGlobals();
    for (const char* name : besides) now.erase(name);
    for (const auto& [name, value] : now) EXPECT_EQ(value, before.at(name)) << name;
}
