/*
 * Keeps the login data as members in memory, in the saved settings and secret store, and as a
 * published copy. loadUserData fills the members, the two add methods take new platform data, and
 * clearLogoCache empties it. Each change to the login members ends in publish, which rebuilds the
 * copy that publishedLoginData hands out under a lock. The code also counts failed logins to
 * decide when another try is allowed, and picks the zones open to the current platform.
 */
#include "userLogoManager.h"

#include <climits>
#include <cstdio>

#include "ChatManager.h"
#include "Config.h"
#include "GDController.h"
#include "GameTime.h"
#include "LoginSecretStore.h"
#include "engine/files/UserDefault.h"
#include "notifymanager.h"

namespace {

// Changing one of these strings orphans the value saved under it. The same names serve both
// stores, so the getter, loadUserData and setCacheData have to agree on which store holds a key.
constexpr const char* kPlatform = "userLogoManager_aPlatform";
constexpr const char* kAccessToken = "userLogoManager_accessToken";
constexpr const char* kPayToken = "userLogoManager_paytoken";
constexpr const char* kRefreshToken = "userLogoManager_refreshtoken";
constexpr const char* kOpenid = "userLogoManager_openid";
constexpr const char* kFlag = "userLogoManager_vn_flag";
constexpr const char* kPf = "userLogoManager_pf";
constexpr const char* kPfKey = "userLogoManager_pf_key";
constexpr const char* kAppid = "userLogoManager_appid";
constexpr const char* kAppkey = "userLogoManager_appkey";
constexpr const char* kOfferid = "userLogoManager_offerid";
constexpr const char* kDevid = "userLogoManager_devid";
constexpr const char* kAccount = "userLogoManager_thirdLoadName";
constexpr const char* kPtid = "userLogoManager_ptid";
constexpr const char* kAccid = "userLogoManager_accid";
constexpr const char* kMac = "userLogoManager_mac";
constexpr const char* kAction = "userLogoManager_action";
constexpr const char* kMobile = "userLogoManager_mobile";
constexpr const char* kToken = "userLogoManager_token";
constexpr const char* kDevicetype = "userLogoManager_devicetype";
constexpr const char* kImei = "userLogoManager_imei";
constexpr const char* kIp = "userLogoManager_ip";

userLogoManager::ChannelIdQuery g_registerChannelId = nullptr;
userLogoManager::ChannelIdQuery g_channelId = nullptr;

std::string ask(userLogoManager::ChannelIdQuery query) {
    return query != nullptr ? query() : std::string();
}

engine::UserDefault* settings() {
    return engine::UserDefault::getInstance();
}
std::string plain(const char* key) {
    return settings()->getStringForKey(key);
}
int number(const char* key) {
    return settings()->getIntegerForKey(key, 0);
}
std::string secret(const char* key) {
    return LoginSecretStore::getInstance()->get(key);
}
// An empty member means not held here, so the stored value answers. A member emptied without its
// stored value therefore still yields the old one. isSecret has to match the store setCacheData
// writes that key to.
std::string orStored(const std::string& memory, const char* key, bool isSecret) {
    if (!memory.empty()) {
        return memory;
    }
    return isSecret ? secret(key) : plain(key);
}

}  // namespace

userLogoManager::userLogoManager() = default;

std::string userLogoManager::accessToken() const {
    return orStored(_accessToken, kAccessToken, true);
}
std::string userLogoManager::payToken() const {
    return orStored(_payToken, kPayToken, true);
}
std::string userLogoManager::refreshToken() const {
    return orStored(_refreshToken, kRefreshToken, true);
}
std::string userLogoManager::openid() const {
    return orStored(_openid, kOpenid, true);
}
std::string userLogoManager::pf() const {
    return orStored(_pf, kPf, false);
}
std::string userLogoManager::pf_key() const {
    return orStored(_pf_key, kPfKey, true);
}
std::string userLogoManager::appid() const {
    return orStored(_appid, kAppid, false);
}
std::string userLogoManager::appkey() const {
    return orStored(_appkey, kAppkey, true);
}
std::string userLogoManager::offerid() const {
    return orStored(_offerid, kOfferid, false);
}
// Zero plays the part of the empty text in orStored: with _platform at 0 a saved 2 still answers.
int userLogoManager::platform() const {
    return _platform != 0 ? _platform : number(kPlatform);
}
int userLogoManager::flag() const {
    return _flag != 0 ? _flag : number(kFlag);
}

