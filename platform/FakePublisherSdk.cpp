#include "platform/FakePublisherSdk.h"

#include <future>
#include <utility>

#include "Trace.h"
#include "platform/FakeJvm.h"

namespace platform {

namespace {

constexpr const char* kString = "Ljava/lang/String;";
constexpr const char* kVector = "Ljava/util/Vector;";
constexpr const char* kTokenRetClass = "com/velmora/trel/api/TokenRet";
constexpr const char* kWakeupRetClass = "com/velmora/trel/api/WakeupRet";
constexpr const char* kKVPairClass = "com/velmora/trel/api/KVPair";
constexpr const char* kShareRetClass = "com/velmora/trel/api/ShareRet";
constexpr const char* kRelationRetClass = "com/velmora/trel/api/RelationRet";
constexpr const char* kPersonInfoClass = "com/velmora/trel/api/PersonInfo";
constexpr const char* kLocationRetClass = "com/velmora/trel/api/LocationRet";
constexpr const char* kNoticeInfoClass = "com/velmora/trel/notice/NoticeInfo";
constexpr const char* kNoticePicClass = "com/velmora/trel/notice/NoticePic";
constexpr const char* kNoticeTypeEnum = "com/velmora/trel/notice/eMSG_NOTICETYPE";
constexpr const char* kContentTypeEnum = "com/velmora/trel/notice/eMSG_CONTENTTYPE";
constexpr const char* kScreenDirEnum = "com/velmora/trel/notice/eTrel_SCREENDIR";

// Every static of the SDK's API class, by name and JNI signature.
const struct {
    const char* name;
    const char* signature;
} kStatics[] = {
    {"ObLogin", "(Lcom/velmora/trel/consts/EPlatform;)V"},
    {"ObLoginWithLocalInfo", "()V"},
    {"ObLogout", "()Z"},
    {"ObSwitchUser", "(Z)Z"},
    {"ObSetPermission", "(I)V"},
    {"ObGetLoginRecord", "(Lcom/velmora/trel/api/LoginRet;)I"},
    {"ObRefreshHdToken", "()V"},
    {"ObGetPf", "(Ljava/lang/String;)Ljava/lang/String;"},
    {"ObGetPfKey", "()Ljava/lang/String;"},
    {"ObGetChannelId", "()Ljava/lang/String;"},
    {"ObGetRegisterChannelId", "()Ljava/lang/String;"},
    {"ObGetVersion", "()Ljava/lang/String;"},
    {"ObGetPlatformAPPVersion", "(Lcom/velmora/trel/consts/EPlatform;)Ljava/lang/String;"},
    {"ObIsPlatformInstalled", "(Lcom/velmora/trel/consts/EPlatform;)Z"},
    {"ObIsPlatformSupportApi", "(Lcom/velmora/trel/consts/EPlatform;)Z"},
    {"ObCheckApiSupport", "(Lcom/velmora/trel/mirra/ApiName;)Z"},
    {"ObCheckPuxInstalled", "()I"},
    {"ObLogSDKVersion", "()V"},
    {"ObSendToMirra",
     "(Lcom/velmora/trel/api/eMirraScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
     "String;I)V"},
    {"ObSendToMirraWithPhoto", "(Lcom/velmora/trel/api/eMirraScene;Ljava/lang/String;)V"},
    {"ObSendToMirraWithMusic",
     "(Lcom/velmora/trel/api/eMirraScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
     "String;Ljava/lang/String;)V"},
    {"ObSendToMirraGameFriend",
     "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
     "String;Ljava/lang/String;Ljava/lang/String;)Z"},
    {"ObAddGameFriendToMirra", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"ObJoinMirraGroup", "(Ljava/lang/String;)V"},
    {"ObBindMirraGroup", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"ObQueryMirraMyInfo", "()Z"},
    {"ObQueryMirraGameFriendsInfo", "()Z"},
    {"ObSendToHalvex", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[BILjava/lang/String;)V"},
    {"ObSendToHalvexWithUrl",
     "(Lcom/velmora/trel/api/ePonduScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
     "String;[BILjava/lang/String;)V"},
    {"ObSendToHalvexWithPhoto", "(Lcom/velmora/trel/api/ePonduScene;Ljava/lang/String;[BI)V"},
    {"ObSendToHalvexWithPhoto",
     "(Lcom/velmora/trel/api/ePonduScene;Ljava/lang/String;[BILjava/lang/String;Ljava/lang/String;)V"},
    {"ObSendToHalvexWithMusic",
     "(Lcom/velmora/trel/api/ePonduScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
     "String;Ljava/lang/String;[BILjava/lang/String;Ljava/lang/String;)V"},
    {"ObSendToHdGameFriend",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
     "String;Ljava/lang/String;)Z"},
    {"ObQueryHdMyInfo", "()Z"},
    {"ObQueryHdGameFriendsInfo", "()Z"},
    {"ObSendMessageToPonduGameCenter",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Lcom/velmora/trel/halvex/MsgBase;Lcom/velmora/"
     "trel/"
     "halvex/BtnBase;Ljava/lang/String;)Z"},
    {"ObShowNotice", "(Ljava/lang/String;)V"},
    {"ObHideScrollNotice", "()V"},
    {"ObGetNoticeData", "(Ljava/lang/String;)Ljava/util/Vector;"},
    {"ObOpenUrl", "(Ljava/lang/String;)V"},
    {"ObOpenActivityCenter", "(Ljava/lang/String;)Z"},
    {"ObShowAD", "(Lcom/velmora/trel/api/eADType;)V"},
    {"ObCloseAD", "(Lcom/velmora/trel/api/eADType;)V"},
    {"ObFeedback", "(Ljava/lang/String;Ljava/lang/String;)Z"},
    {"ObFeedback", "(Ljava/lang/String;)V"},
    {"ObReportEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V"},
    {"ObReportEvent", "(Ljava/lang/String;Ljava/util/HashMap;Z)V"},
    {"ObEnableCrashReport", "(ZZ)V"},
    {"ObTestSpeed", "(Ljava/util/ArrayList;)V"},
    {"ObGetNearbyPersonInfo", "()V"},
    {"ObCleanLocation", "()Z"},
    {"ObGetLocationInfo", "()Z"},
    {"ObStartCommonUpdate", "()V"},
    {"ObStartSaveUpdate", "()V"},
    {"ObCheckNeedUpdate", "()V"},
};

bool isShare(const std::string& name) {
    return name.rfind("ObSendTo", 0) == 0 || name == "ObSendMessageToPonduGameCenter";
}

bool isRelationQuery(const std::string& name) {
    return name == "ObQueryMirraMyInfo" || name == "ObQueryMirraGameFriendsInfo" ||
           name == "ObQueryHdMyInfo" || name == "ObQueryHdGameFriendsInfo";
}

// The next queued answer, if any, taken under the lock.
template <typename T>
std::optional<T> takeFront(std::mutex& mutex, std::deque<T>* queue) {
    std::lock_guard<std::mutex> lock(mutex);
    if (queue->empty()) {
        return std::nullopt;
    }
    T front = std::move(queue->front());
    queue->pop_front();
    return front;
}

using ObjectNative = void (*)(jni::JNIEnv*, jni::jobject, jni::jobject);
using FeedbackNative = void (*)(jni::JNIEnv*, jni::jobject, jni::jint, jni::jstring);
using CrashNative = jni::jstring (*)(jni::JNIEnv*, jni::jobject);

}  // namespace

FakePublisherSdk::FakePublisherSdk(FakeJvm& jvm) : m_jvm(jvm) {
    defineClasses();
    defineStatics();
    m_thread = std::make_unique<JavaThread>(jvm, "sdk-callback");
}

FakePublisherSdk::~FakePublisherSdk() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held.clear();
    }
    m_thread.reset();
}

