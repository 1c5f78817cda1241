#include "state/create_scale_item.h"

#include "engine/nodes/Sprite.h"

engine::MenuItemSprite* create_scale_item(const std::string& image) {
    engine::Sprite* normal = engine::Sprite::create(image);
    engine::Sprite* pressed = engine::Sprite::create(image);
    if (!normal || !pressed) return nullptr;
    // Item images are drawn from their bottom-left corner: moving the enlarged
    // copy back by half the growth keeps it centred on the normal one.
    pressed->setScale(1.1f);
    const engine::Size size = pressed->getContentSize();
    pressed->setPosition(-0.05f * size.width, -0.05f * size.height);
    return engine::MenuItemSprite::create(normal, pressed);
}
