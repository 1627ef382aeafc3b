// The gateway's log names of what the client sent: a GM command line 2031
// with its quoted text, cut at its field and escaped; and the setting that
// marks the main record of a test account.
#include <gtest/gtest.h>

#include <string>

#include "LoopServers.h"
#include "World.h"

namespace {

using loopservers::Bytes;

Bytes gmLine(const std::string& text, size_t size = 266) {
    Bytes body = loopservers::commandBody(2031, size);
    for (size_t i = 0; i < text.size() && 10 + i < body.size(); ++i) {
        body[10 + i] = static_cast<uint8_t>(text[i]);
    }
    return body;
}

TEST(GatewayNames, GmLinesAreNamedWithTheirText) {
    struct Case {
        Bytes body;
        const char* named;
    } const cases[] = {
        {gmLine("//item 1001 5"), "2031 \"//item 1001 5\""},
        {gmLine(""), "2031 \"\""},
        {gmLine("a\"b\\c\nd\x7F"), "2031 \"a\\\"b\\\\c\\x0Ad\\x7F\""},
        {gmLine("//setFPS=60", 15), "2031 \"//set\""},  // cut short: what arrived
        {gmLine(std::string(300, 'x'), 300), nullptr},  // the field ends at 256 bytes
        {loopservers::commandBody(2036, 18), "2036"},
    };
    for (const Case& c : cases) {
        const std::string named = loopservers::describeBody(c.body);
        if (c.named != nullptr) {
            EXPECT_EQ(c.named, named);
        } else {
            EXPECT_EQ("2031 \"" + std::string(256, 'x') + "\"", named);
        }
    }
}

TEST(GatewayNames, TestVersionSettingMarksTheMainRecord) {
    loopservers::Config config;
    std::string error;
    ASSERT_TRUE(loopservers::applySetting(config, "test_version", "1", error)) << error;
    EXPECT_EQ(1u, config.testVersion);
    const Bytes record = loopservers::mainRecordCommand(config);
    ASSERT_GE(record.size(), 99u);
    EXPECT_EQ(1u, record[95]) << "isTestVersion at 95";
    EXPECT_FALSE(loopservers::applySetting(config, "test_version", "2", error));
    EXPECT_EQ("bad value for test_version", error);
}

}  // namespace