void FakePublisherSdk::defineClasses() {
    for (const char* e : {kPlatformEnum, "com/velmora/trel/api/eADType", "com/velmora/trel/api/ePonduScene",
                          "com/velmora/trel/api/eMirraScene", "com/velmora/trel/mirra/ApiName",
                          kNoticeTypeEnum, kContentTypeEnum, kScreenDirEnum}) {
        m_jvm.defineEnum(e);
    }
    m_jvm.defineClass(kObserverClass);
    defineResultClasses();
    defineChatClasses();
}

void FakePublisherSdk::defineResultClasses() {
    m_jvm.defineClass(kLoginRetClass)
        .addConstructor("()V")
        .addField("flag", "I")
        .addField("desc", kString)
        .addField("platform", "I")
        .addField("open_id", kString)
        .addField("token", kVector)
        .addField("user_id", kString)
        .addField("pf", kString)
        .addField("pf_key", kString);
    m_jvm.defineClass(kTokenRetClass)
        .addField("type", "I")
        .addField("value", kString)
        .addField("expiration", "J");
    m_jvm.defineClass(kWakeupRetClass)
        .addField("flag", "I")
        .addField("platform", "I")
        .addField("media_tag_name", kString)
        .addField("open_id", kString)
        .addField("desc", kString)
        .addField("lang", kString)
        .addField("country", kString)
        .addField("messageExt", kString)
        .addField("extInfo", kVector);
    m_jvm.defineClass(kKVPairClass).addField("key", kString).addField("value", kString);
    m_jvm.defineClass(kShareRetClass)
        .addField("platform", "I")
        .addField("flag", "I")
        .addField("desc", kString)
        .addField("extInfo", kString);
    m_jvm.defineClass(kRelationRetClass)
        .addField("flag", "I")
        .addField("desc", kString)
        .addField("persons", kVector);
    JavaClass& person = m_jvm.defineClass(kPersonInfoClass);
    for (const char* f : {"nickName", "openId", "gender", "pictureSmall", "pictureMiddle", "pictureLarge",
                          "province", "city", "lang", "country", "gpsCity"}) {
        person.addField(f, kString);
    }
    person.addField("isFriend", "Z").addField("distance", "F");
    m_jvm.defineClass(kLocationRetClass)
        .addField("flag", "I")
        .addField("desc", kString)
        .addField("longitude", "D")
        .addField("latitude", "D");
    JavaClass& notice = m_jvm.defineClass(kNoticeInfoClass);
    for (const char* f : {"mNoticeId", "mOpenId", "mNoticeUrl", "mNoticeScene", "mNoticeStartTime",
                          "mNoticeEndTime", "mNoticeContentWebUrl", "mNoticeTitle", "mNoticeContent"}) {
        notice.addField(f, kString);
    }
    notice.addField("mNoticeType", std::string("L") + kNoticeTypeEnum + ";")
        .addField("mNoticeContentType", std::string("L") + kContentTypeEnum + ";")
        .addField("mNoticePics", kVector);
    m_jvm.defineClass(kNoticePicClass)
        .addField("mScreenDir", std::string("L") + kScreenDirEnum + ";")
        .addField("mPicUrl", kString)
        .addField("mPicHash", kString);
}

