#pragma once
// The stand-in's fixed text measure, used wherever a real engine would ask its
// font renderer how large a text is (labels, rich text, edit boxes). With no
// fonts here, sizes follow one rule so that layouts are reproducible:
// - an ASCII character is half the font size wide, any other character (CJK
//   and the rest) the full font size; a byte that is not valid UTF-8 counts as
//   one ASCII character;
// - "\n" starts a new line; the width is that of the widest line;
// - each line is the font size high; an empty text is one empty line.
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class TextMetric {
  public:
    static Size measure(const std::string& text, float fontSize);
};

}  // namespace engine
