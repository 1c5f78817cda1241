/*
 * Compares the code with kRequestExit and ends the Director singleton on a match.
 */
#include "engine/platform/DesktopHostBridge.h"

#include "engine/core/Director.h"

namespace engine {

void DesktopHostBridge::sendRequest(int code) {
    if (code == kRequestExit) Director::getInstance()->end();
}

}  // namespace engine
