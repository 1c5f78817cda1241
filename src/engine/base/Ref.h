#pragma once

#include <cassert>
#include <utility>

namespace engine {

template <typename T>
class WeakRef;

// Intrusive reference count shared by every engine object. A new object
// starts with one reference held by its creator; `autorelease` hands that
// reference to the pool, which drops it when the frame ends.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++references_; }
    // Inline: the frame loops hold what they call back around each call.
    void release() {
        assert(references_ > 0 && "released more often than retained");
        if (--references_ == 0) delete this;
    }
    Ref* autorelease();
    unsigned referenceCount() const { return references_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    template <typename T>
    friend class WeakRef;
    // Shared by an object and its weak references; outlives whichever goes last.
    struct WeakLink {
        unsigned count = 1;
        bool alive = true;
    };
    static WeakLink* acquireWeakLink(Ref* object);
    static void dropWeakLink(WeakLink* link);

    unsigned references_ = 1;
    WeakLink* weak_ = nullptr;
};

// Releases, at the end of each frame, every object autoreleased during it.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    unsigned size() const;

private:
    AutoreleasePool() = default;
    struct Impl;
    Impl& impl() const;
};

}  // namespace engine
