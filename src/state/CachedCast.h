#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <typeinfo>

#include "engine/base/Ref.h"

// dynamic_cast<T*> with the answer remembered by the object's dynamic type. The battle loop
// asks "is this entry an enemy?" of every listed unit several times a frame, and a
// dynamic_cast walks the class chain comparing type names each time; typeid only reads
// the vtable. Same result as dynamic_cast for every object, null included.
template <typename T>
T* cachedCast(engine::Ref* object) {
    if (!object) return nullptr;
    struct Entry {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    // A battle lists a dozen kinds at most; a full table only means more misses.
    thread_local std::array<Entry, 32> seen{};
    thread_local std::size_t next = 0;
    const std::type_info* type = &typeid(*object);
    for (const Entry& entry : seen) {
        if (entry.type == type) {
            T* cast = entry.is ? static_cast<T*>(object) : nullptr;
            assert(cast == dynamic_cast<T*>(object));
            return cast;
        }
        if (!entry.type) break;
    }
    T* cast = dynamic_cast<T*>(object);
    seen[next] = {type, cast != nullptr};
    next = (next + 1) % seen.size();
    return cast;
}

template <typename T>
const T* cachedCast(const engine::Ref* object) {
    return cachedCast<T>(const_cast<engine::Ref*>(object));
}
