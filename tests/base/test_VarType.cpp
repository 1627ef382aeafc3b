#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "StringTok.h"
#include "VarType.h"

namespace {

using Zov::VarType;

std::vector<std::string> texts(const std::vector<VarType>& values) {
    std::vector<std::string> out;
    for (const VarType& v : values) {
        out.push_back(v.str());
    }
    return out;
}

TEST(VarType, ConstructorsFormatTheirText) {
    struct Case {
        VarType value;
        const char* want;
    };
    const Case cases[] = {
        {VarType(), ""},
        {VarType(static_cast<const char*>(nullptr)), ""},
        {VarType("abc"), "abc"},
        {VarType(std::string("x y")), "x y"},
        {VarType('A'), "65"},
        {VarType(static_cast<char>(-3)), "-3"},
        {VarType(-42), "-42"},
        {VarType(INT_MIN), "-2147483648"},
        {VarType(4294967295u), "4294967295"},
        {VarType(18446744073709551615ull), "18446744073709551615"},
        {VarType(std::string("1,2"), std::string(",")), "1,2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, c.value.str());
        EXPECT_EQ(":", VarType(c.value).separator()) << "a copy takes the text only";
    }
    EXPECT_EQ(",", VarType("a", ",").separator());
}

TEST(VarType, NumericConversionsReadLikeAtoiButClamp) {
    struct Case {
        const char* text;
        int i;
        unsigned int u;
        unsigned char uc;
        unsigned long long ull;
    };
    const Case cases[] = {
        {"", 0, 0, 0, 0},
        {"0", 0, 0, 0, 0},
        {"abc", 0, 0, 0, 0},
        {"42", 42, 42, 42, 42},
        {"+7", 7, 7, 7, 7},
        {"  12abc", 12, 12, 12, 12},
        {"1:2:3", 1, 1, 1, 1},
        {"3.9", 3, 3, 3, 3},
        {"300", 300, 300, 44, 300},  // the unsigned char form keeps the low 8 bits
        {"-1", -1, 4294967295u, 255, 18446744073709551615ull},
        {"4000000000", INT_MAX, 4000000000u, 255, 4000000000ull},
        {"99999999999", INT_MAX, UINT_MAX, 255, 99999999999ull},
        {"-99999999999", INT_MIN, 2147483648u, 0, static_cast<unsigned long long>(-99999999999ll)},
        {"18446744073709551615", INT_MAX, UINT_MAX, 255, 18446744073709551615ull},
        {"99999999999999999999999", INT_MAX, UINT_MAX, 255, ULLONG_MAX},
        {"-99999999999999999999999", INT_MIN, 2147483648u, 0, static_cast<unsigned long long>(LLONG_MIN)},
    };
    for (const Case& c : cases) {
        const VarType v(c.text);
        // Twice each: the second read comes from the cache (or re-parses a 0).
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(c.i, static_cast<int>(v)) << c.text;
            EXPECT_EQ(c.u, static_cast<unsigned int>(v)) << c.text;
            EXPECT_EQ(c.uc, static_cast<unsigned char>(v)) << c.text;
            EXPECT_EQ(c.ull, static_cast<unsigned long long>(v)) << c.text;
        }
    }
}

TEST(VarType, FloatConversion) {
    struct Case {
        const char* text;
        float want;
    };
    const Case cases[] = {
        {"", 0.0f}, {"0", 0.0f}, {"1.5", 1.5f}, {"-2.25x", -2.25f}, {"1e-50", 0.0f}, {"abc", 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.want, static_cast<float>(VarType(c.text))) << c.text;
    }
    // Beyond float's range: infinity, not undefined narrowing.
    EXPECT_TRUE(std::isinf(static_cast<float>(VarType("1e39"))));
    EXPECT_LT(static_cast<float>(VarType("-1e300")), 0.0f);
    EXPECT_TRUE(std::isinf(static_cast<float>(VarType("-1e300"))));
}

TEST(VarType, CachesStartOverWhenTheTextChanges) {
    VarType v("5");
    EXPECT_EQ(5, static_cast<int>(v));
    v.setText("7");
    EXPECT_EQ(7, static_cast<int>(v));
    EXPECT_EQ(7u, static_cast<unsigned int>(v));
    v = VarType("9");
    EXPECT_EQ(9, static_cast<int>(v));
    EXPECT_EQ(9ull, static_cast<unsigned long long>(v));
    v.clear();
    EXPECT_EQ(0, static_cast<int>(v));
    EXPECT_EQ("", v.str());
}

TEST(VarType, Equality) {
    const VarType v("12");
    EXPECT_TRUE(v == "12");
    EXPECT_FALSE(v == "12 ");
    EXPECT_FALSE(v == "1");
    EXPECT_FALSE(v == static_cast<const char*>(nullptr));
    EXPECT_TRUE(v == 12);
    EXPECT_TRUE(v != 13);
    EXPECT_TRUE(VarType("abc") == 0);
    EXPECT_TRUE(VarType() == "");
    EXPECT_FALSE(VarType(std::string("a\0b", 3)) == "a");
}

TEST(VarType, ListForm) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"1:2:3", ":", {"1", "2", "3"}},
        {"1::2:", ":", {"1", "2"}},
        {":::", ":", {}},
        {"", ":", {}},
        {"a,b:c", ",", {"a", "b:c"}},
        {"a;b,c", ";,", {"a", "b", "c"}},
        {"whole", "", {"whole"}},
    };
    for (const Case& c : cases) {
        const VarType v(c.text, c.separator);
        const std::vector<VarType>& list = v;
        EXPECT_EQ(c.want, texts(list)) << c.text;
        for (const VarType& piece : list) {
            EXPECT_EQ(":", piece.separator()) << "pieces split at ':' whatever the parent's separator";
        }
        EXPECT_EQ(&list, &v.list()) << "split once, the same list each time";
    }
    // A piece of a ','-list splits further at ':'.
    const VarType prize("101:2,102:5", ",");
    EXPECT_EQ((std::vector<std::string>{"102", "5"}), texts(prize.list()[1].list()));
    EXPECT_EQ(102, static_cast<int>(prize.list()[1]));

    // Non-const conversion yields the same list by mutable reference.
    VarType m("x:y");
    std::vector<VarType>& ref = m;
    EXPECT_EQ(2u, ref.size());
}

