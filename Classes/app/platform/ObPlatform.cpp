#include "ObPlatform.h"

#include <utility>

#include "HdMessage.h"
#include "SdkJavaRecords.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"

namespace {

constexpr const char* kPlatformEnum = "com/velmora/trel/consts/EPlatform";
constexpr const char* kADTypeEnum = "com/velmora/trel/api/eADType";
constexpr const char* kPonduSceneEnum = "com/velmora/trel/api/ePonduScene";
constexpr const char* kMirraSceneEnum = "com/velmora/trel/api/eMirraScene";
constexpr const char* kApiNameEnum = "com/velmora/trel/mirra/ApiName";

#define SDK_LOG(...) engine::EngineLog::log(__VA_ARGS__)

// One call of a static of the SDK's API class: the lookup, the converted
// arguments (deleted when the call ends) and the settling of a pending
// exception. A call that could not be looked up is skipped.
class SdkCall {
  public:
    SdkCall(const ObPlatform& sdk, const char* name, const char* signature)
        : m_env(sdk.attachEnv()), m_class(sdk.apiClass()), m_name(name) {
        if (!m_env || !m_class) {
            SDK_LOG("%s: %s skipped, the bridge has no VM", ObPlatform::kLogTag, name);
            m_env = nullptr;
            return;
        }
        m_method = m_env->GetStaticMethodID(m_class, name, signature);
        if (!m_method) {
            m_env->ExceptionClear();
            SDK_LOG("%s: %s%s not found, skipped", ObPlatform::kLogTag, name, signature);
        }
    }
    ~SdkCall() {
        for (jni::jobject ref : m_locals) {
            m_env->DeleteLocalRef(ref);
        }
    }
    SdkCall(const SdkCall&) = delete;
    SdkCall& operator=(const SdkCall&) = delete;

    bool ok() const { return m_env && m_method; }
    jni::JNIEnv* env() const { return m_env; }

    jni::jstring text(const std::string& value) {
        return static_cast<jni::jstring>(keep(m_env->NewStringUTF(value.c_str())));
    }
    jni::jbyteArray bytes(const unsigned char* data, int length) {
        const jni::jsize n = data && length > 0 ? length : 0;
        jni::jbyteArray array = m_env->NewByteArray(n);
        keep(array);
        if (n > 0 && array) {
            m_env->SetByteArrayRegion(array, 0, n, reinterpret_cast<const jni::jbyte*>(data));
        }
        return array;
    }
    // The SDK's enum object for value: getEnum(I) of the enum class.
    jni::jobject enumOf(const char* enumClass, int value) {
        jni::jclass cls = m_env->FindClass(enumClass);
        if (!cls) {
            m_env->ExceptionClear();
            return nullptr;
        }
        const std::string signature = std::string("(I)L") + enumClass + ";";
        jni::jmethodID getEnum = m_env->GetStaticMethodID(cls, "getEnum", signature.c_str());
        jni::jobject constant = nullptr;
        if (getEnum) {
            constant = m_env->CallStaticObjectMethod(cls, getEnum, static_cast<jni::jint>(value));
        }
        if (m_env->ExceptionCheck()) {
            m_env->ExceptionClear();
        }
        m_env->DeleteLocalRef(cls);
        return keep(constant);
    }
    jni::jobject keep(jni::jobject ref) {
        if (ref) {
            m_locals.push_back(ref);
        }
        return ref;
    }

    template <class... Args>
    void callVoid(Args... args) {
        m_env->CallStaticVoidMethod(m_class, m_method, args...);
        settle();
    }
    template <class... Args>
    bool callBool(Args... args) {
        const jni::jboolean result = m_env->CallStaticBooleanMethod(m_class, m_method, args...);
        return settle() && result != 0;
    }
    template <class... Args>
    int callInt(Args... args) {
        const jni::jint result = m_env->CallStaticIntMethod(m_class, m_method, args...);
        return settle() ? result : 0;
    }
    // A local reference kept until the call ends; null after an exception.
    template <class... Args>
    jni::jobject callObject(Args... args) {
        jni::jobject result = keep(m_env->CallStaticObjectMethod(m_class, m_method, args...));
        return settle() ? result : nullptr;
    }
    template <class... Args>
    std::string callString(Args... args) {
        return sdkjava::text(m_env, static_cast<jni::jstring>(callObject(args...)));
    }

