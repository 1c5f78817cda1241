#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Event;
class LayerColor;
class Sprite;
class Touch;
}  // namespace engine

// A battle lesson's overlay: it dims the battle, cuts a spotlight around the
// button being taught, shows the lesson's picture and a finger that glides to
// the button, and reports itself done (active 0) when the player taps that
// button's area. The battle layer, which adds it, removes it once it is done.
// Kinds: 0 firing (any tap), 1 grenades, 2 air raid, 3 health pack, 4 nuclear
// strike, 5 flares. Writes g_nWeaponStatus and ENTER_TEACH.
class CBlank : public engine::Layer {
public:
    static constexpr float kSpotRadius = 50.0f;
    static constexpr int kSpotPoints = 200;
    // The strip along the mark's right and bottom edges that does not count as a tap.
    static constexpr float kDeadEdge = 20.0f;

    static CBlank* create(int kind);
    virtual bool init(int kind);
    using engine::Layer::init;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    // The lit button's tap area, for the keys and a controller's pad.
    void addFocusTargets(std::vector<engine::FocusTarget>& out) const override;

    void createGardenBlank(engine::Point point);
    void createMark(engine::Point point);
    void actionBakc();

    // Where the lesson's button is, for kinds 1 to 5.
    static engine::Point spotOf(int kind);
    // Whether a tap at `point` closes a lesson with a mark (strictly inside its area).
    bool inTapArea(engine::Point point) const;

    int active() const { return active_; }
    int kind() const { return kind_; }
    engine::Sprite* finger() const { return finger_; }
    engine::Sprite* mark() const { return mark_; }
    engine::LayerColor* dimLayer() const { return dim_; }

protected:
    CBlank() = default;

private:
    engine::Sprite* finger_ = nullptr;
    int active_ = 0;
    int kind_ = 0;
    engine::LayerColor* dim_ = nullptr;
    engine::Sprite* mark_ = nullptr;
    engine::Size visible_;
};
