/*
 * Creates an autoreleased Touch whose current, previous and start points all equal the given
 * location.
 */
#include "engine/core/Touch.h"

namespace engine {

Touch* Touch::create(int id, Point location) {
    auto* touch = new Touch();
    touch->id_ = id;
    touch->location_ = touch->previous_ = touch->start_ = location;
    touch->autorelease();
    return touch;
}

}  // namespace engine
