#include "MovraThirdPlatform.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "GameState.h"
#include "ObPlatform.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "gameconfig.h"
#include "platform/JniSupport.h"
#include "userLogoManager.h"

namespace {

std::mutex g_infoMutex;
std::atomic<int> g_logOuts{0};
AppSysInfo g_info;

// One call of a static of the maker's Java class. A failed lookup skips the
// call; strings made for it are released when it ends; a Java exception it
// leaves is cleared and the method named in the log.
class MakerCall {
  public:
    MakerCall(const char* name, const char* signature) : m_name(name) {
        m_ok = platform::JniSupport::getStaticMethodInfo(m_info, MovraThirdPlatform::kJavaClass, name,
                                                         signature);
    }
    ~MakerCall() {
        for (jni::jobject ref : m_locals) {
            m_info.env->DeleteLocalRef(ref);
        }
        if (m_ok) {
            m_info.release();
        }
    }
    MakerCall(const MakerCall&) = delete;
    MakerCall& operator=(const MakerCall&) = delete;

    bool ok() const { return m_ok; }
    jni::jstring text(const std::string& value) {
        jni::jstring s = m_info.env->NewStringUTF(value.c_str());
        if (s) {
            m_locals.push_back(s);
        }
        return s;
    }
    template <class... Args>
    void call(Args... args) {
        m_info.env->CallStaticVoidMethod(m_info.classID, m_info.methodID, args...);
        if (m_info.env->ExceptionCheck()) {
            m_info.env->ExceptionClear();
            engine::EngineLog::log("platform: %s threw; cleared", m_name);
        }
    }

  private:
    const char* m_name;
    platform::JniStaticMethod m_info;
    bool m_ok = false;
    std::vector<jni::jobject> m_locals;
};

ObPlatform* sdk() {
    return ObPlatform::GetInstance();
}

}  // namespace

AppSysInfo MovraThirdPlatform::appSysInfo() {
    std::lock_guard<std::mutex> lock(g_infoMutex);
    return g_info;
}

void MovraThirdPlatform::setAppSysInfo(const AppSysInfo& info) {
    std::lock_guard<std::mutex> lock(g_infoMutex);
    g_info = info;
}

int MovraThirdPlatform::toSdkPlatform(int gamePlatform) {
    return gamePlatform == kMirra    ? ePlatform_Mirra
           : gamePlatform == kHalvex ? ePlatform_Halvex
                                     : ePlatform_None;
}

int MovraThirdPlatform::toGamePlatform(int sdkPlatform) {
    return sdkPlatform == ePlatform_Halvex ? kHalvex : sdkPlatform == ePlatform_Mirra ? kMirra : 0;
}

// ---- the maker's Java statics ------------------------------------------------

void MovraThirdPlatform::set_zoneId(int zone) {
    MakerCall c("set_zoneId", "(Ljava/lang/String;)V");
    if (c.ok()) {
        c.call(c.text(std::to_string(zone)));
    }
}

void MovraThirdPlatform::openUrl(const std::string& url) {
    MakerCall c("openUrl", "(Ljava/lang/String;)V");
    if (c.ok()) {
        c.call(c.text(url));
    }
}

void MovraThirdPlatform::feedBackAction() {
    MakerCall c("openFeedbackAgent", "()V");
    if (c.ok()) {
        c.call();
    }
}

void MovraThirdPlatform::pushMessage(const std::string& text, int64_t delaySeconds, int id) {
    MakerCall c("pushMessage", "(Ljava/lang/String;JI)V");
    if (c.ok()) {
        c.call(c.text(text), static_cast<jni::jlong>(delaySeconds), static_cast<jni::jint>(id));
    }
}

