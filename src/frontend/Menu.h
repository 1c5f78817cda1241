#pragma once

#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

namespace engine {
class Ref;
}

// The main menu: the first screen and the root of the front end. Building it
// loads the saved progress, starts the menu music, draws the daily mission of
// a new day and, a moment later, runs the login award.
class Menu : public engine::Layer {
public:
    enum Tag { kStart = 10, kHelp = 11, kAbout = 12, kExit = 13, kMusic = 14, kSettings = 15 };

    static engine::Scene* scene();
    static Menu* create();
    bool init() override;

    // Creates the shared object lists on the first call, then loads every
    // saved key; run at every build of the main menu.
    static void init_data();

    // The handler of every button, by the sender's tag.
    void menu_back(engine::Ref* sender);
    // Runs once, 0.25 s after the menu is built.
    void createLoginAward(float dt);

    // The back key asks the host to close the game.
    void keyBackClicked() override;

    // The menu holding the button of a tag (every button sits alone in one).
    engine::Node* menuOf(int tag) const { return getChildByTag(tag); }

    // Where the title comes to rest after its entrance.
    static constexpr float kTitleDrop = 10.0f;
    static constexpr float kLoginAwardDelay = 0.25f;
    static constexpr int kSettingsZ = 10;

    // Draws the pictures and buttons again (the language changed, or the sound
    // switch was turned from the settings panel); panels over it stay.
    void redraw();

protected:
    Menu() = default;

private:
    void addPictures(bool entrance);
    void addButtons();
    void openSettings();
    void drawDailyMission();
    void switchMusic();

    std::vector<engine::Node*> drawn_;  // children of the menu's own, not owned
};
