// Members of the battle layer that drive the lessons; the loop and the controls already call them.
#include "app/globals.h"
#include "battle/Game_Layer.h"
#include "weapons/Aim.h"
#include "weapons/WJ.h"

void Game_Layer::teachTime(float) {
    // The lessons (CBlank and their dialogues) are not in the game yet: the
    // tutorial level plays as after its last one, with every enemy kind the
    // lessons bring in, the spawner at its tutorial pace and every item free.
    unschedule(&Game_Layer::teachTime);
    zhuangjiache_BFB = 25;
    qingjiache_BFB = 30;
    tank_BFB = 15;
    xiaoniao_BFB = 20;
    wuzhi_BFB = 10;
    teachStep_ = kLessonsPassed;
    actAllowed_ = true;
    schedule(&Game_Layer::create_npc, 1.5f);
}

void Game_Layer::teachFlareUpdate(float) {
    // Opens the flare lesson once the tutorial exists.
}
