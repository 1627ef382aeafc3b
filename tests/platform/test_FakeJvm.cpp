/*
 * Drives a FakeJvm through the JNI calls a native bridge would make, then checks the results
 * against the fake's own bookkeeping of references, misuses and overflows. Each test builds its
 * own FakeJvm, and a thread attaches, or opens a NativeFrame, before it makes JNI calls. Local
 * references and environments belong to one thread, while global references and the misuse count
 * are read across threads. Tests that expect clean use delete their local references and clear any
 * pending exception before they check the counters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/FakeJvm.h"

using platform::FakeJvm;
using platform::JavaCall;
using platform::JavaRef;
using platform::JavaValue;

// Found through the process's exported symbols, as a VM finds natives.
extern "C" jni::jint Java_zov_test_Natives_twice_1it(jni::JNIEnv*, jni::jclass, jni::jint value) {
    // Doubling tells this export apart from the tripling function registered later under the same
    // Java name.
    return value * 2;
}

namespace {

// Attaches the calling thread and returns its environment. A repeated call on an attached thread
// gives the same one back, so a test may call it freely.
jni::JNIEnv* attach(FakeJvm& jvm) {
    jni::JNIEnv* env = nullptr;
    EXPECT_EQ(jni::JNI_OK, jvm.vm()->AttachCurrentThread(&env, nullptr));
    return env;
}

// Copies the characters before releasing them, since the pointer may not be used afterwards. The
// reference itself stays the caller's to delete.
std::string readString(jni::JNIEnv* env, jni::jobject s) {
    const char* chars = env->GetStringUTFChars(static_cast<jni::jstring>(s), nullptr);
    std::string out = chars ? chars : "";
    env->ReleaseStringUTFChars(static_cast<jni::jstring>(s), chars);
    return out;
}

TEST(FakeJvm, EnvironmentIsPerThreadAndGetEnvNeedsAttach) {
    FakeJvm jvm;
    // Starts non-null so that the null check below proves GetEnv cleared it on failure.
    void* env = reinterpret_cast<void*>(1);
    EXPECT_EQ(jni::JNI_EDETACHED, jvm.vm()->GetEnv(&env, jni::JNI_VERSION_1_4));
    EXPECT_EQ(nullptr, env);
    jni::JNIEnv* mine = attach(jvm);
    EXPECT_EQ(mine, attach(jvm));
    ASSERT_EQ(jni::JNI_OK, jvm.vm()->GetEnv(&env, jni::JNI_VERSION_1_4));
    EXPECT_EQ(mine, env);
    jni::JNIEnv* other = nullptr;
    std::thread([&] {
        other = attach(jvm);
        jvm.detachCurrentThread();
    }).join();
    // This thread is still attached while the other one runs, so the two environments exist at the
    // same time and must differ.
    EXPECT_NE(mine, other);
    jvm.detachCurrentThread();
}

TEST(FakeJvm, CollectionsAndEnumsBehaveAsTheSdkExpects) {
    FakeJvm jvm;
    jvm.defineEnum("com/velmora/trel/consts/EPlatform");
    jni::JNIEnv* env = attach(jvm);

    // ArrayList: build it the way a bridge does.
    jni::jclass listClass = env->FindClass("java/util/ArrayList");
    jni::jobject list = env->NewObject(listClass, env->GetMethodID(listClass, "<init>", "()V"));
    jni::jmethodID add = env->GetMethodID(listClass, "add", "(Ljava/lang/Object;)Z");
    for (const char* address : {"10.0.0.1", "10.0.0.2"}) {
        jni::jstring s = env->NewStringUTF(address);
        EXPECT_EQ(jni::JNI_TRUE, env->CallBooleanMethod(list, add, s));
        env->DeleteLocalRef(s);
    }
    EXPECT_EQ(2, env->CallIntMethod(list, env->GetMethodID(listClass, "size", "()I")));
    jni::jobject second =
        env->CallObjectMethod(list, env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;"), 1);
    EXPECT_EQ("10.0.0.2", readString(env, second));
    env->DeleteLocalRef(second);
    // Out of range raises.
    EXPECT_EQ(nullptr,
              env->CallObjectMethod(list, env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;"), 5));
    EXPECT_TRUE(env->ExceptionCheck());
    // A JNI call made with an exception pending counts as a misuse, so leaving this one would
    // spoil the empty misuse list checked at the end.
    env->ExceptionClear();

    // HashMap: a later put of the same key replaces the value, order kept.
    jni::jclass mapClass = env->FindClass("java/util/HashMap");
    jni::jobject map = env->NewObject(mapClass, env->GetMethodID(mapClass, "<init>", "()V"));
    jni::jmethodID put =
        env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    for (auto kv : std::vector<std::pair<const char*, const char*>>{{"a", "1"}, {"b", "2"}, {"a", "3"}}) {
        jni::jstring k = env->NewStringUTF(kv.first);
        jni::jstring v = env->NewStringUTF(kv.second);
        // put returns an object reference too, so its result is deleted along with the key and
        // value. A handle left here would show in the final reference count.
        env->DeleteLocalRef(env->CallObjectMethod(map, put, k, v));
        env->DeleteLocalRef(k);
        env->DeleteLocalRef(v);
    }
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ((Entries{{"a", "3"}, {"b", "2"}}), jvm.entriesOf(jvm.resolve(map)));

    // Enums: getEnum gives one constant per value; val gives it back.
    jni::jclass enumClass = env->FindClass("com/velmora/trel/consts/EPlatform");
    jni::jmethodID getEnum =
        env->GetStaticMethodID(enumClass, "getEnum", "(I)Lcom/velmora/trel/consts/EPlatform;");
    ASSERT_NE(nullptr, getEnum);
    jni::jobject mirra = env->CallStaticObjectMethod(enumClass, getEnum, 2);
    jni::jobject again = env->CallStaticObjectMethod(enumClass, getEnum, 2);
    // Two references to one object need not be equal as handles, so the objects behind them are
    // compared.
    EXPECT_EQ(jvm.resolve(mirra), jvm.resolve(again));
    EXPECT_EQ(2, env->CallIntMethod(mirra, env->GetMethodID(enumClass, "val", "()I")));

    // These are the handles still held; the strings and the second element were deleted on the
    // way. Any handle missing from this list would leave the count below above zero.
    for (jni::jobject r : {static_cast<jni::jobject>(listClass), list, static_cast<jni::jobject>(mapClass),
                           map, static_cast<jni::jobject>(enumClass), mirra, again}) {
        env->DeleteLocalRef(r);
    }
    EXPECT_EQ(0u, jvm.localRefCount());
    EXPECT_TRUE(jvm.misuses().empty());
    jvm.detachCurrentThread();
}

TEST(FakeJvm, FieldsReadByNameAndType) {
    FakeJvm jvm;
    jvm.defineClass("com/velmora/trel/api/LocationRet")
        .addField("flag", "I")
        .addField("desc", "Ljava/lang/String;")
        .addField("longitude", "D")
        .addField("expiration", "J");
    JavaRef ret = jvm.newObject("com/velmora/trel/api/LocationRet");
    jvm.setField(ret, "flag", JavaValue::ofInt(-3));
    jvm.setField(ret, "longitude", JavaValue::ofDouble(116.25));
    // 1 << 40 does not fit in 32 bits, so a long cut to an int on the way would show. Likewise
    // 116.25 is exact in binary, which lets the double be compared for equality.
    jvm.setField(ret, "expiration", JavaValue::ofLong(1LL << 40));
    jni::JNIEnv* env = attach(jvm);
    // Turns the fake's own object handle into a JNI local reference of this thread, which is what
    // the field calls take.
    jni::jobject obj = jvm.newLocalRef(ret);
    jni::jclass cls = env->GetObjectClass(obj);
    EXPECT_EQ(-3, env->GetIntField(obj, env->GetFieldID(cls, "flag", "I")));
    EXPECT_EQ(116.25, env->GetDoubleField(obj, env->GetFieldID(cls, "longitude", "D")));
    EXPECT_EQ(1LL << 40, env->GetLongField(obj, env->GetFieldID(cls, "expiration", "J")));
    // An unset string field is null.
    EXPECT_EQ(nullptr, env->GetObjectField(obj, env->GetFieldID(cls, "desc", "Ljava/lang/String;")));
    // Unknown field and wrong type look up as null with an error pending.
    EXPECT_EQ(nullptr, env->GetFieldID(cls, "flag", "J"));
    EXPECT_TRUE(env->ExceptionCheck());
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(obj);
    EXPECT_TRUE(jvm.misuses().empty());
    jvm.detachCurrentThread();
}

// The count is cumulative: each step adds exactly one misuse, from 1 to 4, and the calls between
// them must add none.
TEST(FakeJvm, MisuseIsCountedNotCrashed) {
    FakeJvm jvm;
    jvm.registerStatic("a/B", "f", "()V", [](JavaCall&) { return JavaValue::none(); });
    jni::JNIEnv* env = attach(jvm);
    jni::jclass cls = env->FindClass("a/B");
    jni::jmethodID f = env->GetStaticMethodID(cls, "f", "()V");

    env->CallStaticIntMethod(cls, f);  // wrong flavour
    EXPECT_EQ(1u, jvm.misuseCount());

    jni::jstring s = env->NewStringUTF("x");
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(s);  // stale
    EXPECT_EQ(2u, jvm.misuseCount());

    // Leaves an exception pending without any JNI call having failed, so the next call is the
    // misuse.
    jvm.raise("java/lang/RuntimeException", "boom");
    env->CallStaticVoidMethod(cls, f);  // with an exception pending
    EXPECT_EQ(3u, jvm.misuseCount());
    env->ExceptionClear();

    jni::jstring local = env->NewStringUTF("mine");
    // The string is still valid on its own thread; only its use from this one is wrong. Joining
    // first makes the count final before it is read.
    std::thread([&] {
        jni::JNIEnv* other = attach(jvm);
        other->GetStringUTFLength(local);  // another thread's local reference
        jvm.detachCurrentThread();
    }).join();
    EXPECT_EQ(4u, jvm.misuseCount());
    env->DeleteLocalRef(local);
    env->DeleteLocalRef(cls);
    jvm.detachCurrentThread();
}

TEST(FakeJvm, GlobalReferencesOutliveTheThread) {
    FakeJvm jvm;
    jvm.defineClass("com/velmora/trel/api/LoginRet");
    jni::jobject global = nullptr;
    std::thread([&] {
        jni::JNIEnv* env = attach(jvm);
        jni::jclass cls = env->FindClass("com/velmora/trel/api/LoginRet");
        // The global reference is taken while the local one is still valid; deleting the local and
        // detaching the thread then leave it alone.
        global = env->NewGlobalRef(cls);
        env->DeleteLocalRef(cls);
        jvm.detachCurrentThread();
    }).join();
    EXPECT_EQ(1u, jvm.globalRefCount());
    jni::JNIEnv* env = attach(jvm);
    EXPECT_NE(nullptr, jvm.resolve(global));
    env->DeleteGlobalRef(global);
    EXPECT_EQ(0u, jvm.globalRefCount());
    EXPECT_TRUE(jvm.misuses().empty());
    jvm.detachCurrentThread();
}

TEST(FakeJvm, NativesFoundByRegistrationOrExportedName) {
    FakeJvm jvm;
    EXPECT_EQ("Java_nulbix_com_Platform_systemInfo",
              FakeJvm::nativeSymbolName("nulbix/com/Platform", "systemInfo"));
    EXPECT_EQ("Java_com_velmora_trel_api_ObPlatformObserverForSO_OnLoginNotify",
              FakeJvm::nativeSymbolName("com/velmora/trel/api/ObPlatformObserverForSO", "OnLoginNotify"));
    // A slash becomes an underscore and a real underscore becomes _1, so b_c gives b_1c. The
    // export at the top is spelled twice_1it for the same reason.
    EXPECT_EQ("Java_a_b_1c_set_1x", FakeJvm::nativeSymbolName("a/b_c", "set_x"));

    using Twice = jni::jint (*)(jni::JNIEnv*, jni::jclass, jni::jint);
    auto exported = reinterpret_cast<Twice>(jvm.findNative("zov/test/Natives", "twice_it"));
    ASSERT_NE(nullptr, exported);
    {
        // The frame supplies the environment and class reference the native receives, and the
        // braces end it right after the call.
        FakeJvm::NativeFrame frame(jvm);
        EXPECT_EQ(42, exported(frame.env(), frame.classRef("zov/test/Natives"), 21));
    }
    EXPECT_EQ(nullptr, jvm.findNative("zov/test/Natives", "missing"));

    // Same class and method as the export, so the lookup below shows that a registration wins: 21
    // gives 63 instead of 42. The unary plus turns the lambda into a plain function pointer, which
    // the cast needs.
    jvm.registerNative(
        "zov/test/Natives", "twice_it",
        reinterpret_cast<void*>(+[](jni::JNIEnv*, jni::jclass, jni::jint v) -> jni::jint { return v * 3; }));
    auto registered = reinterpret_cast<Twice>(jvm.findNative("zov/test/Natives", "twice_it"));
    // Null environment and class will do here because the lambda uses neither.
    EXPECT_EQ(63, registered(nullptr, nullptr, 21));
    jvm.detachCurrentThread();
}

TEST(FakeJvm, NativeFrameFreesItsReferencesAndMeasuresItsPeak) {
    FakeJvm jvm;
    std::vector<JavaValue> persons;
    for (int i = 0; i < 1000; ++i) {
        persons.push_back(JavaValue::ofObject(jvm.newString("p" + std::to_string(i))));
    }
    JavaRef vector = jvm.newList("java/util/Vector", persons);

    // Reads the vector as a native callback would, inside a frame of its own. The vector's
    // reference is never deleted by hand, so the zero counts after each pass rest on the frame
    // freeing it.
    auto readAll = [&](bool deleteEach) {
        FakeJvm::NativeFrame frame(jvm);
        jni::JNIEnv* env = frame.env();
        jni::jobject v = frame.arg(vector);
        jni::jclass cls = env->GetObjectClass(v);
        jni::jmethodID size = env->GetMethodID(cls, "size", "()I");
        jni::jmethodID get = env->GetMethodID(cls, "get", "(I)Ljava/lang/Object;");
        const int n = env->CallIntMethod(v, size);
        for (int i = 0; i < n; ++i) {
            jni::jobject e = env->CallObjectMethod(v, get, i);
            if (deleteEach) {
                env->DeleteLocalRef(e);
            }
        }
        env->DeleteLocalRef(cls);
    };
    // The careful pass goes first because the peak and the overflow count are to be judged before
    // the careless pass raises them. It holds at most three references at once: the vector, its
    // class and one element.
    readAll(true);
    EXPECT_LT(jvm.maxNativeFrameLocalRefs(), 5u);
    EXPECT_EQ(0u, jvm.localRefCount());
    EXPECT_EQ(0u, jvm.localRefOverflows());

    readAll(false);  // a careless reader overflows the table
    EXPECT_GT(jvm.localRefOverflows(), 0u);
    EXPECT_EQ(0u, jvm.localRefCount());  // the frame still frees them
    jvm.detachCurrentThread();
}

TEST(FakeJvm, LocalReferenceCountsArePerThread) {
    FakeJvm jvm;
    std::atomic<int> ready{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> threads;
    // Sized up front so that each thread writes its own slot and the vector never moves.
    std::vector<std::thread::id> ids(4);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value, since the loop changes it while the threads are running.
        threads.emplace_back([&, t] {
            jni::JNIEnv* env = attach(jvm);
            ids[t] = std::this_thread::get_id();
            std::vector<jni::jstring> held;
            // The bound is inclusive, so the threads hold 1, 11, 21 and 31 strings. Different
            // totals would reveal counts mixed up between threads.
            for (int i = 0; i <= t * 10; ++i) {
                held.push_back(env->NewStringUTF("x"));
            }
            // Raised only after the id is stored and the strings are made, so once ready reaches 4
            // the main thread may read both.
            ++ready;
            while (!release) {
                std::this_thread::yield();
            }
            for (jni::jstring s : held) {
                env->DeleteLocalRef(s);
            }
            jvm.detachCurrentThread();
        });
    }
    while (ready < 4) {
        std::this_thread::yield();
    }
    for (int t = 0; t < 4; ++t) {
        // EXPECT rather than ASSERT matters here: returning early would skip the release and the
        // joins, and destroying a joinable std::thread ends the process.
        EXPECT_EQ(static_cast<size_t>(t * 10 + 1), jvm.localRefCount(ids[t]));
    }
    release = true;
    for (auto& th : threads) {
        th.join();
    }
    for (int t = 0; t < 4; ++t) {
        // The ids were saved earlier because a joined thread no longer reports one.
        EXPECT_EQ(0u, jvm.localRefCount(ids[t]));
    }
    EXPECT_TRUE(jvm.misuses().empty());
}

}  // namespace
