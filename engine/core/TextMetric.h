#pragma once
// The stand-in's fixed text measure, used wherever a real engine would ask its
// font renderer how large a text is (labels, rich text, edit boxes). With no
// fonts here, sizes follow one rule so that layouts are reproducible:
// - an ASCII character is half the font size wide, any other character (CJK
//   and the rest) the full font size; a byte that is not valid UTF-8 counts as
//   one ASCII character;
// - "\n" starts a new line; the width is that of the widest line;
// - each line is the font size high; an empty text is one empty line.
// Wrapping in a fixed width (`wrap`) fills each line character by character:
// a character that would take the line past the width starts the next line,
// except that a line always takes at least one character (so a character
// wider than the width stands alone). No word breaking; blanks are kept.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class TextMetric {
  public:
    static Size measure(const std::string& text, float fontSize);
    // The lines of the text in the width ("\n" always breaks); a width of 0
    // or less does not wrap.
    static std::vector<std::string> wrap(const std::string& text, float fontSize, float width);
    // The same filling by another measure of each character (a font's own
    // advances): `characterWidth(text, i)` is the width of the character
    // starting at byte i.
    template <class Width>
    static std::vector<std::string> wrapBy(const std::string& text, float width, Width characterWidth);
    // Bytes of the character starting at i (1 for ASCII and for a byte that is
    // not valid UTF-8), and its width.
    static size_t characterLength(const std::string& text, size_t i);
    static float characterWidth(const std::string& text, size_t i, float fontSize);
    // Characters, by the same rule.
    static size_t length(const std::string& text);
};

template <class Width>
std::vector<std::string> TextMetric::wrapBy(const std::string& text, float width, Width characterWidth) {
    std::vector<std::string> lines(1);
    float lineWidth = 0.0f;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            lines.emplace_back();
            lineWidth = 0.0f;
            ++i;
            continue;
        }
        const size_t len = characterLength(text, i);
        const float w = characterWidth(text, i);
        if (width > 0.0f && !lines.back().empty() && lineWidth + w > width) {
            lines.emplace_back();
            lineWidth = 0.0f;
        }
        lines.back().append(text, i, len);
        lineWidth += w;
        i += len;
    }
    return lines;
}

}  // namespace engine
