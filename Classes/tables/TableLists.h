#pragma once
// The one reading of the list texts that table fields hold ("101,3;102,1",
// "255:128:0"). Every table reader cuts its lists here, so a doubled, leading
// or trailing separator means the same on every screen. The few fields whose
// readers rely on another cut have their own named reader below.
#include <cstdint>
#include <string>
#include <vector>

#include "StringTok.h"

namespace tbx {

// The items of a list text: every character of `separators` separates, a run
// of separators counts as one and separators at either end add nothing, so no
// item is empty and the empty text has none (the base library's stringtok).
std::vector<std::string> listItems(const std::string& text, const char* separators);

// A list of entries: `text` cut at `entrySeparators`, each entry cut into its
// values at `valueSeparators`, both as listItems does.
std::vector<std::vector<std::string>> listEntries(const std::string& text, const char* entrySeparators,
                                                  const char* valueSeparators);

// An item read as a number takes its leading decimal digits as atoi does:
// leading blanks and a sign are allowed, text without digits reads 0. Values
// beyond the type clamp instead of overflowing.
int32_t itemInt(const std::string& item);
// The same reading for ids and counts; a negative item wraps as atoi's result
// converted to unsigned does.
uint32_t itemUnsigned(const std::string& item);
// A decimal item ("0.5"), read as atof does; no number reads 0, and so do
// NaN, the infinities and a value too large for float.
float itemFloat(const std::string& item);
// The same reading in double precision, as strtod does, for the cells whose
// readers compute in doubles; no number, NaN, the infinities and a value too
// large for double read 0.
double itemDouble(const std::string& item);

// For the fields whose readers take the empty text as one empty item (read
// as 0): otherwise cut as listItems. This is StringUtil::split's rule.
std::vector<std::string> listItemsOrOneEmpty(const std::string& text, const char* separators);
// The same items handed to visit(begin, end) in order until it returns false,
// none of them built: for readers that look at a few items of a long list.
template <class Visit>
void forEachItemOrOneEmpty(const std::string& text, const char* separators, Visit visit) {
    if (text.empty()) {
        visit(text.data(), text.data());
        return;
    }
    Zov::forEachToken(text, separators, visit);
}

// Every piece between single separators, empty ones kept in their places, for
// a list whose positions pair with another list's (a drop list's ids and
// counts); the empty text has none.
std::vector<std::string> listItemsKeepingPlaces(const std::string& text, char separator);

}  // namespace tbx
