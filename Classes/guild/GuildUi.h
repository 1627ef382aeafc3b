#pragma once
// What the guild's panels share: opening a panel centred on the visible
// screen, the feature's toasts, the small node writes that skip a member the
// layout lacks, and the character count of typed texts.
#include <cstdint>
#include <string>

class Panel;

namespace engine {
class LabelTTF;
class Node;
}  // namespace engine

namespace guild {

// The open panel of that name or a new one, anchored at its centre, placed at
// the centre of the visible screen and pushed on the panel stack (the panels
// beneath hidden); null when it cannot be built.
Panel* openCentred(const std::string& name);
// The open panel of that name or a new one; one not on screen yet is anchored
// at its centre, placed at the centre of the visible screen and added above
// the current panel, and `added` (when given) says so. Null when it cannot be
// built.
Panel* addCentred(const std::string& name, bool* added = nullptr);

// A toast of the feature (type 2, no delay); the text is shown, never used as
// a format.
void toast(const std::string& text);
// The toast of a server error code (type 2, no delay).
void errorToast(int code);

void setShown(engine::Node* node, bool shown);
void setText(engine::LabelTTF* label, const std::string& text);

// The number of UTF-8 characters of a zero-terminated text: a byte below 0x80
// or a lead byte counts one, a continuation byte met on its own counts none; a
// lead byte whose sequence the terminator cuts short ends the count, so the
// count never reads past the terminator. Null counts 0.
int GetUtf8StrLen(const char* text);

// The typed-number checks of the guild's boxes: true when the text is not
// empty and holds only the ten decimal digits.
bool isDigitText(const std::string& text);
// A text of digits read as an unsigned 64-bit number; false when it is not
// all digits or does not fit (nothing written then).
bool readUnsigned(const std::string& text, uint64_t* value);

}  // namespace guild
