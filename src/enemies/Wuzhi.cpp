/*
 * Builds a helicopter whose own values sit in one constant record handed to the base class.
 */
#include "enemies/Wuzhi.h"

#include "state/globals.h"

namespace {
constexpr HelicopterKind kWuzhi = {&wuzhi_HP, "npc/wuzhi.png", 228, 91, &HURT_NPC6, 4};
}

Wuzhi::Wuzhi() : Helicopter(kWuzhi) {}

Wuzhi* Wuzhi::createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point) {
    return make(new Wuzhi(), frame, point);
}
