// The log-in records' text fields: a text is cut to its field with a terminator,
// at most width - 1 bytes, and nothing of it reaches the bytes around the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LoginCmds.h"

namespace {

using net::login::Bytes;

struct Field {
    const char* name;
    std::vector<size_t> offsets;  // one value may fill several fields
    // Counts the terminator too, so a field of width 48 holds at most 47 bytes of text.
    size_t width;
    // Builds the complete record with the given text in this field and fixed values in the others,
    // so two builds can differ only through that text.
    std::function<Bytes(const std::string&)> build;
};

net::login::GatewayLogin gatewayLogin() {
    net::login::GatewayLogin in;
    in.account = "acct";
    in.password = "pw";
    in.accessToken = "access";
    in.payToken = "pay";
    in.appid = "app";
    in.appkey = "key";
    in.pf = "pf";
    in.pfKey = "pfkey";
    in.telecom = "tel";
    in.clientVersion = "1.0";
    in.deviceType = "dev";
    return in;
}

template <typename Member>
std::function<Bytes(const std::string&)> gw(Member member) {
    // Captures the member pointer by value, because the returned function is stored in the static
    // table and is called long after gw() has returned.
    return [member](const std::string& value) {
        net::login::GatewayLogin in = gatewayLogin();
        // Overwrites a single member of the fresh default log-in; the others keep their short
        // texts, so whatever changes in the record comes from this one.
        in.*member = value;
        return net::login::gwLogin(in);
    };
}

const std::vector<Field>& fields() {
    using namespace net::login;
    using GL = GatewayLogin;
    // Offsets count from the start of the record, header included. Many fields touch: the 2052
    // access token ends at 104 + 1024 = 1128, where the pay token begins, so a terminator written
    // one byte too far would land in the next field.
    static const std::vector<Field> table = {
        {"104/2 account",
         {10},
         48,
         [](const std::string& v) { return flAccountLogin(v, "pw", 3, "mac", 7, "tok"); }},
        {"104/2 password",
         {58},
         33,
         [](const std::string& v) { return flAccountLogin("a", v, 3, "mac", 7, "tok"); }},
        {"104/2 mac",
         {102},
         13,
         [](const std::string& v) { return flAccountLogin("a", "pw", 3, v, 7, "tok"); }},
        {"104/2 token",
         {181},
         17,
         [](const std::string& v) { return flAccountLogin("a", "pw", 3, "mac", 7, v); }},
        {"104/20 account", {10}, 48, [](const std::string& v) { return flDeviceLogin(v, 3); }},
        {"104/102 openid",
         {10, 270},
         48,
         [](const std::string& v) { return flPlatformLogin(3, v, 3, "app", "key", "tok"); }},
        {"104/102 appid",
         {174},
         48,
         [](const std::string& v) { return flPlatformLogin(3, "o", 3, v, "key", "tok"); }},
        {"104/102 appkey",
         {222},
         48,
         [](const std::string& v) { return flPlatformLogin(3, "o", 3, "app", v, "tok"); }},
        {"104/102 access token",
         {318},
         1024,
         [](const std::string& v) { return flPlatformLogin(3, "o", 3, "app", "key", v); }},
        {"2052 account", {23}, 48, gw(&GL::account)},
        {"2052 password", {71}, 16, gw(&GL::password)},
        {"2052 access token", {104}, 1024, gw(&GL::accessToken)},
        {"2052 pay token", {1128}, 1024, gw(&GL::payToken)},
        {"2052 appid", {2152}, 48, gw(&GL::appid)},
        {"2052 appkey", {2200}, 48, gw(&GL::appkey)},
        {"2052 pf", {2248}, 1024, gw(&GL::pf)},
        {"2052 pf key", {3272}, 1024, gw(&GL::pfKey)},
        {"2052 telecom", {4296}, 64, gw(&GL::telecom)},
        {"2052 client version", {4424}, 64, gw(&GL::clientVersion)},
        {"2052 device type", {4488}, 64, gw(&GL::deviceType)},
    };
    return table;
}

std::string pattern(size_t length) {
    std::string s(length, 'x');
    for (size_t i = 0; i < length; ++i) {
        // Neighbouring letters differ and none is NUL, so a shifted copy or one cut too early
        // shows up; a repeated single letter would hide a shift.
        s[i] = static_cast<char>('A' + i % 26);
    }
    return s;
}

bool inField(const Field& f, size_t at) {
    for (size_t offset : f.offsets) {
        // The end is exclusive: for offset 10 and width 48, byte 57 is inside and byte 58, the
        // first of the password, is outside.
        if (at >= offset && at < offset + f.width) {
            return true;
        }
    }
    return false;
}

TEST(LoginCmdsText, EachFieldHoldsAtMostWidthLessOneBytesAndATerminator) {
    for (const Field& f : fields()) {
        const Bytes empty = f.build("");
        // One length that just fits, one that leaves no room for the terminator and one longer
        // than the field. For width 48 these are 47, 48 and 49, and in all three 47 bytes are
        // kept.
        for (size_t length : {f.width - 1, f.width, f.width + 1}) {
            const std::string value = pattern(length);
            const Bytes built = f.build(value);
            // Must stop the test on failure, since the loop below reads both records at the same
            // index.
            ASSERT_EQ(empty.size(), built.size()) << f.name << " " << length;
            const size_t kept = length < f.width - 1 ? length : f.width - 1;
            for (size_t offset : f.offsets) {
                const std::string field(reinterpret_cast<const char*>(built.data() + offset), f.width);
                EXPECT_EQ(value.substr(0, kept), field.substr(0, kept)) << f.name << " " << length;
                EXPECT_EQ(std::string(f.width - kept, '\0'), field.substr(kept))
                    << f.name << " " << length << ": the terminator and the rest of the field";
            }
            size_t changed = 0;
            for (size_t at = 0; at < built.size(); ++at) {
                // Compares with the record built from an empty text, so a byte spilled before or
                // after the field is counted; for the openid both of its places are exempt.
                changed += !inField(f, at) && built[at] != empty[at] ? 1 : 0;
            }
            EXPECT_EQ(0u, changed) << f.name << " " << length << ": bytes outside the field";
        }
    }
}

}  // namespace
