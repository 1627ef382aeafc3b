#pragma once
// The channel chat line a client sends (2030): a 366-byte record, every byte
// zero but the id, the channel at 10, the sender at 14, optionally the sending
// time at 30 and the sender's name at 46 (at most 31 bytes), and the text at
// 110 (at most 255 bytes); texts are cut at a character boundary and end in a
// NUL. The send path stamps the header's order and time.
#include <cstdint>
#include <string>
#include <vector>

#include "NullCmd.h"
#include "RecordReader.h"

namespace Cmd {

#pragma pack(push, 1)

// The dispatch form: a 2030 shorter than the whole line is refused before a
// handler sees it. Its fields are read with the record reader (ChatLine).
struct stChannelChatUserCmd : CmdBase<238, 7> {
    static constexpr uint16_t kId = 2030;
    static constexpr size_t kSize = 366;
    static constexpr uint32_t kMinSize = 366;
    static constexpr size_t kTextAt = 110;
    static constexpr size_t kTextMax = 255;

    static constexpr size_t kTimeAt = 30;
    static constexpr size_t kNameAt = 46;
    static constexpr size_t kNameMax = 31;
    static constexpr size_t kRaidAt = 42;

    // The record's bytes for a line on `channel` from `senderId`.
    static std::vector<uint8_t> build(uint32_t channel, uint64_t senderId, const std::string& text) {
        Zov::RecordWriter w(kSize);
        w.u16(0, kId).u32(10, channel).u64(14, senderId).text(kTextAt, kTextMax + 1, cut(text, kTextMax));
        return w.data();
    }
    // The same with the sending time (seconds) at 30 and the sender's name at
    // 46 (at most 31 bytes).
    static std::vector<uint8_t> build(uint32_t channel, uint64_t senderId, uint32_t seconds,
                                      const std::string& name, const std::string& text) {
        std::vector<uint8_t> bytes = build(channel, senderId, text);
        Zov::RecordWriter w(kSize);
        w.bytes(0, bytes.data(), bytes.size())
            .u32(kTimeAt, seconds)
            .text(kNameAt, kNameMax + 1, cut(name, kNameMax));
        return w.data();
    }

    // At most `max` bytes of the text, never half a UTF-8 character: the cut
    // backs off over continuation bytes.
    static std::string cut(const std::string& text, size_t max) {
        size_t n = text.size() < max ? text.size() : max;
        if (n < text.size()) {
            while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
                --n;
            }
        }
        return text.substr(0, n);
    }
};

// 2032, a server notice: type at 10, a table row id at 14, then a text to the
// end of the record (read within what arrived).
struct stServerChatUserCmd : CmdBase<240, 7> {
    static constexpr uint32_t kMinSize = 18;
};

// 2208, asking for another player's card: the player id at 10.
struct stReqObserveUserInfo : CmdBase<160, 8> {
    static constexpr size_t kSize = 18;
    static std::vector<uint8_t> build(uint64_t userId) {
        Zov::RecordWriter w(kSize);
        w.u16(0, ID).u64(10, userId);
        return w.data();
    }
};

// 2209, another player's card (166 bytes; shorter is refused).
struct stRetObserveUserInfo : CmdBase<161, 8> {
    static constexpr uint32_t kMinSize = 166;
};

#pragma pack(pop)

static_assert(stChannelChatUserCmd::ID == 2030 && stServerChatUserCmd::ID == 2032, "chat ids");
static_assert(stReqObserveUserInfo::ID == 2208 && stRetObserveUserInfo::ID == 2209, "card ids");

}  // namespace Cmd