void FakePublisherSdk::defineChatClasses() {
    // The chat-service message bodies and buttons: objects the native side
    // builds with setters; the fake keeps what was set as fields.
    auto setterClass = [this](const std::string& path, const std::string& base,
                              std::vector<std::pair<const char*, const char*>> setters) {
        m_jvm.defineClass(base);
        JavaClass& cls = m_jvm.defineClass(path, base);
        cls.addConstructor("()V");
        for (const auto& s : setters) {
            const std::string field = s.first + 4;  // "setmName" keeps "mName"
            cls.addField(field, s.second[1] == 'I' ? "I" : kString);
            cls.addMethod(s.first, s.second, [this, field](JavaCall& call) {
                // Recorded too, so the order of the setters can be read back.
                m_calls.add(JavaCallRecord::from(call));
                m_jvm.setField(call.self, field, call.args.empty() ? JavaValue::null() : call.args[0]);
                return JavaValue::none();
            });
        }
    };
    const char* text = "(Ljava/lang/String;)V";
    const char* number = "(I)V";
    setterClass("com/velmora/trel/halvex/BtnApp", "com/velmora/trel/halvex/BtnBase",
                {{"setmName", text}, {"setmMessageExt", text}});
    setterClass("com/velmora/trel/halvex/BtnWeb", "com/velmora/trel/halvex/BtnBase",
                {{"setmName", text}, {"setmUrl", text}});
    setterClass("com/velmora/trel/halvex/BtnRank", "com/velmora/trel/halvex/BtnBase",
                {{"setmName", text},
                 {"setmTitle", text},
                 {"setmRankViewButtonName", text},
                 {"setmMessageExt", text}});
    setterClass("com/velmora/trel/halvex/MsgText", "com/velmora/trel/halvex/MsgBase", {});
    setterClass("com/velmora/trel/halvex/MsgLink", "com/velmora/trel/halvex/MsgBase",
                {{"setmIconUrl", text}, {"setmUrl", text}});
    setterClass("com/velmora/trel/halvex/MsgImage", "com/velmora/trel/halvex/MsgBase",
                {{"setmPicUrl", text}, {"setmHeight", number}, {"setmWidth", number}});
    setterClass(
        "com/velmora/trel/halvex/MsgVideo", "com/velmora/trel/halvex/MsgBase",
        {{"setmPicUrl", text}, {"setmMediaUrl", text}, {"setmHeight", number}, {"setmWidth", number}});
}

