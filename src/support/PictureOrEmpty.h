#pragma once

#include "engine/nodes/Sprite.h"

// The picture at `path`, or an empty sprite when it is missing, so that a unit built on it
// behaves the same either way.
inline engine::Sprite* pictureOrEmpty(const char* path) {
    engine::Sprite* picture = engine::Sprite::create(path);
    return picture ? picture : engine::Sprite::createEmpty();
}
