/*
 * Feeds small property lists held in strings to PlistReader and checks either the value tree it
 * returns or the error text it gives instead. A local helper passes the text as pointer and
 * length, and its error argument may be left out where a test expects success. Failure is a null
 * pointer plus a message, so the tests assert a non-null tree before they look up keys in it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/PlistReader.h"

using engine::PlistReader;
using engine::PlistValue;

namespace {
std::unique_ptr<PlistValue> parse(const std::string& text, std::string* error = nullptr) {
    return PlistReader::parse(text.data(), text.size(), error);
}
}  // namespace

TEST(PlistReader, ReadsEveryValueKind) {
    auto value = parse(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>s</key><string>text &amp; more</string>"
        "<key>i</key><integer> -42 </integer>"
        "<key>r</key><real>2.5</real>"
        "<key>t</key><true/><key>f</key><false/>"
        "<key>a</key><array><integer>1</integer><string>two</string></array>"
        "<key>d</key><date>2026-01-01T00:00:00Z</date>"
        "<key>s</key><string>later wins</string>"
        "</dict></plist>");
    ASSERT_NE(nullptr, value);
    ASSERT_TRUE(value->isDict());
    // The key s occurs twice: lookup gives the later entry, while the entry list checked at the
    // end still holds both.
    EXPECT_EQ("later wins", value->find("s")->getText());
    EXPECT_EQ(-42, value->find("i")->asInteger());
    EXPECT_EQ(2.5, value->find("r")->asReal());
    EXPECT_TRUE(value->find("t")->asBool());
    EXPECT_FALSE(value->find("f")->asBool());
    ASSERT_EQ(2u, value->find("a")->getArray().size());
    EXPECT_EQ("two", value->find("a")->getArray()[1].getText());
    EXPECT_EQ(PlistValue::Type::Date, value->find("d")->getType());
    EXPECT_EQ(nullptr, value->find("absent"));
    EXPECT_EQ(8u, value->getEntries().size());  // document order, duplicates kept
}

TEST(PlistReader, RealsBeyondIntegersReadAsTheNearestInteger) {
    auto value = parse(
        "<plist><dict><key>big</key><real>1e300</real><key>small</key><real>-1e300</real>"
        "<key>nan</key><real>nan</real><key>cut</key><real>-7.9</real></dict></plist>");
    ASSERT_NE(nullptr, value);
    // Casting a double outside the 64-bit range to an integer is undefined in C++, so these need
    // results of their own: 1e300 gives the largest value, -1e300 the smallest and nan gives 0. A
    // fraction is cut towards zero, so -7.9 reads as -7, not -8.
    EXPECT_EQ(INT64_MAX, value->find("big")->asInteger());
    EXPECT_EQ(INT64_MIN, value->find("small")->asInteger());
    EXPECT_EQ(0, value->find("nan")->asInteger());
    EXPECT_EQ(-7, value->find("cut")->asInteger());
}

TEST(PlistReader, RejectsWhatIsNotAPropertyList) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Nests one array more than the limit. The string must outlive the loop over the cases, since
    // its Case keeps only the pointer from c_str().
    std::string deep = "<plist>";
    for (int i = 0; i < PlistReader::MAX_DEPTH + 1; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < PlistReader::MAX_DEPTH + 1; ++i) {
        deep += "</array>";
    }
    deep += "</plist>";
    // An integer of twenty nines does not fit 64 bits and is an error, unlike an oversized real,
    // which is clamped when read as an integer.
    for (const Case& c : {Case{"", "empty"}, Case{"<plist><dict>", "not well-formed"},
                          Case{"<other/>", "root element"}, Case{"<plist/>", "without value"},
                          Case{"<plist><dict><string>x</string></dict></plist>", "without key"},
                          Case{"<plist><dict><key>k</key></dict></plist>", "key without value"},
                          Case{"<plist><integer>12x</integer></plist>", "bad integer"},
                          Case{"<plist><integer>99999999999999999999</integer></plist>", "bad integer"},
                          Case{"<plist><real></real></plist>", "bad real"},
                          Case{"<plist><blob/></plist>", "unknown element"}, Case{deep.c_str(), "deeper"}}) {
        std::string error;
        EXPECT_EQ(nullptr, parse(c.text, &error)) << c.text;
        EXPECT_NE(std::string::npos, error.find(c.why)) << c.text << ": " << error;
    }
}

TEST(PlistReader, NeitherExpandsEntitiesNorLoadsExternalOnes) {
    auto value = parse(
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"AAAAAAAAAA\">"
        "<!ENTITY ext SYSTEM \"file:///etc/hostname\">]>"
        "<plist><dict><key>k</key><string>x&a;&ext;y</string></dict></plist>");
    ASSERT_NE(nullptr, value);
    // Both references drop out between x and y, yet the document still parses: a declared entity
    // is no error, it just adds no text.
    EXPECT_EQ("xy", value->find("k")->getText());
}