void FakePublisherSdk::defineStatics() {
    JavaClass& api = m_jvm.defineClass(kApiClass);
    for (const auto& s : kStatics) {
        api.addStatic(s.name, s.signature, [this](JavaCall& call) { return answerStatic(call); });
    }
}

JavaValue FakePublisherSdk::answerStatic(JavaCall& call) {
    JavaCallRecord record = JavaCallRecord::from(call);
    m_calls.add(record);
    const std::string& name = call.method;
    const char returns = call.signature.back() == 'V' ? 'V' : call.signature[call.signature.find(')') + 1];
    deliverQueued(call);
    if (name == "ObGetLoginRecord") {
        SdkLoginResult record;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            record = m_localRecord;
        }
        fillLoginRet(call.object(0), record);
        return JavaValue::ofInt(record.platform);
    }
    if (name == "ObGetNoticeData") {
        return noticeData(call.text(0));
    }
    return cannedAnswer(name, returns, record);
}

void FakePublisherSdk::deliverQueued(JavaCall& call) {
    const std::string& name = call.method;
    if (name == "ObLogin") {
        const int32_t platform = m_jvm.enumValueOf(call.object(0));
        answerLogin(platform);
    } else if (name == "ObLoginWithLocalInfo") {
        answerLogin(kLocalLogin);
    } else if (isRelationQuery(name)) {
        if (auto r = takeFront(m_mutex, &m_relations)) {
            pushRelation(std::move(*r));
        }
    } else if (isShare(name)) {
        if (auto r = takeFront(m_mutex, &m_shares)) {
            pushShare(std::move(*r));
        }
    } else if (name == "ObGetNearbyPersonInfo") {
        if (auto r = takeFront(m_mutex, &m_nearby)) {
            pushNearby(std::move(*r));
        }
    } else if (name == "ObGetLocationInfo") {
        if (auto r = takeFront(m_mutex, &m_locations)) {
            pushLocation(std::move(*r));
        }
    } else if (name == "ObFeedback") {
        if (auto f = takeFront(m_mutex, &m_feedback)) {
            pushFeedback(f->first, std::move(f->second));
        }
    }
}

JavaValue FakePublisherSdk::noticeData(const std::string& key) {
    std::vector<SdkNotice> notices;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_notices.find(key);
        if (it != m_notices.end()) {
            notices = it->second;
        }
    }
    std::vector<JavaValue> elements;
    for (const SdkNotice& n : notices) {
        elements.push_back(JavaValue::ofObject(makeNoticeInfo(n)));
    }
    return JavaValue::ofObject(m_jvm.newList("java/util/Vector", std::move(elements)));
}

