/*
 * Owns the process-wide bridge in a function-local static and fills an empty slot with a
 * NullHostBridge on demand.
 */
#include "engine/platform/HostBridge.h"

namespace engine {

namespace {

std::unique_ptr<HostBridge>& instanceSlot() {
    static std::unique_ptr<HostBridge> instance;
    return instance;
}

}  // namespace

HostBridge* HostBridge::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) instance = std::make_unique<NullHostBridge>();
    return instance.get();
}

HostBridge* HostBridge::setInstance(std::unique_ptr<HostBridge> bridge) {
    auto& instance = instanceSlot();
    // The old bridge is destroyed here, along with any requests a NullHostBridge had noted.
    instance = bridge ? std::move(bridge) : std::make_unique<NullHostBridge>();
    return instance.get();
}

}  // namespace engine
