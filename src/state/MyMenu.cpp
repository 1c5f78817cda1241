#include "state/MyMenu.h"

#include <vector>

#include "engine/base/Array.h"
#include "engine/base/CreateWith.h"

MyMenu* MyMenu::create(engine::MenuItem* item, ...) {
    va_list rest;
    va_start(rest, item);
    MyMenu* menu = createWithItems(item, rest);
    va_end(rest);
    return menu;
}

MyMenu* MyMenu::createWithItems(engine::MenuItem* first, va_list rest) {
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item = first; item; item = va_arg(rest, engine::MenuItem*)) items.push_back(item);
    return engine::createWith(new MyMenu(), &MyMenu::initWithItems, items);
}

MyMenu* MyMenu::createWithArray(engine::Array* items) {
    std::vector<engine::MenuItem*> list;
    if (items)
        for (engine::Ref* object : *items)
            if (auto* item = dynamic_cast<engine::MenuItem*>(object)) list.push_back(item);
    return engine::createWith(new MyMenu(), &MyMenu::initWithItems, list);
}

bool MyMenu::takesTouches() const {
    // Inside a scroll view the parent is the container the drag moves, so the
    // sum is the menu's height within the visible band; the touch's own
    // position plays no part.
    const float parentY = getParent() ? getParent()->getPositionY() : 0.0f;
    const float height = parentY + getPositionY();
    if (height > kBandTop || height < 0.0f) return false;
    return Menu::takesTouches();
}

bool MyMenu::touchBegan(engine::Touch* touch, engine::Event* event) {
    if (!takesTouches()) return false;
    return Menu::touchBegan(touch, event);
}

void MyMenu::touchEnded(engine::Touch* touch, engine::Event* event) {
    Menu::touchEnded(touch, event);
    state_ = State::Waiting;
}
