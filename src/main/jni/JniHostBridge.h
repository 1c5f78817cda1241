#pragma once

#include <jni.h>

#include "engine/platform/HostBridge.h"

// Requests go to the host's static method "testFunWithInt" "(I)V" of class
// "palim/game/Kordo/Kordo", looked up afresh on every request.
class JniHostBridge : public engine::HostBridge {
public:
    explicit JniHostBridge(JavaVM* vm) : vm_(vm) {}
    void sendRequest(int code) override;

private:
    JavaVM* vm_;
};