  private:
    // A real VM does not forgive calls with an exception pending: clear it
    // and answer the empty result.
    bool settle() {
        if (!m_env->ExceptionCheck()) {
            return true;
        }
        m_env->ExceptionClear();
        SDK_LOG("%s: %s threw; its result is empty", ObPlatform::kLogTag, m_name);
        return false;
    }

    jni::JNIEnv* m_env = nullptr;
    jni::jclass m_class = nullptr;
    jni::jmethodID m_method = nullptr;
    const char* m_name;
    std::vector<jni::jobject> m_locals;
};

jni::jboolean jbool(bool value) {
    return value ? jni::JNI_TRUE : jni::JNI_FALSE;
}

void postToMain(std::function<void()> work) {
    engine::Director::getInstance()->getMainThreadQueue().post(std::move(work));
}

}  // namespace

ObPlatform* ObPlatform::GetInstance() {
    static ObPlatform* instance = new ObPlatform();
    return instance;
}

jni::JNIEnv* ObPlatform::attachEnv() const {
    jni::JavaVM* vm = m_vm.load();
    if (!vm) {
        return nullptr;
    }
    jni::JNIEnv* env = nullptr;
    if (vm->AttachCurrentThread(&env, nullptr) != jni::JNI_OK) {
        return nullptr;
    }
    return env;
}

void ObPlatform::init(jni::JavaVM* vm) {
    if (m_vm.load() == vm && m_apiClass) {
        return;  // already holding this VM's classes
    }
    m_vm = vm;
    jni::JNIEnv* env = attachEnv();
    if (!env) {
        SDK_LOG("%s: init without a VM", kLogTag);
        return;
    }
    auto global = [env](const char* path) -> jni::jclass {
        jni::jclass local = env->FindClass(path);
        if (!local) {
            env->ExceptionClear();
            SDK_LOG("%s: class %s not found", kLogTag, path);
            return nullptr;
        }
        auto ref = static_cast<jni::jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        return ref;
    };
    m_apiClass = global(kApiClass);
    m_loginRetClass = global(kLoginRetClass);
}

void ObPlatform::shutdown() {
    jni::JNIEnv* env = attachEnv();
    if (env) {
        if (m_apiClass) {
            env->DeleteGlobalRef(m_apiClass);
        }
        if (m_loginRetClass) {
            env->DeleteGlobalRef(m_loginRetClass);
        }
    }
    m_apiClass = nullptr;
    m_loginRetClass = nullptr;
    m_vm = nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observer = nullptr;
    m_adObserver = nullptr;
    m_saveUpdateObserver = nullptr;
    m_login = loginRet_();
    m_wakeup = WakeupRet();
    m_needDelayLoginNotify = false;
    m_needDelayWakeupNotify = false;
}

// ---- registration and delivery ---------------------------------------------

void ObPlatform::ObSetObserver(ObPlatformObserver* observer) {
    if (!observer) {
        SDK_LOG("%s: pNotify is NULL%s", kLogTag, "");
        return;
    }
    // Under the lock, so that a result arriving meanwhile is posted after the
    // kept ones. Both kept kinds go out, in the order they came: registration
    // happens once, so a login kept behind a wake-up would otherwise be lost.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observer = observer;
    auto sendWakeup = [this, observer] {
        if (m_needDelayWakeupNotify) {
            postToMain([observer, kept = m_wakeup]() mutable { observer->OnWakeupNotify(kept); });
            m_needDelayWakeupNotify = false;
        }
    };
    auto sendLogin = [this, observer] {
        if (m_needDelayLoginNotify) {
            postToMain([observer, kept = m_login]() mutable { observer->OnLoginNotify(kept); });
            m_needDelayLoginNotify = false;
        }
    };
    if (m_wakeupArrival < m_loginArrival) {
        sendWakeup();
        sendLogin();
    } else {
        sendLogin();
        sendWakeup();
    }
}

ObPlatformObserver* ObPlatform::GetObserver() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_observer;
}

void ObPlatform::ObSetADObserver(ObADObserver* observer) {
    if (!observer) {
        SDK_LOG("%s: pADNotify is NULL%s", kLogTag, "");
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_adObserver = observer;
}

ObADObserver* ObPlatform::GetADObserver() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_adObserver;
}

