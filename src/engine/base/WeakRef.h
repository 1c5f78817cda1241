#pragma once

#include "engine/base/Ref.h"

namespace engine {

// A non-owning link that reads nullptr once its object is gone. Call-backs
// keep their targets this way: owning them would form cycles with the nodes
// that store their own actions.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : object_(object), link_(object ? Ref::acquireWeakLink(object) : nullptr) {}
    WeakRef(const WeakRef& other) : object_(other.object_), link_(other.link_) {
        if (link_) ++link_->count;
    }
    WeakRef& operator=(const WeakRef& other) {
        if (this != &other) {
            WeakRef copy(other);
            std::swap(object_, copy.object_);
            std::swap(link_, copy.link_);
        }
        return *this;
    }
    ~WeakRef() { Ref::dropWeakLink(link_); }

    T* get() const { return link_ && link_->alive ? object_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* object_ = nullptr;
    Ref::WeakLink* link_ = nullptr;
};

}  // namespace engine
