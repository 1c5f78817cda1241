#pragma once

#include <functional>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Two-phase creation: `object` auto-released when `init` (a member function or
// a callable taking the object) succeeds with `args`, else released and nullptr.
template <typename T, typename Init, typename... Args>
T* createWith(T* object, Init&& init, Args&&... args) {
    if (std::invoke(std::forward<Init>(init), object, std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

}  // namespace engine
