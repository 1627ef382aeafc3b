/*
 * Drives a FakePublisherSdk over a fake JVM from both of its sides. Tests script answers with the
 * queue, push and set methods, then make requests through JNI static calls, as a native bridge
 * would. Answers come back on the SDK thread as calls to the observer natives, which read the Java
 * result objects field by field and append plain C++ copies to the Observed struct behind
 * g_observed. Tests call waitIdle before reading those lists, and hold the mutex only while they
 * read, since the natives take the same lock. Login results are also posted to the Director's
 * main-thread queue, which runs them when a test steps a frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "platform/FakeJvm.h"
#include "platform/FakePublisherSdk.h"
#include "platform/JniSupport.h"
#include "support/EngineTestFixture.h"

using platform::FakeJvm;
using platform::FakePublisherSdk;
using platform::JniStaticMethod;
using platform::JniSupport;
using platform::RecordedArg;
using platform::SdkLoginResult;

namespace {

// What a test observer native read from a result object, JNI calls only.
struct Login {
    int flag = 0;
    int platform = 0;
    std::string openId;
    std::string pfKey;
    std::vector<std::pair<int, std::string>> tokens;
    std::thread::id thread;
};

// The mutex guards all the lists. The natives fill them on the SDK thread, except mainThread,
// which is filled by the callback that onLogin posts.
struct Observed {
    std::mutex mutex;
    std::vector<Login> logins;
    std::vector<std::string> wakeups;  // "flag/open id/first ext key"
    std::vector<std::string> persons;
    std::vector<std::string> feedback;
    std::vector<std::string> shares;     // "flag:desc"
    std::vector<std::string> locations;  // "flag:longitude"
    // The main-thread half: what ran there, in order.
    std::vector<std::string> mainThread;
};
// Set by SetUp and cleared by TearDown. The natives and the posted login callback use it
// unchecked, so they may run only between those two.
Observed* g_observed = nullptr;

// Copies the text out and drops the Java string at once, so a call leaves no local reference
// behind. A null field reads as an empty string, so callers can't tell null from empty here.
std::string stringField(jni::JNIEnv* env, jni::jobject obj, jni::jclass cls, const char* name) {
    jni::jfieldID f = env->GetFieldID(cls, name, "Ljava/lang/String;");
    auto s = static_cast<jni::jstring>(env->GetObjectField(obj, f));
    std::string out = JniSupport::jstringToString(env, s);
    env->DeleteLocalRef(s);
    return out;
}

// A field ID is not a reference, so unlike the class or a string it needs no delete.
int intField(jni::JNIEnv* env, jni::jobject obj, jni::jclass cls, const char* name) {
    return env->GetIntField(obj, env->GetFieldID(cls, name, "I"));
}

// Calls `each` for every element of a java/util/Vector field, deleting as it goes.
template <typename Each>
void forEachElement(jni::JNIEnv* env, jni::jobject obj, jni::jclass cls, const char* name, Each each) {
    jni::jobject vector = env->GetObjectField(obj, env->GetFieldID(cls, name, "Ljava/util/Vector;"));
    jni::jclass vectorClass = env->GetObjectClass(vector);
    const int n = env->CallIntMethod(vector, env->GetMethodID(vectorClass, "size", "()I"));
    jni::jmethodID get = env->GetMethodID(vectorClass, "get", "(I)Ljava/lang/Object;");
    for (int i = 0; i < n; ++i) {
        jni::jobject element = env->CallObjectMethod(vector, get, i);
        jni::jclass elementClass = env->GetObjectClass(element);
        // The callback borrows both references. It must not keep or delete them, and it has to
        // free whatever it creates itself.
        each(element, elementClass);
        // Deleted inside the loop so that the number of live references doesn't depend on n. Left
        // until the native returns, 700 persons would hold 2800: an element, a class and two
        // strings for each.
        env->DeleteLocalRef(elementClass);
        env->DeleteLocalRef(element);
    }
    env->DeleteLocalRef(vectorClass);
    env->DeleteLocalRef(vector);
}

void onLogin(jni::JNIEnv* env, jni::jobject, jni::jobject ret) {
    Login login;
    jni::jclass cls = env->GetObjectClass(ret);
    login.flag = intField(env, ret, cls, "flag");
    login.platform = intField(env, ret, cls, "platform");
    login.openId = stringField(env, ret, cls, "open_id");
    login.pfKey = stringField(env, ret, cls, "pf_key");
    forEachElement(env, ret, cls, "token", [&](jni::jobject token, jni::jclass tokenClass) {
        login.tokens.emplace_back(intField(env, token, tokenClass, "type"),
                                  stringField(env, token, tokenClass, "value"));
    });
    env->DeleteLocalRef(cls);
    login.thread = std::this_thread::get_id();
    // Copy on the Java thread, act on the main thread's next frame.
    engine::Director::getInstance()->getMainThreadQueue().post([login] {
        std::lock_guard<std::mutex> lock(g_observed->mutex);
        g_observed->mainThread.push_back("login " + login.openId);
    });
    std::lock_guard<std::mutex> lock(g_observed->mutex);
    g_observed->logins.push_back(login);
}

void onWakeup(jni::JNIEnv* env, jni::jobject, jni::jobject ret) {
    jni::jclass cls = env->GetObjectClass(ret);
    std::string text =
        std::to_string(intField(env, ret, cls, "flag")) + "/" + stringField(env, ret, cls, "open_id");
    // Each pair adds "/key=value" to "flag/open id", so flag 3003, open id W and the pair k, v
    // give "3003/W/k=v".
    forEachElement(env, ret, cls, "extInfo", [&](jni::jobject kv, jni::jclass kvClass) {
        text += "/" + stringField(env, kv, kvClass, "key") + "=" + stringField(env, kv, kvClass, "value");
    });
    env->DeleteLocalRef(cls);
    std::lock_guard<std::mutex> lock(g_observed->mutex);
    g_observed->wakeups.push_back(text);
}

// Registered for two notifications, OnRelationNotify and OnLocationNotify, so friends and nearby
// persons end up in one list in order of arrival.
void onRelation(jni::JNIEnv* env, jni::jobject, jni::jobject ret) {
    jni::jclass cls = env->GetObjectClass(ret);
    // Names are gathered here first and the mutex is taken only for the final append, so no JNI
    // call is made under the lock.
    std::vector<std::string> names;
    forEachElement(env, ret, cls, "persons", [&](jni::jobject p, jni::jclass pClass) {
        names.push_back(stringField(env, p, pClass, "nickName") + "|" +
                        stringField(env, p, pClass, "gpsCity"));
    });
    env->DeleteLocalRef(cls);
    std::lock_guard<std::mutex> lock(g_observed->mutex);
    for (auto& n : names) {
        g_observed->persons.push_back(n);
    }
}

void onFeedback(jni::JNIEnv* env, jni::jobject, jni::jint flag, jni::jstring body) {
    std::lock_guard<std::mutex> lock(g_observed->mutex);
    g_observed->feedback.push_back(std::to_string(flag) + ":" + JniSupport::jstringToString(env, body));
}

void onShare(jni::JNIEnv* env, jni::jobject, jni::jobject ret) {
    jni::jclass cls = env->GetObjectClass(ret);
    const std::string text =
        std::to_string(intField(env, ret, cls, "flag")) + ":" + stringField(env, ret, cls, "desc");
    env->DeleteLocalRef(cls);
    std::lock_guard<std::mutex> lock(g_observed->mutex);
    g_observed->shares.push_back(text);
}

void onLocationGot(jni::JNIEnv* env, jni::jobject, jni::jobject ret) {
    jni::jclass cls = env->GetObjectClass(ret);
    // The longitude is cut to a whole number, so 116.0 gives "0:116" and the comparison doesn't
    // depend on how a double is printed.
    const std::string text =
        std::to_string(intField(env, ret, cls, "flag")) + ":" +
        std::to_string(static_cast<int>(env->GetDoubleField(ret, env->GetFieldID(cls, "longitude", "D"))));
    env->DeleteLocalRef(cls);
    std::lock_guard<std::mutex> lock(g_observed->mutex);
    g_observed->locations.push_back(text);
}

// The one observer native that returns a value. The new string is handed to the caller as a local
// reference, so it must not be deleted here.
jni::jstring onCrash(jni::JNIEnv* env, jni::jobject) {
    return env->NewStringUTF("extra crash text");
}

class FakePublisherSdkTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        // The base fixture comes up first and goes down last, so the Director that onLogin posts
        // to exists for as long as the natives can be called.
        EngineTestFixture::SetUp();
        g_observed = &observed;
        JniSupport::setJavaVM(jvm.vm());
        const char* cls = FakePublisherSdk::kObserverClass;
        jvm.registerNative(cls, "OnLoginNotify", reinterpret_cast<void*>(&onLogin));
        jvm.registerNative(cls, "OnWakeupNotify", reinterpret_cast<void*>(&onWakeup));
        jvm.registerNative(cls, "OnRelationNotify", reinterpret_cast<void*>(&onRelation));
        // A nearby answer has the same shape as a friends answer, a persons vector, so onRelation
        // can read both.
        jvm.registerNative(cls, "OnLocationNotify", reinterpret_cast<void*>(&onRelation));
        jvm.registerNative(cls, "OnFeedbackNotify", reinterpret_cast<void*>(&onFeedback));
        jvm.registerNative(cls, "OnCrashExtMessageNotify", reinterpret_cast<void*>(&onCrash));
        jvm.registerNative(cls, "OnShareNotify", reinterpret_cast<void*>(&onShare));
        jvm.registerNative(cls, "OnLocationGotNotify", reinterpret_cast<void*>(&onLocationGot));
    }
    void TearDown() override {
        // Destroyed before the checks so that misuse during its shutdown is counted too, and while
        // observed and g_observed are still there for a late notification.
        sdk.reset();
        EXPECT_TRUE(jvm.misuses().empty()) << (jvm.misuses().empty() ? "" : jvm.misuses()[0]);
        jvm.detachCurrentThread();
        JniSupport::setJavaVM(nullptr);
        g_observed = nullptr;
        EngineTestFixture::TearDown();
    }

    // ObLogin(EPlatform p) the way the native bridge makes it.
    void login(int sdkPlatform) {
        jni::JNIEnv* env = JniSupport::getEnv();
        jni::jclass enumClass = env->FindClass(FakePublisherSdk::kPlatformEnum);
        jni::jobject platform = env->CallStaticObjectMethod(
            enumClass, env->GetStaticMethodID(enumClass, "getEnum", "(I)Lcom/velmora/trel/consts/EPlatform;"),
            sdkPlatform);
        JniStaticMethod m;
        ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, FakePublisherSdk::kApiClass, "ObLogin",
                                                    "(Lcom/velmora/trel/consts/EPlatform;)V"));
        m.env->CallStaticVoidMethod(m.classID, m.methodID, platform);
        m.release();
        env->DeleteLocalRef(platform);
        env->DeleteLocalRef(enumClass);
    }

    // For static methods that take no arguments and return nothing. It returns void because
    // ASSERT_TRUE needs that, and a failed ASSERT ends this helper but not the test that called
    // it.
    void callVoid(const char* name, const char* signature) {
        JniStaticMethod m;
        ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, FakePublisherSdk::kApiClass, name, signature));
        m.env->CallStaticVoidMethod(m.classID, m.methodID);
        m.release();
    }

    static SdkLoginResult mirraLogin() {
        SdkLoginResult r;
        r.platform = FakePublisherSdk::kMirra;
        r.openId = "OPEN-M";
        // Kind 1 appears twice, with another kind between, so a reader that merged tokens by kind
        // or sorted them would fail the comparison.
        r.tokens = {{1, "acc-1", 0}, {2, "pay-1", 0}, {1, "acc-2", 0}};
        r.pfKey = "pk";
        return r;
    }

    // The order matters: observed outlives jvm, and jvm outlives sdk, which is built on it. All
    // three exist before SetUp runs, so SetUp can take their addresses.
    Observed observed;
    FakeJvm jvm;
    std::unique_ptr<FakePublisherSdk> sdk = std::make_unique<FakePublisherSdk>(jvm);
};

TEST_F(FakePublisherSdkTest, QueuedLoginIsDeliveredOnTheSdkThreadAndActsOnTheNextFrame) {
    sdk->queueLogin(mirraLogin(), FakePublisherSdk::kMirra);
    login(FakePublisherSdk::kMirra);
    // Once this returns, onLogin has finished on the SDK thread, but its posted callback still
    // waits for a frame.
    sdk->waitIdle();

    {
        std::lock_guard<std::mutex> lock(observed.mutex);
        ASSERT_EQ(1u, observed.logins.size());
        const Login& l = observed.logins[0];
        EXPECT_EQ(2, l.platform);
        EXPECT_EQ("OPEN-M", l.openId);
        EXPECT_EQ((std::vector<std::pair<int, std::string>>{{1, "acc-1"}, {2, "pay-1"}, {1, "acc-2"}}),
                  l.tokens);
        EXPECT_NE(std::this_thread::get_id(), l.thread);
        EXPECT_TRUE(observed.mainThread.empty()) << "nothing runs on the main thread before the next frame";
    }
    // One frame is enough to run what onLogin posted.
    m_director->mainLoop(1.0f / 30);
    std::lock_guard<std::mutex> lock(observed.mutex);
    EXPECT_EQ(std::vector<std::string>{"login OPEN-M"}, observed.mainThread);

    const auto calls = sdk->calls().named("ObLogin");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(RecordedArg::Kind::Enum, calls[0].args[0].kind);
    EXPECT_EQ(2, calls[0].integer(0));
    // At its deepest onLogin holds six references of its own: the result class, the vector and its
    // class, a token and its class, and one string. That peak is the same for three tokens as for
    // many.
    EXPECT_LT(jvm.maxNativeFrameLocalRefs(), 12u);  // does not grow with the list
}

TEST_F(FakePublisherSdkTest, LoginQueuedForAnotherPlatformWaitsAndNullFieldsReadEmpty) {
    SdkLoginResult halvex;
    halvex.platform = FakePublisherSdk::kHalvex;
    halvex.flag = 2005;
    halvex.openId = "OPEN-H";
    // These are the Java field names, not the C++ ones. The null wins over the value set above, so
    // "OPEN-H" never arrives and the native reads an empty open id.
    halvex.nullFields = {"pf_key", "open_id"};
    sdk->queueLogin(halvex, FakePublisherSdk::kHalvex);
    login(FakePublisherSdk::kMirra);  // nothing queued for Mirra, no auto login
    sdk->waitIdle();
    // The Mirra request neither got the Halvex result nor used it up, so it is still there for the
    // matching request below.
    EXPECT_EQ(0u, sdk->deliveredCount());
    login(FakePublisherSdk::kHalvex);
    sdk->waitIdle();
    std::lock_guard<std::mutex> lock(observed.mutex);
    ASSERT_EQ(1u, observed.logins.size());
    EXPECT_EQ(2005, observed.logins[0].flag);
    EXPECT_EQ("", observed.logins[0].openId);
    EXPECT_EQ("", observed.logins[0].pfKey);
    EXPECT_TRUE(observed.logins[0].tokens.empty());
}

TEST_F(FakePublisherSdkTest, AutoLoginAnswersWithTheTokenKindsOfThePlatform) {
    // With this on, a login request that finds nothing queued is answered anyway, with a result
    // the fake makes up for the requested platform.
    sdk->setAutoLogin(true);
    login(FakePublisherSdk::kHalvex);
    // Lets the first login finish before the second request, which names no platform and depends
    // on the one used before it.
    sdk->waitIdle();
    callVoid("ObLoginWithLocalInfo", "()V");  // the local record is the last platform
    sdk->waitIdle();
    std::lock_guard<std::mutex> lock(observed.mutex);
    ASSERT_EQ(2u, observed.logins.size());
    for (const Login& l : observed.logins) {
        EXPECT_EQ(0, l.flag);
        EXPECT_EQ(1, l.platform);
        ASSERT_EQ(2u, l.tokens.size());
        // Halvex answers carry two tokens, kinds 3 and 5 in that order. Both results must match,
        // which shows that the local login went to the same platform.
        EXPECT_EQ(3, l.tokens[0].first);
        EXPECT_EQ(5, l.tokens[1].first);
    }
}

TEST_F(FakePublisherSdkTest, OnDemandDeliveryHoldsResultsUntilAsked) {
    sdk->setDelivery(FakePublisherSdk::Delivery::OnDemand);
    // No platform is given, and the Mirra request below still gets this result.
    sdk->queueLogin(mirraLogin());
    login(FakePublisherSdk::kMirra);
    platform::SdkWakeupResult wake;
    wake.flag = 3003;
    wake.openId = "W";
    wake.extInfo = {{"k", "v"}};
    sdk->pushWakeup(wake);
    // Gives the SDK thread its chance to deliver, so the empty login list below shows that the
    // results were held and not just late.
    sdk->waitIdle();
    EXPECT_EQ(2u, sdk->heldCount());
    {
        std::lock_guard<std::mutex> lock(observed.mutex);
        EXPECT_TRUE(observed.logins.empty());
    }
    // Returns how many results it let go, here the login and the wakeup. They still reach the
    // natives through the SDK thread, so another waitIdle follows.
    EXPECT_EQ(2u, sdk->deliverPending());
    sdk->waitIdle();
    std::lock_guard<std::mutex> lock(observed.mutex);
    EXPECT_EQ(1u, observed.logins.size());
    EXPECT_EQ(std::vector<std::string>{"3003/W/k=v"}, observed.wakeups);
}

TEST_F(FakePublisherSdkTest, RelationAndNearbyAnswersAndALongListStaysWithinTheTable) {
    platform::SdkRelationResult friends;
    for (int i = 0; i < 700; ++i) {
        platform::SdkPerson p;
        p.nickName = "n" + std::to_string(i);
        p.gpsCity = "city";
        friends.persons.push_back(p);
    }
    sdk->queueRelation(friends);
    JniStaticMethod m;
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, FakePublisherSdk::kApiClass, "ObQueryMirraGameFriendsInfo",
                                                "()Z"));
    // The return value only reports on the request. The friends themselves come later through the
    // observer.
    EXPECT_EQ(jni::JNI_TRUE, m.env->CallStaticBooleanMethod(m.classID, m.methodID));
    m.release();
    sdk->waitIdle();
    // The list arrived without once overrunning the local reference table, which holds only
    // because forEachElement and stringField delete as they go.
    EXPECT_EQ(0u, jvm.localRefOverflows());
    platform::SdkRelationResult nearby;
    nearby.persons.resize(1);
    nearby.persons[0].nickName = "near";
    // Set on purpose although it doesn't come through: the nearby answer leaves the city empty,
    // hence "near|" below.
    nearby.persons[0].gpsCity = "ignored";
    sdk->queueNearby(nearby);
    callVoid("ObGetNearbyPersonInfo", "()V");
    // The friends were fully delivered before this request, so they hold indexes 0 to 699 and the
    // nearby person is number 700.
    sdk->waitIdle();
    std::lock_guard<std::mutex> lock(observed.mutex);
    ASSERT_EQ(701u, observed.persons.size());
    EXPECT_EQ("n699|city", observed.persons[699]);
    EXPECT_EQ("near|", observed.persons[700]);
}

TEST_F(FakePublisherSdkTest, FeedbackAndCrashTextCrossTheNatives) {
    // A missing body reaches the native as something that reads empty, giving "7:" with nothing
    // after the colon.
    sdk->pushFeedback(7, std::nullopt);
    sdk->pushFeedback(0, std::string("thanks"));
    // Answered directly by the return value of onCrash, so this needs no waitIdle, unlike the
    // feedback.
    EXPECT_EQ("extra crash text", sdk->askCrashExtMessage());
    sdk->waitIdle();
    std::lock_guard<std::mutex> lock(observed.mutex);
    EXPECT_EQ((std::vector<std::string>{"7:", "0:thanks"}), observed.feedback);
}

// Each queued answer goes to the next request of its kind, once; a request
// with nothing queued gets no answer.
TEST_F(FakePublisherSdkTest, QueuedShareLocationAndFeedbackAnswerTheirNextRequest) {
    platform::SdkShareResult share;
    share.flag = 0;
    share.desc = "shared";
    sdk->queueShare(share);
    platform::SdkLocationResult where;
    where.flag = 0;
    where.longitude = 116.0;
    sdk->queueLocation(where);
    sdk->queueFeedback(3, std::string("noted"));

    jni::JNIEnv* env = JniSupport::getEnv();
    // The last argument is a text; any before it are null.
    auto callEndingWithText = [&](const char* name, const char* signature, size_t count) {
        JniStaticMethod m;
        ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, FakePublisherSdk::kApiClass, name, signature));
        // The A form of the call takes its arguments as an array of jvalue. count must equal the
        // number of parameters in the signature and be at least 1, as back() is used for the text.
        std::vector<jni::jvalue> args(count);
        for (jni::jvalue& a : args) {
            a.l = nullptr;
        }
        args.back().l = env->NewStringUTF("g");
        m.env->CallStaticVoidMethodA(m.classID, m.methodID, args.data());
        env->DeleteLocalRef(args.back().l);
        m.release();
    };
    // The first round uses up the three queued answers. The second makes the same requests with
    // nothing queued, so the totals stay at three deliveries and one entry in each list.
    for (int round = 0; round < 2; ++round) {
        callEndingWithText("ObSendToMirraWithPhoto",
                           "(Lcom/velmora/trel/api/eMirraScene;Ljava/lang/String;)V", 2);
        callEndingWithText("ObFeedback", "(Ljava/lang/String;)V", 1);
        JniStaticMethod m;
        ASSERT_TRUE(
            JniSupport::getStaticMethodInfo(m, FakePublisherSdk::kApiClass, "ObGetLocationInfo", "()Z"));
        // True in both rounds, also in the second where no location follows, so the result doesn't
        // promise an answer.
        EXPECT_EQ(jni::JNI_TRUE, m.env->CallStaticBooleanMethod(m.classID, m.methodID));
        m.release();
        sdk->waitIdle();
    }
    EXPECT_EQ(3u, sdk->deliveredCount());
    std::lock_guard<std::mutex> lock(observed.mutex);
    EXPECT_EQ(std::vector<std::string>{"0:shared"}, observed.shares);
    EXPECT_EQ(std::vector<std::string>{"0:116"}, observed.locations);
    EXPECT_EQ(std::vector<std::string>{"3:noted"}, observed.feedback);
}

TEST_F(FakePublisherSdkTest, MissingNativesAreCountedNotCalled) {
    // A second JVM with no natives registered. It is declared before lonely so that it outlives
    // it.
    FakeJvm bare;
    FakePublisherSdk lonely(bare);
    lonely.pushLogin(mirraLogin());
    EXPECT_EQ("", lonely.askCrashExtMessage());
    lonely.waitIdle();
    // The pushed login and the crash question each looked for a native and found none, which makes
    // two. The question then falls back to an empty text.
    EXPECT_EQ(2u, lonely.undeliveredCount());
}

TEST_F(FakePublisherSdkTest, SynchronousStaticsAnswerAsScripted) {
    // std::nullopt makes the static return a Java null, which is not the same as returning an
    // empty string.
    sdk->setStringResult("ObGetChannelId", std::nullopt);
    sdk->setStringResult("ObGetRegisterChannelId", std::string("10001"));
    sdk->setInstalled(FakePublisherSdk::kHalvex, false);
    jni::JNIEnv* env = JniSupport::getEnv();

    JniStaticMethod m;
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, FakePublisherSdk::kApiClass, "ObGetChannelId",
                                                "()Ljava/lang/String;"));
    EXPECT_EQ(nullptr, m.env->CallStaticObjectMethod(m.classID, m.methodID));
    m.release();
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, FakePublisherSdk::kApiClass, "ObGetRegisterChannelId",
                                                "()Ljava/lang/String;"));
    auto s = static_cast<jni::jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID));
    EXPECT_EQ("10001", JniSupport::jstringToString(env, s));
    env->DeleteLocalRef(s);
    m.release();

    jni::jclass enumClass = env->FindClass(FakePublisherSdk::kPlatformEnum);
    jni::jmethodID getEnum =
        env->GetStaticMethodID(enumClass, "getEnum", "(I)Lcom/velmora/trel/consts/EPlatform;");
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, FakePublisherSdk::kApiClass, "ObIsPlatformInstalled",
                                                "(Lcom/velmora/trel/consts/EPlatform;)Z"));
    // Halvex, platform 1, was scripted as not installed. Mirra, platform 2, was never scripted and
    // counts as installed, so only p == 2 expects true.
    for (int p : {1, 2}) {
        jni::jobject e = env->CallStaticObjectMethod(enumClass, getEnum, p);
        EXPECT_EQ(p == 2, m.env->CallStaticBooleanMethod(m.classID, m.methodID, e) == jni::JNI_TRUE) << p;
        env->DeleteLocalRef(e);
    }
    m.release();
    env->DeleteLocalRef(enumClass);

    // ObGetLoginRecord fills the object handed in.
    SdkLoginResult record = mirraLogin();
    sdk->setLocalRecord(record);
    jni::jclass loginClass = env->FindClass(FakePublisherSdk::kLoginRetClass);
    // The caller makes an empty LoginRet with its no-argument constructor and keeps the reference.
    // The static writes into that object, so the open id can be read from it after the call.
    jni::jobject ret = env->NewObject(loginClass, env->GetMethodID(loginClass, "<init>", "()V"));
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, FakePublisherSdk::kApiClass, "ObGetLoginRecord",
                                                "(Lcom/velmora/trel/api/LoginRet;)I"));
    // The int result is the platform of the local record, 2 for Mirra.
    EXPECT_EQ(2, m.env->CallStaticIntMethod(m.classID, m.methodID, ret));
    m.release();
    EXPECT_EQ("OPEN-M", stringField(env, ret, loginClass, "open_id"));
    env->DeleteLocalRef(ret);
    env->DeleteLocalRef(loginClass);

    // A key/value report arrives as the map's entries.
    jni::jclass mapClass = env->FindClass("java/util/HashMap");
    jni::jobject map = env->NewObject(mapClass, env->GetMethodID(mapClass, "<init>", "()V"));
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, FakePublisherSdk::kApiClass, "ObReportEvent",
                                                "(Ljava/lang/String;Ljava/util/HashMap;Z)V"));
    jni::jstring name = env->NewStringUTF("evt");
    m.env->CallStaticVoidMethod(m.classID, m.methodID, name, map, jni::JNI_TRUE);
    m.release();
    // The casts give the braced list a single element type, which a range-for needs: name is a
    // jstring and mapClass a jclass.
    for (jni::jobject r : {static_cast<jni::jobject>(name), map, static_cast<jni::jobject>(mapClass)}) {
        env->DeleteLocalRef(r);
    }
    const auto reports = sdk->calls().named("ObReportEvent");
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("evt", reports[0].text(0));
    EXPECT_EQ(RecordedArg::Kind::Map, reports[0].args[1].kind);
    // An empty HashMap is still recorded as a map with no entries, not as null. The Java boolean
    // after it reads back as the integer 1.
    EXPECT_TRUE(reports[0].args[1].entries.empty());
    EXPECT_EQ(1, reports[0].integer(2));
    // Every reference made in this test has been deleted by now, including those that the static
    // calls returned.
    EXPECT_EQ(0u, jvm.localRefCount());
}

TEST_F(FakePublisherSdkTest, NoticeDataIsAVectorOfNoticeObjects) {
    platform::SdkNotice n;
    n.noticeId = "42";
    n.noticeType = 3;
    n.pics = {{2, "http://p", "h"}};
    sdk->setNotices("1", {n});
    jni::JNIEnv* env = JniSupport::getEnv();
    JniStaticMethod m;
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(m, FakePublisherSdk::kApiClass, "ObGetNoticeData",
                                                "(Ljava/lang/String;)Ljava/util/Vector;"));
    // Scene "1" has the one notice set above. Scene "9" has none, and the call still returns a
    // vector, with no elements.
    for (const char* scene : {"1", "9"}) {
        jni::jstring s = env->NewStringUTF(scene);
        jni::jobject v = m.env->CallStaticObjectMethod(m.classID, m.methodID, s);
        platform::JavaRef vector = jvm.resolve(v);
        const auto elements = jvm.elementsOf(vector);
        ASSERT_EQ(scene[0] == '1' ? 1u : 0u, elements.size());
        if (!elements.empty()) {
            // elementsOf gives the JVM's own objects, while the env calls need references, so a
            // local one is made here and deleted with the rest below.
            jni::jobject info = jvm.newLocalRef(elements[0].object);
            jni::jclass cls = env->GetObjectClass(info);
            EXPECT_EQ("42", stringField(env, info, cls, "mNoticeId"));
            // The type is a Java enum object, so its number 3 comes from calling val() on it and
            // not from an int field.
            jni::jobject type = env->GetObjectField(
                info, env->GetFieldID(cls, "mNoticeType", "Lcom/velmora/trel/notice/eMSG_NOTICETYPE;"));
            jni::jclass typeClass = env->GetObjectClass(type);
            EXPECT_EQ(3, env->CallIntMethod(type, env->GetMethodID(typeClass, "val", "()I")));
            for (jni::jobject r :
                 {type, static_cast<jni::jobject>(typeClass), static_cast<jni::jobject>(cls), info}) {
                env->DeleteLocalRef(r);
            }
        }
        env->DeleteLocalRef(v);
        env->DeleteLocalRef(s);
    }
    m.release();
}

}  // namespace