JavaValue FakePublisherSdk::cannedAnswer(const std::string& name, char returns,
                                         const JavaCallRecord& record) {
    std::lock_guard<std::mutex> lock(m_mutex);
    switch (returns) {
        case 'Z': {
            if (name == "ObIsPlatformInstalled" || name == "ObIsPlatformSupportApi") {
                const auto& table = name == "ObIsPlatformInstalled" ? m_installed : m_supported;
                auto it = table.find(static_cast<int32_t>(record.integer(0)));
                return JavaValue::ofBool(it == table.end() ? true : it->second);
            }
            auto it = m_bools.find(name);
            return JavaValue::ofBool(it == m_bools.end() ? true : it->second);
        }
        case 'I': {
            auto it = m_ints.find(name);
            return JavaValue::ofInt(it == m_ints.end() ? 0 : it->second);
        }
        case 'L': {
            auto it = m_strings.find(name);
            if (it != m_strings.end() && !it->second) {
                return JavaValue::null();
            }
            return JavaValue::ofObject(m_jvm.newString(it == m_strings.end() ? std::string() : *it->second));
        }
        default:
            return JavaValue::none();
    }
}

// ---- scripting ---------------------------------------------------------------

void FakePublisherSdk::queueLogin(SdkLoginResult result, int32_t forLogin) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logins.emplace_back(forLogin, std::move(result));
}

void FakePublisherSdk::queueRelation(SdkRelationResult result) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_relations.push_back(std::move(result));
}

void FakePublisherSdk::queueShare(SdkShareResult result) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shares.push_back(std::move(result));
}

void FakePublisherSdk::queueNearby(SdkRelationResult result) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nearby.push_back(std::move(result));
}

void FakePublisherSdk::queueLocation(SdkLocationResult result) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_locations.push_back(std::move(result));
}

void FakePublisherSdk::queueFeedback(int32_t flag, std::optional<std::string> body) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_feedback.emplace_back(flag, std::move(body));
}

void FakePublisherSdk::setAutoLogin(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_autoLogin = on;
}

void FakePublisherSdk::setDelivery(Delivery delivery) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delivery = delivery;
}

size_t FakePublisherSdk::deliverPending() {
    std::vector<std::function<void(jni::JNIEnv*)>> held;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        held.swap(m_held);
    }
    for (auto& d : held) {
        m_thread->post(std::move(d));
    }
    return held.size();
}

size_t FakePublisherSdk::heldCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held.size();
}

void FakePublisherSdk::setInstalled(int32_t sdkPlatform, bool installed) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_installed[sdkPlatform] = installed;
}

void FakePublisherSdk::setApiSupported(int32_t sdkPlatform, bool supported) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_supported[sdkPlatform] = supported;
}

void FakePublisherSdk::setStringResult(const std::string& method, std::optional<std::string> value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strings[method] = std::move(value);
}

void FakePublisherSdk::setBoolResult(const std::string& method, bool value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bools[method] = value;
}

void FakePublisherSdk::setIntResult(const std::string& method, int32_t value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ints[method] = value;
}

void FakePublisherSdk::setLocalRecord(SdkLoginResult record) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_localRecord = std::move(record);
}

void FakePublisherSdk::setNotices(const std::string& scene, std::vector<SdkNotice> notices) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notices[scene] = std::move(notices);
}

size_t FakePublisherSdk::undeliveredCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_undelivered;
}

size_t FakePublisherSdk::deliveredCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_delivered;
}

void FakePublisherSdk::waitIdle() {
    m_thread->waitIdle();
}

// ---- logins --------------------------------------------------------------------

