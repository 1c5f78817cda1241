#include "engine/base/Ref.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/base/BlockHeap.h"

namespace engine {

namespace {

thread_local unsigned long long made = 0;
thread_local unsigned long long ended = 0;

// 16-byte blocks up to 512 bytes from 256 KiB chunks. Never destroyed: static objects may die after it.
BlockHeap& objectHeap() {
    static BlockHeap* heap = new BlockHeap(16, 512, std::size_t{256} << 10, false);
    return *heap;
}

}  // namespace

void* Ref::operator new(std::size_t size) { return objectHeap().allocate(size); }
void Ref::operator delete(void* object, std::size_t size) noexcept { objectHeap().deallocate(object, size); }

Ref::Ref() { ++made; }

unsigned long long Ref::madeOnThisThread() { return made; }
unsigned long long Ref::endedOnThisThread() { return ended; }

Ref::~Ref() {
    ++ended;
    if (weak_) {
        weak_->alive = false;
        dropWeakLink(weak_);
    }
}

void Ref::destroy() {
    if (held_.load(std::memory_order_relaxed) == this) {
        heldDropped_.store(true, std::memory_order_relaxed);
        return;
    }
    delete this;
}

void Ref::KeepAlive::settle() {
    heldDropped_.store(false, std::memory_order_relaxed);
    if (object_->references_ == 0) delete object_;  // unless retained again since
}

void Ref::KeepAlive::Nest::open() {
    outerDropped_ = heldDropped_.load(std::memory_order_relaxed);
    ++outer_->references_;
    held_.store(nullptr, std::memory_order_relaxed);
    heldDropped_.store(false, std::memory_order_relaxed);
}

void Ref::KeepAlive::Nest::close() {
    // Held again; dropping the count taken in open() defers to the outer guard like any release.
    held_.store(outer_, std::memory_order_relaxed);
    heldDropped_.store(outerDropped_, std::memory_order_relaxed);
    outer_->release();
}

Ref::WeakLink* Ref::acquireWeakLink(Ref* object) {
    // From the objects' pool too: a link lives about as long as its object.
    if (!object->weak_) object->weak_ = new (objectHeap().allocate(sizeof(WeakLink))) WeakLink{};  // the object's own share
    ++object->weak_->count;
    return object->weak_;
}

void Ref::dropWeakLink(WeakLink* link) {
    if (link && --link->count == 0) {
        link->~WeakLink();
        objectHeap().deallocate(link, sizeof(WeakLink));
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

struct AutoreleasePool::Impl {
    std::vector<Ref*> objects;
    std::vector<Ref*> spare;  // the last drain's storage, kept so that a frame allocates nothing
};

AutoreleasePool::Impl& AutoreleasePool::impl() const {
    static Impl state;
    return state;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { impl().objects.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease again;
    // those land in the fresh list and wait for the next drain.
    Impl& state = impl();
    std::vector<Ref*> batch = std::move(state.spare);
    batch.swap(state.objects);
    for (Ref* object : batch) object->release();
    batch.clear();
    state.spare = std::move(batch);
}

bool AutoreleasePool::contains(const Ref* object) const {
    const auto& objects = impl().objects;
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

unsigned AutoreleasePool::size() const { return static_cast<unsigned>(impl().objects.size()); }

}  // namespace engine
