#include "engine/core/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    if (std::any_of(delegates_.begin(), delegates_.end(),
                    [&](const Entry& e) { return e.delegate == delegate; }))
        return;
    // The cast yields null for a receiver that is no Ref; the entry then does not keep it alive,
    // and it must be removed before it is destroyed.
    delegates_.push_back({delegate, dynamic_cast<Ref*>(delegate)});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    auto at = std::find_if(delegates_.begin(), delegates_.end(),
                           [&](const Entry& e) { return e.delegate == delegate; });
    if (at == delegates_.end()) return;
    Entry gone = std::move(*at);  // released after the list is consistent again
    delegates_.erase(at);
}

void KeypadDispatcher::removeAllDelegates() {
    std::vector<Entry> gone;
    gone.swap(delegates_);
}

template <typename Call>
void KeypadDispatcher::dispatch(Call call) {
    // The modal receiver registered last takes the key alone.
    for (auto it = delegates_.rbegin(); it != delegates_.rend(); ++it) {
        if (!it->delegate->takesKeysAlone()) continue;
        const Entry modal = *it;  // holds its receiver while it runs
        call(modal.delegate);
        return;
    }
    // A snapshot that holds its receivers: a handler may remove itself or others.
    const std::vector<Entry> snapshot = delegates_;
    for (const Entry& entry : snapshot) {
        const bool stillThere = std::any_of(delegates_.begin(), delegates_.end(),
                                            [&](const Entry& e) { return e.delegate == entry.delegate; });
        if (stillThere) call(entry.delegate);
    }
}

void KeypadDispatcher::dispatchBackClicked() {
    dispatch([](KeypadDelegate* d) { d->keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenuClicked() {
    dispatch([](KeypadDelegate* d) { d->keyMenuClicked(); });
}

}  // namespace engine
