// Members of the battle layer that drive units joining the battle later (spawner, hit tests,
// strikes, night and flares, mercenary). The loop and the controls already call them.
#include "app/globals.h"
#include "battle/Game_Layer.h"
#include "weapons/Aim.h"
#include "weapons/WJ.h"

void Game_Layer::KXDZ_create(float) {
    // Drops one air-raid shell (KongXi) once the strikes exist.
}

void Game_Layer::create_night() {
    // Lays the night overlay once the night units exist.
}

void Game_Layer::flare_create() {
    // Lights a flare once the flares exist.
}

void Game_Layer::MercenaryBack() {
    for (engine::RefPtr<engine::Node>* figure : {&fallenFigure1_, &fallenFigure2_}) {
        if (!*figure) continue;
        (*figure)->stopAllActions();
        (*figure)->removeFromParentAndCleanup(true);
        *figure = nullptr;
    }
}