void ObPlatform::ObSetSaveUpdateObserver(ObSaveUpdateObserver* observer) {
    if (!observer) {
        SDK_LOG("%s: pNotify is NULL%s", kLogTag, "");
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_saveUpdateObserver = observer;
}

ObSaveUpdateObserver* ObPlatform::GetSaveUpdateObserver() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_saveUpdateObserver;
}

loginRet_ ObPlatform::getLoginRet() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_login;
}

WakeupRet ObPlatform::getWakeup() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_wakeup;
}

bool ObPlatform::needDelayLoginNotify() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_needDelayLoginNotify;
}

bool ObPlatform::needDelayWakeupNotify() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_needDelayWakeupNotify;
}

template <class Record, class Deliver>
void ObPlatform::deliver(Record record, Deliver deliver) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_observer) {
        ObPlatformObserver* observer = m_observer;
        postToMain([observer, record = std::move(record), deliver]() mutable { deliver(observer, record); });
    }
}

void ObPlatform::receiveLogin(loginRet_ ret) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_observer) {
        m_login = std::move(ret);
        m_needDelayLoginNotify = true;
        m_loginArrival = ++m_arrivals;
        return;
    }
    ObPlatformObserver* observer = m_observer;
    postToMain([observer, kept = std::move(ret)]() mutable { observer->OnLoginNotify(kept); });
}

void ObPlatform::receiveWakeup(WakeupRet ret) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_observer) {
        m_wakeup = std::move(ret);
        m_needDelayWakeupNotify = true;
        m_wakeupArrival = ++m_arrivals;
        return;
    }
    ObPlatformObserver* observer = m_observer;
    postToMain([observer, kept = std::move(ret)]() mutable { observer->OnWakeupNotify(kept); });
}

void ObPlatform::receiveShare(ShareRet ret) {
    deliver(std::move(ret), [](ObPlatformObserver* o, ShareRet& r) { o->OnShareNotify(r); });
}

void ObPlatform::receiveRelation(RelationRet ret) {
    deliver(std::move(ret), [](ObPlatformObserver* o, RelationRet& r) { o->OnRelationNotify(r); });
}

void ObPlatform::receiveLocation(RelationRet ret) {
    deliver(std::move(ret), [](ObPlatformObserver* o, RelationRet& r) { o->OnLocationNotify(r); });
}

void ObPlatform::receiveLocationGot(LocationRet ret) {
    deliver(std::move(ret), [](ObPlatformObserver* o, LocationRet& r) { o->OnLocationGotNotify(r); });
}

void ObPlatform::receiveFeedback(int flag, std::string body) {
    deliver(std::make_pair(flag, std::move(body)), [](ObPlatformObserver* o, std::pair<int, std::string>& r) {
        o->OnFeedbackNotify(r.first, r.second);
    });
}

std::string ObPlatform::crashExtMessage() {
    ObPlatformObserver* observer = GetObserver();
    return observer ? observer->OnCrashExtMessageNotify() : std::string();
}

// ---- the SDK calls --------------------------------------------------------

void ObPlatform::ObLogin(_ePlatform platform) {
    SDK_LOG("%s: ObLogin platform %d", kLogTag, static_cast<int>(platform));
    SdkCall c(*this, "ObLogin", "(Lcom/velmora/trel/consts/EPlatform;)V");
    if (c.ok()) {
        c.callVoid(c.enumOf(kPlatformEnum, platform));
    }
}

void ObPlatform::ObLoginWithLocalInfo() {
    SdkCall c(*this, "ObLoginWithLocalInfo", "()V");
    if (c.ok()) {
        c.callVoid();
    }
}

bool ObPlatform::ObLogout() {
    SdkCall c(*this, "ObLogout", "()Z");
    return c.ok() && c.callBool();
}

bool ObPlatform::ObSwitchUser(bool flag) {
    SdkCall c(*this, "ObSwitchUser", "(Z)Z");
    return c.ok() && c.callBool(jbool(flag));
}

void ObPlatform::ObSetPermission(int permissions) {
    SdkCall c(*this, "ObSetPermission", "(I)V");
    if (c.ok()) {
        c.callVoid(static_cast<jni::jint>(permissions));
    }
}

