#include "state/HostRequest.h"

#include "engine/core/Director.h"
#include "engine/platform/HostBridge.h"

void sendHostRequest(int code) { engine::HostBridge::getInstance()->sendRequest(code); }

void hostAnswered(int code) {
    // Ending is a request the director takes up at the start of its next
    // frame, on the rendering thread, whichever thread the answer came from.
    if (code == engine::HostBridge::kRequestExit) engine::Director::getInstance()->end();
}
