#pragma once

#include <functional>
#include <type_traits>

#include "engine/base/WeakRef.h"
#include "engine/nodes/Node.h"

namespace engine {

// A button inside a Menu: pressed look while a finger is on it, and a handler
// called with the item itself as sender (read its tag). Anchored at its centre;
// its hit area is its content rectangle, wherever the item's transforms put it.
class MenuItem : public Node {
public:
    using Handler = std::function<void(Ref* sender)>;

    // An item that shows nothing of its own, with no handler.
    static MenuItem* create();
    bool init() override;

    // The handler is a member of the target (or of a base of it); a target that is gone is not called.
    template <typename T, typename S>
    void setTarget(std::type_identity_t<T>* target, void (T::*handler)(S*)) {
        target_ = WeakRef<Ref>(target);
        handler_ = [this, handler](Ref* sender) {
            if (auto* t = static_cast<T*>(target_.get())) (t->*handler)(static_cast<S*>(sender));
        };
    }
    void setHandler(Handler handler);

    // Pressed look on and off; the menu calls these as the finger comes and goes.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    // Calls the handler when enabled.
    virtual void activate();
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The content rectangle in the parent's space, before rotation and scale.
    Rect rect() const;
    // Whether a design-space point lies on the content rectangle, through every transform.
    bool containsWorldPoint(Point world) const;

protected:
    MenuItem() = default;

private:
    WeakRef<Ref> target_;
    Handler handler_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
