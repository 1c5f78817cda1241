#pragma once

#include "enemies/NPC.h"
#include "enemies/SkyTilt.h"

namespace engine {
class Texture2D;
}

// The fighter plane: climbs out across the top edge in 5 s and, unless shot down
// within 2 s, launches one missile on the way.
class Air_plane : public NPC {
public:
    static Air_plane* createWithTexture(engine::Texture2D* texture, engine::Point point);
    virtual bool initWithTexture(engine::Texture2D* texture, engine::Point point);
    using NPC::initWithTexture;
    void update(float dt) override;
    void destroy() override;

    void zd_create(float dt);
    void action_back();
    void skyRote();

private:
    Air_plane() = default;

    SkyTilt tilt_;
};
