/*
 * Keeps an ordered list of reference-counted objects as raw pointers, where each entry holds one
 * reference of its own; an object added twice is retained twice. Releasing can destroy an object
 * and run code that comes back to this list, so removals take entries out of the vector before
 * they release them.
 */
#include "engine/base/Array.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

Array* Array::create() { return createWithCapacity(1); }

// The list is auto-released: a caller that keeps it must retain it. A capacity of 0 is raised to
// 1.
Array* Array::createWithCapacity(unsigned capacity) {
    auto* array = new Array();
    array->objects_.reserve(capacity == 0 ? 1 : capacity);
    array->autorelease();
    return array;
}

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(unsigned index) const {
    return index < objects_.size() ? objects_[index] : nullptr;
}

Ref* Array::lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) != npos; }

unsigned Array::indexOfObject(const Ref* object) const {
    auto found = std::find(objects_.begin(), objects_.end(), object);
    return found == objects_.end() ? npos : static_cast<unsigned>(found - objects_.begin());
}

void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    objects_.push_back(object);
}

void Array::insertObject(Ref* object, unsigned index) {
    if (!object) return;
    object->retain();
    // An index past the end appends: with 3 entries, index 9 becomes 3.
    objects_.insert(objects_.begin() + std::min<size_t>(index, objects_.size()), object);
}

void Array::removeObject(Ref* object) {
    unsigned index = indexOfObject(object);
    if (index != npos) removeObjectAtIndex(index);
}

void Array::removeObjectAtIndex(unsigned index) {
    if (index >= objects_.size()) return;
    Ref* removed = objects_[index];
    objects_.erase(objects_.begin() + index);
    removed->release();  // last: releasing may run destructors that touch this list
}

void Array::removeLastObject() {
    if (!objects_.empty()) removeObjectAtIndex(count() - 1);
}

void Array::removeAllObjects() {
    std::vector<Ref*> removed;
    // Emptied before the first release, so a destructor that looks at or adds to this list cannot
    // disturb the loop.
    removed.swap(objects_);
    for (Ref* object : removed) object->release();
}

void Array::exchangeObjectAtIndex(unsigned first, unsigned second) {
    // Does nothing unless both indexes are in range. Ownership stays put, so no counts change.
    if (first < objects_.size() && second < objects_.size()) std::swap(objects_[first], objects_[second]);
}

void Array::wrongType(unsigned index, const std::type_info& wanted, const Ref* found) {
    // `at` calls this with a non-null entry, so `typeid` can read the object's real type.
    logFormat(LogCategory::Engine, LogPriority::Error, "Array::at: entry %u is a %s, not a %s", index,
              typeid(*found).name(), wanted.name());
    std::abort();
}

}  // namespace engine
