#include "engine/base/Ref.h"

#include <algorithm>
#include <vector>

namespace engine {

Ref::~Ref() {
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
    if (!object->weak_) object->weak_ = new WeakLink{};  // the object's own share
    ++object->weak_->count;
    return object->weak_;
}

void Ref::dropWeakLink(WeakLink* link) {
    if (link && --link->count == 0) delete link;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

struct AutoreleasePool::Impl {
    std::vector<Ref*> objects;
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
    std::vector<Ref*> batch;
    batch.swap(impl().objects);
    for (Ref* object : batch) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    const auto& objects = impl().objects;
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

unsigned AutoreleasePool::size() const { return static_cast<unsigned>(impl().objects.size()); }

}  // namespace engine
