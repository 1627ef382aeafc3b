#pragma once
// What the session asks of the application shell above it: the login data and
// device facts a sign-in reads, the session flags, the toasts, the quit dialog
// and login screen, and the panel registry's overlay and prompts. The session
// sits below the shell, so it holds one listener whose base methods answer the
// defaults given here; the shell implements it once and installs it at
// start-up (`net::setSessionListener`). Main thread, except where the job
// thread is named.
#include <cstdint>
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

class SessionListener {
  public:
    virtual ~SessionListener() = default;

    // Job thread: the login data and the facts a sign-in reads.
    virtual LoginData loginData() { return LoginData(); }
    virtual bool getInNet() { return false; }
    virtual std::string getuuid() { return std::string(); }
    virtual int getzone() { return 0; }
    virtual bool isWifiConnect() { return false; }
    virtual std::string telecomOperator() { return std::string(); }
    virtual std::string showClientVersion() { return std::string(); }

    // Session flags (gameconfig).
    virtual bool getIsGameRun() { return false; }
    virtual void setIsGameRun(bool /*run*/) {}
    virtual int getIsMaintenance() { return 0; }
    virtual void setIsMaintenance(int /*on*/) {}
    virtual unsigned getForceUpdate() { return 0; }
    virtual void setForceUpdate(unsigned /*value*/) {}

    // Toasts (any thread), the quit dialog and the login screen.
    virtual void showmsg(const char* /*text*/, int /*type*/, float /*delay*/) {}
    virtual void showQuitGameLayer(int /*type*/) {}
    // A platform login of a kind (4 the login and payment token refresh).
    virtual void platformLogin(int /*kind*/) {}
    virtual bool isLoginScreenOpen() { return false; }  // EnterGameLayer is the open login panel
    virtual void reloadLogin() {}
    virtual void waitTurnToLogoScene() {}

    // Panel registry (GuiManager): the wait overlay and the prompts.
    virtual void setIsShowReLogin(bool /*show*/) {}
    virtual void setIsLoginMsg(bool /*on*/) {}
    virtual void addLoadingPanel(bool /*restart*/) {}
    virtual void removeLoadingPanel(bool /*flag*/) {}
    virtual void reConnectToFlserver() {}
    virtual void showLoadingConnect(int /*kind*/) {}
};

// The installed listener; a listener with the default answers until one is
// installed. Installing null restores it. The listener must outlive its use.
SessionListener& sessionListener();
void setSessionListener(SessionListener* listener);

// Settings of the login servers, read by the job thread: the zone
// configuration's list in id order.
struct LoginServer {
    int id = 0;
    std::string ip;
    uint16_t port = 0;
};

}  // namespace net