TEST(VarType, AssignmentResetsSeparatorAndDropsTheList) {
    const VarType source("a,b", ",");
    ASSERT_EQ(2u, source.list().size());
    VarType target("p:q:r");
    ASSERT_EQ(3u, target.list().size());
    target = source;
    EXPECT_EQ(":", target.separator());
    EXPECT_EQ("a,b", target.str());
    EXPECT_EQ((std::vector<std::string>{"a,b"}), texts(target.list()));

    // Assigning one of the value's own pieces to it must not read freed memory.
    VarType self("first:second");
    self = self.list()[1];
    EXPECT_EQ("second", self.str());
    VarType self2("first:second");
    self2.setText(self2.list()[0].str());
    EXPECT_EQ("first", self2.str());
}

TEST(VarType, OrderingExamples) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
        bool greater;
    };
    const Case cases[] = {
        {"9", "10", true, false},
        {"", "5", true, false},
        {"", "0", false, false},     // both read as 0
        {"007", "10", true, false},  // 7 below 10
        {"007", "7", false, false},  // the same number
        {"a10", "a9", true, false},  // text order
        {"-1", "-2", true, false},   // text order among non-digit texts
        {"0", "-1", true, false},    // an all-digit text orders before any other
        {"99999", "a", true, false},
        {"", "a", true, false},
        // The cycle of the plain digit/text rule ("2" < "10" < "1a" < "2") is gone.
        {"2", "10", true, false},
        {"10", "1a", true, false},
        {"2", "1a", true, false},
        // Numbers beyond 64 bits still compare by value.
        {"18446744073709551615", "18446744073709551616", true, false},
        {"99999999999999999999999", "100000000000000000000000", true, false},
        {"0000000000000000000000000001", "1", false, false},
        {"0000000000000000000000000002", "10", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.less, VarType(c.a) < VarType(c.b)) << c.a << " < " << c.b;
        EXPECT_EQ(c.greater, VarType(c.b) < VarType(c.a)) << c.b << " < " << c.a;
    }
}

