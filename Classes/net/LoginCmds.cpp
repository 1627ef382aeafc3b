#include "LoginCmds.h"

#include <cstdlib>
#include <cstring>

namespace net {
namespace login {

namespace {

Bytes header(uint8_t cmd, uint8_t para, uint32_t size) {
    Bytes bytes(size, 0);
    bytes[0] = cmd;
    bytes[1] = para;
    return bytes;
}

void put32(Bytes& bytes, size_t offset, uint32_t value) {
    Cmd::putLE32(bytes.data(), offset, value);
}

// A text id read as a number; anything that is not one reads as 0.
uint32_t textNumber(const std::string& text) {
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str()) {
        return 0;
    }
    return static_cast<uint32_t>(v);
}

// Both links share 34 texts; codes 8, 9 and 16 differ. Code 19 has no row.
const char* const kCommon[35] = {
    "未知错误",
    "版本错误",
    "UUID登陆方式没有实现",
    "数据库出错",
    "帐号密码错误",
    "修改密码成功",
    "ID正在被使用中",
    "ID被封",
    nullptr,  // 8
    nullptr,  // 9
    "账号已经存在",
    "注册账号成功",
    "角色名称重复",
    "用户档案不存在",
    "用户名重复",
    "连接超时",
    nullptr,  // 16
    "服务器验证异常",
    "帐号被锁定",
    nullptr,  // 19: no row of its own
    "新账号不允许登入旧的游戏区",
    "登录UUID错误",
    "角色已登录战区,不允许创建角色",
    "跨区登陆验证失败",
    "登录矩阵卡密码错误",
    "提示玩家需要输入矩阵卡密码",
    "提示玩家矩阵卡被锁（六个小时后解锁）",
    "与矩阵卡验证服务器失去连接,无法进行矩阵卡验证",
    "旧帐号不允许登陆新区",
    "图形验证连续错误3次,角色被锁定",
    "LOGIN_RETURN_VELDRUM_PASSWORDERROR",
    "LOGIN_RETURN_VELDRUM_DOWN",
    "服务器繁忙",
    "帐号被封停",
    "图形验证连续错误9次，角色被锁定",
};

const char* refusalText(unsigned code, const char* c8, const char* c9, const char* c16) {
    switch (code) {
        case 8:
            return c8;
        case 9:
            return c9;
        case 16:
            return c16;
        default:
            break;
    }
    if (code >= 35 || kCommon[code] == nullptr) {
        return kCommon[0];
    }
    return kCommon[code];
}

}  // namespace

void putText(Bytes& bytes, size_t offset, size_t size, const std::string& text) {
    if (size == 0 || offset + size > bytes.size()) {
        return;
    }
    std::memset(bytes.data() + offset, 0, size);
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(bytes.data() + offset, text.data(), n);
}

void putLE16(Bytes& bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

bool parseGatewayReply(const uint8_t* bytes, uint32_t length, GatewayReply& reply) {
    reply = GatewayReply();
    if (bytes == nullptr || length < kGatewayReplySize) {
        return false;
    }
    const uint8_t k = bytes[98];
    if (k > kMaxKeyOffset) {
        return false;
    }
    reply.words[0] = Cmd::getLE32(bytes, 10);
    reply.words[1] = Cmd::getLE32(bytes, 14);
    reply.flag = Cmd::getLE32(bytes, 18);
    // 16 bytes on the wire, 15 characters kept: a dotted IPv4 text never needs more.
    const size_t n = strnlen(reinterpret_cast<const char*>(bytes + 22), sizeof(reply.address) - 1);
    std::memcpy(reply.address, bytes + 22, n);
    reply.address[n] = '\0';
    reply.port = Cmd::getLE16(bytes, 38);
    std::memcpy(reply.key, bytes + kKeyBlockOffset + k, sizeof(reply.key));
    return true;
}

Bytes flVersion() {
    Bytes b = header(kFlCmd, kFlVersion, kFlVersionSize);
    put32(b, 14, kVersion);
    return b;
}

Bytes flAccountLogin(const std::string& account, const std::string& password, uint16_t zone,
                     const std::string& mac, int32_t accid, const std::string& token) {
    Bytes b = header(kFlCmd, kFlAccountLogin, kFlAccountLoginSize);
    putText(b, 10, 48, account);
    putText(b, 58, 33, password);
    b[91] = 5;
    b[92] = 0;
    putLE16(b, 93, zone);
    putText(b, 102, 13, mac);
    Cmd::putLE64(b.data(), 173, static_cast<uint64_t>(static_cast<int64_t>(accid)));
    putText(b, 181, 17, token);
    return b;
}

Bytes flDeviceLogin(const std::string& account, uint16_t zone) {
    Bytes b = header(kFlCmd, kFlDeviceLogin, kFlDeviceLoginSize);
    putText(b, 10, 48, account);
    b[91] = 5;
    b[92] = 0;
    putLE16(b, 93, zone);
    putLE16(b, 156, 0);
    b[167] = 2;
    b[168] = 0;
    return b;
}

Bytes flPlatformLogin(int platform, const std::string& openid, uint16_t zone, const std::string& appid,
                      const std::string& appkey, const std::string& accessToken) {
    if (platform < 1 || platform > 3) {
        return Bytes();
    }
    Bytes b = header(kFlCmd, static_cast<uint8_t>(kFlPlatformLoginBase + platform), kFlPlatformLoginSize);
    putText(b, 10, 48, openid);
    b[91] = 5;
    b[92] = 0;
    putLE16(b, 93, zone);
    putLE16(b, 144, 2);
    putText(b, 174, 48, appid);
    putText(b, 222, 48, appkey);
    putText(b, 270, 48, openid);
    putText(b, 318, 1024, accessToken);
    b[1342] = 1;
    return b;
}

Bytes gwVersion() {
    Bytes b = header(kGwVersionId & 0xFF, kGwVersionId >> 8, kGwVersionSize);
    put32(b, 14, kVersion);
    return b;
}

Bytes gwLogin(const GatewayLogin& in) {
    Bytes b = header(kGwLoginId & 0xFF, kGwLoginId >> 8, kGwLoginSize);
    put32(b, 10, in.words[0]);
    put32(b, 14, in.words[1]);
    b[18] = in.logoType;
    put32(b, 19, in.gatewayFlag);
    putText(b, 23, 48, in.account);
    putText(b, 71, 16, in.password);
    b[87] = 0;
    put32(b, 88, in.wifi ? 1 : 0);
    put32(b, 92, textNumber(in.rechannelId));
    put32(b, 96, textNumber(in.channelId));
    putLE16(b, 100, static_cast<uint16_t>(in.platform >= 1 && in.platform <= 3 ? in.platform : 0));
    putLE16(b, 102, 1);
    putText(b, 104, 1024, in.accessToken);
    putText(b, 1128, 1024, in.payToken);
    putText(b, 2152, 48, in.appid);
    putText(b, 2200, 48, in.appkey);
    putText(b, 2248, 1024, in.pf);
    putText(b, 3272, 1024, in.pfKey);
    putText(b, 4296, 64, in.telecom);
    putText(b, 4360, 64, in.wifi ? "WIFI" : "2G/3G");
    putText(b, 4424, 64, in.clientVersion);
    putText(b, 4488, 64, in.deviceType);
    put32(b, 4552, in.lastValue);
    return b;
}

const char* flRefusalText(unsigned code) {
    return refusalText(code, "服务器维护中", "用户满", "授权失效");
}

const char* gwRefusalText(unsigned code) {
    return refusalText(code, "网关服务器未开", "本区已满,请选择新区", "计费失败");
}

}  // namespace login
}  // namespace net