SdkLoginResult FakePublisherSdk::autoLogin(int32_t platform) {
    SdkLoginResult r;
    const int serial = ++m_autoSerial;
    r.flag = 0;
    r.platform = platform;
    r.desc = "ok";
    r.openId = "desktop-open-" + std::to_string(platform);
    r.userId = "desktop-user";
    r.pf = "desktop";
    r.pfKey = "desktop-pf-key";
    if (platform == kHalvex) {
        r.tokens = {{3, "halvex-access-" + std::to_string(serial), 7200},
                    {5, "halvex-refresh-" + std::to_string(serial), 2592000}};
    } else {
        r.tokens = {{1, "mirra-access-" + std::to_string(serial), 7200},
                    {2, "mirra-pay-" + std::to_string(serial), 7200}};
    }
    return r;
}

void FakePublisherSdk::answerLogin(int32_t forLogin) {
    std::optional<SdkLoginResult> answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_logins.begin(); it != m_logins.end(); ++it) {
            if (it->first == forLogin || it->first == kAnyLogin) {
                answer = std::move(it->second);
                m_logins.erase(it);
                break;
            }
        }
        if (!answer && m_autoLogin) {
            answer = autoLogin(forLogin == kLocalLogin ? m_lastPlatform : forLogin);
        }
        if (answer && answer->flag == 0 && (answer->platform == kMirra || answer->platform == kHalvex)) {
            m_lastPlatform = answer->platform;
        }
    }
    if (answer) {
        pushLogin(std::move(*answer));
    }
}

// ---- building the result objects ---------------------------------------------

void FakePublisherSdk::setText(const JavaRef& object, const char* field, const std::string& value,
                               const std::set<std::string>& nullFields) {
    m_jvm.setField(object, field,
                   nullFields.count(field) ? JavaValue::null() : JavaValue::ofObject(m_jvm.newString(value)));
}

void FakePublisherSdk::fillLoginRet(const JavaRef& target, const SdkLoginResult& r) {
    if (!target) {
        return;
    }
    m_jvm.setField(target, "flag", JavaValue::ofInt(r.flag));
    setText(target, "desc", r.desc, r.nullFields);
    m_jvm.setField(target, "platform", JavaValue::ofInt(r.platform));
    setText(target, "open_id", r.openId, r.nullFields);
    std::vector<JavaValue> tokens;
    for (const SdkToken& t : r.tokens) {
        JavaRef token = m_jvm.newObject(kTokenRetClass);
        m_jvm.setField(token, "type", JavaValue::ofInt(t.type));
        m_jvm.setField(token, "value", JavaValue::ofObject(m_jvm.newString(t.value)));
        m_jvm.setField(token, "expiration", JavaValue::ofLong(t.expiration));
        tokens.push_back(JavaValue::ofObject(token));
    }
    m_jvm.setField(target, "token",
                   JavaValue::ofObject(m_jvm.newList("java/util/Vector", std::move(tokens))));
    setText(target, "user_id", r.userId, r.nullFields);
    setText(target, "pf", r.pf, r.nullFields);
    setText(target, "pf_key", r.pfKey, r.nullFields);
}

JavaRef FakePublisherSdk::makeLoginRet(const SdkLoginResult& r) {
    JavaRef ret = m_jvm.newObject(kLoginRetClass);
    fillLoginRet(ret, r);
    return ret;
}

JavaRef FakePublisherSdk::makeWakeupRet(const SdkWakeupResult& r) {
    JavaRef ret = m_jvm.newObject(kWakeupRetClass);
    m_jvm.setField(ret, "flag", JavaValue::ofInt(r.flag));
    m_jvm.setField(ret, "platform", JavaValue::ofInt(r.platform));
    setText(ret, "media_tag_name", r.mediaTagName, r.nullFields);
    setText(ret, "open_id", r.openId, r.nullFields);
    setText(ret, "desc", r.desc, r.nullFields);
    setText(ret, "lang", r.lang, r.nullFields);
    setText(ret, "country", r.country, r.nullFields);
    setText(ret, "messageExt", r.messageExt, r.nullFields);
    std::vector<JavaValue> pairs;
    for (const SdkKeyValue& kv : r.extInfo) {
        JavaRef pair = m_jvm.newObject(kKVPairClass);
        m_jvm.setField(pair, "key", JavaValue::ofObject(m_jvm.newString(kv.key)));
        m_jvm.setField(pair, "value", JavaValue::ofObject(m_jvm.newString(kv.value)));
        pairs.push_back(JavaValue::ofObject(pair));
    }
    m_jvm.setField(ret, "extInfo", JavaValue::ofObject(m_jvm.newList("java/util/Vector", std::move(pairs))));
    return ret;
}

