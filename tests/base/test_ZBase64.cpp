/*
 * Checks ZBase64 in both directions: known pairs, random data carried there and back, and text
 * that is broken or cut short. The tests mostly go through two small wrappers that turn
 * std::string into the pointer and length the codec takes. The decoding wrapper also checks the
 * reported byte count on each call, so the tests using it cover that too.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ZBase64.h"

namespace {

std::string encode(const std::string& s) {
    return ZBase64::Encode(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

std::string decode(const std::string& s, size_t* count = nullptr) {
    // Must start at 0: Decode adds to the count, so only then does it equal the size of the
    // output.
    size_t n = 0;
    std::string out = ZBase64::Decode(s.data(), s.size(), n);
    EXPECT_EQ(out.size(), n) << s;
    if (count)
        *count = n;
    return out;
}

TEST(ZBase64, KnownTexts) {
    struct Case {
        const char* plain;
        const char* coded;
    };
    // RFC 4648 test vectors.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"},
                          {"abc", "YWJj"},
                          {"ab", "YWI="},
                          {"a", "YQ=="}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.coded, encode(c.plain)) << c.plain;
        EXPECT_EQ(c.plain, decode(c.coded)) << c.coded;
    }
    // Covers the last two letters of the alphabet: the bits of fb ff split into 62, 63 and 60,
    // giving '+', '/' and '8', then one fill.
    EXPECT_EQ("+/8=", encode("\xfb\xff"));
    EXPECT_EQ("\xfb\xff", decode("+/8="));
}

TEST(ZBase64, RandomRoundTrips) {
    std::mt19937 rng(99);
    // Running through the lengths covers all three remainders modulo 3, so endings with no, one
    // and two fill characters.
    for (size_t len = 0; len < 300; ++len) {
        std::string data(len, '\0');
        for (char& c : data) c = static_cast<char>(rng());
        std::string coded = encode(data);
        EXPECT_EQ(0u, coded.size() % 4);
        EXPECT_EQ(std::string::npos, coded.find_first_of("\r\n"));
        EXPECT_EQ(data, decode(coded)) << len;
    }
}

TEST(ZBase64, DecodeSkipsLineBreaksBetweenGroups) {
    EXPECT_EQ("foobar", decode("Zm9v\r\nYmFy\n"));
    EXPECT_EQ("foob", decode("\nZm9v\r\n\r\nYg==\r\n"));
}

TEST(ZBase64, CountAddsToTheCallersValue) {
    size_t count = 5;
    std::string out = ZBase64::Decode("Zm9v", 4, count);
    EXPECT_EQ("foo", out);
    EXPECT_EQ(8u, count);
}

TEST(ZBase64, MalformedInputDecodesWhatItCanWithinItsLength) {
    struct Case {
        std::string coded;
        std::string want;
    };
    // The row with a zero byte passes its length, as a plain literal would end there. Its values
    // 25, 38, 0 and 47 join to the bytes 66, 60 and 2f, which are "f`/".
    const Case cases[] = {
        {"Zm9vYg", "foob"},    // fill missing: two characters give one byte
        {"Zm9vYmE", "fooba"},  // three characters give two
        {"Zm9vY", "foo"},      // one character holds no whole byte
        {"Z", ""},
        {"=", ""},
        {"====", std::string(1, '\0')},    // fill in the third place: one byte
        {"@@@@", std::string(3, '\0')},    // outside the alphabet counts as 0
        {std::string("Zm\0v", 4), "f`/"},  // a zero byte reads as the value 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, decode(c.coded)) << testing::PrintToString(c.coded);
    }
    // The length bounds the read even when the text goes on.
    size_t n = 0;
    // Two characters carry 12 bits, enough for one whole byte.
    EXPECT_EQ("f", ZBase64::Decode("Zm9v", 2, n));
    EXPECT_EQ("", ZBase64::Decode(nullptr, 10, n));
}

}  // namespace