void MovraThirdPlatform::pushMessage(const std::string& text, const std::string& day, const std::string& hour,
                                     const std::string& minute, int id) {
    MakerCall c("pushMessage",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
    if (c.ok()) {
        c.call(c.text(text), c.text(day), c.text(hour), c.text(minute), static_cast<jni::jint>(id));
    }
}

void MovraThirdPlatform::removeAllMessage() {
    MakerCall c("removeAllMessage", "()V");
    if (c.ok()) {
        c.call();
    }
}

void MovraThirdPlatform::startLocNotice() {
    MakerCall c("startLocNoticeService", "()V");
    if (c.ok()) {
        c.call();
    }
}

void MovraThirdPlatform::startUpdateWithState(int state) {
    MakerCall c("startUpdateWithState", "(I)V");
    if (c.ok()) {
        c.call(static_cast<jni::jint>(state));
    }
}

void MovraThirdPlatform::pushDataCPlusToJava(int code, const std::string& text) {
    MakerCall c("pushDataCPlusToJava", "(ILjava/lang/String;)V");
    if (c.ok()) {
        c.call(static_cast<jni::jint>(code), c.text(text));
    }
}

void MovraThirdPlatform::VnSendToHalvexShare(const std::string& title, const std::string& desc,
                                             const std::string& tag, const std::string& /*imagePath*/) {
    MakerCall c("VnSendToHalvexShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (c.ok()) {
        c.call(c.text(title), c.text(desc), c.text(tag));
    }
}

void MovraThirdPlatform::VnSendToMirraWithPhoto(int scene, const std::string& picturePath) {
    MakerCall c("VnSendToMirraWithPhoto", "(ILjava/lang/String;)V");
    if (c.ok()) {
        c.call(static_cast<jni::jint>(scene), c.text(picturePath));
    }
}

void MovraThirdPlatform::VnSendToHalvexWithPhoto(int scene, const std::string& tag,
                                                 const std::string& picturePath) {
    MakerCall c("VnSendToHalvexWithPhoto", "(ILjava/lang/String;Ljava/lang/String;)V");
    if (c.ok()) {
        c.call(static_cast<jni::jint>(scene), c.text(tag), c.text(picturePath));
    }
}

void MovraThirdPlatform::loginWithId(int kind) {
    sdk()->ObSetPermission(ObPlatform::kAllPermissions);
    gameconfig* config = gameconfig::instance();
    switch (kind) {
        case 1:
            config->setOperateType(kOpLogin);
            sdk()->ObLogin(ePlatform_Mirra);
            break;
        case 2:
            config->setOperateType(kOpLogin);
            sdk()->ObLogin(ePlatform_Halvex);
            break;
        case 3:
            config->setOperateType(kOpAutoLogin);
            sdk()->ObLoginWithLocalInfo();
            break;
        case 4:
            config->setOperateType(kOpRefresh);
            sdk()->ObLoginWithLocalInfo();
            break;
        case 5: {
            MakerCall c("loginWithId", "(I)V");
            if (c.ok()) {
                c.call(static_cast<jni::jint>(5));
            }
            break;
        }
        case 7:
            if (GameState::get() == GameState::Run && userLogoManager::instance()->flag() != 0) {
                config->setOperateType(kOpRelogin);
                sdk()->ObLoginWithLocalInfo();
            }
            break;
        default:
            break;
    }
}

void MovraThirdPlatform::pay(int kind, const std::string& text) {
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();
    set_zoneId(gameconfig::instance()->getzone());
    MakerCall c("pay", "(ILjava/lang/String;)V");
    if (c.ok()) {
        c.call(static_cast<jni::jint>(kind), c.text(text));
    }
}

// ---- forwarded to the publisher SDK ----------------------------------------

void MovraThirdPlatform::VnOpenUrl(const std::string& url) {
    sdk()->ObOpenUrl(url);
}

void MovraThirdPlatform::VnLogOut() {
    g_logOuts.fetch_add(1);
    sdk()->ObLogout();
}

int MovraThirdPlatform::logOutCount() {
    return g_logOuts.load();
}

void MovraThirdPlatform::VnSendToMirraGameFriend(int act, const std::string& friendOpenId,
                                                 const std::string& title, const std::string& summary,
                                                 const std::string& targetUrl, const std::string& imageUrl,
                                                 const std::string& previewText, const std::string& gameTag) {
    sdk()->ObSendToMirraGameFriend(act, friendOpenId, title, summary, targetUrl, imageUrl, previewText,
                                   gameTag);
}

void MovraThirdPlatform::VnSendToHdGameFriend(const std::string& friendOpenId, const std::string& title,
                                              const std::string& desc, const std::string& mediaId,
                                              const std::string& messageExt,
                                              const std::string& mediaTagName) {
    sdk()->ObSendToHdGameFriend(friendOpenId, title, desc, mediaId, messageExt, mediaTagName);
}

void MovraThirdPlatform::VnSendToMirraShare(int scene, const std::string& title, const std::string& desc,
                                            const std::string& url, const std::string& mediaTagName,
                                            int thumbId) {
    sdk()->ObSendToMirra(static_cast<_eMirraScene>(scene), title, desc, url, mediaTagName, thumbId);
}

bool MovraThirdPlatform::VnIsPlatformInstalled(int platform) {
    const int sdkPlatform = toSdkPlatform(platform);
    if (sdkPlatform == ePlatform_None) {
        return false;
    }
    return sdk()->ObIsPlatformInstalled(static_cast<_ePlatform>(sdkPlatform));
}

std::string MovraThirdPlatform::VnGetRegisterChannelId() {
    return sdk()->ObGetRegisterChannelId();
}

std::string MovraThirdPlatform::VnGetChannelId() {
    return sdk()->ObGetChannelId();
}

void MovraThirdPlatform::VnProfile(int platform) {
    gameconfig::instance()->setFriendType(1);
    if (platform == kMirra) {
        sdk()->ObQueryMirraMyInfo();
    } else if (platform == kHalvex) {
        sdk()->ObQueryHdMyInfo();
    }
}

void MovraThirdPlatform::VnFriendsDetain(int platform) {
    gameconfig::instance()->setFriendType(2);
    if (platform == kMirra) {
        sdk()->ObQueryMirraGameFriendsInfo();
    } else if (platform == kHalvex) {
        sdk()->ObQueryHdGameFriendsInfo();
    }
}

int MovraThirdPlatform::showNoticeWithId(int id) {
    sdk()->ObShowNotice(std::to_string(id));
    return 1;
}

std::string MovraThirdPlatform::getSDCardPath() {
    return appSysInfo().sdCardPath;
}

std::string MovraThirdPlatform::getNetworkIp() {
    return appSysInfo().ip;
}
