#pragma once

#include <atomic>
#include <cassert>
#include <cstddef>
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
        if (--references_ == 0) destroy();
    }
    Ref* autorelease();
    unsigned referenceCount() const { return references_; }

    // Keeps an object alive through a call into it without writing its count, whose line the call
    // may never touch otherwise: a release to zero meanwhile deletes it when the guard ends. One
    // holds at a time: a loop that makes them and may run inside a held call opens a Nest first.
    class KeepAlive {
    public:
        explicit KeepAlive(Ref* object) : object_(object) {
            assert(!held_.load(std::memory_order_relaxed) &&
                   "a loop of KeepAlives inside a held call needs a Nest");
            held_.store(object, std::memory_order_relaxed);
        }
        KeepAlive(const KeepAlive&) = delete;
        KeepAlive& operator=(const KeepAlive&) = delete;
        ~KeepAlive() {
            held_.store(nullptr, std::memory_order_relaxed);
            if (heldDropped_.load(std::memory_order_relaxed)) [[unlikely]]
                settle();
        }

        // While it lives, the object held outside it (if any) is retained instead, so a KeepAlive may hold.
        class Nest {
        public:
            Nest() : outer_(held_.load(std::memory_order_relaxed)) {
                if (outer_) [[unlikely]]
                    open();
            }
            Nest(const Nest&) = delete;
            Nest& operator=(const Nest&) = delete;
            ~Nest() {
                if (outer_) [[unlikely]]
                    close();
            }

        private:
            void open();
            void close();
            Ref* outer_;
            bool outerDropped_ = false;
        };

    private:
        void settle();
        Ref* object_;
    };

    // Engine objects are small and come and go every frame (actions, frames of an animation): they
    // share one pool of blocks, whose storage a dead object hands to the next (BlockHeap).
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size) noexcept;

    // Objects made and destroyed so far by the calling thread: a frame that does neither is one in
    // which nothing was born or died.
    static unsigned long long madeOnThisThread();
    static unsigned long long endedOnThisThread();

protected:
    Ref();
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
    // Deletes this, or leaves that to the KeepAlive holding it.
    void destroy();

    // The object a KeepAlive holds and whether its count reached zero meanwhile. Atomic only so that
    // a release on another thread may read them: objects are never shared across threads meanwhile.
    static inline std::atomic<Ref*> held_{nullptr};
    static inline std::atomic<bool> heldDropped_{false};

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
