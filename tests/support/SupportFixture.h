#pragma once

#include "battle/SpawnFixture.h"
#include "enemies/BattleAirMissile.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"

// A battle with the spawner stopped, so that only the units a test puts down take part.
class SupportTest : public SpawnTest {
protected:
    Game_BG* open(int map, int gun = 0) {
        Game_BG* bg = SpawnTest::open(map, gun);
        battle()->unschedule(&Game_Layer::create_npc);
        return bg;
    }

    // A unit standing still at p with the given scale; its own update still runs, so that
    // a dying flag plays its death and books its reward.
    template <typename K>
    K* enlist(const char* image, engine::Rect frame, engine::Point p, float scale) {
        K* unit = K::createWithSpriteFrame(engine::SpriteFrame::create(image, frame), p);
        unit->stopAllActions();
        unit->unscheduleAllSelectors();
        unit->scheduleUpdate();
        unit->setPosition(p);
        unit->setScale(scale);
        unit->owner = battle();
        battle()->addChild(unit, 500);
        npc_arr->addObject(unit);
        return unit;
    }
    BuBing* soldier(engine::Point p, float scale = 0.5f) {
        return enlist<BuBing>("npc/bubing_run.png", {0, 0, 50, 96}, p, scale);
    }
    Xiaoniao* helicopter(engine::Point p, float scale = 0.5f) {
        return enlist<Xiaoniao>("npc/xiaoniao.png", {150, 0, 150, 57}, p, scale);
    }
    BattleAirMissile* missile(engine::Point p) {
        auto* unit = BattleAirMissile::create(engine::TextureCache::getInstance()->addImage("bt/missile.png"),
                                              p, 0.5f);
        battle()->addChild(unit, 500);
        npc_arr->addObject(unit);
        return unit;
    }

    // A touch that begins and ends at p, as a finger tapping a button.
    static void tap(engine::Point p) {
        down(p);
        up(p);
    }
};
