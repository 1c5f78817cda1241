/*
 * Ties each of the eight surface types to its entry in the data table and creates units of it. The
 * types differ here only in that entry; movement, shots and death are shared code in SurfaceUnit.
 */
#include "enemies/SurfaceKinds.h"

#include "enemies/Boat.h"
#include "enemies/BoatZJ.h"
#include "enemies/BuBing.h"
#include "enemies/DunBing.h"
#include "enemies/QingBing.h"
#include "enemies/QingjiaC.h"
#include "enemies/Tank.h"
#include "enemies/ZhuangJiaC.h"

using engine::Point;
using engine::SpriteFrame;

// The entry is a namespace-level constant that lives as long as the program, so a unit can refer
// to it without owning it.
BuBing::BuBing() : SurfaceUnit(surface::kBuBing) {}
// The constructor is private, so other code gets its units from this factory.
BuBing* BuBing::createWithSpriteFrame(SpriteFrame* frame, Point point) {
    return make(new BuBing(), frame, point);
}

QingBing::QingBing() : SurfaceUnit(surface::kQingBing) {}
QingBing* QingBing::createWithSpriteFrame(SpriteFrame* frame, Point point) {
    return make(new QingBing(), frame, point);
}

DunBing::DunBing() : SurfaceUnit(surface::kDunBing) {}
DunBing* DunBing::createWithSpriteFrame(SpriteFrame* frame, Point point) {
    return make(new DunBing(), frame, point);
}

ZhuangJiaC::ZhuangJiaC() : SurfaceUnit(surface::kZhuangJiaC) {}
ZhuangJiaC* ZhuangJiaC::createWithSpriteFrame(SpriteFrame* frame, Point point) {
    return make(new ZhuangJiaC(), frame, point);
}

QingjiaC::QingjiaC() : SurfaceUnit(surface::kQingjiaC) {}
QingjiaC* QingjiaC::createWithSpriteFrame(SpriteFrame* frame, Point point) {
    return make(new QingjiaC(), frame, point);
}

Tank::Tank() : SurfaceUnit(surface::kTank) {}
Tank* Tank::createWithSpriteFrame(SpriteFrame* frame, Point point) { return make(new Tank(), frame, point); }

// The two boats have entries of their own but borrow the hit-point globals of the light and
// armoured vehicles.
Boat::Boat() : SurfaceUnit(surface::kBoat) {}
Boat* Boat::createWithSpriteFrame(SpriteFrame* frame, Point point) { return make(new Boat(), frame, point); }

BoatZJ::BoatZJ() : SurfaceUnit(surface::kBoatZJ) {}
BoatZJ* BoatZJ::createWithSpriteFrame(SpriteFrame* frame, Point point) {
    return make(new BoatZJ(), frame, point);
}
