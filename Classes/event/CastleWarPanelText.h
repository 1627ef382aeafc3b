#pragma once
// The small text helpers the castle-war panels share: a label written only
// when it is bound, printf-style texts of at most 1023 bytes from formats of
// our own (never from data), the design values they count from and the
// whole percentages of the fight result.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Castle_War_settings.pb.h"
#include "TableCatalogue.h"
#include "notifymanager.h"

namespace castlewar {

// Sets the text of a label (any engine label with setString) when it is bound.
template <class Label>
void setText(Label* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

// A text from one of the panels' own formats, cut at 1023 bytes.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline std::string
textf(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return written < 0 ? std::string() : std::string(text);
}

// part × 100 / whole in floating point; 0 for a whole of 0, so that a side or
// a head with no hit points to its name shows 0 %.
inline double percentOf(double part, double whole) {
    return whole > 0.0 ? part * 100.0 / whole : 0.0;
}

// The shown whole percentage: 0.5 added and the fraction dropped, held within int.
inline int roundedPercent(double part, double whole) {
    const double shown = percentOf(part, whole) + 0.5;
    if (shown >= 2147483647.0) {
        return 2147483647;
    }
    return shown > 0.0 ? static_cast<int>(shown) : 0;
}

// `setValue` of a `Castle_War_settings` row as a count, held within int (a
// missing row reads 0).
inline int settingValue(unsigned int row) {
    const uint32_t value = tbx::Castle_War_settings(row).setvalue();
    return value > 2147483647u ? 2147483647 : static_cast<int>(value);
}

// A server answer or a missing picture as the toast of its kind.
inline void toast(const std::string& text, notifymanager::eNotifyType type) {
    notifymanager::instance()->showmsg(text.c_str(), type, 0.0f);
}

}  // namespace castlewar
