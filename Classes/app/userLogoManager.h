#pragma once
// The cached platform login data of the application shell: the login platform
// and the strings the publisher's SDK returned at login. The open id, tokens
// and keys are secrets of the player and the game: they go to the server in
// requests but are never written to a log.
//
// Least form: the login flow fills the cache through `setLoginData`; the
// publisher platform's app id and app key are settings of the platform bridge,
// read from the stored settings under "PlatformAppId" and "PlatformAppKey"
// (empty when absent). The rest of the login data grows with the login flow.
#include <string>

#include "Singleton.h"

class userLogoManager : public Zov::Singleton<userLogoManager> {
  public:
    struct LoginData {
        int platform = 3;  // 1 the instant-messaging service, 2 its chat service, 3 other
        std::string openid;
        std::string accessToken;
        std::string payToken;
        std::string pf;
        std::string pf_key;
    };

    static constexpr const char* kAppIdKey = "PlatformAppId";
    static constexpr const char* kAppKeyKey = "PlatformAppKey";

    userLogoManager() = default;
    ~userLogoManager() override = default;

    void setLoginData(const LoginData& data) { _data = data; }

    int platform() const { return _data.platform; }
    const std::string& openid() const { return _data.openid; }
    const std::string& accessToken() const { return _data.accessToken; }
    const std::string& payToken() const { return _data.payToken; }
    const std::string& pf() const { return _data.pf; }
    const std::string& pf_key() const { return _data.pf_key; }
    // Settings of the platform bridge.
    std::string appid() const;
    std::string appkey() const;

  private:
    LoginData _data;
};
