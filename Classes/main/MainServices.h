#pragma once
// The session as the main screen asks the shell of it: the quit dialog, the
// publisher platform's login and payment, the login screen, the connection,
// the zone's switches and the login cache (with the GM account panel's
// test login). The shell installs its answers; without them every answer is
// the default: nothing done, empty, 0, false, or as noted. What the main
// screen asks of the device, the battle, the player's stores and the feature
// panels has an interface of its own beside this one: DeviceServices.h,
// BattleCalls.h, PlayerQueries.h, CardScreens.h, ItemScreens.h,
// FeatureScreens.h, PublisherServices.h.
#include <cstdint>
#include <string>

namespace mainscreen {

// How the player signed in to the publisher's platform (userLogoManager):
// the open id and the tokens are secrets of the account, never logged.
struct PlatformLoginValues {
    std::string openId;
    std::string accessToken;
    std::string payToken;
    std::string appId;
};

class MainServices {
  public:
    virtual ~MainServices() = default;
    virtual void showQuitGameLayer(int) {}
    virtual void showQuitGameLayerWithStr(int, const std::string&) {}
    // The publisher platform, for the top UI layer's account checks: whether
    // a platform's app is installed (game platform 1 or 2), the platform the
    // player logged in through (0 none), the platform authorisation flag, and
    // a platform login of a kind (4 the token refresh); how the player signed in.
    virtual bool isPlatformInstalled(int) { return true; }
    virtual int loginPlatform() { return 0; }
    virtual int platformAuthFlag() { return 0; }
    virtual void platformLogin(int) {}
    virtual PlatformLoginValues platformLoginValues() { return PlatformLoginValues(); }
    // Hands a code and a text to the maker's Java side; starts a purchase of
    // a pay kind through the publisher platform.
    virtual void pushDataCPlusToJava(int, const std::string&) {}
    virtual void pay(int, const std::string&) {}
    // The login screen (EnterGameLayer), each only while it is open: its
    // restart of the login (link dropped, platform logged out, login cache
    // cleared, login buttons shown) and its handling of a platform error code.
    virtual void restartLoginScreen() {}
    virtual void loginScreenErrorCode(int) {}
    // Ends the session before the start-up scene: the link dropped, the
    // platform logged out, the login cache cleared, the connection state 1
    // (none) and every battle state reset.
    virtual void endSessionForLogo() {}
    // The connection state (GameState; 1 none); the session flags' operation type.
    virtual int connectionState() { return 1; }
    virtual void setOperateType(int) {}
    // The zone: its review mode, payment switch, VIP-club switch
    // (gameconfig::isPelandoOk) and id.
    virtual bool isReview() { return false; }
    virtual bool isPaymodelOk() { return false; }
    virtual bool isPelandoOk() { return false; }
    virtual uint32_t zoneId() { return 0; }
    // The login cache: the cached platform login name (its stored tier's
    // key), cleared (userLogoManager::clearLogoCache), its account name; the
    // test-login mode (gameconfig::setInNet, 1 or 2); a typed account stored
    // as the cached login fields, the login type set to 0 and the cache reloaded.
    virtual std::string cacheThirdLoadName() { return std::string(); }
    virtual void clearLoginCache() {}
    virtual std::string cachedAccount() { return std::string(); }
    virtual void setTestLoginMode(int) {}
    virtual void storeTestAccount(const std::string&) {}
};

// The installed services (defaults when none); not owned.
MainServices& mainServices();
void setMainServices(MainServices* services);

}  // namespace mainscreen
