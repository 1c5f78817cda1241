#include "engine/platform/HostBridge.h"

#include "engine/platform/BackendSlot.h"

namespace engine {

namespace {

BackendSlot<HostBridge, NullHostBridge>& instanceSlot() {
    static BackendSlot<HostBridge, NullHostBridge> slot;
    return slot;
}

}  // namespace

HostBridge* HostBridge::getInstance() { return instanceSlot().get(); }

HostBridge* HostBridge::setInstance(std::unique_ptr<HostBridge> bridge) {
    return instanceSlot().install(std::move(bridge));
}

}  // namespace engine
