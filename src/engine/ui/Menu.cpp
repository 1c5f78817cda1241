/*
 * Turns touches into presses on the menu's child items. The factories all gather a list and go
 * through build() to initWithItems(). A touch that begins on an item moves the menu from Waiting
 * to TrackingTouch, and the state, the touch ID and the selected item are then set and reset
 * together until that touch ends, is cancelled, or the menu leaves the scene. Hovering and
 * keyboard focus look at the same children but leave that state alone.
 */
#include "engine/ui/Menu.h"

#include <cstdarg>

#include "engine/base/Array.h"
#include "engine/base/CreateWith.h"
#include "engine/core/Director.h"

namespace engine {

Menu* Menu::build(const std::vector<MenuItem*>& items) {
    return createWith(new Menu(), &Menu::initWithItems, items);
}

Menu* Menu::create() { return build({}); }

Menu* Menu::create(MenuItem* item, ...) {
    va_list rest;
    va_start(rest, item);
    Menu* menu = createWithItems(item, rest);
    va_end(rest);
    return menu;
}

Menu* Menu::createWithItems(MenuItem* first, va_list rest) {
    std::vector<MenuItem*> items;
    // Reading stops at the first null, so a null first item gives an empty menu without touching
    // rest. A list without the closing null would be read past its end.
    for (MenuItem* item = first; item; item = va_arg(rest, MenuItem*)) items.push_back(item);
    return build(items);
}

Menu* Menu::createWithArray(Array* items) {
    std::vector<MenuItem*> list;
    // A null array gives an empty menu, and entries that are not menu items are passed over.
    if (items)
        for (unsigned i = 0; i < items->count(); ++i)
            if (auto* item = dynamic_cast<MenuItem*>(items->objectAtIndex(i))) list.push_back(item);
    return build(list);
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return build(std::vector<MenuItem*>(items)); }

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Size visible = Director::getInstance()->getVisibleSize();
    setPosition(visible.width / 2, visible.height / 2);
    for (MenuItem* item : items)
        if (item) addChild(item);
    setTouchEnabled(true);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    // Registered as swallowing, yet touchBegan() claims only touches that land on an item;
    // FocusNavigator therefore does not count a menu as a modal panel.
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, kHandlerPriority, true);
}

bool Menu::isShownOnScreen() const {
    // A node's own flag says nothing about its ancestors, so the whole chain up to the root is
    // checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Menu::takesTouches() const { return enabled_ && isShownOnScreen(); }

Hover Menu::touchHovered(Point location) {
    if (!takesTouches()) return Hover::Pass;
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(location))
            return Hover::Stop;
    }
    return Hover::Pass;
}

void Menu::addFocusTargets(std::vector<FocusTarget>& out) const {
    if (!takesTouches()) return;
    const AffineTransform toWorld = nodeToWorldTransform();
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // The item's bounding box is in the menu's space; toWorld brings it to the space in which
        // touches arrive. The centre of the result is the point a key press taps, and the item's
        // address is its identity.
        const Rect box = toWorld.apply(item->boundingBox());
        out.push_back({box, Point(box.getMidX(), box.getMidY()), item});
    }
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Point world = touch->getLocation();
    const auto& children = getChildren();
    // The last drawn is on top: it gets the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch, Event*) {
    // While one touch is tracked, a second finger is refused here.
    if (state_ != State::Waiting || !enabled_ || !isShownOnScreen()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    state_ = State::TrackingTouch;
    trackedTouch_ = touch->getID();
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch || touch->getID() != trackedTouch_) return;
    MenuItem* item = itemForTouch(touch);
    // Moving within the same item changes nothing. Sliding off leaves no item selected but keeps
    // tracking, so sliding back on presses the item again.
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::touchEnded(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch || touch->getID() != trackedTouch_) return;
    // The handler may take this menu (or an ancestor) out of the scene, or replace the scene.
    RefPtr<Menu> keepAlive(this);
    // The item is held locally and the menu is back in Waiting before the handler runs, so the
    // handler may remove the item or meet a menu ready for the next touch.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    state_ = State::Waiting;
    trackedTouch_ = -1;
    if (item) {
        item->unselected();
        // A button taken out of the menu while the finger was down is no longer under it.
        if (item->getParent() == this) item->activate();
    }
}

void Menu::touchCancelled(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch || touch->getID() != trackedTouch_) return;
    // A cancelled touch only takes the pressed look away; the handler is not called.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    trackedTouch_ = -1;
}

void Menu::onExit() {
    // Leaving mid-touch: nothing stays pressed, and the next touch is taken afresh.
    if (state_ == State::TrackingTouch) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        state_ = State::Waiting;
        trackedTouch_ = -1;
    }
    Layer::onExit();
}

}  // namespace engine
