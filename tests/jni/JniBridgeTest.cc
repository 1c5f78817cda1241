// The host bridge library against a real JVM: a Java host class loads the
// library, starts the renderer through its native entry and answers requests
// through the native callback. One JVM per process, so each host class runs
// in a test program of its own (selected with --host=DIR).
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "state/HostRequest.h"

namespace {

std::string hostDir;
JavaVM* vm = nullptr;
JNIEnv* env = nullptr;

class Host {
public:
    static jclass type() {
        jclass found = env->FindClass("palim/game/Kordo/Kordo");
        if (!found) env->ExceptionDescribe();
        return found;
    }
    static void callStatic(const char* name, const char* signature, auto... args) {
        jclass k = type();
        jmethodID method = env->GetStaticMethodID(k, name, signature);
        ASSERT_NE(method, nullptr) << name;
        env->CallStaticVoidMethod(k, method, args...);
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            FAIL() << name << " threw";
        }
    }
    static int intField(const char* name) {
        jclass k = type();
        jfieldID field = env->GetStaticFieldID(k, name, "I");
        return field ? env->GetStaticIntField(k, field) : -999;
    }
};

void startHost() {
    ASSERT_EQ(vm, nullptr) << "one JVM per process";
    const std::string classPath = "-Djava.class.path=" + std::string(KORDO_JNI_HOSTS) + "/" + hostDir;
    JavaVMOption options[1];
    options[0].optionString = const_cast<char*>(classPath.c_str());
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 1;
    args.options = options;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);

    // The host loads the library as a phone host does: the loader entry runs then.
    jstring library = env->NewStringUTF(KORDO_JNI_LIBRARY);
    Host::callStatic("load", "(Ljava/lang/String;)V", library);
    env->DeleteLocalRef(library);
}

std::filesystem::path dataDir() {
    return std::filesystem::temp_directory_path() / ("kordo-jni-" + std::to_string(::getpid()));
}

void launch() {
    std::filesystem::create_directories(dataDir());
    engine::UserDefault::setDataDirectory(dataDir().string());
    Host::callStatic("nativeRendererStart", "(II)V", jint{800}, jint{480});
    engine::Director::getInstance()->stepFrame();
    ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTag(), 3);
}

TEST(WithHost, TheExitExchangeEndsTheDirectorAndOtherCodesChangeNothing) {
    startHost();
    // The loader entry asks for native-interface version 1.4.
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), 0x00010004);
    launch();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* menu = director->getRunningScene();

    // A second renderer start (surface re-created) keeps the scene.
    Host::callStatic("nativeRendererStart", "(II)V", jint{800}, jint{480});
    director->stepFrame();
    EXPECT_EQ(director->getRunningScene(), menu);

    // The host's answer 1 through the native callback is ignored.
    Host::callStatic("callCplusMethod", "(I)V", jint{1});
    director->stepFrame();
    EXPECT_FALSE(director->isEnded());

    sendHostRequest(1);  // the host hears it but does not answer
    EXPECT_EQ(Host::intField("requests"), 1);
    EXPECT_EQ(Host::intField("lastRequest"), 1);
    director->stepFrame();
    EXPECT_FALSE(director->isEnded());

    // The back key on the menu: request 0, the host answers 0, the director ends.
    director->getKeypadDispatcher()->dispatchBackClicked();
    EXPECT_EQ(Host::intField("requests"), 2);
    EXPECT_EQ(Host::intField("lastRequest"), 0);
    director->stepFrame();
    EXPECT_TRUE(director->isEnded());
}

TEST(WithoutHostMethod, TheRequestFindsNothingAndIsSilent) {
    startHost();
    launch();
    engine::Director* director = engine::Director::getInstance();
    sendHostRequest(0);
    EXPECT_FALSE(env->ExceptionCheck());
    director->getKeypadDispatcher()->dispatchBackClicked();
    EXPECT_FALSE(env->ExceptionCheck());
    director->stepFrame();
    EXPECT_FALSE(director->isEnded());
    EXPECT_NE(director->getRunningScene(), nullptr);
    // The native callback itself still works when the host calls it.
    Host::callStatic("callCplusMethod", "(I)V", jint{0});
    director->stepFrame();
    EXPECT_TRUE(director->isEnded());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--host=", 7) == 0) hostDir = argv[i] + 7;
    if (hostDir.empty()) {
        std::fprintf(stderr, "usage: kordo_jni_tests --host=DIR [gtest flags]\n");
        return 2;
    }
    const int result = RUN_ALL_TESTS();
    engine::UserDefault::destroyInstance();
    std::filesystem::remove_all(dataDir());
    return result;
}
