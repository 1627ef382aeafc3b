// Any bytes as a table field's list text, through every cut: no cut may fault
// or loop, the common cut gives no empty item and no separator inside one,
// its items in order are the text without its separators, the one-empty cut
// agrees with StringUtil::split, and the place-keeping cut has one piece more
// than it has separators. Numbers read from any item stay defined.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "StringUtil.h"
#include "TableLists.h"

namespace {

void expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

std::string withoutAny(const std::string& text, const char* separators) {
    std::string out;
    for (char c : text) {
        if (std::string(separators).find(c) == std::string::npos) {
            out += c;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* separators : {",", ";", ":", ";,"}) {
        const std::vector<std::string> items = tbx::listItems(text, separators);
        std::string joined;
        for (const std::string& item : items) {
            expect(!item.empty());
            expect(item.find_first_of(separators) == std::string::npos);
            joined += item;
            tbx::itemInt(item);
            tbx::itemUnsigned(item);
            tbx::itemFloat(item);
            tbx::itemDouble(item);
        }
        expect(joined == withoutAny(text, separators));
        expect(tbx::listItemsOrOneEmpty(text, separators) == StringUtil::split(text, separators));
    }
    for (const std::vector<std::string>& entry : tbx::listEntries(text, ";", ",")) {
        for (const std::string& value : entry) {
            expect(!value.empty());
        }
    }
    const std::vector<std::string> places = tbx::listItemsKeepingPlaces(text, ';');
    size_t separators = 0;
    for (char c : text) {
        separators += c == ';' ? 1 : 0;
    }
    expect(text.empty() ? places.empty() : places.size() == separators + 1);
    return 0;
}
