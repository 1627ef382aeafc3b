// The reader of table cells' JSON texts: hostile numbers into each target
// type are skipped, never thrown or wrapped, and no text makes the parse throw.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TableJson.h"

namespace {

// The element's reading into each integer target, or "-" where it is skipped.
struct IntCase {
    const char* text;
    // An empty optional means the element is skipped for that target, which is a different result
    // from reading 0.
    std::optional<int32_t> asInt;
    std::optional<uint32_t> asUInt;
    std::optional<int64_t> asInt64;
    std::optional<uint64_t> asUInt64;
};

// Wraps the text in brackets so that a bare scalar is parsed as the one element of an array, the
// way a cell's list holds it.
Json::Value element(const char* text) {
    Json::Value list;
    EXPECT_TRUE(tbx::parseJson(std::string("[") + text + "]", &list)) << text;
    return list[0];
}

TEST(TableJson, ReadsEachNumberIntoATargetThatHoldsItAndSkipsTheRest) {
    const std::nullopt_t no = std::nullopt;
    // A number is read when its value fits the target, however it is written: 3.0 is whole and
    // gives 3, while 2.5 is skipped rather than cut to 2. 5000000000 is above 4294967295, so just
    // the 64-bit targets take it. 1e19 is above the int64_t maximum of 9223372036854775807 but
    // below 2^64, so uint64_t alone holds it.
    const IntCase cases[] = {
        {"7", 7, 7u, 7, 7u},
        {"0", 0, 0u, 0, 0u},
        {"-1", -1, no, -1, no},
        {"5000000000", no, no, 5000000000LL, 5000000000ULL},
        {"-0.5", no, no, no, no},
        {"2.5", no, no, no, no},
        {"3.0", 3, 3u, 3, 3u},
        {"1e300", no, no, no, no},
        {"-1e300", no, no, no, no},
        {"1e19", no, no, no, 10000000000000000000ULL},
        {"2147483647", 2147483647, 2147483647u, 2147483647, 2147483647u},
        {"2147483648", no, 2147483648u, 2147483648LL, 2147483648ULL},
        {"-2147483648", INT32_MIN, no, INT32_MIN, no},
        {"-2147483649", no, no, -2147483649LL, no},
        {"4294967295", no, UINT32_MAX, 4294967295LL, 4294967295ULL},
        {"4294967296", no, no, 4294967296LL, 4294967296ULL},
        {"9223372036854775807", no, no, INT64_MAX, 9223372036854775807ULL},
        {"9223372036854775808", no, no, no, 9223372036854775808ULL},
        {"-9223372036854775808", no, no, INT64_MIN, no},
        {"18446744073709551615", no, no, no, UINT64_MAX},
        {"18446744073709551616", no, no, no, no},  // read as a double of 2^64
        {"9.223372036854775808e18", no, no, no, 9223372036854775808ULL},
        {"1.8446744073709551616e19", no, no, no, no},
        {"\"5\"", no, no, no, no},
        {"true", no, no, no, no},
        {"null", no, no, no, no},
        {"[1]", no, no, no, no},
        {"{\"id\": 1}", no, no, no, no},
    };
    for (const IntCase& c : cases) {
        const Json::Value v = element(c.text);
        // Optional is compared with optional, so a skipped element can't pass for a zero, nor a
        // wrapped value for a skipped one.
        EXPECT_EQ(tbx::jsonNumber<int32_t>(v), c.asInt) << c.text;
        EXPECT_EQ(tbx::jsonNumber<uint32_t>(v), c.asUInt) << c.text;
        EXPECT_EQ(tbx::jsonNumber<int64_t>(v), c.asInt64) << c.text;
        EXPECT_EQ(tbx::jsonNumber<uint64_t>(v), c.asUInt64) << c.text;
    }
}

TEST(TableJson, ReadsFiniteNumbersIntoFloatingTargets) {
    struct Case {
        const char* text;
        std::optional<float> asFloat;
        std::optional<double> asDouble;
    };
    // 1e300 is finite as a double but far above the largest float, about 3.4e38, so the float
    // reading is skipped instead of becoming infinity.
    const Case cases[] = {
        {"1.5", 1.5f, 1.5},
        {"-2", -2.f, -2.0},
        {"5000000000", 5e9f, 5e9},
        {"1e300", std::nullopt, 1e300},
        {"-1e300", std::nullopt, -1e300},
        {"1e400", std::nullopt, std::nullopt},  // parses as infinity
        {"\"1.5\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        Json::Value list;
        // Refusing the text is accepted only for a case that expects no double, so 1e400 passes
        // whether the parser rejects it or yields infinity.
        if (!tbx::parseJson(std::string("[") + c.text + "]", &list)) {
            EXPECT_FALSE(c.asDouble) << c.text;  // a text the parser refuses reads nothing
            continue;
        }
        EXPECT_EQ(tbx::jsonNumber<float>(list[0]), c.asFloat) << c.text;
        EXPECT_EQ(tbx::jsonNumber<double>(list[0]), c.asDouble) << c.text;
    }
}

TEST(TableJson, ParseRefusesBadAndTooDeepTextsWithoutThrowing) {
    const std::string deep(5000, '[');
    // Builds 2000 nested objects that are never closed, so nesting through objects is tried as
    // well as through arrays.
    const std::string deepObject = [] {
        std::string s;
        for (int i = 0; i < 2000; ++i) {
            s += "{\"a\":";
        }
        return s;
    }();
    // The text with 5000 opening and 5000 closing brackets is balanced, so depth is the only
    // ground for refusing it.
    const std::vector<std::string> refused = {
        "", "[1,", "{\"id\": }", deep, deep + std::string(5000, ']'), deepObject};
    for (const std::string& text : refused) {
        // Starts from a value that isn't null, so the check below shows that a failed parse clears
        // the output rather than leaving the old 42 in it.
        Json::Value out(42);
        EXPECT_NO_THROW(EXPECT_FALSE(tbx::parseJson(text, &out)) << text.substr(0, 20));
        EXPECT_TRUE(out.isNull());
    }
    Json::Value out;
    ASSERT_TRUE(tbx::parseJson("[1001, /* a note */ 1002]", &out));
    EXPECT_EQ(out.size(), 2u);
}

TEST(TableJson, IdListKeepsTheWhole32BitElementsInOrder) {
    struct Case {
        const char* text;
        std::vector<uint32_t> ids;
    };
    // Elements that are no uint32_t drop out singly and the rest keep their order and repeats: of
    // -1, 4294967295, 4294967296 and 7, the second and the last remain. A text that is no array,
    // or is cut off as in "[1, 2", gives an empty list, not the ids before the break.
    const Case cases[] = {
        {"[1001, 1002]", {1001, 1002}},
        {"[3, 1, 3]", {3, 1, 3}},
        {"[-1, 4294967295, 4294967296, 7]", {4294967295u, 7}},
        {"[2.5, 3.0, \"5\", null, [1], {\"id\": 2}, 9]", {3, 9}},
        {"[]", {}},
        {"{\"a\": 1}", {}},
        {"12", {}},
        {"", {}},
        {"[1, 2", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tbx::jsonIds(c.text), c.ids) << c.text;
    }
}

}  // namespace
