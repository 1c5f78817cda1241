#include "hud/StraightBar.h"

#if __has_include("engine/nodes/ProgressTimer.h")
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

ProgressTimer* createStraightBar(const char* image, Point midpoint, Point rate, float percent) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(image));
    if (!bar) return nullptr;
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(midpoint);
    bar->setBarChangeRate(rate);
    bar->setPercentage(percent);
    return bar;
}

void showPercent(ProgressTimer* bar, float percent) {
    if (bar) bar->setPercentage(percent);
}

float shownPercent(const ProgressTimer* bar) { return bar ? bar->getPercentage() : 0.0f; }

Node* barNode(ProgressTimer* bar) { return bar; }

bool straightBarsAvailable() { return true; }

#else

using namespace engine;

ProgressTimer* createStraightBar(const char*, Point, Point, float) { return nullptr; }
void showPercent(ProgressTimer*, float) {}
float shownPercent(const ProgressTimer*) { return 0.0f; }
Node* barNode(ProgressTimer*) { return nullptr; }
bool straightBarsAvailable() { return false; }

#endif
