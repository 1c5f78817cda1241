#pragma once

#include <cstdarg>

#include "engine/ui/Menu.h"

namespace engine {
class Array;
}

// A menu inside a scrolling list: it ignores touches while scrolled out of
// the list's visible band.
class MyMenu : public engine::Menu {
public:
    // Height of the visible band of the list the menus sit in.
    static constexpr float kBandTop = 290.0f;

    // The items as a list ended by nullptr.
    static MyMenu* create(engine::MenuItem* item, ...);
    static MyMenu* createWithItems(engine::MenuItem* first, va_list rest);
    static MyMenu* createWithArray(engine::Array* items);

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    MyMenu() = default;
    bool takesTouches() const override;
};
