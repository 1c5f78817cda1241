#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The one way a screen places a picture: the sprite of `image`, positioned at `at` and
// added to `parent` at depth `z`. Nothing (and nothing added) when the image cannot
// be loaded.
engine::Sprite* addSprite(engine::Node* parent, const char* image, engine::Point at, int z = 0);
