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
    // Bytes of the character starting at i (1 for ASCII and for a byte that is
    // not valid UTF-8), and its width.
    static size_t characterLength(const std::string& text, size_t i);
    static float characterWidth(const std::string& text, size_t i, float fontSize);
    // Characters, by the same rule.
    static size_t length(const std::string& text);
};

}  // namespace engine
