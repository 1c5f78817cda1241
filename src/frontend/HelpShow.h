#pragma once

#include <string>
#include <vector>

#include "engine/nodes/Layer.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The full-screen help or about page over the main menu: its picture (frame and
// title) with the page's words over it. Help speaks of touch on the phone and in
// the browser and of the mouse and keys on the desktop; About ends with the
// version. It takes every touch while it is up, so nothing under it reacts, and
// closes when one ends.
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
    // The words written over it, paragraph by paragraph, the last line the way back.
    const std::vector<engine::Label*>& lines() const { return lines_; }

private:
    void addLine(const std::string& words, float size, engine::Color3B colour, bool centred = false);

    engine::Sprite* picture_ = nullptr;  // child
    std::vector<engine::Label*> lines_;  // children
    float nextTop_ = 0;                  // where the next paragraph begins
};
