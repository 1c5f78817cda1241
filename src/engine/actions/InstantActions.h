/*
 * One-step actions that show, hide, place, flip or remove the node they run on. Each overrides
 * update(), which the base class calls on the first step. Each clone() builds a fresh action
 * through create() with the same settings, so a copy has not fired even when the original has.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(double t) override;
    Show* clone() const override { return create(); }
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(double t) override;
    Hide* clone() const override { return create(); }
};

// The result depends on the state found, unlike Show and Hide, which set a fixed one.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(double t) override;
    ToggleVisibility* clone() const override { return create(); }
};

// Sets a fixed position, not an offset from the current one.
class Place : public ActionInstant {
public:
    static Place* create(Point position);
    void update(double t) override;
    Place* clone() const override { return create(position_); }

private:
    Point position_;
};

// Flips a sprite's own image; other nodes are left alone.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);
    void update(double t) override;
    FlipX* clone() const override { return create(flip_); }

private:
    // The state to set, not a toggle: false turns the image back.
    bool flip_ = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flip);
    void update(double t) override;
    FlipY* clone() const override { return create(flip_); }

private:
    bool flip_ = false;
};

// Takes the node out of its parent, by default with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(double t) override;
    RemoveSelf* clone() const override { return create(cleanup_); }

private:
    bool cleanup_ = true;
};

}  // namespace engine
