#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Array;
}

// The turning actions of a gun drawn as one picture per direction: for directions
// 1 to 9, a one-frame animation of the picture `pathPattern` names (with %d for the
// direction), cut at that direction's size and tagged with the direction.
engine::Array* createDirectionPictureActions(const char* pathPattern, const engine::Size (&sizes)[9]);
