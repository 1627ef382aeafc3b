#pragma once
// The commands of the log-in road: the login server's version, the three
// sign-ins, its gateway reply and refusal; the gateway's version and log-in.
// Commands are built as zero-filled byte records at their fixed offsets, so a
// byte the layout does not name is always zero; FORMAT.md gives every layout.
#include <cstdint>
#include <string>
#include <vector>

#include "NullCmd.h"

namespace net {
namespace login {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kVersion = 14052201;

// Login-server command byte and its parameters.
constexpr uint8_t kFlCmd = 104;
constexpr uint8_t kFlRefusal = 3;
constexpr uint8_t kFlGatewayReply = 4;
constexpr uint8_t kFlAccountLogin = 2;
constexpr uint8_t kFlDeviceLogin = 20;
constexpr uint8_t kFlVersion = 120;
constexpr uint8_t kFlPlatformLoginBase = 99;  // + platform code 1, 2 or 3

constexpr uint32_t kFlVersionSize = 18;
constexpr uint32_t kFlAccountLoginSize = 198;
constexpr uint32_t kFlDeviceLoginSize = 189;
constexpr uint32_t kFlPlatformLoginSize = 1343;
constexpr uint32_t kGatewayReplySize = 99;  // through the key offset at 98
constexpr uint32_t kKeyBlockOffset = 40;
constexpr uint32_t kKeyBlockSize = 58;
constexpr uint32_t kMaxKeyOffset = 50;  // 8 key bytes must lie inside the 58-byte key block

// Gateway commands of the log-in.
constexpr uint32_t kGwVersionId = 2049;  // stUserVerifyVerCmd
constexpr uint32_t kGwLoginId = 2052;    // stIphoneLoginUserCmd
constexpr uint32_t kGwVersionSize = 18;
constexpr uint32_t kGwLoginSize = 4556;

// What the 104/4 reply carries, read within its length.
struct GatewayReply {
    uint32_t words[2] = {0, 0};
    uint32_t flag = 0;
    char address[16] = {};  // always NUL-terminated: an IPv4 text has at most 15 characters
    uint16_t port = 0;
    uint8_t key[8] = {};
};

// False for a reply shorter than 99 bytes or with a key offset above 50.
bool parseGatewayReply(const uint8_t* bytes, uint32_t length, GatewayReply& reply);
// The code byte of a refusal (104/3 or 2050); a refusal too short to hold it reads as 0.
uint8_t refusalCode(const uint8_t* bytes, uint32_t length);

// The client version at 14 (FlCmdHandler::getVersion; kVersion unless the
// zone configuration asks for the installed version code).
Bytes flVersion(uint32_t version = kVersion);
Bytes flAccountLogin(const std::string& account, const std::string& password, uint16_t zone,
                     const std::string& mac, int32_t accid, const std::string& token);
Bytes flDeviceLogin(const std::string& account, uint16_t zone);
// Empty for a platform code other than 1, 2 or 3.
Bytes flPlatformLogin(int platform, const std::string& openid, uint16_t zone, const std::string& appid,
                      const std::string& appkey, const std::string& accessToken);

Bytes gwVersion(uint32_t version = kVersion);

struct GatewayLogin {
    uint32_t words[2] = {0, 0};  // sent for the account login only
    uint8_t logoType = 0;
    uint32_t gatewayFlag = 0;
    std::string account;
    std::string password;
    bool wifi = false;
    std::string rechannelId;
    std::string channelId;
    int platform = 0;
    std::string accessToken;
    std::string payToken;
    std::string appid;
    std::string appkey;
    std::string pf;
    std::string pfKey;
    std::string telecom;
    std::string clientVersion;
    std::string deviceType;
    uint32_t lastValue = 0;
};
Bytes gwLogin(const GatewayLogin& login);

// Refusal texts by code; a code without a row (19, 35 and above) gives the text of code 0.
const char* flRefusalText(unsigned code);
const char* gwRefusalText(unsigned code);

}  // namespace login
}  // namespace net
