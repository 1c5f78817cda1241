/*
 * Builds a helicopter that differs from its base only in the constant record passed to it.
 */
#include "enemies/Xiaoniao.h"

#include "state/globals.h"

namespace {
constexpr HelicopterKind kXiaoniao = {&xiaoniao_HP, "npc/xiaoniao.png", 150, 57, &HURT_NPC5, 3};
}

Xiaoniao::Xiaoniao() : Helicopter(kXiaoniao) {}

Xiaoniao* Xiaoniao::createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point) {
    return make(new Xiaoniao(), frame, point);
}
