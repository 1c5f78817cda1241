#pragma once

// The saved globals and the settings store, both ways, by the keys of the
// state table: no caller spells a saved global's key.

// Reads every row loaded at start (kAtStart, kAtStartSaveClamp) from the store
// and brings each value into its range; a kAtStartSaveClamp value above its
// top is saved back as the top. An absent key reads as 0, false or 0.0.
void loadSavedGlobals();

// Writes the global (or the array element) at `address` under its key; it must
// be a saved global of the state table.
void saveGlobalAt(const void* address);
// Reads it again from the store; an absent key reads as 0, false or 0.0.
void loadGlobalAt(void* address);

// Writes `value` under the key of the global at `address`, which keeps its
// value: for a write that must reach the store before memory changes.
void saveGlobalValueAt(const void* address, double value);

template <class T>
void saveGlobal(const T& global) {
    saveGlobalAt(&global);
}
// Reads it again only when the store holds its key; true when it did.
bool loadGlobalIfSavedAt(void* address);

template <class T>
bool loadGlobalIfSaved(T& global) {
    return loadGlobalIfSavedAt(&global);
}
template <class T>
void loadGlobal(T& global) {
    loadGlobalAt(&global);
}
template <class T, class V>
void saveGlobalAs(const T& global, V value) {
    saveGlobalValueAt(&global, static_cast<double>(value));
}
