/*
 * Holds one function pointer to the loading screen's maker and calls it afresh on each switch, so
 * it must be installed before the first one.
 */
#include "state/Navigation.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace {

SceneMaker loadingScreenMaker = nullptr;

}  // namespace

void setLoadingScreenMaker(SceneMaker maker) { loadingScreenMaker = maker; }

void goToLoadingScreen() {
    if (!loadingScreenMaker) {
        engine::logLine("navigation: no loading screen installed; the scene stays");
        return;
    }
    engine::Director::getInstance()->replaceScene(loadingScreenMaker());
}
