/*
 * Cuts the list texts of table cells into items and reads single items as numbers. Callers cut
 * first, with `listItems` or one of its variants, then pass the strings to `itemInt`,
 * `itemUnsigned`, `itemFloat` or `itemDouble`. The functions share no state and report no errors:
 * unreadable text becomes 0.
 */
#include "TableLists.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "StringTok.h"

namespace tbx {

std::vector<std::string> listItems(const std::string& text, const char* separators) {
    std::vector<std::string> items;
    Zov::stringtok(items, text, separators);
    return items;
}

std::vector<std::vector<std::string>> listEntries(const std::string& text, const char* entrySeparators,
                                                  const char* valueSeparators) {
    std::vector<std::vector<std::string>> entries;
    for (const std::string& entry : listItems(text, entrySeparators)) {
        // "101,3;102,1" cut at ";" and "," gives {"101","3"} and {"102","1"}. An entry made only
        // of value separators stays in the result as an empty vector, so check the size before
        // indexing.
        entries.push_back(listItems(entry, valueSeparators));
    }
    return entries;
}

int32_t itemInt(const std::string& item) {
    // `strtoll` itself stops at the limits of long long, so even a longer run of digits ends in
    // the clamps below.
    const long long value = std::strtoll(item.c_str(), nullptr, 10);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

uint32_t itemUnsigned(const std::string& item) {
    const long long value = std::strtoll(item.c_str(), nullptr, 10);
    if (value < 0) {
        // Negatives clamp to 32 bits first and then wrap: "-1" gives 4294967295, "-3000000000"
        // gives 2147483648.
        return static_cast<uint32_t>(itemInt(item));
    }
    return value > static_cast<long long>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(value);
}

float itemFloat(const std::string& item) {
    // A downloaded cell may hold "nan", "inf" or a number past float's range
    // (which reads as infinity): none is a figure, and each would carry on
    // into the products and casts of its readers.
    const float value = std::strtof(item.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0f;
}

double itemDouble(const std::string& item) {
    const double value = std::strtod(item.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

std::vector<std::string> listItemsOrOneEmpty(const std::string& text, const char* separators) {
    // Only the empty text gets the one empty item; a text of nothing but separators still yields
    // no items.
    if (text.empty()) {
        return {std::string()};
    }
    return listItems(text, separators);
}

std::vector<std::string> listItemsKeepingPlaces(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty()) {
        return pieces;
    }
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = text.find(separator, start);
        if (end == std::string::npos) {
            // The rest after the last separator is a piece even when empty, so "5,,7," gives "5",
            // "", "7", "".
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace tbx
