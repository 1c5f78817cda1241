/*
 * Calls the observers of a name in the order they registered, before postNotification returns.
 * Removing by target only flags entries; they are erased once posting_ is zero, because a post
 * walks the vector by index and its call-backs may add, remove or post again.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/base/RefPtr.h"

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(Ref* target, const std::string& name, std::function<void(Ref*)> callback,
                                     Ref* sender) {
    if (!callback) return;
    for (const Observer& o : observers_) {
        // The sender is not compared: a second registration under the same name is dropped even if
        // it names another sender.
        if (!o.removed && o.target == target && o.name == name) return;  // once per name
    }
    observers_.push_back({target, WeakRef<Ref>(target), name, sender, std::move(callback), false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer& o : observers_) {
        if (o.target == target && o.name == name) o.removed = true;
    }
    if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    for (Observer& o : observers_) {
        if (o.target == target) o.removed = true;
    }
    if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    // Observers added by a call-back hear the next post, not this one.
    const size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        if (observers_[i].sender && observers_[i].sender != object) continue;
        Ref* target = observers_[i].alive.get();
        // An observer added without a target has no lifetime to check; one whose target has died
        // is flagged here and swept after the outermost post.
        if (observers_[i].target && !target) {
            observers_[i].removed = true;
            continue;
        }
        RefPtr<Ref> keep(target);
        // Copied because the call-back may add observers, which can reallocate the vector and
        // destroy the stored function while it runs.
        const std::function<void(Ref*)> callback = observers_[i].callback;
        callback(object);
    }
    // A post made from a call-back only lowers posting_ from 2 to 1, so the entries keep their
    // places for the outer loop.
    if (--posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

unsigned NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<unsigned>(std::count_if(observers_.begin(), observers_.end(), [&](const Observer& o) {
        return !o.removed && o.name == name && (!o.target || o.alive.get());
    }));
}

}  // namespace engine
