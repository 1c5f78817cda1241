#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Event;
class Menu;
class Ref;
class Touch;
}  // namespace engine

// The pause panel over a running battle. The battle controls pause the director
// before they open it; every way out resumes the director.
class Game_stop : public engine::Layer {
public:
    enum Tag { kResume = 15, kLeave = 16, kRestart = 17, kMusic = 19, kSettings = 20 };
    // The settings panel's place on the battle's root, above this panel (11).
    static constexpr int kSettingsZ = 12;

    static Game_stop* create();
    bool init() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    // Escape resumes on the desktop.
    void keyBackClicked() override;

    void menu_back(engine::Ref* sender);

    // The menu holding the button of a tag, for the touch tests.
    engine::Menu* menuOf(int tag) const;

    // Draws the panel again: the language changed, or the sound from the settings panel.
    void redraw();

private:
    void build();
    void openSettings();
    void resume();
    void leave();
    void restart();
    void switchMusic();

    engine::Size visible_;
};
