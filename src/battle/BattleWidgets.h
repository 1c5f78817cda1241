#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ProgressTimer;
}  // namespace engine

class Game_Layer;

// The engine pieces the battle's controls are made of, in one place: the tagged
// buttons, the strike buttons' cool-down overlay and the backdrop's cover smoke.
// Each gives nothing while the engine lacks the piece, and the battle then goes
// on without it.

// A pressed-scale button in a menu of its own at `pos`, added to `layer` at `z`.
engine::Node* addBattleButton(Game_Layer* layer, const char* image, int tag, engine::Point pos, int z);
// A grey copy of the strike button that unwinds as the strike cools down (reversed, 0 %).
engine::ProgressTimer* createCoolDown(const char* image);
// One "tx/Cover.plist" smoke emitter.
engine::Node* createCoverSmoke();