int ObPlatform::ObGetLoginRecord(loginRet_& record) {
    SdkCall c(*this, "ObGetLoginRecord", "(Lcom/velmora/trel/api/LoginRet;)I");
    if (!c.ok() || !m_loginRetClass) {
        return record.platform;
    }
    jni::JNIEnv* env = c.env();
    jni::jmethodID ctor = env->GetMethodID(m_loginRetClass, "<init>", "()V");
    if (!ctor) {
        env->ExceptionClear();
        return record.platform;
    }
    jni::jobject object = c.keep(env->NewObject(m_loginRetClass, ctor));
    if (!object) {
        env->ExceptionClear();
        return record.platform;
    }
    c.callInt(object);  // the SDK's answer is the same platform the record holds
    sdkjava::readLoginRecord(env, object, record);
    return record.platform;
}

void ObPlatform::ObRefreshHdToken() {
    SdkCall c(*this, "ObRefreshHdToken", "()V");
    if (c.ok()) {
        c.callVoid();
    }
}

std::string ObPlatform::ObGetPf(const std::string& gameCustomInfo) {
    SdkCall c(*this, "ObGetPf", "(Ljava/lang/String;)Ljava/lang/String;");
    return c.ok() ? c.callString(c.text(gameCustomInfo)) : std::string();
}

std::string ObPlatform::ObGetPfKey() {
    SdkCall c(*this, "ObGetPfKey", "()Ljava/lang/String;");
    return c.ok() ? c.callString() : std::string();
}

std::string ObPlatform::ObGetChannelId() {
    SdkCall c(*this, "ObGetChannelId", "()Ljava/lang/String;");
    return c.ok() ? c.callString() : std::string();
}

std::string ObPlatform::ObGetRegisterChannelId() {
    SdkCall c(*this, "ObGetRegisterChannelId", "()Ljava/lang/String;");
    return c.ok() ? c.callString() : std::string();
}

std::string ObPlatform::ObGetVersion() {
    SdkCall c(*this, "ObGetVersion", "()Ljava/lang/String;");
    return c.ok() ? c.callString() : std::string();
}

std::string ObPlatform::ObGetPlatformAPPVersion(_ePlatform platform) {
    SdkCall c(*this, "ObGetPlatformAPPVersion", "(Lcom/velmora/trel/consts/EPlatform;)Ljava/lang/String;");
    return c.ok() ? c.callString(c.enumOf(kPlatformEnum, platform)) : std::string();
}

bool ObPlatform::ObIsPlatformInstalled(_ePlatform platform) {
    SdkCall c(*this, "ObIsPlatformInstalled", "(Lcom/velmora/trel/consts/EPlatform;)Z");
    return c.ok() && c.callBool(c.enumOf(kPlatformEnum, platform));
}

bool ObPlatform::ObIsPlatformSupportApi(_ePlatform platform) {
    SdkCall c(*this, "ObIsPlatformSupportApi", "(Lcom/velmora/trel/consts/EPlatform;)Z");
    return c.ok() && c.callBool(c.enumOf(kPlatformEnum, platform));
}

bool ObPlatform::ObCheckApiSupport(_ApiName api) {
    SdkCall c(*this, "ObCheckApiSupport", "(Lcom/velmora/trel/mirra/ApiName;)Z");
    return c.ok() && c.callBool(c.enumOf(kApiNameEnum, api));
}

int ObPlatform::ObCheckPuxInstalled() {
    SdkCall c(*this, "ObCheckPuxInstalled", "()I");
    return c.ok() ? c.callInt() : 0;
}

void ObPlatform::ObLogSDKVersion() {
    SdkCall c(*this, "ObLogSDKVersion", "()V");
    if (c.ok()) {
        c.callVoid();
    }
}

void ObPlatform::ObSendToMirra(_eMirraScene scene, const std::string& title, const std::string& desc,
                               const std::string& url, const std::string& mediaTagName, int thumbId) {
    SDK_LOG("%s: ObSendToMirra scene %d", kLogTag, scene);
    SdkCall c(
        *this, "ObSendToMirra",
        "(Lcom/velmora/trel/api/eMirraScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
        "lang/String;I)V");
    if (c.ok()) {
        c.callVoid(c.enumOf(kMirraSceneEnum, scene), c.text(title), c.text(desc), c.text(url),
                   c.text(mediaTagName), static_cast<jni::jint>(thumbId));
    }
}