JavaRef FakePublisherSdk::makeShareRet(const SdkShareResult& r) {
    JavaRef ret = m_jvm.newObject(kShareRetClass);
    m_jvm.setField(ret, "platform", JavaValue::ofInt(r.platform));
    m_jvm.setField(ret, "flag", JavaValue::ofInt(r.flag));
    setText(ret, "desc", r.desc, r.nullFields);
    setText(ret, "extInfo", r.extInfo, r.nullFields);
    return ret;
}

JavaRef FakePublisherSdk::makeRelationRet(const SdkRelationResult& r, bool nearby) {
    JavaRef ret = m_jvm.newObject(kRelationRetClass);
    m_jvm.setField(ret, "flag", JavaValue::ofInt(r.flag));
    setText(ret, "desc", r.desc, r.nullFields);
    std::vector<JavaValue> persons;
    for (const SdkPerson& p : r.persons) {
        JavaRef person = m_jvm.newObject(kPersonInfoClass);
        setText(person, "nickName", p.nickName, p.nullFields);
        setText(person, "openId", p.openId, p.nullFields);
        setText(person, "gender", p.gender, p.nullFields);
        setText(person, "pictureSmall", p.pictureSmall, p.nullFields);
        setText(person, "pictureMiddle", p.pictureMiddle, p.nullFields);
        setText(person, "pictureLarge", p.pictureLarge, p.nullFields);
        setText(person, "province", p.province, p.nullFields);
        setText(person, "city", p.city, p.nullFields);
        m_jvm.setField(person, "isFriend", JavaValue::ofBool(p.isFriend));
        m_jvm.setField(person, "distance", JavaValue::ofFloat(p.distance));
        if (!nearby) {
            // The nearby-players answer carries no language or GPS city.
            setText(person, "lang", p.lang, p.nullFields);
            setText(person, "country", p.country, p.nullFields);
            setText(person, "gpsCity", p.gpsCity, p.nullFields);
        }
        persons.push_back(JavaValue::ofObject(person));
    }
    m_jvm.setField(ret, "persons",
                   JavaValue::ofObject(m_jvm.newList("java/util/Vector", std::move(persons))));
    return ret;
}

JavaRef FakePublisherSdk::makeLocationRet(const SdkLocationResult& r) {
    JavaRef ret = m_jvm.newObject(kLocationRetClass);
    m_jvm.setField(ret, "flag", JavaValue::ofInt(r.flag));
    setText(ret, "desc", r.desc, r.nullFields);
    m_jvm.setField(ret, "longitude", JavaValue::ofDouble(r.longitude));
    m_jvm.setField(ret, "latitude", JavaValue::ofDouble(r.latitude));
    return ret;
}

JavaRef FakePublisherSdk::makeNoticeInfo(const SdkNotice& n) {
    const std::set<std::string> none;
    JavaRef info = m_jvm.newObject(kNoticeInfoClass);
    setText(info, "mNoticeId", n.noticeId, none);
    setText(info, "mOpenId", n.openId, none);
    setText(info, "mNoticeUrl", n.noticeUrl, none);
    m_jvm.setField(info, "mNoticeType",
                   JavaValue::ofObject(m_jvm.enumConstant(kNoticeTypeEnum, n.noticeType)));
    setText(info, "mNoticeScene", n.noticeScene, none);
    setText(info, "mNoticeStartTime", n.startTime, none);
    setText(info, "mNoticeEndTime", n.endTime, none);
    m_jvm.setField(info, "mNoticeContentType",
                   JavaValue::ofObject(m_jvm.enumConstant(kContentTypeEnum, n.contentType)));
    setText(info, "mNoticeContentWebUrl", n.contentWebUrl, none);
    std::vector<JavaValue> pics;
    for (const SdkNoticePic& p : n.pics) {
        JavaRef pic = m_jvm.newObject(kNoticePicClass);
        m_jvm.setField(pic, "mScreenDir",
                       JavaValue::ofObject(m_jvm.enumConstant(kScreenDirEnum, p.screenDir)));
        setText(pic, "mPicUrl", p.picUrl, none);
        setText(pic, "mPicHash", p.picHash, none);
        pics.push_back(JavaValue::ofObject(pic));
    }
    m_jvm.setField(info, "mNoticePics",
                   JavaValue::ofObject(m_jvm.newList("java/util/Vector", std::move(pics))));
    setText(info, "mNoticeTitle", n.title, none);
    setText(info, "mNoticeContent", n.content, none);
    return info;
}