// From here to ip() the _loaded flag decides instead of emptiness. Once loadUserData has run, a 0
// or empty text in memory is a real answer; before that the stores are read on each call, even if
// the member has been set.
int userLogoManager::devid() const {
    return _loaded ? _devid : number(kDevid);
}
std::string userLogoManager::account() const {
    return _loaded ? _account : plain(kAccount);
}
int userLogoManager::ptid() const {
    return _loaded ? _ptid : number(kPtid);
}
int userLogoManager::accid() const {
    return _loaded ? _accid : number(kAccid);
}
std::string userLogoManager::mac() const {
    return _loaded ? _mac : plain(kMac);
}
std::string userLogoManager::action() const {
    return _loaded ? _action : plain(kAction);
}
int userLogoManager::mobile() const {
    return _loaded ? _mobile : number(kMobile);
}
std::string userLogoManager::token() const {
    return _loaded ? _token : secret(kToken);
}
std::string userLogoManager::devicetype() const {
    return _loaded ? _devicetype : plain(kDevicetype);
}
std::string userLogoManager::imei() const {
    return _loaded ? _imei : plain(kImei);
}
std::string userLogoManager::ip() const {
    return _loaded ? _ip : plain(kIp);
}
std::string userLogoManager::getCacheThirdLoadName() const {
    return plain(kAccount);
}

// Only remembers the two functions; they are called at the next loadUserData, and ids already held
// stay until then. Null is allowed and gives an empty id.
void userLogoManager::setChannelIdQueries(ChannelIdQuery registerChannelId, ChannelIdQuery channelId) {
    g_registerChannelId = registerChannelId;
    g_channelId = channelId;
}

// These ids live in memory alone: setCacheData does not save them, and the next loadUserData
// replaces them with the queries' answers.
void userLogoManager::setChannelIds(const std::string& rechannel, const std::string& channel) {
    _rechannelId = rechannel;
    _channelId = channel;
    publish();
}

bool userLogoManager::isCacheUnAndPw() const {
    return settings()->getBoolForKey(kCacheKey, false);
}

void userLogoManager::setLogoType(int type) {
    _logoType = type;
    publish();
}

// Overwrites the stored fields' members, so values not yet passed to setCacheData are lost.
// _logoType is not stored and keeps its value.
void userLogoManager::loadUserData() {
    _devid = number(kDevid);
    _account = plain(kAccount);
    _ptid = number(kPtid);
    _accid = number(kAccid);
    _mac = plain(kMac);
    _action = plain(kAction);
    _mobile = number(kMobile);
    _token = secret(kToken);
    _devicetype = plain(kDevicetype);
    _imei = plain(kImei);
    _ip = plain(kIp);
    _flag = number(kFlag);
    _platform = number(kPlatform);
    _accessToken = secret(kAccessToken);
    _payToken = secret(kPayToken);
    _refreshToken = secret(kRefreshToken);
    _openid = secret(kOpenid);
    _pf = plain(kPf);
    _pf_key = secret(kPfKey);
    _appid = plain(kAppid);
    _appkey = secret(kAppkey);
    _offerid = plain(kOfferid);
    // The channel ids are the SDK's, asked afresh each time.
    _rechannelId = ask(g_registerChannelId);
    _channelId = ask(g_channelId);
    _loaded = true;
    publish();
}

// Writes the members themselves, not the getters' answers, so an empty secret removes its stored
// entry. The settings are not flushed here; the callers do that once, after setting kCacheKey.
void userLogoManager::setCacheData() {
    engine::UserDefault* s = settings();
    LoginSecretStore* p = LoginSecretStore::getInstance();
    s->setIntegerForKey(kPlatform, _platform);
    p->set(kAccessToken, _accessToken);
    p->set(kPayToken, _payToken);
    p->set(kRefreshToken, _refreshToken);
    p->set(kOpenid, _openid);
    s->setIntegerForKey(kFlag, _flag);
    s->setStringForKey(kPf, _pf);
    p->set(kPfKey, _pf_key);
    s->setStringForKey(kAppid, _appid);
    p->set(kAppkey, _appkey);
    s->setStringForKey(kOfferid, _offerid);
    s->setIntegerForKey(kDevid, _devid);
    s->setStringForKey(kAccount, _account);
    s->setIntegerForKey(kPtid, _ptid);
    s->setIntegerForKey(kAccid, _accid);
    s->setStringForKey(kMac, _mac);
    s->setStringForKey(kAction, _action);
    s->setIntegerForKey(kMobile, _mobile);
    p->set(kToken, _token);
    s->setStringForKey(kDevicetype, _devicetype);
    s->setStringForKey(kImei, _imei);
    s->setStringForKey(kIp, _ip);
}

