#pragma once
// The native side of the publisher's platform SDK (Java API class
// "com/velmora/trel/api/ObPlatform"): one method per static Java method, of
// the same name, plus the observer registration and the results kept while no
// observer is registered.
//
// Every call attaches the calling thread, looks the static up on the cached
// API class (each time), converts the arguments (texts to Java strings, enums
// to the SDK's enum objects through getEnum, pictures to byte arrays), calls,
// converts the result and deletes every local reference it made. A lookup that
// fails skips the call; a call that leaves a Java exception pending has it
// cleared, its method name logged and the empty result answered. Nothing of a
// token, key or open id is logged.
//
// Calls come from the main thread; any thread may call (each attaches first).
// The observer and the kept results are guarded: natives run on SDK threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ObPlatformRecords.h"
#include "platform/Jni.h"

class HdMessageTypeInfo;
class HdMessageButton;

class ObPlatform {
  public:
    static constexpr const char* kApiClass = "com/velmora/trel/api/ObPlatform";
    static constexpr const char* kLoginRetClass = "com/velmora/trel/api/LoginRet";
    static constexpr const char* kLogTag = "Obvio  cpp";
    // Every permission the SDK knows: the low 24 bits.
    static constexpr int32_t kAllPermissions = 0xFFFFFF;

    static ObPlatform* GetInstance();

    // Keeps the VM and global references to the API and LoginRet classes.
    void init(jni::JavaVM* vm);
    jni::JavaVM* getVm() const { return m_vm.load(); }
    void setVM(jni::JavaVM*) {}
    // Drops the global references and the VM (tests end their fake world).
    void shutdown();

    // Registration. A null observer is refused. A kept wake-up and a kept
    // login are both delivered to the new observer, in the order they came.
    void ObSetObserver(ObPlatformObserver* observer);
    ObPlatformObserver* GetObserver() const;
    void ObSetADObserver(ObADObserver* observer);
    ObADObserver* GetADObserver() const;
    void ObSetSaveUpdateObserver(ObSaveUpdateObserver* observer);
    ObSaveUpdateObserver* GetSaveUpdateObserver() const;
    // Copies of the kept results and their flags.
    loginRet_ getLoginRet() const;
    WakeupRet getWakeup() const;
    bool needDelayLoginNotify() const;
    bool needDelayWakeupNotify() const;

    // The observer natives hand their finished records here (any thread):
    // with an observer they are posted to the main thread, which delivers
    // them in arrival order; without one a login or wake-up is kept (a newer
    // one replaces it) and the rest dropped.
    void receiveLogin(loginRet_ ret);
    void receiveWakeup(WakeupRet ret);
    void receiveShare(ShareRet ret);
    void receiveRelation(RelationRet ret);
    void receiveLocation(RelationRet ret);
    void receiveLocationGot(LocationRet ret);
    void receiveFeedback(int flag, std::string body);
    // Answers on the calling thread; "" with no observer.
    std::string crashExtMessage();

    // ---- the SDK calls -------------------------------------------------------
    void ObLogin(_ePlatform platform);
    void ObLoginWithLocalInfo();
    bool ObLogout();
    bool ObSwitchUser(bool flag);
    void ObSetPermission(int permissions);
    // Fills an empty record from the SDK's stored login; answers its platform.
    int ObGetLoginRecord(loginRet_& record);
    void ObRefreshHdToken();
    std::string ObGetPf(const std::string& gameCustomInfo);
    std::string ObGetPfKey();
    std::string ObGetChannelId();
    std::string ObGetRegisterChannelId();
    std::string ObGetVersion();
    std::string ObGetPlatformAPPVersion(_ePlatform platform);
    bool ObIsPlatformInstalled(_ePlatform platform);
    bool ObIsPlatformSupportApi(_ePlatform platform);
    bool ObCheckApiSupport(_ApiName api);
    int ObCheckPuxInstalled();
    void ObLogSDKVersion();

    void ObSendToMirra(_eMirraScene scene, const std::string& title, const std::string& desc,
                       const std::string& url, const std::string& mediaTagName, int thumbId);
    void ObSendToMirraWithPhoto(_eMirraScene scene, const std::string& imgPath);
    void ObSendToMirraWithMusic(_eMirraScene scene, const std::string& title, const std::string& desc,
                                const std::string& musicUrl, const std::string& musicDataUrl,
                                const std::string& imgUrl);
    bool ObSendToMirraGameFriend(int act, const std::string& friendOpenId, const std::string& title,
                                 const std::string& summary, const std::string& targetUrl,
                                 const std::string& imageUrl, const std::string& previewText,
                                 const std::string& gameTag, const std::string& extInfo);
    bool ObSendToMirraGameFriend(int act, const std::string& friendOpenId, const std::string& title,
                                 const std::string& summary, const std::string& targetUrl,
                                 const std::string& imageUrl, const std::string& previewText,
                                 const std::string& gameTag);
    void ObAddGameFriendToMirra(const std::string& openId, const std::string& label,
                                const std::string& message);
    void ObJoinMirraGroup(const std::string& groupKey);
    void ObBindMirraGroup(const std::string& unionId, const std::string& unionName, const std::string& zoneId,
                          const std::string& signature);
    bool ObQueryMirraMyInfo();
    bool ObQueryMirraGameFriendsInfo();

