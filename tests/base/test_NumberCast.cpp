/*
 * Checks the number conversions at the edges of their target types, where a plain cast would be
 * undefined or would wrap. truncatedTo, roundedTo and heldWithin take floating values, clampedTo
 * takes integers, and all four answer an out-of-range value with the nearest bound; NaN becomes 0.
 * integerFromScriptNumber follows another rule: it keeps the low bits of a 64-bit integer and
 * reports failure for what has none. Most cases sit in pairs just inside and just outside a bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "NumberCast.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// One input with its result for three targets, since a value can fit one and not another:
// 4294967295.0 is exact as uint32_t and int64_t but is held at 2147483647 as int32_t.
struct FloatCase {
    double value;
    int32_t asInt32;
    uint32_t asUint32;
    int64_t asInt64;
};

// In range: the plain cast's truncation. Out of range: the bound. NaN: 0.
const FloatCase kFloatCases[] = {
    {0.0, 0, 0u, 0},
    {2.9, 2, 2u, 2},
    {-2.9, -2, 0u, -2},
    {-0.5, 0, 0u, 0},
    {-3.0, -3, 0u, -3},
    {2147483647.0, 2147483647, 2147483647u, 2147483647},
    {2147483647.9, 2147483647, 2147483647u, 2147483647},
    {2147483648.0, 2147483647, 2147483648u, 2147483648LL},
    {-2147483648.0, -2147483647 - 1, 0u, -2147483648LL},
    {-2147483649.0, -2147483647 - 1, 0u, -2147483649LL},
    {4294967295.0, 2147483647, 4294967295u, 4294967295LL},
    {4294967296.0, 2147483647, 4294967295u, 4294967296LL},
    {1e10, 2147483647, 4294967295u, 10000000000LL},
    {1e30, 2147483647, 4294967295u, INT64_MAX},
    {-1e30, -2147483647 - 1, 0u, INT64_MIN},
    {9223372036854775808.0, 2147483647, 4294967295u, INT64_MAX},
    {-9223372036854775808.0, -2147483647 - 1, 0u, INT64_MIN},
    {kInf, 2147483647, 4294967295u, INT64_MAX},
    {-kInf, -2147483647 - 1, 0u, INT64_MIN},
    {kNan, 0, 0u, 0},
};

TEST(NumberCast, TruncatedToKeepsInRangeValuesAndClampsTheRest) {
    for (const FloatCase& c : kFloatCases) {
        // Adds the input to a failure message, which would otherwise name just the field of the
        // row.
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.asInt32, Zov::truncatedTo<int32_t>(c.value));
        EXPECT_EQ(c.asUint32, Zov::truncatedTo<uint32_t>(c.value));
        // The upper bound needs care: INT64_MAX has no exact double, the nearest is 2^63, one too
        // many. So 9223372036854775808.0 must already count as out of range.
        EXPECT_EQ(c.asInt64, Zov::truncatedTo<int64_t>(c.value));
    }
}

TEST(NumberCast, SinglePrecisionValuesAtTheBounds) {
    // 2147483647 is not a float: the nearest float is 2^31, past int32.
    EXPECT_EQ(2147483647, Zov::truncatedTo<int32_t>(2147483647.0f));
    // Written as a subtraction because 2147483648 does not fit an int, so the plain negative
    // literal would have a wider type. The value itself is a float and in range.
    EXPECT_EQ(-2147483647 - 1, Zov::truncatedTo<int32_t>(-2147483648.0f));
    EXPECT_EQ(16777216, Zov::truncatedTo<int32_t>(16777216.0f));
    EXPECT_EQ(0, Zov::truncatedTo<int32_t>(std::numeric_limits<float>::quiet_NaN()));
    // Held at the bound; keeping the low 8 bits would give 44.
    EXPECT_EQ(255, Zov::truncatedTo<uint8_t>(300.0f));
}

// 2.5 gives 3 and not the even neighbour 2, and -2.5 gives -3. Rounding comes before the bound is
// judged: 2147483647.4 rounds down to the bound itself.
TEST(NumberCast, RoundedToRoundsHalvesAwayFromZero) {
    EXPECT_EQ(3, Zov::roundedTo<int32_t>(2.5));
    EXPECT_EQ(-3, Zov::roundedTo<int32_t>(-2.5));
    EXPECT_EQ(2, Zov::roundedTo<int32_t>(2.4999));
    EXPECT_EQ(2147483647, Zov::roundedTo<int32_t>(2147483647.4));
    EXPECT_EQ(2147483647, Zov::roundedTo<int32_t>(1e12));
    EXPECT_EQ(0, Zov::roundedTo<int32_t>(kNan));
}

// The result stays a double, so a fraction survives inside the range. 2147483647.9 is already
// above the int32_t maximum and drops to 2147483647.0, while for uint32_t it is in range and keeps
// its .9.
TEST(NumberCast, HeldWithinKeepsTheFractionInRangeAndGivesTheBoundsOutside) {
    const struct {
        double value;
        double inInt32;
        double inUint32;
    } cases[] = {
        {0.0, 0.0, 0.0},
        {2.9, 2.9, 2.9},
        {-2.9, -2.9, 0.0},
        {0.25, 0.25, 0.25},
        {2147483647.0, 2147483647.0, 2147483647.0},
        {2147483647.9, 2147483647.0, 2147483647.9},
        {2147483648.0, 2147483647.0, 2147483648.0},
        {-2147483648.0, -2147483648.0, 0.0},
        {-2147483648.5, -2147483648.0, 0.0},
        {4294967295.5, 2147483647.0, 4294967295.0},
        {1e10, 2147483647.0, 4294967295.0},
        {9223372036854775808.0, 2147483647.0, 4294967295.0},
        {kInf, 2147483647.0, 4294967295.0},
        {-kInf, -2147483648.0, 0.0},
        {kNan, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.inInt32, Zov::heldWithin<int32_t>(c.value));
        EXPECT_EQ(c.inUint32, Zov::heldWithin<uint32_t>(c.value));
    }
    // Single precision: in range the float's own value, widened.
    EXPECT_EQ(36.0, Zov::heldWithin<int32_t>(36.0f));
    // The cast matters: 0.1f widened to double is not the double 0.1, so comparing with 0.1 would
    // fail.
    EXPECT_EQ(static_cast<double>(0.1f), Zov::heldWithin<int32_t>(0.1f));
    // The bound is exact although the input is a float, because the result is a double; no float
    // equals 2147483647.
    EXPECT_EQ(2147483647.0, Zov::heldWithin<int32_t>(2147483648.0f));
    EXPECT_EQ(0.0, Zov::heldWithin<int32_t>(std::numeric_limits<float>::quiet_NaN()));
}

TEST(NumberCast, ClampedToNarrowsIntegersWithoutWrapping) {
    // Wrapping would give 705032704, a plausible but wrong number.
    EXPECT_EQ(2147483647, Zov::clampedTo<int32_t>(int64_t{5000000000}));
    EXPECT_EQ(-2147483647 - 1, Zov::clampedTo<int32_t>(int64_t{-5000000000}));
    EXPECT_EQ(-7, Zov::clampedTo<int32_t>(int64_t{-7}));
    // Signed source, unsigned target: -1 must become 0 and not turn into 4294967295 by conversion
    // before the comparison.
    EXPECT_EQ(0u, Zov::clampedTo<uint32_t>(int64_t{-1}));
    EXPECT_EQ(4294967295u, Zov::clampedTo<uint32_t>(int64_t{5000000000}));
    // The opposite mix: read as signed, UINT64_MAX would be -1, but it has to end at the upper
    // bound.
    EXPECT_EQ(2147483647, Zov::clampedTo<int32_t>(uint64_t{UINT64_MAX}));
    EXPECT_EQ(65535, Zov::clampedTo<uint16_t>(70000));
    EXPECT_EQ(int64_t{INT64_MAX}, Zov::clampedTo<int64_t>(uint64_t{UINT64_MAX}));
    EXPECT_EQ(uint64_t{0}, Zov::clampedTo<uint64_t>(int64_t{INT64_MIN}));
}

// The number is truncated to 64 bits first and then cut to the target's width. So -1.0 fills a
// uint32_t with ones, 4294967295, and 2^32 + 5 leaves 5, where the clamping functions would stop
// at a bound.
TEST(NumberCast, AScriptNumberHasAnIntegerOnlyWithinTheSixtyFourBitRange) {
    int32_t small = 7;
    EXPECT_TRUE(Zov::integerFromScriptNumber(-2.9, &small));
    EXPECT_EQ(-2, small);
    uint32_t all = 0;
    EXPECT_TRUE(Zov::integerFromScriptNumber(-1.0, &all));
    EXPECT_EQ(4294967295u, all);
    EXPECT_TRUE(Zov::integerFromScriptNumber(4294967296.0 + 5.0, &all));
    EXPECT_EQ(5u, all);
    int64_t wide = 0;
    EXPECT_TRUE(Zov::integerFromScriptNumber(-9223372036854775808.0, &wide));
    EXPECT_EQ(INT64_MIN, wide);
    // The range is not symmetric: -2^63 was accepted above, while 2^63 is the first value refused
    // upwards.
    for (const double none : {kNan, kInf, -kInf, 9223372036854775808.0, 1e30}) {
        SCOPED_TRACE(none);
        // A value no conversion here would give, so that a write on failure is noticed.
        int32_t kept = 11;
        EXPECT_FALSE(Zov::integerFromScriptNumber(none, &kept));
        EXPECT_EQ(11, kept);
    }
}

}  // namespace
