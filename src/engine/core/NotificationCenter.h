#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/WeakRef.h"

namespace engine {

// Named, synchronous notifications. Observers are not owned; one that is gone is skipped.
class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    template <typename T, typename A>
    void addObserver(std::type_identity_t<T>* target, void (T::*member)(A*), const std::string& name,
                     Ref* sender = nullptr) {
        addObserver(
            target, name, [target, member](Ref* object) { (target->*member)(static_cast<A*>(object)); },
            sender);
    }
    // Only notifications from `sender` reach the observer when one is given.
    void addObserver(Ref* target, const std::string& name, std::function<void(Ref*)> callback,
                     Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void removeAll() { observers_.clear(); }
    void postNotification(const std::string& name, Ref* object = nullptr);
    unsigned observerCount(const std::string& name) const;

private:
    struct Observer {
        Ref* target;
        WeakRef<Ref> alive;
        std::string name;
        Ref* sender;
        std::function<void(Ref*)> callback;
        bool removed;
    };
    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace engine
