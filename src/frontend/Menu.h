#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

// The main menu: the first screen and the root of the front end. Building it
// loads the saved progress.
class Menu : public engine::Layer {
public:
    static engine::Scene* scene();
    static Menu* create();
    bool init() override;

    // Creates the shared object lists on the first call, then loads every
    // saved key; run at every build of the main menu.
    static void init_data();

    // The back key asks the host to close the game.
    void keyBackClicked() override;

protected:
    Menu() = default;
};
