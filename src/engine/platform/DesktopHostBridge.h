#pragma once

#include "engine/platform/HostBridge.h"

namespace engine {

// The desktop program is its own host: the exit request ends the director at
// once, as the host's answer would; other requests have nobody to answer them.
class DesktopHostBridge : public HostBridge {
public:
    void sendRequest(int code) override;
};

}  // namespace engine
