/*
 * Ties a node's touch and back key registrations to its time on stage. The setters store a flag
 * and reach the dispatchers at once only while the layer is running; otherwise onEnter registers
 * later from the flag. Both dispatchers belong to the Director and know the layer by its pointer.
 */
#include "engine/nodes/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

namespace {

TouchDispatcher& touches() { return *Director::getInstance()->getTouchDispatcher(); }
KeypadDispatcher& keypad() { return *Director::getInstance()->getKeypadDispatcher(); }

}  // namespace

Layer* Layer::create() { return createAndInit(new Layer()); }

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Layer::onEnter() {
    // Must come before Node::onEnter: the dispatcher puts later registrations first among equals,
    // so children registering there get ahead of this layer.
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
    if (keypadEnabled_) keypad().addDelegate(this);
}

void Layer::onExit() {
    if (touchEnabled_) touches().removeDelegate(this);
    if (keypadEnabled_) keypad().removeDelegate(this);
    Node::onExit();
}

// The priority and swallowing are copied into the handler, so a later setTouchMode has no effect
// until the layer registers again.
void Layer::registerWithTouchDispatcher() { touches().addTargetedHandler(this, touchPriority_, touchSwallows_); }

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) {
        // Off again still clears a registration the layer made on its own.
        if (!enabled) touches().removeDelegate(this);
        return;
    }
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        touches().removeDelegate(this);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        keypad().addDelegate(this);
    else
        keypad().removeDelegate(this);
}

}  // namespace engine
