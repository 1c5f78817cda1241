/*
 * Moves saved globals between memory and the settings store, taking key, type and range from the
 * registry rows. The functions given an address first look up its row and array index, then hand
 * both to load, save or saveValue; the load at start walks the registry instead. Numbers are
 * brought into range on loading only, and a save writes the value as it stands. An address without
 * a saved key is logged and the request dropped.
 */
#include "state/SavedState.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "state/GlobalRegistry.h"

namespace {

// An array's key is a format for its index: element 3 of achieveIsComplete is kept under
// "achieveComplete3".
std::string keyOf(const GlobalEntry& e, unsigned index) {
    if (e.count == 1) return e.savedKey;
    char key[64];
    std::snprintf(key, sizeof key, e.savedKey, static_cast<int>(index));
    return key;
}

// The value as the range allows it; a float that is not a finite number reads as 0 first.
double inRange(const GlobalEntry& e, double value) {
    if (!std::isfinite(value)) value = 0;
    // kAny is positive infinity in both columns, so as a floor it must turn into minus infinity,
    // or every value would be raised to it. As a top it works unchanged.
    const double low = e.low == kAny ? -kAny : e.low;
    if (value < low) return low;
    return value > e.high ? e.high : value;
}

void save(engine::UserDefault* store, const GlobalEntry& e, unsigned index);

void load(engine::UserDefault* store, const GlobalEntry& e, unsigned index) {
    const std::string key = keyOf(e, index);
    double value = 0;
    switch (e.type) {
        case GlobalType::Int:
            value = store->getIntegerForKey(key.c_str());
            break;
        case GlobalType::Bool:
            value = store->getBoolForKey(key.c_str()) ? 1 : 0;
            break;
        case GlobalType::Float:
            value = store->getFloatForKey(key.c_str());
            break;
        default:
            return;
    }
    // A bool has already been reduced to 0 or 1, so its row's range is not consulted.
    const double kept = e.type == GlobalType::Bool ? value : inRange(e, value);
    // Memory must be written before the save below, which reads the global back: a stored goal of
    // 70000 first becomes 60000 in GOAL, and that 60000 then goes to the store.
    writeGlobal(e, index, kept);
    // Only a value brought down to its top is written back; one raised to its floor stays as stored.
    if (e.load == StateLoad::AtStartSaveClamp && value > e.high) save(store, e, index);
}

void saveValue(engine::UserDefault* store, const GlobalEntry& e, unsigned index, double value) {
    const std::string key = keyOf(e, index);
    switch (e.type) {
        case GlobalType::Int:
            store->setIntegerForKey(key.c_str(), static_cast<int>(value));
            break;
        case GlobalType::Bool:
            store->setBoolForKey(key.c_str(), value != 0);
            break;
        case GlobalType::Float:
            store->setFloatForKey(key.c_str(), static_cast<float>(value));
            break;
        default:
            break;
    }
}

void save(engine::UserDefault* store, const GlobalEntry& e, unsigned index) {
    // When the registry yields no value for the entry, the store is left untouched.
    if (const std::optional<double> value = readGlobal(e, index)) saveValue(store, e, index, *value);
}

const GlobalEntry* savedEntryAt(const void* address, unsigned& index) {
    const GlobalEntry* e = findGlobalAt(address, &index);
    if (e && e->savedKey) return e;
    engine::log(engine::LogCategory::Game, engine::LogPriority::Error,
                "state: a global that has no saved key was saved or loaded");
    return nullptr;
}

}  // namespace

void loadSavedGlobals() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const GlobalEntry& e : globalRegistry()) {
        if (e.load != StateLoad::AtStart && e.load != StateLoad::AtStartSaveClamp) continue;
        for (unsigned i = 0; i < e.count; ++i) load(store, e, i);
    }
}

void saveGlobalAt(const void* address) {
    unsigned index = 0;
    if (const GlobalEntry* e = savedEntryAt(address, index))
        save(engine::UserDefault::getInstance(), *e, index);
}

void loadGlobalAt(void* address) {
    unsigned index = 0;
    if (const GlobalEntry* e = savedEntryAt(address, index))
        load(engine::UserDefault::getInstance(), *e, index);
}

void saveGlobalValueAt(const void* address, double value) {
    unsigned index = 0;
    if (const GlobalEntry* e = savedEntryAt(address, index))
        saveValue(engine::UserDefault::getInstance(), *e, index, value);
}

bool loadGlobalIfSavedAt(void* address) {
    unsigned index = 0;
    const GlobalEntry* e = savedEntryAt(address, index);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The null test has to come first, since the key is built from the entry.
    if (!e || !store->lookup(keyOf(*e, index).c_str())) return false;
    load(store, *e, index);
    return true;
}
