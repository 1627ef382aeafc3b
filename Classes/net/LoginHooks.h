#pragma once
// What the log-in road and the player-property handler ask of the areas above
// the session: the login data and session flags of the application shell, its
// quit dialog and login screen, the toasts, the panel registry, and the player
// data. Like SessionHooks, each area fills its entries when it is set up (the
// shell's `app::installSessionServices`); an entry left empty does nothing or
// answers the default shown. Main thread, except where the job thread is named.
#include <cstdint>
#include <functional>
#include <string>

namespace net {

// The login data of the shell, read by the job thread when it signs in.
struct LoginData {
    int logoType = 0;  // 1 the maker's own account login, 0 otherwise
    std::string account;
    std::string mac;
    int accid = 0;
    std::string token;
    std::string appid;
    std::string appkey;
    std::string openid;
    std::string accessToken;
    int platform = 0;  // 1, 2 or 3
    std::string payToken;
    std::string pf;
    std::string pf_key;
    std::string rechannelId;
    std::string channelId;
    std::string devicetype;
    uint32_t lastValue = 0;  // the gateway log-in's last field
};

struct LoginHooks {
    // Job thread: the login data and the flags a sign-in reads.
    std::function<LoginData()> loginData;
    std::function<bool()> getInNet;  // default false
    std::function<std::string()> getuuid;
    std::function<int()> getzone;  // default 0
    std::function<bool()> isWifiConnect;
    std::function<std::string()> telecomOperator;
    std::function<std::string()> showClientVersion;

    // Session flags.
    std::function<void(int)> setIsMaintenance;
    std::function<void(unsigned)> setForceUpdate;
    std::function<int()> getIsTestVersion;  // default 0
    std::function<void(int)> setIsTestVersion;

    // Notices, dialogs and the login screen.
    std::function<void(const char* text, int type, float delay)> showmsg;
    std::function<void(int type)> showQuitGameLayer;
    std::function<bool()> isLoginScreenOpen;  // EnterGameLayer is the open login panel
    std::function<void()> reloadLogin;
    std::function<void()> waitTurnToLogoScene;

    // Panel registry and pending requests.
    std::function<void(bool)> removeLoadingPanel;
    std::function<void(int type)> receiveMsg;  // NetErrorManager::receiveMsg
    std::function<void(const char* scene)> switchToScene;
    std::function<void()> addDebugViewToCurrentScene;

    // Player data and session data.
    std::function<bool()> hasMainCharacter;  // getMainCharacter() is not null
    std::function<void(int kind)> reqGoldInfo;
    std::function<void(const uint8_t* record)> setMainData;  // the 105-byte main record
    std::function<void()> initCharacterData;
    std::function<void(uint32_t)> setCountDown;
    std::function<void(uint64_t)> setRefreshStrengthTime;
    std::function<void(uint32_t)> setZeroInfo;
    std::function<void(uint64_t)> setLoadTime;
    std::function<void(bool)> setIsOpenGM;
    std::function<void(bool)> setIsLogin;  // DataPool::m_bIsLogin
    std::function<void()> resetFailNum;    // the login cache's failure count

    // Screens the main record and the level-up refresh when they are open.
    std::function<void()>
        refreshGameMainUi;  // reloadPlayerInfo, buttonStateWithInx(-1), updateNewSpriteState
    std::function<void()> refreshEnterBattleTips;
    std::function<void()> refreshPVEList2;
    std::function<bool()> getInBattle;                           // default false
    std::function<bool()> enterBattleTipsHidesLevelUp;           // open and getNotShowLevelupPanel
    std::function<void(const uint8_t* record)> showRoleLevelUp;  // the record after the level-up
};

// The one set of hooks.
LoginHooks& loginHooks();

// Settings of the login servers, read by the job thread: the zone
// configuration's list in id order.
struct LoginServer {
    int id = 0;
    std::string ip;
    uint16_t port = 0;
};

}  // namespace net
