#pragma once
// The channel chat line a client sends (2030): a 366-byte record, every byte
// zero but the id, the channel at 10, the sender at 14 and the text at 110
// (at most 255 bytes, cut at a character boundary, and a NUL). The send path
// stamps the header's order and time.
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

    // The record's bytes for a line on `channel` from `senderId`.
    static std::vector<uint8_t> build(uint32_t channel, uint64_t senderId, const std::string& text) {
        size_t n = text.size() < kTextMax ? text.size() : kTextMax;
        // Never send half a UTF-8 character: back off over continuation bytes.
        if (n < text.size()) {
            while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
                --n;
            }
        }
        Zov::RecordWriter w(kSize);
        w.u16(0, kId).u32(10, channel).u64(14, senderId).text(kTextAt, kTextMax + 1, text.substr(0, n));
        return w.data();
    }
};

}  // namespace Cmd
