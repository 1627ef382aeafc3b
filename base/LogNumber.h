#pragma once
// Numbers for log lines, written as printf's "%f" writes them (six decimals,
// in the C locale) but through std::to_chars, which gives the same digits
// without printf's multi-precision path: for a log line with many
// coordinates, that formatting is most of the line's cost.
#include <charconv>
#include <cstdio>

namespace Zov {

class FixedText {
  public:
    explicit FixedText(double value) {
        const std::to_chars_result done =
            std::to_chars(_text, _text + sizeof _text - 1, value, std::chars_format::fixed, 6);
        if (done.ec == std::errc()) {
            *done.ptr = '\0';
        } else {
            std::snprintf(_text, sizeof _text, "%f", value);
        }
    }
    const char* c_str() const { return _text; }

  private:
    // The longest "%f" of a double: a sign, 309 digits, the point and six.
    char _text[320];
};

}  // namespace Zov
