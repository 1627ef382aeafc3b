/*
 * Measures text by a fixed rule per character, walking the UTF-8 bytes without a font.
 * `sequenceLength` decides what counts as one character, and measuring, counting and wrapping all
 * rest on it, so their results agree.
 */
#include "engine/core/TextMetric.h"

#include <algorithm>

namespace engine {
namespace {
// Length of the UTF-8 sequence starting at i, or 0 when it is not valid.
size_t sequenceLength(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xE4 shifted right by 4 is 0xe, so 3 bytes.
    // A continuation byte such as 0x80 matches no pattern and yields 0.
    const size_t len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        return 0;
    }
    for (size_t k = 1; k < len; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) {
            return 0;
        }
    }
    return len;
}
}  // namespace

Size TextMetric::measure(const std::string& text, float fontSize) {
    float widest = 0.0f;
    float line = 0.0f;
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            ++i;
            continue;
        }
        const size_t len = c < 0x80 ? 0 : sequenceLength(text, i);
        // Zero stands for both ASCII and an invalid byte; either advances one byte at half width.
        if (len == 0) {
            line += fontSize / 2.0f;
            ++i;
        } else {
            line += fontSize;
            i += len;
        }
    }
    // The last line has no newline after it to record its width. With size 20, a line of one ASCII
    // and one CJK character is 10 + 20 = 30 wide; a second line makes the height 40.
    widest = std::max(widest, line);
    return Size(widest, fontSize * static_cast<float>(lines));
}

size_t TextMetric::characterLength(const std::string& text, size_t i) {
    if (i >= text.size()) {
        return 0;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t len = c < 0x80 ? 0 : sequenceLength(text, i);
    // At least 1 inside the text, so loops that advance by this length, such as `length`, always
    // end.
    return len == 0 ? 1 : len;
}

float TextMetric::characterWidth(const std::string& text, size_t i, float fontSize) {
    if (i >= text.size()) {
        return 0.0f;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    return c < 0x80 || sequenceLength(text, i) == 0 ? fontSize / 2.0f : fontSize;
}

size_t TextMetric::length(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += characterLength(text, i)) {
        ++count;
    }
    return count;
}

std::vector<std::string> TextMetric::wrap(const std::string& text, float fontSize, float width) {
    return wrapBy(text, width,
                  [fontSize](const std::string& t, size_t i) { return characterWidth(t, i, fontSize); });
}

}  // namespace engine
