/*
 * Creates the list through the shared create-and-init helper and supplies its own touch
 * registration, borrowing the menu's priority constant so the two stay equal.
 */
#include "state/MyScrollView.h"

#include "engine/base/CreateWith.h"
#include "engine/core/Director.h"
#include "engine/ui/Menu.h"

MyScrollView* MyScrollView::create(engine::Size viewSize, engine::Node* container) {
    return engine::createWith(new MyScrollView(), &MyScrollView::initWithViewSize, viewSize, container);
}

void MyScrollView::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(
        this, engine::Menu::kHandlerPriority, false);
}
