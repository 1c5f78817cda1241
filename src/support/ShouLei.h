#pragma once

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// The grenade: thrown from the bottom of the screen to the middle of the field, where it
// explodes and destroys the surface units of a fixed zone. The empty node stays on the battle
// layer afterwards, taking away the victims it took out of npc_arr once their deaths are over.
class ShouLei : public engine::Node {
public:
    static ShouLei* create();
    bool init() override;
    void update(float dt) override;

    void move_back();
    void killEnemy(float dt);

    // The zone, whatever the point of the explosion.
    static bool inZone(const engine::Node* enemy);

private:
    engine::Sprite* grenade_ = nullptr;  // child until the explosion
    engine::RefPtr<engine::Array> victims_;
};
