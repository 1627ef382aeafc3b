#pragma once
// The generic tokenizer behind VarType's list form and the table readers.
#include <cstddef>
#include <string>

namespace Zov {

// How stringtok builds one element from a token's text. Element types that need
// more than a constructor from std::string (VarType takes a separator too)
// specialise this next to their own declaration.
template <class T>
struct StringTokElement {
    static T make(const std::string& token) { return T(token); }
};

// Appends the tokens of text to container. Every character of separators
// separates; runs of separators and leading or trailing ones produce no empty
// tokens. limit is the largest number of tokens cut out normally: once more
// than limit tokens have started, the rest of the text (separators included)
// becomes the last token. limit <= 0 means no limit. A null separator set
// separates nothing.
template <class Container>
void stringtok(Container& container, const std::string& text, const char* separators, int limit = 0) {
    using Element = typename Container::value_type;
    const char* seps = separators != nullptr ? separators : "";
    const std::size_t length = text.size();
    std::size_t position = 0;
    long long count = 0;
    while (position < length) {
        const std::size_t start = text.find_first_not_of(seps, position);
        if (start == std::string::npos) {
            return;
        }
        ++count;
        const std::size_t end = text.find_first_of(seps, start);
        if (end == std::string::npos || (limit > 0 && count > limit)) {
            container.push_back(StringTokElement<Element>::make(text.substr(start)));
            return;
        }
        container.push_back(StringTokElement<Element>::make(text.substr(start, end - start)));
        position = end + 1;
    }
}

}  // namespace Zov
