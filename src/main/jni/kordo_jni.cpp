// The entry points the phone host calls: the loader entry, the renderer start
// and the answer to a request.
#include <jni.h>

#include <memory>

#include "app/Startup.h"
#include "main/jni/JniHostBridge.h"
#include "state/HostRequest.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::HostBridge::setInstance(std::make_unique<JniHostBridge>(vm));
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_palim_game_Kordo_Kordo_nativeRendererStart(JNIEnv*, jclass, jint width,
                                                                       jint height) {
    rendererStarted(width, height);
}

JNIEXPORT void JNICALL Java_palim_game_Kordo_Kordo_callCplusMethod(JNIEnv*, jobject, jint code) {
    hostAnswered(code);
}

}  // extern "C"
