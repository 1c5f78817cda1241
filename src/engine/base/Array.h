#pragma once

#include <typeinfo>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A growable list of Refs. Adding retains and removing releases; removal keeps
// the order, so later entries shift down by one.
class Array : public Ref {
public:
    static Array* create();
    static Array* createWithCapacity(unsigned capacity);

    unsigned count() const { return static_cast<unsigned>(objects_.size()); }
    unsigned capacity() const { return static_cast<unsigned>(objects_.capacity()); }
    bool empty() const { return objects_.empty(); }
    Ref* objectAtIndex(unsigned index) const;  // nullptr past the end
    Ref* lastObject() const;
    bool containsObject(const Ref* object) const;
    // Index of the first occurrence, or `npos`.
    unsigned indexOfObject(const Ref* object) const;
    static constexpr unsigned npos = ~0u;

    void addObject(Ref* object);  // nothing is a no-op
    void insertObject(Ref* object, unsigned index);
    void removeObject(Ref* object);  // the first occurrence; absent is a no-op
    void removeObjectAtIndex(unsigned index);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(unsigned first, unsigned second);

    // Typed access for the common case where a list holds one kind of node.
    // Debug and sanitizer builds stop at an entry of another type.
    template <typename T>
    T* at(unsigned index) const {
        Ref* object = objectAtIndex(index);
#ifndef NDEBUG
        if (object && !dynamic_cast<T*>(object)) wrongType(index, typeid(T), object);
#endif
        return static_cast<T*>(object);
    }

    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }

    ~Array() override;

private:
    Array() = default;
    [[noreturn]] static void wrongType(unsigned index, const std::type_info& wanted, const Ref* found);
    std::vector<Ref*> objects_;
};

}  // namespace engine
