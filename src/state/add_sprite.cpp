/*
 * Creates, positions and attaches a sprite in one call, leaving the parent untouched when creation
 * fails.
 */
#include "state/add_sprite.h"

#include "engine/nodes/Sprite.h"

engine::Sprite* addSprite(engine::Node* parent, const char* image, engine::Point at, int z) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}
