/*
 * Carries a request code from the game to a static Java method, finding the calling thread's
 * environment first and giving up quietly at whichever step fails.
 */
#include "main/jni/JniHostBridge.h"

namespace {

constexpr const char* kHostClass = "palim/game/Kordo/Kordo";
constexpr const char* kHostMethod = "testFunWithInt";
constexpr const char* kHostSignature = "(I)V";

JNIEnv* currentEnv(JavaVM* vm) {
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_4);
    // A JNIEnv belongs to one thread, so a thread unknown to the VM is attached to get its own.
    if (state == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    if (state != JNI_OK && state != JNI_EDETACHED) return nullptr;
    return static_cast<JNIEnv*>(env);
}

}  // namespace

void JniHostBridge::sendRequest(int code) {
    JNIEnv* env = vm_ ? currentEnv(vm_) : nullptr;
    if (!env) return;
    jclass host = env->FindClass(kHostClass);
    if (!host) {
        env->ExceptionClear();  // a missing host is silent
        return;
    }
    if (jmethodID method = env->GetStaticMethodID(host, kHostMethod, kHostSignature)) {
        env->CallStaticVoidMethod(host, method, static_cast<jint>(code));
    }
    // Covers both a failed method lookup and an exception thrown by the host, which would
    // otherwise stay pending in the caller.
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(host);
}
