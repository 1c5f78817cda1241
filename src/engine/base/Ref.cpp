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
