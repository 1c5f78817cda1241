/*
 * Measures the screen at construction, so derived classes can already lay out in `init`.
 */
#include "frontend/Select.h"

#include "engine/core/Director.h"
#include "hud/FenShu.h"
#include "state/globals.h"

Select::Select() : size_(engine::Director::getInstance()->getVisibleSize()) {}

void Select::updatefs() {
    if (fenshu_) fenshu_->show(Coin);
}
