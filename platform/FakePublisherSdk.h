#pragma once
// A scripted fake of the publisher's platform SDK, Java side. It defines the
// SDK's API class with every static the native bridge may call (each call is
// recorded with decoded arguments), its enum classes, its result and message
// classes, and plays the SDK's callback thread: results are delivered by
// calling the observer natives (found by their JNI names) on that thread.
//
// A test queues the answer to the next request of a kind (a login per
// platform, a profile or friend query, a share, a location query, feedback);
// answers go out at once or are held until `deliverPending`. Results nobody
// asked for (a wake-up, a late login) can be pushed at any time, before or
// after the native side has registered its observer. With auto login on,
// a login that finds nothing queued succeeds with made-up tokens of the
// platform's kinds, so the desktop host runs unattended.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/CallLog.h"
#include "platform/JavaObject.h"
#include "platform/JavaThread.h"
#include "platform/SdkResults.h"

namespace platform {

class FakeJvm;

class FakePublisherSdk {
  public:
    static constexpr const char* kApiClass = "com/velmora/trel/api/ObPlatform";
    static constexpr const char* kObserverClass = "com/velmora/trel/api/ObPlatformObserverForSO";
    static constexpr const char* kLoginRetClass = "com/velmora/trel/api/LoginRet";
    static constexpr const char* kPlatformEnum = "com/velmora/trel/consts/EPlatform";
    static constexpr int32_t kHalvex = 1;  // SDK numbering
    static constexpr int32_t kMirra = 2;
    // Keys of queued logins: the platform of ObLogin, or these.
    static constexpr int32_t kLocalLogin = 0;  // ObLoginWithLocalInfo
    static constexpr int32_t kAnyLogin = -1;   // whichever login comes next

    enum class Delivery { Immediate, OnDemand };

    explicit FakePublisherSdk(FakeJvm& jvm);
    // Delivers nothing more; waits for the callback thread.
    ~FakePublisherSdk();
    FakePublisherSdk(const FakePublisherSdk&) = delete;
    FakePublisherSdk& operator=(const FakePublisherSdk&) = delete;

    const CallLog& calls() const { return m_calls; }
    CallLog& calls() { return m_calls; }

    // Answers to requests.
    void queueLogin(SdkLoginResult result, int32_t forLogin = kAnyLogin);
    void queueRelation(SdkRelationResult result);  // the four profile and friend queries
    void queueShare(SdkShareResult result);        // every share and game-friend message
    void queueNearby(SdkRelationResult result);    // ObGetNearbyPersonInfo
    void queueLocation(SdkLocationResult result);  // ObGetLocationInfo
    void queueFeedback(int32_t flag, std::optional<std::string> body);
    void setAutoLogin(bool on);
    void setDelivery(Delivery delivery);
    // Hands every held result to the callback thread; returns how many.
    size_t deliverPending();
    size_t heldCount() const;

    // Results nobody asked for, sent at once (subject to the delivery mode).
    void pushLogin(SdkLoginResult result);
    void pushWakeup(SdkWakeupResult result);
    void pushShare(SdkShareResult result);
    void pushRelation(SdkRelationResult result);
    void pushNearby(SdkRelationResult result);
    void pushLocation(SdkLocationResult result);
    void pushFeedback(int32_t flag, std::optional<std::string> body);
    // Asks the native side for the crash report's extra text, as the SDK does
    // when it writes a crash report; blocks until the answer is back.
    std::string askCrashExtMessage();

    // Waits until the callback thread has delivered everything handed to it.
    void waitIdle();
    // Results that found no native to call (the library lacks it).
    size_t undeliveredCount() const;
    size_t deliveredCount() const;

    // What the synchronous statics answer.
    void setInstalled(int32_t sdkPlatform, bool installed);
    void setApiSupported(int32_t sdkPlatform, bool supported);
    // A null optional makes the static answer a null Java string.
    void setStringResult(const std::string& method, std::optional<std::string> value);
    void setBoolResult(const std::string& method, bool value);
    void setIntResult(const std::string& method, int32_t value);
    void setLocalRecord(SdkLoginResult record);  // what ObGetLoginRecord fills in
    void setNotices(const std::string& scene, std::vector<SdkNotice> notices);

    // The Java objects the natives receive (also for tests of the natives).
    JavaRef makeLoginRet(const SdkLoginResult& r);
    JavaRef makeWakeupRet(const SdkWakeupResult& r);
    JavaRef makeShareRet(const SdkShareResult& r);
    JavaRef makeRelationRet(const SdkRelationResult& r, bool nearby);
    JavaRef makeLocationRet(const SdkLocationResult& r);
    JavaRef makeNoticeInfo(const SdkNotice& n);

  private:
    void defineClasses();
    // The SDK's result records, and the chat service's message bodies and
    // buttons built through setters.
    void defineResultClasses();
    void defineChatClasses();
    void defineStatics();
    JavaValue answerStatic(JavaCall& call);
    // The steps of answerStatic: the queued result a call asks for, posted;
    // the notices stored under a key, as a Java vector; the answer set for a
    // method (or its default) by its return type.
    void deliverQueued(JavaCall& call);
    JavaValue noticeData(const std::string& key);
    JavaValue cannedAnswer(const std::string& name, char returns, const JavaCallRecord& record);
    // Posts one delivery to the callback thread, or holds it until asked.
    void send(std::function<void(jni::JNIEnv*)> delivery);
    void deliverObject(const std::string& native, JavaRef object);
    SdkLoginResult autoLogin(int32_t platform);
    void answerLogin(int32_t forLogin);
    void fillLoginRet(const JavaRef& target, const SdkLoginResult& r);
    void setText(const JavaRef& object, const char* field, const std::string& value,
                 const std::set<std::string>& nullFields);

    FakeJvm& m_jvm;
    CallLog m_calls;

    mutable std::mutex m_mutex;
    std::deque<std::pair<int32_t, SdkLoginResult>> m_logins;
    std::deque<SdkRelationResult> m_relations;
    std::deque<SdkShareResult> m_shares;
    std::deque<SdkRelationResult> m_nearby;
    std::deque<SdkLocationResult> m_locations;
    std::deque<std::pair<int32_t, std::optional<std::string>>> m_feedback;
    std::vector<std::function<void(jni::JNIEnv*)>> m_held;
    bool m_autoLogin = false;
    Delivery m_delivery = Delivery::Immediate;
    int32_t m_lastPlatform = kMirra;
    int m_autoSerial = 0;
    std::map<int32_t, bool> m_installed;
    std::map<int32_t, bool> m_supported;
    std::map<std::string, std::optional<std::string>> m_strings;
    std::map<std::string, bool> m_bools;
    std::map<std::string, int32_t> m_ints;
    SdkLoginResult m_localRecord;
    std::map<std::string, std::vector<SdkNotice>> m_notices;
    size_t m_undelivered = 0;
    size_t m_delivered = 0;

    // Last: stops (after draining) before the rest goes.
    std::unique_ptr<JavaThread> m_thread;
};

}  // namespace platform