void userLogoManager::add_Vn_ThirdPlatdata(int platform, const std::string& accessToken,
                                           const std::string& payToken, const std::string& refreshToken,
                                           const std::string& openid, int /*sdkResult*/,
                                           const std::string& pf, const std::string& pf_key,
                                           const std::string& appid, const std::string& appkey,
                                           const std::string& offerid) {
    _platform = platform;
    _accessToken = accessToken;
    _payToken = payToken;
    _refreshToken = refreshToken;
    _openid = openid;
    _pf = pf;
    _pf_key = pf_key;
    _appid = appid;
    _appkey = appkey;
    _offerid = offerid;
    _flag = 1;
    setCacheData();
    settings()->setBoolForKey(kCacheKey, true);
    settings()->flush();
    publish();
}

void userLogoManager::addThirdPlatdata(int devid, const std::string& account, int ptid, int accid,
                                       const std::string& mac, const std::string& action, int mobile,
                                       const std::string& token, const std::string& devicetype,
                                       const std::string& imei, const std::string& ip) {
    _devid = devid;
    _account = account;
    _ptid = ptid;
    _accid = accid;
    _mac = mac;
    _action = action;
    _mobile = mobile;
    _token = token;
    _devicetype = devicetype;
    _imei = imei;
    _ip = ip;
    // Has to run before publish: while _loaded is false, account(), mac() and token() read the
    // stores, and the copy would otherwise carry the previous login.
    setCacheData();
    settings()->setBoolForKey(kCacheKey, true);
    settings()->flush();
    publish();
}

void userLogoManager::clearLogoCache() {
    _platform = _flag = _devid = _ptid = _accid = _mobile = 0;
    _accessToken.clear();
    _payToken.clear();
    _refreshToken.clear();
    _openid.clear();
    _pf.clear();
    _pf_key.clear();
    _appid.clear();
    _appkey.clear();
    _offerid.clear();
    _rechannelId.clear();
    _channelId.clear();
    _account.clear();
    _mac.clear();
    _action.clear();
    _token.clear();
    _devicetype.clear();
    _imei.clear();
    _ip.clear();
    _zoneMap.clear();
    // The emptied members reach the stores before publish runs. In the other order orStored would
    // find them empty, fall back to the old tokens and publish those again.
    setCacheData();
    settings()->setBoolForKey(kCacheKey, false);
    settings()->flush();
    _logoType = 0;
    // The chat history and partner go with the login (the blacklist stays).
    if (ChatManager::exists()) {
        ChatManager::instance()->clearHistory();
    }
    GDController::instance()->clearStep();
    publish();
}

int userLogoManager::getFailNum() const {
    return settings()->getIntegerForKey(kFailNumKey, 0);
}

void userLogoManager::addFailNum() {
    const int n = settings()->getIntegerForKey(kFailNumKey, 1);
    // The stored count may hold any int: it stops at the top.
    settings()->setIntegerForKey(kFailNumKey, n < INT_MAX ? n + 1 : n);
    settings()->flush();
}

void userLogoManager::resetFailNum() {
    settings()->setDoubleForKey(kLastLoginTimeKey, 0.0);
    settings()->setIntegerForKey(kFailNumKey, 0);
    settings()->flush();
}

// A flag of 0 stores 0, which checkCanLogin takes as time zero. A double holds milliseconds
// exactly up to 2^53, where a 32-bit int would overflow after about 25 days.
void userLogoManager::setLastLoginTime(int flag) {
    const double ms = flag != 0 ? static_cast<double>(GameTime::instance()->GetServerMSTime()) : 0.0;
    settings()->setDoubleForKey(kLastLoginTimeKey, ms);
    settings()->flush();
}

double userLogoManager::getLastLoginTime() const {
    return settings()->getDoubleForKey(kLastLoginTimeKey, 0.0);
}

