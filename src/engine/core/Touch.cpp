/*
 * Builds autoreleased touches whose current, previous and start points coincide, so their first
 * delta is zero.
 */
#include "engine/core/Touch.h"

namespace engine {

Touch* Touch::create(int id, Point location, PointerKind kind) {
    auto* touch = new Touch();
    touch->id_ = id;
    touch->kind_ = kind;
    touch->location_ = touch->previous_ = touch->start_ = location;
    touch->autorelease();
    return touch;
}

}  // namespace engine
