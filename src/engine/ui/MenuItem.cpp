/*
 * Centres an item's anchor, runs its handler and tests points against its content rectangle.
 */
#include "engine/ui/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create() { return createAndInit(new MenuItem()); }

bool MenuItem::init() {
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

void MenuItem::setHandler(Handler handler) {
    // Lets go of the target of an earlier setTarget(), which a plain handler does not use.
    target_ = WeakRef<Ref>();
    handler_ = std::move(handler);
}

void MenuItem::activate() {
    if (!enabled_ || !handler_) return;
    // The handler may remove this item (or its whole menu) from the scene.
    RefPtr<MenuItem> keepAlive(this);
    // Runs a copy, so a handler that sets a new one does not destroy the function being executed.
    Handler handler = handler_;
    handler(this);
}

Rect MenuItem::rect() const {
    Point a = getAnchorPointInPoints();
    return Rect(getPosition() - a, getContentSize());
}

bool MenuItem::containsWorldPoint(Point world) const {
    Point local = convertToNodeSpace(world);
    Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

}  // namespace engine
