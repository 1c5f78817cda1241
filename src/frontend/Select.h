#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"

class FenShu;

// The common base of the shop pages and the level map: the visible size and an
// optional coin counter that follows `Coin`.
class Select : public engine::Layer {
public:
    // Shows `Coin` on the coin counter, if there is one and it shows another value.
    void updatefs();

    FenShu* coinCounter() const { return fenshu_; }

protected:
    Select();

    engine::Size size_;
    FenShu* fenshu_ = nullptr;  // a child, when the screen has one
};
