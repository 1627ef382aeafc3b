#pragma once
// The login data cache: how the player last signed in, kept across runs. The
// platform tokens, open id, pf key, app key and account token live in
// protected storage; everything else in the stored key/value settings under
// "userLogoManager_..." keys. No secret of it is ever written to a log. Main
// thread only; the job thread's sign-in reads `publishedLoginData`, a copy the
// main thread renews whenever the cache changes.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "SessionListener.h"
#include "Singleton.h"

struct ZoneData {
    int id = 0;
    std::string name;
    int noticeId = 0;
    int state = 0;
    std::string stateNew;  // the zone's file-list text
};

class userLogoManager : public Zov::Singleton<userLogoManager> {
  public:
    static constexpr const char* kLastLoginTimeKey = "userLogoManager_lastLoginTime";
    static constexpr const char* kFailNumKey = "userLogoManager_failnum";
    static constexpr const char* kCacheKey = "isUnAndPwCache";
    static constexpr const char* kKickCrcKey = "kickuserCrc";

    userLogoManager();
    ~userLogoManager() override = default;

    // Platform login data: memory when set, else the stored copy.
    std::string accessToken() const;
    std::string payToken() const;
    std::string refreshToken() const;
    std::string openid() const;
    std::string pf() const;
    std::string pf_key() const;
    std::string appid() const;
    std::string appkey() const;
    std::string offerid() const;
    int platform() const;
    int flag() const;

    // Account login data: memory once loadUserData ran, else the stored copy.
    int devid() const;
    std::string account() const;
    int ptid() const;
    int accid() const;
    std::string mac() const;
    std::string action() const;
    int mobile() const;
    std::string token() const;
    std::string devicetype() const;
    std::string imei() const;
    std::string ip() const;
    std::string getCacheThirdLoadName() const;
    const std::string& rechannelId() const { return _rechannelId; }
    const std::string& channelId() const { return _channelId; }
    void setChannelIds(const std::string& rechannel, const std::string& channel);
    // The publisher SDK's registration channel id and channel id, which
    // loadUserData asks for. The platform bridges sit above this library, so
    // the shell installs the two queries at start-up; without one an id is empty.
    using ChannelIdQuery = std::string (*)();
    static void setChannelIdQueries(ChannelIdQuery registerChannelId, ChannelIdQuery channelId);

    bool isCacheUnAndPw() const;
    int getLogoType() const { return _logoType; }
    void setLogoType(int type);
    void checklogoState() { setLogoType(0); }
    int friendCount() const { return _friendCount; }
    void setFriendCount(int n) { _friendCount = n; }

    void loadUserData();
    void setCacheData();
    void add_Vn_ThirdPlatdata(int platform, const std::string& accessToken, const std::string& payToken,
                              const std::string& refreshToken, const std::string& openid, int sdkResult,
                              const std::string& pf, const std::string& pf_key, const std::string& appid,
                              const std::string& appkey, const std::string& offerid);
    void addThirdPlatdata(int devid, const std::string& account, int ptid, int accid, const std::string& mac,
                          const std::string& action, int mobile, const std::string& token,
                          const std::string& devicetype, const std::string& imei, const std::string& ip);
    void clearLogoCache();

    int getFailNum() const;
    void addFailNum();
    void resetFailNum();
    void setLastLoginTime(int flag);
    double getLastLoginTime() const;
    bool checkCanLogin(bool showToast);

    std::string getkickuserCrc() const;
    void setkickuserCrc(const std::string& crc);

    const std::map<int, ZoneData>& zoneMap();

    // The sign-in's view of the cache, renewed on every change (any thread).
    net::LoginData publishedLoginData() const;
    void publish();

  private:
    // Platform data.
    int _platform = 0;
    std::string _accessToken, _payToken, _refreshToken, _openid;
    int _flag = 0;
    std::string _pf, _pf_key, _appid, _appkey, _offerid;
    std::string _rechannelId, _channelId;
    int _logoType = 0;
    // Account data.
    int _devid = 0;
    std::string _account;
    int _ptid = 0;
    int _accid = 0;
    std::string _mac, _action;
    int _mobile = 0;
    std::string _token, _devicetype, _imei, _ip;
    int _friendCount = 0;
    bool _loaded = false;
    std::map<int, ZoneData> _zoneMap;

    mutable std::mutex _publishedMutex;
    net::LoginData _published;
};
