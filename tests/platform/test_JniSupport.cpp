/*
 * Checks JniSupport, the helper layer over JNI, against a fake JVM whose static methods are
 * lambdas registered by each test. A test finds a method with getStaticMethodInfo, calls it
 * through the env and IDs stored in the JniStaticMethod, then releases that struct. The lambda
 * sees the decoded arguments and picks the return value or raises an exception. Besides the
 * values, the tests watch what is left behind: local references, string buffers, pending
 * exceptions and recorded misuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FakeJvm.h"
#include "platform/JniSupport.h"

using platform::FakeJvm;
using platform::JavaCall;
using platform::JavaValue;
using platform::JniStaticMethod;
using platform::JniSupport;

namespace {

class JniSupportTest : public ::testing::Test {
  protected:
    // The VM is shared static state in JniSupport, so it is set for each test here and cleared in
    // TearDown, before jvm is destroyed.
    void SetUp() override { JniSupport::setJavaVM(jvm.vm()); }
    void TearDown() override {
        // Characters borrowed from a Java string have to be released again. A count above zero
        // means that some conversion in the test kept its buffer.
        EXPECT_EQ(0u, jvm.outstandingUtfChars());
        EXPECT_TRUE(jvm.misuses().empty()) << (jvm.misuses().empty() ? "" : jvm.misuses()[0]);
        jvm.detachCurrentThread();
        JniSupport::setJavaVM(nullptr);
    }
    FakeJvm jvm;
};

TEST_F(JniSupportTest, StaticCallSeesDecodedArgumentsAndLeavesNoLocalReference) {
    struct Seen {
        std::string text;
        int64_t delay = 0;
        int32_t id = 0;
        bool nullText = false;
    };
    std::vector<Seen> seen;
    jvm.registerStatic("nulbix/com/Platform", "pushMessage", "(Ljava/lang/String;JI)V", [&](JavaCall& call) {
        seen.push_back({call.text(0), call.longValue(1), call.integer(2), call.isNull(0)});
        return JavaValue::none();
    });

    jni::JNIEnv* env = JniSupport::getEnv();
    ASSERT_NE(nullptr, env);
    // Taken before the lookup, so the comparison at the end covers the class reference in m as
    // well as the string.
    const size_t before = jvm.localRefCount();
    JniStaticMethod m;
    ASSERT_TRUE(
        JniSupport::getStaticMethodInfo(m, "nulbix/com/Platform", "pushMessage", "(Ljava/lang/String;JI)V"));
    jni::jstring text = env->NewStringUTF("体力已满");
    m.env->CallStaticVoidMethod(m.classID, m.methodID, text, static_cast<jni::jlong>(7200000000LL),
                                static_cast<jni::jint>(6));
    m.env->CallStaticVoidMethod(m.classID, m.methodID, static_cast<jni::jstring>(nullptr),
                                static_cast<jni::jlong>(-1), static_cast<jni::jint>(-2));
    env->DeleteLocalRef(text);
    m.release();

    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("体力已满", seen[0].text);
    EXPECT_EQ(7200000000LL, seen[0].delay);
    EXPECT_EQ(6, seen[0].id);
    EXPECT_FALSE(seen[0].nullText);
    // A null string and an empty one both give "" as text; only isNull tells them apart.
    EXPECT_TRUE(seen[1].nullText);
    EXPECT_EQ("", seen[1].text);
    EXPECT_EQ(-1, seen[1].delay);
    EXPECT_EQ(-2, seen[1].id);
    EXPECT_EQ(before, jvm.localRefCount());
}

TEST_F(JniSupportTest, FailedLookupsLeaveNothingBehind) {
    jvm.registerStatic("nulbix/com/Platform", "openUrl", "(Ljava/lang/String;)V",
                       [](JavaCall&) { return JavaValue::none(); });
    struct Case {
        const char* cls;
        const char* name;
        const char* sig;
    };
    JniSupport::getEnv();
    // Four ways to miss: an unknown class, dots instead of slashes in the class name, a wrong
    // letter case in the method name, and a wrong return type, which is part of a JNI signature.
    for (const Case& c : {Case{"nulbix/com/Missing", "openUrl", "(Ljava/lang/String;)V"},
                          Case{"nulbix.com.Platform", "openUrl", "(Ljava/lang/String;)V"},
                          Case{"nulbix/com/Platform", "openURL", "(Ljava/lang/String;)V"},
                          Case{"nulbix/com/Platform", "openUrl", "(Ljava/lang/String;)Z"}}) {
        JniStaticMethod m;
        EXPECT_FALSE(JniSupport::getStaticMethodInfo(m, c.cls, c.name, c.sig))
            << c.cls << " " << c.name << c.sig;
        // In the last two cases the class is found and only the method is missing, so the lookup
        // has to drop the class reference it already holds.
        EXPECT_EQ(nullptr, m.classID);
        // A failed JNI lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        EXPECT_FALSE(jvm.exceptionPending());
        EXPECT_EQ(0u, jvm.localRefCount());
    }
}

TEST_F(JniSupportTest, NoVmMeansNoEnvironment) {
    // Undoes SetUp, so the lookup below fails for want of an environment, before the class name
    // can matter.
    JniSupport::setJavaVM(nullptr);
    EXPECT_EQ(nullptr, JniSupport::getEnv());
    JniStaticMethod m;
    EXPECT_FALSE(JniSupport::getStaticMethodInfo(m, "java/lang/Object", "x", "()V"));
}

TEST_F(JniSupportTest, NullJavaStringReadsAsEmpty) {
    jvm.registerStatic("com/velmora/trel/api/ObPlatform", "ObGetChannelId", "()Ljava/lang/String;",
                       [](JavaCall&) { return JavaValue::null(); });
    // The string is made inside the call and comes back as a local reference that the caller has
    // to delete. The null result above needs no delete.
    jvm.registerStatic("com/velmora/trel/api/ObPlatform", "ObGetPfKey", "()Ljava/lang/String;",
                       [](JavaCall& call) { return JavaValue::ofObject(call.jvm.newString("k-1")); });
    JniStaticMethod m;
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, "com/velmora/trel/api/ObPlatform", "ObGetChannelId",
                                                "()Ljava/lang/String;"));
    auto result = static_cast<jni::jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID));
    EXPECT_EQ(nullptr, result);
    EXPECT_EQ("", JniSupport::jstringToString(m.env, result));
    m.release();

    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, "com/velmora/trel/api/ObPlatform", "ObGetPfKey",
                                                "()Ljava/lang/String;"));
    result = static_cast<jni::jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID));
    EXPECT_EQ("k-1", JniSupport::jstringToString(m.env, result));
    m.env->DeleteLocalRef(result);
    m.release();
    EXPECT_EQ(0u, jvm.localRefCount());
}

TEST_F(JniSupportTest, SimulatedExceptionIsDetectedAndCleared) {
    int calls = 0;
    jvm.registerStatic("nulbix/com/Platform", "pay", "(ILjava/lang/String;)V", [&](JavaCall& call) {
        ++calls;
        // Marks a Java exception as pending but throws nothing in C++, so the lambda goes on to
        // its return and the test has to ask for the exception.
        call.raise("java/lang/IllegalStateException", "payment screen busy");
        return JavaValue::none();
    });
    JniStaticMethod m;
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, "nulbix/com/Platform", "pay", "(ILjava/lang/String;)V"));
    // Made before the call, since no string may be created while an exception is pending.
    jni::jstring text = m.env->NewStringUTF("60");
    m.env->CallStaticVoidMethod(m.classID, m.methodID, static_cast<jni::jint>(1), text);
    EXPECT_EQ(1, calls);
    EXPECT_TRUE(m.env->ExceptionCheck());
    EXPECT_EQ("java/lang/IllegalStateException: payment screen busy", jvm.pendingException());
    // The result tells whether there was anything to clear: true the first time, false when asked
    // again.
    EXPECT_TRUE(JniSupport::clearPendingException(m.env));
    EXPECT_FALSE(m.env->ExceptionCheck());
    EXPECT_FALSE(JniSupport::clearPendingException(m.env));
    m.env->DeleteLocalRef(text);
    m.release();
}

TEST_F(JniSupportTest, ReturnKindsPassThrough) {
    jvm.registerStatic("com/velmora/trel/api/ObPlatform", "ObLogout", "()Z",
                       [](JavaCall&) { return JavaValue::ofBool(true); });
    // A negative value shows that the sign survives the trip.
    jvm.registerStatic("com/velmora/trel/api/ObPlatform", "ObCheckPuxInstalled", "()I",
                       [](JavaCall&) { return JavaValue::ofInt(-7); });
    JniStaticMethod m;
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, "com/velmora/trel/api/ObPlatform", "ObLogout", "()Z"));
    EXPECT_EQ(jni::JNI_TRUE, m.env->CallStaticBooleanMethod(m.classID, m.methodID));
    m.release();
    ASSERT_TRUE(
        JniSupport::getStaticMethodInfo(m, "com/velmora/trel/api/ObPlatform", "ObCheckPuxInstalled", "()I"));
    EXPECT_EQ(-7, m.env->CallStaticIntMethod(m.classID, m.methodID));
    // The array form takes null for the arguments because "()I" has no parameters, and must give
    // the same result as the variadic form.
    EXPECT_EQ(-7, m.env->CallStaticIntMethodA(m.classID, m.methodID, nullptr));
    m.release();
}

}  // namespace