void ObPlatform::ObSendToMirraWithPhoto(_eMirraScene scene, const std::string& imgPath) {
    SdkCall c(*this, "ObSendToMirraWithPhoto", "(Lcom/velmora/trel/api/eMirraScene;Ljava/lang/String;)V");
    if (c.ok()) {
        c.callVoid(c.enumOf(kMirraSceneEnum, scene), c.text(imgPath));
    }
}

void ObPlatform::ObSendToMirraWithMusic(_eMirraScene scene, const std::string& title, const std::string& desc,
                                        const std::string& musicUrl, const std::string& musicDataUrl,
                                        const std::string& imgUrl) {
    SdkCall c(
        *this, "ObSendToMirraWithMusic",
        "(Lcom/velmora/trel/api/eMirraScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
        "lang/String;Ljava/lang/String;)V");
    if (c.ok()) {
        c.callVoid(c.enumOf(kMirraSceneEnum, scene), c.text(title), c.text(desc), c.text(musicUrl),
                   c.text(musicDataUrl), c.text(imgUrl));
    }
}

bool ObPlatform::ObSendToMirraGameFriend(int act, const std::string& friendOpenId, const std::string& title,
                                         const std::string& summary, const std::string& targetUrl,
                                         const std::string& imageUrl, const std::string& previewText,
                                         const std::string& gameTag, const std::string& extInfo) {
    SdkCall c(*this, "ObSendToMirraGameFriend",
              "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
              "String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
    return c.ok() && c.callBool(static_cast<jni::jint>(act), c.text(friendOpenId), c.text(title),
                                c.text(summary), c.text(targetUrl), c.text(imageUrl), c.text(previewText),
                                c.text(gameTag), c.text(extInfo));
}

bool ObPlatform::ObSendToMirraGameFriend(int act, const std::string& friendOpenId, const std::string& title,
                                         const std::string& summary, const std::string& targetUrl,
                                         const std::string& imageUrl, const std::string& previewText,
                                         const std::string& gameTag) {
    return ObSendToMirraGameFriend(act, friendOpenId, title, summary, targetUrl, imageUrl, previewText,
                                   gameTag, std::string());
}

void ObPlatform::ObAddGameFriendToMirra(const std::string& openId, const std::string& label,
                                        const std::string& message) {
    SdkCall c(*this, "ObAddGameFriendToMirra", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (c.ok()) {
        c.callVoid(c.text(openId), c.text(label), c.text(message));
    }
}

void ObPlatform::ObJoinMirraGroup(const std::string& groupKey) {
    SdkCall c(*this, "ObJoinMirraGroup", "(Ljava/lang/String;)V");
    if (c.ok()) {
        c.callVoid(c.text(groupKey));
    }
}

void ObPlatform::ObBindMirraGroup(const std::string& unionId, const std::string& unionName,
                                  const std::string& zoneId, const std::string& signature) {
    SdkCall c(*this, "ObBindMirraGroup",
              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (c.ok()) {
        c.callVoid(c.text(unionId), c.text(unionName), c.text(zoneId), c.text(signature));
    }
}

bool ObPlatform::ObQueryMirraMyInfo() {
    SdkCall c(*this, "ObQueryMirraMyInfo", "()Z");
    return c.ok() && c.callBool();
}

bool ObPlatform::ObQueryMirraGameFriendsInfo() {
    SdkCall c(*this, "ObQueryMirraGameFriendsInfo", "()Z");
    return c.ok() && c.callBool();
}

void ObPlatform::ObSendToHalvex(const std::string& title, const std::string& desc,
                                const std::string& mediaTagName, const unsigned char* data, int length,
                                const std::string& messageExt) {
    SdkCall c(*this, "ObSendToHalvex",
              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[BILjava/lang/String;)V");
    if (c.ok()) {
        jni::jbyteArray bytes = c.bytes(data, length);
        c.callVoid(c.text(title), c.text(desc), c.text(mediaTagName), bytes,
                   static_cast<jni::jint>(data && length > 0 ? length : 0), c.text(messageExt));
    }
}

void ObPlatform::ObSendToHalvexWithUrl(_ePonduScene scene, const std::string& title, const std::string& desc,
                                       const std::string& url, const std::string& mediaTagName,
                                       const unsigned char* data, int length, const std::string& messageExt) {
    SdkCall c(
        *this, "ObSendToHalvexWithUrl",
        "(Lcom/velmora/trel/api/ePonduScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
        "lang/String;[BILjava/lang/String;)V");
    if (c.ok()) {
        jni::jobject sceneObject = c.enumOf(kPonduSceneEnum, scene);
        jni::jbyteArray bytes = c.bytes(data, length);
        c.callVoid(sceneObject, c.text(title), c.text(desc), c.text(url), c.text(mediaTagName), bytes,
                   static_cast<jni::jint>(data && length > 0 ? length : 0), c.text(messageExt));
    }
}

void ObPlatform::ObSendToHalvexWithPhoto(_ePonduScene scene, const std::string& mediaTagName,
                                         const unsigned char* data, int length) {
    SdkCall c(*this, "ObSendToHalvexWithPhoto", "(Lcom/velmora/trel/api/ePonduScene;Ljava/lang/String;[BI)V");
    if (c.ok()) {
        jni::jobject sceneObject = c.enumOf(kPonduSceneEnum, scene);
        jni::jbyteArray bytes = c.bytes(data, length);
        c.callVoid(sceneObject, c.text(mediaTagName), bytes,
                   static_cast<jni::jint>(data && length > 0 ? length : 0));
    }
}

void ObPlatform::ObSendToHalvexWithPhoto(_ePonduScene scene, const std::string& mediaTagName,
                                         const unsigned char* data, int length, const std::string& messageExt,
                                         const std::string& messageAction) {
    SdkCall c(
        *this, "ObSendToHalvexWithPhoto",
        "(Lcom/velmora/trel/api/ePonduScene;Ljava/lang/String;[BILjava/lang/String;Ljava/lang/String;)V");
    if (c.ok()) {
        jni::jobject sceneObject = c.enumOf(kPonduSceneEnum, scene);
        jni::jbyteArray bytes = c.bytes(data, length);
        c.callVoid(sceneObject, c.text(mediaTagName), bytes,
                   static_cast<jni::jint>(data && length > 0 ? length : 0), c.text(messageExt),
                   c.text(messageAction));
    }
}

void ObPlatform::ObSendToHalvexWithMusic(_ePonduScene scene, const std::string& title,
                                         const std::string& desc, const std::string& musicUrl,
                                         const std::string& musicDataUrl, const std::string& mediaTagName,
                                         const unsigned char* data, int length, const std::string& messageExt,
                                         const std::string& messageAction) {
    SdkCall c(
        *this, "ObSendToHalvexWithMusic",
        "(Lcom/velmora/trel/api/ePonduScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
        "lang/String;Ljava/lang/String;[BILjava/lang/String;Ljava/lang/String;)V");
    if (c.ok()) {
        jni::jobject sceneObject = c.enumOf(kPonduSceneEnum, scene);
        jni::jbyteArray bytes = c.bytes(data, length);
        c.callVoid(sceneObject, c.text(title), c.text(desc), c.text(musicUrl), c.text(musicDataUrl),
                   c.text(mediaTagName), bytes, static_cast<jni::jint>(data && length > 0 ? length : 0),
                   c.text(messageExt), c.text(messageAction));
    }
}

bool ObPlatform::ObSendToHdGameFriend(const std::string& friendOpenId, const std::string& title,
                                      const std::string& desc, const std::string& mediaId,
                                      const std::string& messageExt, const std::string& mediaTagName,
                                      const std::string& extInfo) {
    SdkCall c(
        *this, "ObSendToHdGameFriend",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
        "lang/String;Ljava/lang/String;)Z");
    return c.ok() && c.callBool(c.text(friendOpenId), c.text(title), c.text(desc), c.text(messageExt),
                                c.text(mediaTagName), c.text(mediaId), c.text(extInfo));
}

bool ObPlatform::ObSendToHdGameFriend(const std::string& friendOpenId, const std::string& title,
                                      const std::string& desc, const std::string& mediaId,
                                      const std::string& messageExt, const std::string& mediaTagName) {
    return ObSendToHdGameFriend(friendOpenId, title, desc, mediaId, messageExt, mediaTagName, std::string());
}

bool ObPlatform::ObQueryHdMyInfo() {
    SdkCall c(*this, "ObQueryHdMyInfo", "()Z");
    return c.ok() && c.callBool();
}

bool ObPlatform::ObQueryHdGameFriendsInfo() {
    SdkCall c(*this, "ObQueryHdGameFriendsInfo", "()Z");
    return c.ok() && c.callBool();
}

bool ObPlatform::ObSendMessageToPonduGameCenter(const std::string& friendOpenId, const std::string& title,
                                                const std::string& content, HdMessageTypeInfo* type,
                                                HdMessageButton* button, const std::string& extInfo) {
    SdkCall c(*this, "ObSendMessageToPonduGameCenter",
              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Lcom/velmora/trel/halvex/MsgBase;Lcom/"
              "velmora/trel/halvex/BtnBase;Ljava/lang/String;)Z");
    if (!c.ok()) {
        return false;
    }
    jni::jobject typeObject = c.keep(type ? type->getJavaObject() : nullptr);
    jni::jobject buttonObject = c.keep(button ? button->getJavaObject() : nullptr);
    return c.callBool(c.text(friendOpenId), c.text(title), c.text(content), typeObject, buttonObject,
                      c.text(extInfo));
}

void ObPlatform::ObShowNotice(const std::string& scene) {
    SDK_LOG("%s: ObShowNotice scene %s", kLogTag, scene.c_str());
    SdkCall c(*this, "ObShowNotice", "(Ljava/lang/String;)V");
    if (c.ok()) {
        c.callVoid(c.text(scene));
    }
}

void ObPlatform::ObHideScrollNotice() {
    SdkCall c(*this, "ObHideScrollNotice", "()V");
    if (c.ok()) {
        c.callVoid();
    }
}

std::vector<NoticeInfo> ObPlatform::ObGetNoticeData(const std::string& scene) {
    std::vector<NoticeInfo> notices;
    SdkCall c(*this, "ObGetNoticeData", "(Ljava/lang/String;)Ljava/util/Vector;");
    if (!c.ok()) {
        return notices;
    }
    jni::jobject list = c.callObject(c.text(scene));
    if (!list) {
        return notices;
    }
    jni::JNIEnv* env = c.env();
    jni::jclass listClass = env->GetObjectClass(list);
    jni::jmethodID size = env->GetMethodID(listClass, "size", "()I");
    jni::jmethodID get = env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");
    const jni::jint count = size && get ? env->CallIntMethod(list, size) : 0;
    env->ExceptionClear();
    for (jni::jint i = 0; i < count; ++i) {
        jni::jobject element = env->CallObjectMethod(list, get, i);
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (element) {
            NoticeInfo info;
            sdkjava::readNoticeInfo(env, element, info);
            notices.push_back(std::move(info));
        }
        if (element) {
            env->DeleteLocalRef(element);
        }
    }
    env->DeleteLocalRef(listClass);
    return notices;
}

void ObPlatform::ObOpenUrl(const std::string& url) {
    SdkCall c(*this, "ObOpenUrl", "(Ljava/lang/String;)V");
    if (c.ok()) {
        c.callVoid(c.text(url));
    }
}

bool ObPlatform::ObOpenActivityCenter(const std::string& param) {
    SdkCall c(*this, "ObOpenActivityCenter", "(Ljava/lang/String;)Z");
    return c.ok() && c.callBool(c.text(param));
}

void ObPlatform::ObShowAD(_eADType type) {
    SdkCall c(*this, "ObShowAD", "(Lcom/velmora/trel/api/eADType;)V");
    if (c.ok()) {
        c.callVoid(c.enumOf(kADTypeEnum, type));
    }
}

void ObPlatform::ObCloseAD(_eADType type) {
    SdkCall c(*this, "ObCloseAD", "(Lcom/velmora/trel/api/eADType;)V");
    if (c.ok()) {
        c.callVoid(c.enumOf(kADTypeEnum, type));
    }
}

bool ObPlatform::ObFeedback(const std::string& game, const std::string& body) {
    SdkCall c(*this, "ObFeedback", "(Ljava/lang/String;Ljava/lang/String;)Z");
    return c.ok() && c.callBool(c.text(game), c.text(body));
}

void ObPlatform::ObFeedback(const std::string& body) {
    SdkCall c(*this, "ObFeedback", "(Ljava/lang/String;)V");
    if (c.ok()) {
        c.callVoid(c.text(body));
    }
}

void ObPlatform::ObReportEvent(const std::string& name, const std::string& body, bool isRealTime) {
    SdkCall c(*this, "ObReportEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V");
    if (c.ok()) {
        c.callVoid(c.text(name), c.text(body), jbool(isRealTime));
    }
}

void ObPlatform::ObReportEvent(const std::string& name, const std::vector<KVPair>& pairs, bool isRealTime) {
    SdkCall c(*this, "ObReportEvent", "(Ljava/lang/String;Ljava/util/HashMap;Z)V");
    if (!c.ok()) {
        return;
    }
    jni::JNIEnv* env = c.env();
    jni::jclass mapClass = static_cast<jni::jclass>(c.keep(env->FindClass("java/util/HashMap")));
    jni::jmethodID ctor = mapClass ? env->GetMethodID(mapClass, "<init>", "()V") : nullptr;
    jni::jmethodID put =
        mapClass
            ? env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
            : nullptr;
    if (!ctor || !put) {
        env->ExceptionClear();
        return;
    }
    jni::jobject map = c.keep(env->NewObject(mapClass, ctor));
    for (const KVPair& pair : pairs) {
        jni::jstring key = env->NewStringUTF(pair.key.c_str());
        jni::jstring value = env->NewStringUTF(pair.value.c_str());
        jni::jobject previous = env->CallObjectMethod(map, put, key, value);
        if (previous) {
            env->DeleteLocalRef(previous);
        }
        env->DeleteLocalRef(value);
        env->DeleteLocalRef(key);
    }
    c.callVoid(c.text(name), map, jbool(isRealTime));
}

void ObPlatform::ObEnableCrashReport(bool rdmEnable, bool mtaEnable) {
    SdkCall c(*this, "ObEnableCrashReport", "(ZZ)V");
    if (c.ok()) {
        c.callVoid(jbool(rdmEnable), jbool(mtaEnable));
    }
}

void ObPlatform::ObTestSpeed(const std::vector<std::string>& addresses) {
    SdkCall c(*this, "ObTestSpeed", "(Ljava/util/ArrayList;)V");
    if (!c.ok()) {
        return;
    }
    jni::JNIEnv* env = c.env();
    jni::jclass listClass = static_cast<jni::jclass>(c.keep(env->FindClass("java/util/ArrayList")));
    jni::jmethodID ctor = listClass ? env->GetMethodID(listClass, "<init>", "()V") : nullptr;
    jni::jmethodID add = listClass ? env->GetMethodID(listClass, "add", "(Ljava/lang/Object;)Z") : nullptr;
    if (!ctor || !add) {
        env->ExceptionClear();
        return;
    }
    jni::jobject list = c.keep(env->NewObject(listClass, ctor));
    for (const std::string& address : addresses) {
        jni::jstring item = env->NewStringUTF(address.c_str());
        env->CallBooleanMethod(list, add, item);
        env->DeleteLocalRef(item);
    }
    c.callVoid(list);
}

void ObPlatform::ObGetNearbyPersonInfo() {
    SdkCall c(*this, "ObGetNearbyPersonInfo", "()V");
    if (c.ok()) {
        c.callVoid();
    }
}

bool ObPlatform::ObCleanLocation() {
    SdkCall c(*this, "ObCleanLocation", "()Z");
    return c.ok() && c.callBool();
}

bool ObPlatform::ObGetLocationInfo() {
    SdkCall c(*this, "ObGetLocationInfo", "()Z");
    return c.ok() && c.callBool();
}

void ObPlatform::ObStartCommonUpdate() {
    SdkCall c(*this, "ObStartCommonUpdate", "()V");
    if (c.ok()) {
        c.callVoid();
    }
}

void ObPlatform::ObStartSaveUpdate() {
    SdkCall c(*this, "ObStartSaveUpdate", "()V");
    if (c.ok()) {
        c.callVoid();
    }
}

void ObPlatform::ObCheckNeedUpdate() {
    SdkCall c(*this, "ObCheckNeedUpdate", "()V");
    if (c.ok()) {
        c.callVoid();
    }
}
