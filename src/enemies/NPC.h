#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"

// Base of every enemy unit. The battle meets enemies only through these fields:
// hits lower `hp` or raise `dying`, the main loop turns zero hit points into
// `dying` 1 and removes the unit once `alive` is 0.
class NPC : public engine::Sprite {
public:
    virtual void destroy() = 0;

    // Books one kill of reward class 1 to 5: streak, sound, coins (saved at once), experience.
    void addScore(int rewardClass);
    // One enemy shot of hurt type 1 to 4, taken by the player or, 40 % of the time, the mercenary.
    void createHurtForPlayer(int hurtType);
    // Shakes the backdrop (entry 0 of layer_arr) unless the battle is lost.
    void shake();
    // Asks for a shell burst near the player about one call in two.
    void shootMe();

    // The battle layer, for the kinds that add effects or projectiles to it; not owned.
    engine::Node* owner = nullptr;
    int armoured = 0;  // 1: a rocket only damages it
    int alive = 1;     // 0: finished, the main loop removes it
    int hp = 0;
    int dying = 0;  // 1 killed, death not started; 2 death under way
    int kind = 0;   // 1 surface unit, 2 helicopter, 0 fighter plane and missile
    engine::Size visible;

protected:
    NPC();

    // One shot at the player as the surface kinds fire it: the portrait flash, the hurt
    // and the shell-burst request. A preview outside a battle changes nothing.
    void shootPlayer(int hurtType);
    // Where the unit's effects go: its owner, or where it stands when it has none.
    engine::Node* effectLayer() const;
};

// The backdrop shake (entry 0 of layer_arr): `rounds` rounds of four nudges of `amplitude` and a
// fifth step, 0.03 s each. The fifth step returns to (0, 0), or, for a backdrop placed elsewhere
// (a shop preview), holds still where the nudges left it.
void shakeBackdrop(float amplitude, unsigned rounds = 3, bool returnHome = true);
