/*
 * Answers only the exit request: it saves progress, then has the page show a translated note.
 */
#include "main/web/WebHostBridge.h"

#include <emscripten.h>

#include "main/web/WebStorage.h"
#include "state/Text.h"

void WebHostBridge::sendRequest(int code) {
    if (code != kRequestExit) return;
    WebStorage::flushNow();
    const std::string& note = tr("web.exit");
    EM_ASM({ if (Module.kordoShowNote) Module.kordoShowNote(UTF8ToString($0)); }, note.c_str());
}
