#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Array;
}

// The turning actions of a gun drawn as one picture per direction: for directions
// 1 to 9, a one-frame animation of the picture `pathPattern` names (with %d for the
// direction), cut at that direction's size and tagged with the direction.
engine::Array* createDirectionPictureActions(const char* pathPattern, const engine::Size (&sizes)[9]);

// The firing actions of the machine gun (the gold one when `gold`): for directions 1 to
// 9, the four firing frames of that direction's picture strip played for ever, tagged
// with the direction.
engine::Array* createMachineGunFiringActions(bool gold);
