// The 2134/2135 carrier as bytes: what is built reads back, and a received
// carrier is taken only when its name ends inside its field and its message
// inside the command.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ProtoCarrier.h"

namespace {

using Carrier = Cmd::stProtoMessage;

// Views the bytes as a command without copying. The pointer holds only while the vector lives and
// is not resized, and it carries no length, so callers pass that separately.
const Cmd::NullCmd* asCmd(const std::vector<uint8_t>& bytes) {
    return reinterpret_cast<const Cmd::NullCmd*>(bytes.data());
}

TEST(ProtoCarrier, BuildsTheLayoutAndReadsItBack) {
    const std::string message = "\x08\x96\x01";
    const std::vector<uint8_t> bytes = buildProtoCarrier("msg.ReqItemInfo", message.data(), 3);
    // A head of 47 bytes plus the 3 of the message.
    ASSERT_EQ(bytes.size(), 50u);
    // The command id in its two bytes: 86 + 256 * 8 = 2134.
    EXPECT_EQ(bytes[0], 86);
    EXPECT_EQ(bytes[1], 8);
    EXPECT_EQ(std::string(bytes.begin() + 10, bytes.begin() + 25), "msg.ReqItemInfo");
    EXPECT_EQ(bytes[25], 0);  // the name field is NUL-padded up to 43
    EXPECT_EQ(bytes[42], 0);
    // The message length is little-endian and takes four bytes, so the message itself starts at
    // 47.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 43, bytes.begin() + 47),
              (std::vector<uint8_t>{3, 0, 0, 0}));
    EXPECT_EQ(std::string(bytes.begin() + 47, bytes.end()), message);

    ProtoCarrierView view;
    ASSERT_TRUE(readProtoCarrier(asCmd(bytes), static_cast<uint32_t>(bytes.size()), view));
    EXPECT_STREQ(view.name, "msg.ReqItemInfo");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view.data), view.size), message);
}

// The name field runs from byte 10 to 42, 33 bytes with the closing NUL, so 32 characters fit and
// 33 do not. The largest message fills the command to 65531 bytes; one byte more gives an empty
// vector instead of a cut message.
TEST(ProtoCarrier, RefusesToBuildWhatCannotTravel) {
    const std::string longest(32, 'a');
    EXPECT_EQ(buildProtoCarrier(longest, nullptr, 0).size(), 47u);
    EXPECT_TRUE(buildProtoCarrier(longest + "a", nullptr, 0).empty());
    EXPECT_TRUE(buildProtoCarrier("", nullptr, 0).empty());
    EXPECT_EQ(buildProtoCarrier("a.B", nullptr, Carrier::kMaxMessage).size(), 65531u);
    EXPECT_TRUE(buildProtoCarrier("a.B", nullptr, Carrier::kMaxMessage + 1).empty());
}

TEST(ProtoCarrier, ReadsOnlyWithinTheFieldAndTheCommand) {
    const std::vector<uint8_t> good = buildProtoCarrier("a.B", "xyz", 3);
    // One received command: length is how many of the bytes arrive and must not exceed their
    // number, since the loop copies exactly that many.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t length;
        bool ok;
        uint32_t size;
    };
    std::vector<uint8_t> unterminated = good;
    // Overwrites the whole field, padding included, so no NUL is left before the length field.
    for (size_t i = 10; i < 43; ++i) {
        unterminated[i] = 'n';
    }
    std::vector<uint8_t> empty = good;
    empty[10] = 0;
    std::vector<uint8_t> padded = good;
    // The length field still says 3, so the reader must report 3 and leave the five extra bytes
    // out.
    padded.resize(good.size() + 5, 0);  // the sender's cipher pad
    const std::vector<Case> cases = {
        {"exact", good, 50, true, 3},
        {"pad after the message", padded, 55, true, 3},
        {"message one byte short", good, 49, false, 0},
        {"no length field", good, 46, false, 0},
        {"header only", good, 10, false, 0},
        {"name without its NUL", unterminated, 50, false, 0},
        {"empty name", empty, 50, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An exact-size copy, so a read past the length lands outside the allocation.
        const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.begin() + c.length);
        ProtoCarrierView view;
        EXPECT_EQ(readProtoCarrier(asCmd(bytes), c.length, view), c.ok);
        EXPECT_EQ(view.size, c.size);
        // A refused carrier leaves the view empty, so a caller finds no half-read name or pointer
        // in it.
        if (!c.ok) {
            EXPECT_EQ(view.data, nullptr);
            EXPECT_STREQ(view.name, "");
        }
    }
}

}  // namespace
