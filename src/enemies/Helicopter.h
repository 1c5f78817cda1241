#pragma once

#include "enemies/NPC.h"
#include "enemies/SkyTilt.h"
#include "engine/base/Array.h"
#include "engine/base/CreateWith.h"
#include "engine/base/RefPtr.h"

namespace engine {
class SpriteFrame;
}

// What tells the two helicopters apart.
struct HelicopterKind {
    int* hp;
    const char* sheet;
    float frameWidth, frameHeight;  // of the two rotor frames, side by side at y = 0
    float* bulletDamage;
    int rewardClass;
};

// A helicopter flies in to a hover point over 15 s, then sways for ever between it and a
// point beside it, leaning towards a spot high above; two bullets every 5 s until it dies.
class Helicopter : public NPC {
public:
    enum Entry { Rotor, LegToB, CallR, LegToP };

    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);
    using NPC::initWithSpriteFrame;
    void update(float dt) override;
    void destroy() override;

    void m_back();
    void b_back();
    void r_back();
    void my_update(float dt);
    void create_ZD(float dt);
    void skyRote();

    engine::Point hoverPoint() const { return hover_; }
    engine::Point swayPoint() const { return sway_; }
    engine::Point controlPoint() const { return control_; }
    engine::Point tiltTarget() const { return tiltTarget_; }
    int legFlag() const { return leg_; }

protected:
    explicit Helicopter(const HelicopterKind& data) : data_(data) {}

    template <typename T>
    static T* make(T* unit, engine::SpriteFrame* frame, engine::Point point) {
        return engine::createWith(
            unit, [](T* object, auto... with) { return object->initWithSpriteFrame(with...); }, frame, point);
    }

private:
    engine::Action* action(Entry entry) const;
    void swayTo(Entry leg);

    const HelicopterKind& data_;
    SkyTilt tilt_;
    int leg_ = 0;  // which leg comes next: 1 back to P, 0 out to B
    engine::RefPtr<engine::Array> actions_;
    engine::Point control_, sway_, tiltTarget_, hover_;
};
