/*
 * Pairs each pointer it stores with one retain() and one release(). Copies take a reference of
 * their own; moves hand over the existing one and leave the source null.
 */
#pragma once

#include <type_traits>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Owning pointer to a Ref: retains what it holds, releases it when reset.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds to the reference a new object starts with, so the creator still has to release or
    // autorelease that one.
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        // Without this test a self-move would release the object and leave the pointer null.
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        if (object) object->retain();  // before releasing: the two may be the same
        reset();
        object_ = object;
        return *this;
    }

    void reset() {
        // Cleared before the release, as a destructor it triggers may reach this pointer again.
        if (object_) std::exchange(object_, nullptr)->release();
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
