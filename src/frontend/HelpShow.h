#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// The full-screen help or about picture over the main menu. It takes every
// touch while it is up, so nothing under it reacts, and closes when one ends.
class HelpShow : public engine::Layer {
public:
    enum Kind { kHelp = 0, kAbout = 1 };

    static HelpShow* create(int kind);
    bool init(int kind);
    using engine::Layer::init;

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    // A tap anywhere closes the picture.
    bool backTapPoint(engine::Point* at) const override {
        *at = engine::Point{400, 240};
        return true;
    }

    // The picture shown, or none for a kind that has none.
    engine::Sprite* picture() const { return picture_; }

private:
    engine::Sprite* picture_ = nullptr;  // child
};