// Fewer than 6 failures never wait, 6 to 8 wait 10 seconds from the last login time, and 9 or more
// wait 300. showToast decides whether a refusal is shown, not the answer.
bool userLogoManager::checkCanLogin(bool showToast) {
    const int n = getFailNum();
    if (n < 6) {
        return true;
    }
    const uint64_t now = GameTime::instance()->GetServerMSTime() / 1000;
    const double stored = getLastLoginTime();
    // The stored text may hold any number: one past the 64-bit range (or
    // infinite) is later than any now, and is not converted.
    const bool beyond = stored >= 18446744073709551616.0;
    // Both times are cut to whole seconds: stored 100900 gives last 100, and with now at 104
    // elapsed is 4. Zero, negative and NaN values give last 0.
    const uint64_t last = stored > 0 && !beyond ? static_cast<uint64_t>(stored) / 1000 : 0;
    // A last login time later than now counts as long past.
    const uint64_t elapsed = beyond || last > now ? UINT64_MAX : now - last;
    char text[128];
    if (n <= 8) {
        if (elapsed >= 10) {
            return true;
        }
        if (showToast) {
            // elapsed is below 10 here, so the unsigned difference stays within 1 to 10; an
            // elapsed of 4 shows 6 seconds.
            std::snprintf(text, sizeof(text), "%d秒后才能重试登录", static_cast<int>(10 - elapsed));
            notifymanager::instance()->showmsg(text, notifymanager::eNotifyType(2), 0.0f);
        }
        return false;
    }
    if (elapsed >= 300) {
        return true;
    }
    if (showToast) {
        const int rest = static_cast<int>(300 - elapsed);
        // Minutes are rounded down: elapsed 100 leaves 200 seconds and shows 3 minutes, while 59
        // seconds left are shown as seconds.
        if (rest >= 60) {
            std::snprintf(text, sizeof(text), "%d分钟后才能重试登录", rest / 60);
        } else {
            std::snprintf(text, sizeof(text), "%d秒后才能重试登录", rest);
        }
        notifymanager::instance()->showmsg(text, notifymanager::eNotifyType(2), 0.0f);
    }
    return false;
}

std::string userLogoManager::getkickuserCrc() const {
    return plain(kKickCrcKey);
}

void userLogoManager::setkickuserCrc(const std::string& crc) {
    settings()->setStringForKey(kKickCrcKey, crc);
    settings()->flush();
}

// Rebuilds the member map on each call and returns a reference to it, so a reference kept from an
// earlier call shows the new content and its old iterators are invalid.
const std::map<int, ZoneData>& userLogoManager::zoneMap() {
    _zoneMap.clear();
    int lo = 0;
    int hi = 9999;
    switch (platform()) {
        case 1:
            lo = 20000, hi = 29999;
            break;
        case 2:
            lo = 40000, hi = 49999;
            break;
        case 3:
            lo = 60000, hi = 69999;
            break;
        default:
            break;
    }
    for (const auto& entry : config::zov()->zone) {
        const config::zov_t::zone_t& zone = entry.second;
        const int id = static_cast<int>(zone.id);
        // Ids 0 to 9999 are open on each platform besides its own range. With platform 2, zones 12
        // and 45000 are kept and 20001 is skipped.
        const bool open = (id >= lo && id <= hi) || (id >= 0 && id <= 9999);
        if (!open) {
            continue;
        }
        ZoneData data;
        data.id = id;
        data.name = zone.name.str();
        data.noticeId = static_cast<int>(zone.noticeid);
        data.state = static_cast<int>(zone.state);
        data.stateNew = zone.statenew.str();
        // If two entries share an id, the later one replaces the earlier.
        _zoneMap[id] = data;
    }
    return _zoneMap;
}

// Goes through the getters, so fields not yet in memory come from the stores; the channel ids have
// no stored form and are taken as they are. Call it after each change to a login member, or
// readers keep the old copy.
void userLogoManager::publish() {
    net::LoginData d;
    d.logoType = _logoType;
    d.account = account();
    d.mac = mac();
    d.accid = accid();
    d.token = token();
    d.appid = appid();
    d.appkey = appkey();
    d.openid = openid();
    d.accessToken = accessToken();
    d.platform = platform();
    d.payToken = payToken();
    d.pf = pf();
    d.pf_key = pf_key();
    d.rechannelId = _rechannelId;
    d.channelId = _channelId;
    d.devicetype = devicetype();
    // Locked only for the assignment, so the reads above, which may reach the stores, do not hold
    // up publishedLoginData.
    std::lock_guard<std::mutex> lock(_publishedMutex);
    _published = d;
}

net::LoginData userLogoManager::publishedLoginData() const {
    std::lock_guard<std::mutex> lock(_publishedMutex);
    return _published;
}
