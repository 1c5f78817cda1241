#pragma once

#include "enemies/NPC.h"
#include "enemies/SurfaceKind.h"
#include "engine/base/Array.h"
#include "engine/base/CreateWith.h"
#include "engine/base/RefPtr.h"

namespace engine {
class SpriteFrame;
}

// The life cycle every surface kind follows: approach from the horizon while
// growing, bursts on the way, timed fire at the front, death, and leaving.
class SurfaceUnit : public NPC {
public:
    // Entries of the action list.
    enum Entry { FireAnimation, DeathSequence, WalkLoop, Approach, Burst };

    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);
    using NPC::initWithSpriteFrame;
    void update(float dt) override;
    void destroy() override;

    void my_action(float dt);  // during the approach: a burst
    void shoot_back();         // end of a burst: on again, faster, and the shot lands
    void my_back();            // arrival at the front
    void sch_shoot(float dt);  // at the front, every 3 s

    const SurfaceKind& kindData() const { return data_; }
    engine::Point front() const { return front_; }
    float burstInterval() const { return burstInterval_; }
    engine::Action* action(Entry entry) const;
    // The speed factor of the approach after a burst at scale s.
    float speedAfterBurst(float s) const;

protected:
    explicit SurfaceUnit(const SurfaceKind& data) : data_(data) {}

    template <typename T>
    static T* make(T* unit, engine::SpriteFrame* frame, engine::Point point) {
        return engine::createWith(
            unit, [](T* object, auto... with) { return object->initWithSpriteFrame(with...); }, frame, point);
    }

private:
    void startDying();

    const SurfaceKind& data_;
    engine::RefPtr<engine::Array> actions_;  // owned until the unit goes
    engine::Point front_;
    float burstInterval_ = 0;
};
