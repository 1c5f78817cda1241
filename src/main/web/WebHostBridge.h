#pragma once

#include "engine/platform/HostBridge.h"

// The browser page as the game's host. A page cannot close its own tab, so
// the exit request leaves the game running and the page says that progress
// is kept (the store is flushed to the browser's storage first).
class WebHostBridge : public engine::HostBridge {
public:
    void sendRequest(int code) override;
};
