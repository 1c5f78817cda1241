/*
 * Holds several items but keeps only the one shown as a child. setSelectedIndex() does the swap
 * and keeps index_, shown_ and the content size in step, and activate() uses it to move on before
 * the handler is called. Pressed looks go to the current item alone, while enabled state and tint
 * go to the whole list, so a hidden item already has them when its turn comes.
 */
#include "engine/ui/MenuItemToggle.h"

#include <cstdarg>

namespace engine {

namespace {

MenuItemToggle* build(MenuItemToggle* toggle, const std::vector<MenuItem*>& items) {
    if (toggle->initWithItems(items)) return static_cast<MenuItemToggle*>(toggle->autorelease());
    toggle->release();
    return nullptr;
}

}  // namespace

MenuItemToggle* MenuItemToggle::create(std::initializer_list<MenuItem*> items) {
    return build(new MenuItemToggle(), std::vector<MenuItem*>(items));
}

MenuItemToggle* MenuItemToggle::createWithItems(MenuItem* first, ...) {
    std::vector<MenuItem*> items;
    va_list rest;
    va_start(rest, first);
    for (MenuItem* item = first; item; item = va_arg(rest, MenuItem*)) items.push_back(item);
    va_end(rest);
    return build(new MenuItemToggle(), items);
}

bool MenuItemToggle::initWithItems(const std::vector<MenuItem*>& items) {
    if (!MenuItem::init()) return false;
    for (MenuItem* item : items)
        if (item) items_.emplace_back(item);
    if (items_.empty()) return false;
    shown_ = nullptr;
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    items_.emplace_back(item);
    if (!shown_) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::selectedItem() const {
    return index_ < items_.size() ? items_[index_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= items_.size()) return;
    MenuItem* next = items_[index];
    // The same item may be listed twice in a row; it is already the child then, and only the index
    // moves.
    if (shown_ == next) {
        index_ = index;
        return;
    }
    if (shown_) removeChild(shown_, false);  // kept in items_, may be shown again
    index_ = index;
    shown_ = next;
    addChild(next);
    Size size = next->getContentSize();
    setContentSize(size);
    // Items are anchored at their centre, so one of 100 by 40 goes to (50, 20) and fills the
    // toggle exactly.
    next->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

// The menu calls this before activate(), so the release reaches the item that was pressed and not
// the next one.
void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Wraps round at the end: with three items, index 2 gives (2 + 1) % 3 = 0.
    setSelectedIndex((index_ + 1) % static_cast<unsigned>(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& item : items_) item->setEnabled(enabled);
}

void MenuItemToggle::setColor(Color3B color) {
    MenuItem::setColor(color);
    for (auto& item : items_) item->setColor(color);
}

}  // namespace engine
