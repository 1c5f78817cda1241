#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

// The one way buttons are made: the image, and for the pressed look the same
// image 10 % larger, centred on it. Nothing when the image cannot be loaded.
engine::MenuItemSprite* create_scale_item(const std::string& image);

template <typename T, typename S>
engine::MenuItemSprite* create_scale_item(const std::string& image, T* target, void (T::*handler)(S*)) {
    engine::MenuItemSprite* item = create_scale_item(image);
    if (item) item->setTarget(target, handler);
    return item;
}
