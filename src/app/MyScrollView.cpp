/*
 * Enters a scroll view for touches at the priority menus use and takes it out in onExit, before
 * the base class runs. create hands back an autoreleased view, or null when set-up fails.
 */
#include "app/MyScrollView.h"

#include "engine/core/Director.h"
#include "engine/ui/Menu.h"

MyScrollView* MyScrollView::create(engine::Size viewSize, engine::Node* container) {
    auto* view = new MyScrollView();
    if (view->initWithViewSize(viewSize, container)) return static_cast<MyScrollView*>(view->autorelease());
    view->release();
    return nullptr;
}

void MyScrollView::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(
        this, engine::Menu::kHandlerPriority, false);
}

void MyScrollView::onExit() {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    ScrollView::onExit();
}
