/*
 * Builds the version and sign-in commands for the login server and the gateway as fixed-size byte
 * records, and reads the login server's reply and refusal codes. Each builder starts from
 * header(), writes its fields at fixed offsets in one chain and ends with take(), which yields the
 * bytes. Refusal texts come from one table for both links, with three codes filled in per link.
 * Nothing here keeps state between calls.
 */
#include "LoginCmds.h"

#include <cstdlib>
#include <cstring>

#include "RecordReader.h"

namespace net {
namespace login {

namespace {

// A zero-filled record of `size` bytes that begins with its command and parameter byte.
Zov::RecordWriter header(uint8_t cmd, uint8_t para, uint32_t size) {
    Zov::RecordWriter w(size);
    w.u8(0, cmd).u8(1, para);
    return w;
}

// A text id read as a number; anything that is not one reads as 0.
uint32_t textNumber(const std::string& text) {
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // end stays at the start when no digits were found. Only a leading number is needed, so "12ab"
    // gives 12 and "ab" gives 0.
    if (end == text.c_str()) {
        return 0;
    }
    // Keeps the low 32 bits: "-1" becomes 4294967295 and "4294967296" becomes 0.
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
    // The bound is tested first, so the table is never indexed past 34. Codes 8, 9 and 16 have
    // returned by now, which leaves 19 as the one empty row to reach here.
    if (code >= 35 || kCommon[code] == nullptr) {
        return kCommon[0];
    }
    return kCommon[code];
}

}  // namespace

bool parseGatewayReply(const uint8_t* bytes, uint32_t length, GatewayReply& reply) {
    // Cleared before the first check, so a refused reply never leaves values from an earlier one.
    reply = GatewayReply();
    if (bytes == nullptr || length < kGatewayReplySize) {
        return false;
    }
    Zov::RecordReader r(bytes, length);
    r.skip(sizeof(Cmd::NullCmd));
    reply.words[0] = r.u32();
    reply.words[1] = r.u32();
    reply.flag = r.u32();
    // 16 bytes on the wire, 15 characters kept: a dotted IPv4 text never needs more.
    r.text(16, reply.address, sizeof(reply.address));
    reply.port = r.u16();
    // The key floats inside a 58-byte block at offset 40, and the byte at 98 says where it starts.
    // With k = 50 the key is block bytes 50 to 57, record bytes 90 to 97, the last that fit; k =
    // 51 would take in the offset byte itself.
    const uint8_t* keyBlock = r.bytes(kKeyBlockSize);
    const uint8_t k = r.u8();
    if (!r.ok() || keyBlock == nullptr || k > kMaxKeyOffset) {
        // The fields before the key are already filled, so they are wiped again.
        reply = GatewayReply();
        return false;
    }
    std::memcpy(reply.key, keyBlock + k, sizeof(reply.key));
    return true;
}

uint8_t refusalCode(const uint8_t* bytes, uint32_t length) {
    Zov::RecordReader r(bytes, length);
    r.skip(sizeof(Cmd::NullCmd));
    return r.u8();
}

Bytes flVersion(uint32_t version) {
    return header(kFlCmd, kFlVersion, kFlVersionSize).u32(14, version).take();
}

Bytes flAccountLogin(const std::string& account, const std::string& password, uint16_t zone,
                     const std::string& mac, int32_t accid, const std::string& token) {
    // The offsets and widths must stay within the record size: the token at 181 takes 17 bytes and
    // ends at 198, kFlAccountLoginSize. accid is widened with its sign, so -1 fills all eight
    // bytes with 0xFF.
    return header(kFlCmd, kFlAccountLogin, kFlAccountLoginSize)
        .text(10, 48, account)
        .text(58, 33, password)
        .u8(91, 5)
        .u8(92, 0)
        .u16(93, zone)
        .text(102, 13, mac)
        .u64(173, static_cast<uint64_t>(static_cast<int64_t>(accid)))
        .text(181, 17, token)
        .take();
}

Bytes flDeviceLogin(const std::string& account, uint16_t zone) {
    // Same account, zone and fixed-byte offsets as the account login, but in a 189-byte record
    // with no password or token.
    return header(kFlCmd, kFlDeviceLogin, kFlDeviceLoginSize)
        .text(10, 48, account)
        .u8(91, 5)
        .u8(92, 0)
        .u16(93, zone)
        .u16(156, 0)
        .u8(167, 2)
        .u8(168, 0)
        .take();
}

Bytes flPlatformLogin(int platform, const std::string& openid, uint16_t zone, const std::string& appid,
                      const std::string& appkey, const std::string& accessToken) {
    // The platform is part of the parameter byte, 100 to 102, so another value would name a
    // different command. Callers must check for an empty result before sending.
    if (platform < 1 || platform > 3) {
        return Bytes();
    }
    // The openid goes out twice, at 10, where the other sign-ins put the account, and at 270.
    return header(kFlCmd, static_cast<uint8_t>(kFlPlatformLoginBase + platform), kFlPlatformLoginSize)
        .text(10, 48, openid)
        .u8(91, 5)
        .u8(92, 0)
        .u16(93, zone)
        .u16(144, 2)
        .text(174, 48, appid)
        .text(222, 48, appkey)
        .text(270, 48, openid)
        .text(318, 1024, accessToken)
        .u8(1342, 1)
        .take();
}

Bytes gwVersion(uint32_t version) {
    // A gateway id is split low byte first: 2049 is 0x0801, so the record begins with 1, then 8.
    return header(kGwVersionId & 0xFF, kGwVersionId >> 8, kGwVersionSize).u32(14, version).take();
}

Bytes gwLogin(const GatewayLogin& in) {
    // Both channel ids are text in the input but numbers on the wire. A platform outside 1 to 3 is
    // sent as 0 rather than refused, unlike in flPlatformLogin. The last field, at 4552, ends the
    // record at 4556.
    return header(kGwLoginId & 0xFF, kGwLoginId >> 8, kGwLoginSize)
        .u32(10, in.words[0])
        .u32(14, in.words[1])
        .u8(18, in.logoType)
        .u32(19, in.gatewayFlag)
        .text(23, 48, in.account)
        .text(71, 16, in.password)
        .u8(87, 0)
        .u32(88, in.wifi ? 1 : 0)
        .u32(92, textNumber(in.rechannelId))
        .u32(96, textNumber(in.channelId))
        .u16(100, static_cast<uint16_t>(in.platform >= 1 && in.platform <= 3 ? in.platform : 0))
        .u16(102, 1)
        .text(104, 1024, in.accessToken)
        .text(1128, 1024, in.payToken)
        .text(2152, 48, in.appid)
        .text(2200, 48, in.appkey)
        .text(2248, 1024, in.pf)
        .text(3272, 1024, in.pfKey)
        .text(4296, 64, in.telecom)
        .text(4360, 64, in.wifi ? "WIFI" : "2G/3G")
        .text(4424, 64, in.clientVersion)
        .text(4488, 64, in.deviceType)
        .u32(4552, in.lastValue)
        .take();
}

const char* flRefusalText(unsigned code) {
    return refusalText(code, "服务器维护中", "用户满", "授权失效");
}

const char* gwRefusalText(unsigned code) {
    return refusalText(code, "网关服务器未开", "本区已满,请选择新区", "计费失败");
}

}  // namespace login
}  // namespace net