TEST(VarType, OrderingIsAStrictWeakOrderingOnMixedTexts) {
    std::mt19937 rng(20240611);
    std::vector<VarType> values = {VarType(""),
                                   VarType("0"),
                                   VarType("00"),
                                   VarType("2"),
                                   VarType("10"),
                                   VarType("1a"),
                                   VarType("-1"),
                                   VarType("a"),
                                   VarType(" 1"),
                                   VarType("18446744073709551616"),
                                   VarType("18446744073709551615")};
    const std::string alphabet = "0123456789a-: ";
    for (int i = 0; i < 70; ++i) {
        std::string t;
        const int length = static_cast<int>(rng() % 24);
        const bool digitsOnly = rng() % 2 == 0;
        for (int k = 0; k < length; ++k) {
            t += digitsOnly ? static_cast<char>('0' + rng() % 10) : alphabet[rng() % alphabet.size()];
        }
        values.emplace_back(t);
    }
    const size_t n = values.size();
    std::vector<std::vector<char>> lt(n, std::vector<char>(n));
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            lt[i][j] = values[i] < values[j];
        }
    }
    for (size_t i = 0; i < n; ++i) {
        ASSERT_FALSE(lt[i][i]) << "irreflexive: " << values[i].str();
        for (size_t j = 0; j < n; ++j) {
            ASSERT_FALSE(lt[i][j] && lt[j][i])
                << "asymmetric: " << values[i].str() << " / " << values[j].str();
            for (size_t k = 0; k < n; ++k) {
                if (lt[i][j] && lt[j][k]) {
                    ASSERT_TRUE(lt[i][k]) << "transitive: " << values[i].str() << " " << values[j].str()
                                          << " " << values[k].str();
                }
                const bool eqIJ = !lt[i][j] && !lt[j][i];
                const bool eqJK = !lt[j][k] && !lt[k][j];
                if (eqIJ && eqJK) {
                    ASSERT_TRUE(!lt[i][k] && !lt[k][i])
                        << "incomparability is transitive: " << values[i].str() << " " << values[j].str()
                        << " " << values[k].str();
                }
            }
        }
    }
}

TEST(VarType, MapKeyedByValues) {
    std::map<VarType, int> zones;
    for (const char* key : {"10", "9", "007", "7", "s1", "", "100"}) {
        zones[VarType(key)] += 1;
    }
    std::vector<std::string> order;
    for (const auto& entry : zones) {
        order.push_back(entry.first.str());
    }
    EXPECT_EQ((std::vector<std::string>{"", "007", "9", "10", "100", "s1"}), order);
    EXPECT_EQ(2, zones[VarType("7")]) << "\"7\" and \"007\" are one key";
}

TEST(StringTok, SeparatorsAndLimits) {
    struct Case {
        const char* text;
        const char* separators;
        int limit;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"a:b:c", ":", 0, {"a", "b", "c"}},
        {"a:b:c", ":", -1, {"a", "b", "c"}},
        {"a:b:c", ":", 1, {"a", "b:c"}},
        {"a:b:c", ":", 2, {"a", "b", "c"}},
        {"a:b:c:d", ":", 2, {"a", "b", "c:d"}},
        {"a::b::c", ":", 1, {"a", "b::c"}},
        {"a:b:", ":", 1, {"a", "b:"}},
        {"::a::b::", ":", 0, {"a", "b"}},
        {"", ":", 0, {}},
        {":::", ":", 0, {}},
        {"a,b;c d", ",; ", 0, {"a", "b", "c", "d"}},
        {"abc", "", 0, {"abc"}},
        {"abc", nullptr, 0, {"abc"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out;
        Zov::stringtok(out, c.text, c.separators, c.limit);
        EXPECT_EQ(c.want, out) << c.text << " limit " << c.limit;
    }
}

TEST(StringTok, AppendsAndBuildsVarTypesWithColon) {
    std::vector<std::string> out = {"kept"};
    Zov::stringtok(out, "x y", " ", 0);
    EXPECT_EQ((std::vector<std::string>{"kept", "x", "y"}), out);

    std::vector<VarType> values;
    Zov::stringtok(values, "1:2,3", ",", 0);
    ASSERT_EQ(2u, values.size());
    EXPECT_EQ(":", values[0].separator());
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), texts(values[0].list()));
}

}  // namespace
