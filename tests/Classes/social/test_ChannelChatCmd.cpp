/*
 * Checks the bytes that Cmd::stChannelChatUserCmd::build lays out: a record of 366 bytes with
 * numbers low byte first and the text from byte 110, cut so that no UTF-8 character is split.
 */
#include <gtest/gtest.h>

#include <string>

#include "ChannelChatCmd.h"

namespace {

TEST(ChannelChatCmd, FieldsAtTheirOffsetsTheRestZero) {
    const std::vector<uint8_t> b = Cmd::stChannelChatUserCmd::build(4, 0x0102030405060708ull, "hi");
    ASSERT_EQ(b.size(), 366u);
    EXPECT_EQ(b[0], 238);
    EXPECT_EQ(b[1], 7);
    EXPECT_EQ(b[10], 4);
    EXPECT_EQ(b[14], 0x08);
    EXPECT_EQ(b[21], 0x01);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[110])), "hi");
    for (size_t i = 2; i < 366; ++i) {
        const bool named = i == 10 || (i >= 14 && i < 22) || i == 110 || i == 111;
        if (!named) {
            EXPECT_EQ(b[i], 0) << i;
        }
    }
}

TEST(ChannelChatCmd, LongTextIsCutAtACharacterBoundary) {
    const struct {
        std::string text;
        size_t kept;
    } cases[] = {
        {std::string(300, 'a'), 255},
        // 85 three-byte characters are 255 bytes: all kept; one more is dropped whole.
        {[] {
             std::string s;
             for (int i = 0; i < 86; ++i) s += "军";
             return s;
         }(),
         255},
        {"a" +
             [] {
                 // One byte plus 85 characters of three bytes makes 256, one too many, so the last
                 // character goes whole and 1 + 84 * 3 = 253 bytes stay.
                 std::string s;
                 for (int i = 0; i < 85; ++i) s += "军";
                 return s;
             }(),
         253},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> b = Cmd::stChannelChatUserCmd::build(4, 1, c.text);
        const std::string sent(reinterpret_cast<const char*>(&b[110]));
        EXPECT_EQ(sent.size(), c.kept);
        EXPECT_EQ(sent, c.text.substr(0, c.kept));
        // The text field ends here; a text of 255 bytes still leaves this byte zero as its
        // terminator.
        EXPECT_EQ(b[365], 0);
    }
}

}  // namespace
