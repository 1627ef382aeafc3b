#pragma once
// The channel chat line a client sends (2030): a 366-byte record, every byte
// zero but the id, the channel at 10, the sender at 14, optionally the sending
// time at 30 and the sender's name at 46 (at most 31 bytes), and the text at
// 110 (at most 255 bytes); texts are cut at a character boundary and end in a
// NUL. The send path stamps the header's order and time.
#include <cstdint>
#include <string>
#include <vector>

#include "RecordReader.h"

namespace Cmd {

struct stChannelChatUserCmd {
    static constexpr uint16_t kId = 2030;
    static constexpr size_t kSize = 366;
    static constexpr size_t kTextAt = 110;
    static constexpr size_t kTextMax = 255;

    static constexpr size_t kTimeAt = 30;
    static constexpr size_t kNameAt = 46;
    static constexpr size_t kNameMax = 31;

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

}  // namespace Cmd