    // Pictures are `length` bytes at `data` (null or a negative length sends none).
    void ObSendToHalvex(const std::string& title, const std::string& desc, const std::string& mediaTagName,
                        const unsigned char* data, int length, const std::string& messageExt);
    void ObSendToHalvexWithUrl(_ePonduScene scene, const std::string& title, const std::string& desc,
                               const std::string& url, const std::string& mediaTagName,
                               const unsigned char* data, int length, const std::string& messageExt);
    void ObSendToHalvexWithPhoto(_ePonduScene scene, const std::string& mediaTagName,
                                 const unsigned char* data, int length);
    void ObSendToHalvexWithPhoto(_ePonduScene scene, const std::string& mediaTagName,
                                 const unsigned char* data, int length, const std::string& messageExt,
                                 const std::string& messageAction);
    void ObSendToHalvexWithMusic(_ePonduScene scene, const std::string& title, const std::string& desc,
                                 const std::string& musicUrl, const std::string& musicDataUrl,
                                 const std::string& mediaTagName, const unsigned char* data, int length,
                                 const std::string& messageExt, const std::string& messageAction);
    // Native order: open id, title, description, media id, message extension,
    // media tag name, extra info; Java gets the media id after the tag name.
    bool ObSendToHdGameFriend(const std::string& friendOpenId, const std::string& title,
                              const std::string& desc, const std::string& mediaId,
                              const std::string& messageExt, const std::string& mediaTagName,
                              const std::string& extInfo);
    bool ObSendToHdGameFriend(const std::string& friendOpenId, const std::string& title,
                              const std::string& desc, const std::string& mediaId,
                              const std::string& messageExt, const std::string& mediaTagName);
    bool ObQueryHdMyInfo();
    bool ObQueryHdGameFriendsInfo();
    // The body and the button stay the caller's.
    bool ObSendMessageToPonduGameCenter(const std::string& friendOpenId, const std::string& title,
                                        const std::string& content, HdMessageTypeInfo* type,
                                        HdMessageButton* button, const std::string& extInfo);

    void ObShowNotice(const std::string& scene);
    void ObHideScrollNotice();
    std::vector<NoticeInfo> ObGetNoticeData(const std::string& scene);
    void ObOpenUrl(const std::string& url);
    bool ObOpenActivityCenter(const std::string& param);
    void ObShowAD(_eADType type);
    void ObCloseAD(_eADType type);
    bool ObFeedback(const std::string& game, const std::string& body);
    void ObFeedback(const std::string& body);
    void ObReportEvent(const std::string& name, const std::string& body, bool isRealTime);
    void ObReportEvent(const std::string& name, const std::vector<KVPair>& pairs, bool isRealTime);
    void ObEnableCrashReport(bool rdmEnable, bool mtaEnable);
    void ObTestSpeed(const std::vector<std::string>& addresses);
    void ObGetNearbyPersonInfo();
    bool ObCleanLocation();
    bool ObGetLocationInfo();
    void ObStartCommonUpdate();
    void ObStartSaveUpdate();
    void ObCheckNeedUpdate();

    // The calling thread's environment (attached on first use); null without a VM.
    jni::JNIEnv* attachEnv() const;
    jni::jclass apiClass() const { return m_apiClass; }
    jni::jclass loginRetClass() const { return m_loginRetClass; }

  private:
    ObPlatform() = default;
    template <class Record, class Deliver>
    void deliver(Record record, Deliver deliver);

    mutable std::mutex m_mutex;
    ObPlatformObserver* m_observer = nullptr;
    ObADObserver* m_adObserver = nullptr;
    std::atomic<jni::JavaVM*> m_vm{nullptr};
    WakeupRet m_wakeup;
    loginRet_ m_login;
    bool m_needDelayWakeupNotify = false;
    bool m_needDelayLoginNotify = false;
    uint64_t m_arrivals = 0;  // the order kept results came in
    uint64_t m_wakeupArrival = 0;
    uint64_t m_loginArrival = 0;
    ObSaveUpdateObserver* m_saveUpdateObserver = nullptr;
    jni::jclass m_apiClass = nullptr;       // global
    jni::jclass m_loginRetClass = nullptr;  // global
};
