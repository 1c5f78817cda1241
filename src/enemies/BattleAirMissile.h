#pragma once

#include "enemies/NPC.h"

namespace engine {
class Texture2D;
}

// The fighter's missile: drops, then flies 4 s to a point near the player, spinning ever
// faster, and hits; it can be shot down, but books nothing and ignores the dying flag.
class BattleAirMissile : public NPC {
public:
    static BattleAirMissile* create(engine::Texture2D* texture, engine::Point point, float scale);
    virtual bool initWithTexture(engine::Texture2D* texture, engine::Point point, float scale);
    using NPC::initWithTexture;
    virtual void actionRote(float dt);
    void update(float dt) override;
    void destroy() override;
    void ActionBack();

    // Hit points on content level n: 10 + 10 (0 + 1 + ... + (n - 1)).
    static int hitPointsFor(int content) { return 10 + 5 * content * (content - 1); }

private:
    BattleAirMissile() = default;
    void addExplosion(float scale);
};
