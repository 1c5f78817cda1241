#pragma once

#include "engine/base/Array.h"
#include "state/CachedCast.h"

// Removes from `list` the entries `finished` picks, calling `remove` on each first (to take it
// out of its parent, say); an entry that moves into a removed one's place is looked at too.
// Null entries and entries of another type stay.
template <typename T, typename Finished, typename Remove>
void removeWhere(engine::Array* list, Finished finished, Remove remove) {
    if (!list) return;
    for (unsigned i = 0; i < list->count();) {
        auto* entry = cachedCast<T>(list->objectAtIndex(i));
        if (entry && finished(entry)) {
            remove(entry);
            list->removeObjectAtIndex(i);
        } else {
            ++i;
        }
    }
}
