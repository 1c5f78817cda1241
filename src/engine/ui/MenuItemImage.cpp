/*
 * Turns up to three picture paths into sprites and passes them to initWithImages(), which fails on
 * a null normal image, so create() then returns nullptr.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/nodes/Sprite.h"

namespace engine {

namespace {

// An empty path means that look was not asked for, so no load is tried.
Sprite* optionalSprite(const std::string& path) { return path.empty() ? nullptr : Sprite::create(path); }

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled) {
    auto* item = new MenuItemImage();
    if (item->initWithFiles(normal, pressed, disabled))
        return static_cast<MenuItemImage*>(item->autorelease());
    item->release();
    return nullptr;
}

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled) {
    return initWithImages(optionalSprite(normal), optionalSprite(pressed), optionalSprite(disabled));
}

}  // namespace engine
