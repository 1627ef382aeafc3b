#pragma once
// The GM command line a test account sends (2031): a 266-byte record, every
// byte zero but the id and the text at 10 (at most 255 bytes, NUL-ended and
// zero-padded). A longer text is cut after its last whole UTF-8 character
// within the 255 bytes, so the server never reads half a character; an ASCII
// line is cut at 255 bytes exactly. The send path stamps the header's order
// and time.
#include <cstdint>
#include <string>
#include <vector>

#include "RecordReader.h"

namespace Cmd {

struct stGmChatUserCmd {
    static constexpr uint16_t kId = 2031;
    static constexpr size_t kSize = 266;
    static constexpr size_t kTextAt = 10;
    static constexpr size_t kTextMax = 255;

    static std::vector<uint8_t> build(const std::string& text) {
        Zov::RecordWriter w(kSize);
        w.u16(0, kId).text(kTextAt, kTextMax + 1, cut(text, kTextMax));
        return w.take();
    }

    // At most `max` bytes of the text, backing off over continuation bytes
    // when the cut would split a character.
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