// ---- delivery ------------------------------------------------------------------

void FakePublisherSdk::send(std::function<void(jni::JNIEnv*)> delivery) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_delivery == Delivery::OnDemand) {
            m_held.push_back(std::move(delivery));
            return;
        }
    }
    m_thread->post(std::move(delivery));
}

void FakePublisherSdk::deliverObject(const std::string& native, JavaRef object) {
    send([this, native, object](jni::JNIEnv*) {
        auto fn = reinterpret_cast<ObjectNative>(m_jvm.findNative(kObserverClass, native));
        if (!fn) {
            TRACE("publisher sdk fake: no native %s", native.c_str());
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_undelivered;
            return;
        }
        {
            FakeJvm::NativeFrame frame(m_jvm);
            fn(frame.env(), frame.arg(m_jvm.newObject(kObserverClass)), frame.arg(object));
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_delivered;
    });
}

void FakePublisherSdk::pushLogin(SdkLoginResult result) {
    deliverObject("OnLoginNotify", makeLoginRet(result));
}

void FakePublisherSdk::pushWakeup(SdkWakeupResult result) {
    deliverObject("OnWakeupNotify", makeWakeupRet(result));
}

void FakePublisherSdk::pushShare(SdkShareResult result) {
    deliverObject("OnShareNotify", makeShareRet(result));
}

void FakePublisherSdk::pushRelation(SdkRelationResult result) {
    deliverObject("OnRelationNotify", makeRelationRet(result, false));
}

void FakePublisherSdk::pushNearby(SdkRelationResult result) {
    deliverObject("OnLocationNotify", makeRelationRet(result, true));
}

void FakePublisherSdk::pushLocation(SdkLocationResult result) {
    deliverObject("OnLocationGotNotify", makeLocationRet(result));
}

void FakePublisherSdk::pushFeedback(int32_t flag, std::optional<std::string> body) {
    send([this, flag, body](jni::JNIEnv*) {
        auto fn = reinterpret_cast<FeedbackNative>(m_jvm.findNative(kObserverClass, "OnFeedbackNotify"));
        if (!fn) {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_undelivered;
            return;
        }
        {
            FakeJvm::NativeFrame frame(m_jvm);
            fn(frame.env(), frame.arg(m_jvm.newObject(kObserverClass)), flag,
               body ? frame.string(*body) : frame.nullString());
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_delivered;
    });
}

std::string FakePublisherSdk::askCrashExtMessage() {
    auto answer = std::make_shared<std::promise<std::string>>();
    std::future<std::string> result = answer->get_future();
    // Never held: the SDK needs the text at once.
    m_thread->post([this, answer](jni::JNIEnv*) {
        auto fn = reinterpret_cast<CrashNative>(m_jvm.findNative(kObserverClass, "OnCrashExtMessageNotify"));
        if (!fn) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_undelivered;
            }
            answer->set_value(std::string());
            return;
        }
        FakeJvm::NativeFrame frame(m_jvm);
        jni::jstring text = fn(frame.env(), frame.arg(m_jvm.newObject(kObserverClass)));
        answer->set_value(m_jvm.textOf(m_jvm.resolve(text)));
    });
    return result.get();
}

}  // namespace platform
