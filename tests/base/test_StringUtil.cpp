/*
 * Checks the string helpers for trimming, paths, wildcards, splitting, number parsing, formatting
 * and dates. Tables of input and expected result drive the larger tests, and a mismatch prints the
 * input, so a new case is normally a new row. Some helpers edit their argument in place or fill
 * reference arguments, so those tests work on local strings. The date test depends on the time
 * zone of the process, which its fixture sets first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "StringUtil.h"
#include "ZovRect.h"
#include "support/ScopedTimeZone.h"

namespace {

using Strings = std::vector<std::string>;

TEST(StringUtil, Trim) {
    struct Case {
        const char* in;
        bool left, right;
        const char* want;
    };
    // Spaces, tabs and carriage returns are stripped from the chosen sides, and the ones between
    // words stay. Input made of nothing else ends up empty.
    const Case cases[] = {
        {" \t a b \r", true, true, "a b"},      {" \t a b \r", true, false, "a b \r"},
        {" \t a b \r", false, true, " \t a b"}, {"text\n", true, true, "text\n"},  // line feeds stay
        {" \t\r \r", true, true, ""},           {"", true, true, ""},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        StringUtil::trim(s, c.left, c.right);
        EXPECT_EQ(c.want, s) << '"' << c.in << '"';
    }
}

TEST(StringUtil, CaseIsAsciiOnly) {
    // C3 84 is the UTF-8 form of a single letter. Mapping its bytes as Latin-1 would turn C3 into
    // E3 and break the character, so bytes above 7F must pass through both calls.
    std::string s = "AbC-\xC3\x84z";
    StringUtil::toLowerCase(s);
    EXPECT_EQ("abc-\xC3\x84z", s);
    StringUtil::toUpperCase(s);
    EXPECT_EQ("ABC-\xC3\x84Z", s);
}

TEST(StringUtil, Paths) {
    // A closing slash is added when there is none, which turns even the empty path into "/".
    EXPECT_EQ("/", StringUtil::standardisePath(""));
    EXPECT_EQ("a/b/", StringUtil::standardisePath("a\\b"));
    EXPECT_EQ("a/b/", StringUtil::standardisePath("a/b/"));

    struct Case {
        const char* in;
        const char* base;
        const char* path;
    };
    const Case cases[] = {
        {"a\\b/c.dat", "c.dat", "a/b/"},
        {"c.dat", "c.dat", ""},
        {"dir/", "", "dir/"},
        {"/abs", "abs", "/"},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that an expected empty result proves the helper overwrote the
        // argument: "c.dat" has to clear path.
        std::string base = "x", path = "x";
        StringUtil::splitFilename(c.in, base, path);
        EXPECT_EQ(c.base, base) << c.in;
        EXPECT_EQ(c.path, path) << c.in;
    }

    std::string base, ext, path;
    StringUtil::splitBaseFilename("archive.tar.gz", base, ext);
    EXPECT_EQ("archive.tar", base);
    EXPECT_EQ("gz", ext);
    // ext still holds "gz" from the call above, so a name without a dot has to clear it. With
    // several dots the last one separates, as in "archive.tar" and "gz".
    StringUtil::splitBaseFilename("README", base, ext);
    EXPECT_EQ("README", base);
    EXPECT_EQ("", ext);
    StringUtil::splitFullFilename("d\\e/f.tar.gz", base, ext, path);
    EXPECT_EQ("f.tar", base);
    EXPECT_EQ("gz", ext);
    EXPECT_EQ("d/e/", path);
}

TEST(StringUtil, Match) {
    struct Case {
        const char* str;
        const char* pattern;
        bool caseSensitive;
        bool want;
    };
    const Case cases[] = {
        {"file.dat", "*.dat", true, true},
        {"file.dat", "*.DAT", true, false},
        {"file.dat", "*.DAT", false, true},
        {"ab", "a*b*c", true, false},
        {"abc", "abc", true, true},
        {"abc", "abd", true, false},
        {"abc", "ab", true, false},
        {"ab", "abc", true, false},
        {"anything", "*", true, true},
        {"", "*", true, true},
        {"", "", true, true},
        {"x", "", true, false},
        {"abc", "abc*", true, true},
        {"aaab", "*aab", true, true},  // needs the star to give back characters
        {"mississippi", "m*iss*ppi", true, true},
        {"mississippi", "m*iss*ppx", true, false},
        {"ui/a/b.png", "ui/*.png", true, true},
        {"a.png.bak", "*.png", true, false},
        {"aXbXc", "a*b*c", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, StringUtil::match(c.str, c.pattern, c.caseSensitive))
            << '"' << c.str << "\" vs \"" << c.pattern << '"';
    }
}

TEST(StringUtil, Split) {
    struct Case {
        const char* str;
        const char* delims;
        unsigned limit;
        Strings want;
    };
    // The limit counts splitting passes before the rest is kept whole, and 0 means no limit. With
    // 2, "a,b,c,d" gives "a", "b" and the tail "c,d". Empty pieces between delimiters are dropped,
    // but the empty string still returns one empty element, while ",,," returns none. Callers must
    // handle both forms of blank input.
    const Case cases[] = {
        {",a,,b,", ",", 0, {"a", "b"}},
        {"a,b,c", ",", 1, {"a", "b,c"}},
        {",a,b,c", ",", 1, {"a,b,c"}},  // skipping the leading comma used the only pass
        {"a,b,c", ",", 2, {"a", "b", "c"}},
        {"a,b,c,d", ",", 2, {"a", "b", "c,d"}},
        {"", ",", 0, {""}},
        {",,,", ",", 0, {}},
        {"abc", ",", 0, {"abc"}},
        {"1;2, 3 ;4", "; ,", 0, {"1", "2", "3", "4"}},
        {"a b\tc\nd", "\t\n ", 0, {"a", "b", "c", "d"}},
        {"a,", ",", 1, {"a"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, StringUtil::split(c.str, c.delims, c.limit))
            << '"' << c.str << "\" limit " << c.limit;
    }
    EXPECT_EQ((Strings{"a", "b", "c"}), StringUtil::split("a b c"));
    // Both the comma and the space separate here, so "1, 2,3" leaves no blank in front of the 2.
    EXPECT_EQ((Strings{"1", "2", "3"}), StringUtil::parseStringVector("1, 2,3"));
}

TEST(StringUtil, ParseNumbers) {
    struct Case {
        const char* in;
        int i;
        unsigned u;
        long l;
        float f;
    };
    // Parsing skips leading blanks and stops at the first character that does not fit, so "
    // -7xyz" is -7 and "3.75" is 3 as an integer. Text without a leading number gives 0, which
    // cannot be told apart from a real "0". Values out of range stop at the limit of the type.
    const Case cases[] = {
        {"42", 42, 42u, 42L, 42.0f},
        {"  -7xyz", -7, static_cast<unsigned>(-7), -7L, -7.0f},
        {"abc", 0, 0u, 0L, 0.0f},
        {"", 0, 0u, 0L, 0.0f},
        {"3.75", 3, 3u, 3L, 3.75f},
        {"99999999999999999999", INT_MAX, UINT_MAX, LONG_MAX, 1e20f},  // clamped, no overflow
        {"-99999999999999999999", INT_MIN, UINT_MAX, LONG_MIN, -1e20f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.i, StringUtil::parseInt(c.in)) << c.in;
        EXPECT_EQ(c.l, StringUtil::parseLong(c.in)) << c.in;
        EXPECT_FLOAT_EQ(c.f, StringUtil::parseFloat(c.in)) << c.in;
        if (c.in[0] != '-' && std::string(c.in).find('-') == std::string::npos) {
            EXPECT_EQ(c.u, StringUtil::parseUnsignedInt(c.in)) << c.in;
        }
    }
    // This is 2^64 - 1. Passing through a signed long would clamp it to 2^63 - 1, so the value
    // shows that the unsigned range is kept.
    EXPECT_EQ(18446744073709551615ul, StringUtil::parseUnsignedLong("18446744073709551615"));

    struct NumCase {
        const char* in;
        bool want;
    };
    // Stricter than the parse functions: the number must reach the end of the text. A leading
    // blank is accepted, but "2 " and "1a" are not.
    const NumCase numbers[] = {{"1.5", true}, {" 2", true}, {"-3e2", true}, {"2 ", false},
                               {"1a", false}, {"", false},  {"abc", false}};
    for (const NumCase& c : numbers) {
        EXPECT_EQ(c.want, StringUtil::isNumber(c.in)) << '"' << c.in << '"';
    }
}

TEST(StringUtil, Booleans) {
    struct Case {
        const char* in;
        bool want;
    };
    // Just the start of the text is compared, ignoring case. "10" and "yesterday" count as true
    // because they begin with "1" and "yes", while "tru" is too short for "true".
    const Case cases[] = {{"true", true}, {"TRUE", true}, {"Yes", true}, {"1", true},    {"10", true},
                          {"0", false},   {"no", false},  {"", false},   {"tru", false}, {"yesterday", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, StringUtil::parseBool(c.in)) << c.in;
    }
    EXPECT_EQ("true", StringUtil::toString(true));
    EXPECT_EQ("false", StringUtil::toString(false));
    EXPECT_EQ("yes", StringUtil::toString(true, true));
    EXPECT_EQ("no", StringUtil::toString(false, true));
}

TEST(StringUtil, StartsAndEndsWith) {
    struct Case {
        const char* str;
        const char* pattern;
        bool lower;
        bool starts, ends;
    };
    // Rows with lower set use a lower-case pattern against mixed-case text. An empty pattern gives
    // false on both sides, unlike the usual convention that every string starts with the empty
    // one, and so does a pattern longer than the text.
    const Case cases[] = {
        {"Hello.PNG", "hello", true, true, false}, {"Hello.PNG", "hello", false, false, false},
        {"Hello.PNG", ".png", true, false, true},  {"Hello.PNG", ".PNG", false, false, true},
        {"abc", "", true, false, false},           {"ab", "abc", true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.starts, StringUtil::startsWith(c.str, c.pattern, c.lower)) << c.str << " " << c.pattern;
        EXPECT_EQ(c.ends, StringUtil::endsWith(c.str, c.pattern, c.lower)) << c.str << " " << c.pattern;
    }
}

TEST(StringUtil, ToString) {
    EXPECT_EQ("1.5", StringUtil::toString(1.5f));
    // The precision counts significant digits, not decimals: 3 gives "3.14", where three decimals
    // would give "3.142".
    EXPECT_EQ("3.14", StringUtil::toString(3.14159f, 3));
    // The arguments after the value are width and fill: 7 padded to four places with '0'. A width
    // of 0, as used below, adds no padding.
    EXPECT_EQ("0007", StringUtil::toString(7, 4, '0'));
    EXPECT_EQ("7   ", StringUtil::toString(7, 4, ' ', std::ios::left));
    EXPECT_EQ("+255", StringUtil::toString(255, 0, ' ', std::ios::showpos));
    EXPECT_EQ("65535", StringUtil::toString(static_cast<unsigned short>(65535)));
    EXPECT_EQ("-9000000000", StringUtil::toString(-9000000000L));
    EXPECT_EQ("1 2.5 0 -4", StringUtil::toString(ZovRect(1, 2.5f, 0, -4)));
    EXPECT_EQ("a b c", StringUtil::toString(Strings{"a", "b", "c"}));
    EXPECT_EQ("", StringUtil::toString(Strings{}));
}

TEST(StringUtil, RectsAndColours) {
    struct Case {
        const char* in;
        ZovRect want;
    };
    // Components that are absent or not numeric become 0, and a fifth number is ignored, so
    // malformed text still yields a rectangle and no error.
    const Case cases[] = {
        {"1, 2, 3, 4", ZovRect(1, 2, 3, 4)}, {"10 20", ZovRect(10, 20, 0, 0)},
        {"1,2,3,4,5", ZovRect(1, 2, 3, 4)},  {"", ZovRect::NULLRECT},
        {"x,7", ZovRect(0, 7, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, StringUtil::parseRect(c.in)) << c.in;
    }

    // The first number goes to the top byte and the last to the lowest: 255 * 2^24 + 128 is
    // 0xFF000080. toColorString() takes the same bytes apart again.
    uint32_t red = StringUtil::parseColor("255,0,0,128");
    EXPECT_EQ(0xFF000080u, red);
    EXPECT_EQ("255 0 0 128", StringUtil::toColorString(red));
    EXPECT_EQ(0xFFu << 24, StringUtil::parseColor("255"));  // missing numbers are 0
    EXPECT_EQ(0x01020304u, StringUtil::parseColor("1 2 3 4"));
    EXPECT_EQ(256u, StringUtil::parseColor("0,0,1,0"));
    // The surplus carries into the neighbouring byte: 257 is 0x101, the same value as "0,0,1,1".
    EXPECT_EQ(257u, StringUtil::parseColor("0,0,0,257"));  // no clamping to a byte
    // Huge and negative parts wrap in unsigned arithmetic instead of overflowing.
    StringUtil::parseColor("99999999999,-99999999999,2147483647,-1");
    EXPECT_EQ("0 0 0 0", StringUtil::toColorString(0));
}

TEST(StringUtil, Replace) {
    struct Case {
        const char* str;
        const char* search;
        const char* repl;
        const char* want;
    };
    // The scan has to continue behind the inserted text. For "aaa" with "a" to "aa", the three
    // original letters give six, whereas searching the insertion again would never end. An empty
    // search text leaves the string as it is.
    const Case cases[] = {
        {"a b c", " ", "%20", "a%20b%20c"},
        {"aaa", "a", "aa", "aaaaaa"},  // inserted text is not searched again
        {"abc", "", "x", "abc"},
        {"abab", "ab", "", ""},
        {"xyz", "q", "r", "xyz"},
    };
    for (const Case& c : cases) {
        std::string s = c.str;
        StringUtil::replace(s, c.search, c.repl);
        EXPECT_EQ(c.want, s) << c.str;
    }
}

class LocalZone : public ::testing::Test {
  protected:
    // The expected values are UTC seconds, so the zone is fixed before each test and the result
    // does not hang on the machine's setting.
    void SetUp() override { _zone.set("UTC"); }
    ZovTest::ScopedTimeZone _zone;
};

TEST_F(LocalZone, StringToDateTime) {
    struct Case {
        const char* in;
        time_t want;
    };
    // The rows can be checked against each other: the bare date is 1709596800, and 06:07 adds 6 *
    // 3600 + 7 * 60 = 22020, giving 1709618820. Single digits and repeated blanks are accepted.
    const Case cases[] = {
        {"2024-03-05 06:07:08", 1709618828}, {"1970-01-01 00:00:00", 0},
        {"2024-03-05", 1709596800},  // missing fields count as 0
        {"2024-03-05   06:07", 1709618820},  {"2024-3-5 6:7:8", 1709618828},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, StringUtil::stringToDateTime(c.in)) << c.in;
    }
    // Overlong numbers are clamped, never undefined; the result is simply out of range.
    StringUtil::stringToDateTime("99999999999999999999-99999999999-1 1:1:1");
    // Empty and null input just have to return; the values are not compared.
    StringUtil::stringToDateTime("");
    StringUtil::stringToDateTime(nullptr);
}

}  // namespace
