/*
 * Runs a FakeMakerPlatform on a fake JVM and checks the traffic across JNI in both directions.
 * Going out, the fake calls the native functions registered in SetUp, and each one turns its
 * arguments into a line of text stored through g_seen. Coming in, a test looks up static methods
 * through JniSupport, calls them and compares the records the fake kept. The natives run on a
 * thread other than the test's, so their results are read after waitIdle and under the Seen mutex.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/FakeJvm.h"
#include "platform/FakeMakerPlatform.h"
#include "platform/JniSupport.h"

using platform::FakeJvm;
using platform::FakeMakerPlatform;
using platform::JniStaticMethod;
using platform::JniSupport;

namespace {

struct Seen {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::thread::id thread;
};
// JNI natives are plain functions with no argument for user data, so they reach the running test's
// Seen through this pointer. SetUp has to set it before a native can run, because note()
// dereferences it unchecked.
Seen* g_seen = nullptr;

void note(std::string text) {
    std::lock_guard<std::mutex> lock(g_seen->mutex);
    g_seen->calls.push_back(std::move(text));
    // Overwritten by each call, so in the end it names the thread of the last native.
    g_seen->thread = std::this_thread::get_id();
}

void systemInfo(jni::JNIEnv* env, jni::jclass, jni::jstring a, jni::jstring b, jni::jstring c, jni::jstring d,
                jni::jstring e, jni::jstring f, jni::jstring g, jni::jstring h, jni::jboolean wifi) {
    std::string text = "systemInfo";
    for (jni::jstring s : {a, b, c, d, e, f, g, h}) {
        // An empty string still adds its bar, so an empty field shows as two bars in a row, as in
        // "Android 9||46", and the later fields keep their places.
        text += "|" + JniSupport::jstringToString(env, s);
    }
    note(text + "|" + (wifi ? "wifi" : "mobile"));
}

void updateInfo(jni::JNIEnv* env, jni::jclass, jni::jint state, jni::jstring text) {
    // A null string is written as the word null, which keeps a std::nullopt text apart from an
    // empty one.
    note("updateInfo " + std::to_string(state) + " " +
         (text ? JniSupport::jstringToString(env, text) : "null"));
}

void initChannel(jni::JNIEnv*, jni::jclass, jni::jint channel) {
    note("initChannel " + std::to_string(channel));
}

void nativeShowGameEnd(jni::JNIEnv*, jni::jclass) {
    note("nativeShowGameEnd");
}

class FakeMakerPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_seen = &seen;
        JniSupport::setJavaVM(jvm.vm());
        const char* cls = FakeMakerPlatform::kClass;
        jvm.registerNative(cls, "systemInfo", reinterpret_cast<void*>(&systemInfo));
        jvm.registerNative(cls, "updateInfo", reinterpret_cast<void*>(&updateInfo));
        jvm.registerNative(cls, "initChannel", reinterpret_cast<void*>(&initChannel));
        jvm.registerNative(cls, "nativeShowGameEnd", reinterpret_cast<void*>(&nativeShowGameEnd));
    }
    void TearDown() override {
        // The fake goes first so that the misuse check below also covers what its destruction does
        // on the JVM.
        maker.reset();
        EXPECT_TRUE(jvm.misuses().empty()) << (jvm.misuses().empty() ? "" : jvm.misuses()[0]);
        jvm.detachCurrentThread();
        JniSupport::setJavaVM(nullptr);
    }
    Seen seen;
    FakeJvm jvm;
    // Declared after jvm because it is built on it: members are created in this order and
    // destroyed in reverse.
    std::unique_ptr<FakeMakerPlatform> maker = std::make_unique<FakeMakerPlatform>(jvm);
};

TEST_F(FakeMakerPlatformTest, NativesAreCalledFromTheJavaThreadInOrder) {
    FakeMakerPlatform::DeviceInfo info{"ch7", "119", "1.1.9",    "Pixel", "Android 9",
                                       "",    "46",  "10.0.0.2", true};
    maker->systemInfo(info);
    maker->initChannel(7);
    maker->updateInfo(4, std::string("45:1200/5000"));
    maker->updateInfo(3, std::nullopt);
    maker->nativeShowGameEnd();
    maker->payPlatformOK();  // not in this library
    maker->waitIdle();
    std::lock_guard<std::mutex> lock(seen.mutex);
    EXPECT_EQ((std::vector<std::string>{"systemInfo|ch7|119|1.1.9|Pixel|Android 9||46|10.0.0.2|wifi",
                                        "initChannel 7", "updateInfo 4 45:1200/5000", "updateInfo 3 null",
                                        "nativeShowGameEnd"}),
              seen.calls);
    EXPECT_NE(std::this_thread::get_id(), seen.thread);
    // payPlatformOK has no native registered in SetUp, so it is the one miss; the other five calls
    // each reached a native.
    EXPECT_EQ(1u, maker->missingNatives());
    EXPECT_EQ(5u, maker->nativeCalls());
}

TEST_F(FakeMakerPlatformTest, StaticsAreRecordedAndHooksAnswer) {
    std::vector<int> answered;
    // Only pay has a hook, so the other statics leave answered alone. The test reads answered
    // without waitIdle, so the hook must have run by the time the static call returns.
    maker->onCall("pay", [&](const platform::JavaCallRecord& call) {
        answered.push_back(static_cast<int>(call.integer(0)));
    });
    jni::JNIEnv* env = JniSupport::getEnv();
    struct Case {
        const char* name;
        const char* sig;
        std::string want;
    };
    JniStaticMethod m;
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, FakeMakerPlatform::kClass, "pushMessage",
                                                "(Ljava/lang/String;JI)V"));
    jni::jstring text = env->NewStringUTF("包子熟了");
    m.env->CallStaticVoidMethod(m.classID, m.methodID, text, static_cast<jni::jlong>(3600),
                                static_cast<jni::jint>(1));
    env->DeleteLocalRef(text);
    // The next lookup fills the same m, so its class reference is given back first; the zero count
    // at the end depends on it.
    m.release();
    ASSERT_TRUE(
        JniSupport::getStaticMethodInfo(m, FakeMakerPlatform::kClass, "pay", "(ILjava/lang/String;)V"));
    text = env->NewStringUTF("gift");
    m.env->CallStaticVoidMethod(m.classID, m.methodID, static_cast<jni::jint>(3), text);
    env->DeleteLocalRef(text);
    m.release();
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, FakeMakerPlatform::kClass, "loginWithId", "(I)V"));
    m.env->CallStaticVoidMethod(m.classID, m.methodID, static_cast<jni::jint>(5));
    m.release();
    // Not a static of the class: the lookup fails and the call is skipped.
    EXPECT_FALSE(JniSupport::getStaticMethodInfo(m, FakeMakerPlatform::kClass, "loginWithId", "(J)V"));

    const auto calls = maker->calls().all();
    // Four lookups but three records: the (J)V lookup failed, so no call followed it.
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ("pushMessage(\"包子熟了\", 3600, 1)", calls[0].describe());
    EXPECT_EQ("pay(3, \"gift\")", calls[1].describe());
    EXPECT_EQ("loginWithId(5)", calls[2].describe());
    EXPECT_EQ(std::vector<int>{3}, answered);
    EXPECT_EQ(0u, jvm.localRefCount());
}

}  // namespace
