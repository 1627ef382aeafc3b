#pragma once
// The game's side of the maker's Java platform class "nulbix/com/Platform"
// and the thin layer over the publisher SDK (ObPlatform) that the rest of the
// game calls: the device facts the Java side reports at start, the Java
// statics the game invokes (payment, pushes, web pages, update state, the data
// channel, sharing), the login entry, and the handlers of the SDK's results
// (the login tokens, error toasts, wake-ups, shares, friend lists).
//
// Every operation is static. Calls into Java run on the main thread; a Java
// static that cannot be looked up is skipped, and a Java exception left by a
// call is cleared with the method's name logged. The natives the Java side
// calls copy their arguments and post the work to the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "ObPlatformRecords.h"

struct FriendInfo;

// What the Java side reports once at start-up (`systemInfo`), read-only after.
struct AppSysInfo {
    std::string channel;
    std::string versionCode;
    std::string versionName;  // the version shown to the player
    std::string model;
    std::string os;
    std::string sdCardPath;  // empty without a card
    std::string carrier;     // the carrier's two-digit network code
    std::string ip;
    bool wifi = false;
};

class MovraThirdPlatform {
  public:
    static constexpr const char* kJavaClass = "nulbix/com/Platform";
    // The game's login platforms; the SDK numbers them the other way round.
    static constexpr int kMirra = 1;
    static constexpr int kHalvex = 2;
    // Operation kinds kept in gameconfig while a platform request is out.
    enum OperateType {
        kOpNone = 0,
        kOpLogin = 1,
        kOpPayToken = 2,
        kOpRefresh = 3,
        kOpAutoLogin = 4,
        kOpRelogin = 5
    };

    virtual ~MovraThirdPlatform() = default;

    // A copy of the device facts (guarded: the Java side writes them).
    static AppSysInfo appSysInfo();
    static void setAppSysInfo(const AppSysInfo& info);

    // ---- the maker's Java statics --------------------------------------------
    static void set_zoneId(int zone);
    static void openUrl(const std::string& url);
    static void feedBackAction();
    static void pushMessage(const std::string& text, int64_t delaySeconds, int id);
    static void pushMessage(const std::string& text, const std::string& day, const std::string& hour,
                            const std::string& minute, int id);
    static void removeAllMessage();
    static void startLocNotice();
    static void startUpdateWithState(int state);
    static void pushDataCPlusToJava(int code, const std::string& text);
    // Only the first three texts reach Java.
    static void VnSendToHalvexShare(const std::string& title, const std::string& desc, const std::string& tag,
                                    const std::string& imagePath = std::string());
    static void VnSendToMirraWithPhoto(int scene, const std::string& picturePath);
    static void VnSendToHalvexWithPhoto(int scene, const std::string& tag, const std::string& picturePath);
    // Starts a login or token refresh: kinds 1 Mirra, 2 Halvex, 3 automatic,
    // 4 refresh, 5 the Java side's own login, 7 re-login while running.
    static void loginWithId(int kind);
    // Pauses the director (the payment screen covers the game), sends the
    // zone, then the Java "pay".
    static void pay(int kind, const std::string& text);

    // ---- forwarded to the publisher SDK ------------------------------------
    static void VnOpenUrl(const std::string& url);
    static void VnLogOut();
    // How many log-outs the game asked for (the session's checks read it).
    static int logOutCount();
    static void VnSendToMirraGameFriend(int act, const std::string& friendOpenId, const std::string& title,
                                        const std::string& summary, const std::string& targetUrl,
                                        const std::string& imageUrl, const std::string& previewText,
                                        const std::string& gameTag);
    static void VnSendToHdGameFriend(const std::string& friendOpenId, const std::string& title,
                                     const std::string& desc, const std::string& mediaId,
                                     const std::string& messageExt, const std::string& mediaTagName);
    static void VnSendToMirraShare(int scene, const std::string& title, const std::string& desc,
                                   const std::string& url, const std::string& mediaTagName, int thumbId);
    // Is the Mirra app (1) or the Halvex app (2) installed; false otherwise.
    static bool VnIsPlatformInstalled(int platform);
    static std::string VnGetRegisterChannelId();
    static std::string VnGetChannelId();
    static void VnProfile(int platform);
    static void VnFriendsDetain(int platform);
    static int showNoticeWithId(int id);
    // Binds a guild to a Mirra group, signed with the platform app key.
    static void VnBindMirraGroup(const std::string& guildId, const std::string& guildName);

    // ---- the rest ----------------------------------------------------------
    static std::string getSDCardPath();
    static std::string getNetworkIp();
    // Back to the game-enter screen unless the login or game-enter scene is on.
    static void exitToLoginLayer();

    // ---- the SDK's results (main thread) -------------------------------------
    static void VnLoginNotify(const loginRet_& ret);
    static void VnloginPlatformOK(int platform, const std::string& accessToken, const std::string& payToken,
                                  const std::string& refreshToken, const std::string& openId, int flag,
                                  const std::string& pf, const std::string& pfKey, const std::string& appId,
                                  const std::string& appKey, const std::string& offerId, int operateType);
    static void VnERROR_Ret(int code);
    static void VnOnWakeupNotify(int flag, int sdkPlatform);
    static void VnShareToGameFriendCallBack(int flag);
    static void VnFriendsDetainCallBack(const std::vector<FriendInfo>& friends);

    // The SDK's platform number for a game one (1 <-> 2; others 0), and back.
    static int toSdkPlatform(int gamePlatform);
    static int toGamePlatform(int sdkPlatform);
    // The toast of an SDK result code (empty: none); -1 depends on the share kind.
    static std::string errorText(int code, int shareType);
};
