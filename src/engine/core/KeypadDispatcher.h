#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Touch.h"

namespace engine {

// Delivers the back key to every registered receiver, also while the director is
// paused; while a modal receiver is registered, to the latest modal one alone.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    unsigned delegateCount() const { return static_cast<unsigned>(delegates_.size()); }
    void dispatchBackClicked();
    void dispatchMenuClicked();

private:
    struct Entry {
        KeypadDelegate* delegate;
        RefPtr<Ref> owner;
    };
    template <typename Call>
    void dispatch(Call call);
    std::vector<Entry> delegates_;
};

}  // namespace engine
