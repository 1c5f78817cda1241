// Members of the battle layer that drive units joining the battle later (spawner, hit tests,
// strikes, night and flares, mercenary). The loop and the controls already call them.
#include "app/globals.h"
#include "battle/Game_Layer.h"
#include "weapons/Aim.h"
#include "weapons/WJ.h"

void Game_Layer::create_night() {
    // Lays the night overlay once the night units exist.
}

void Game_Layer::flare_create() {
    // Lights a flare once the flares exist.
}

