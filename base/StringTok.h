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

// Hands each token of text to visit(begin, end), the token's first and
// past-the-end characters, in order, until visit returns false; it builds no
// strings, for readers that only look at a few tokens. Every character of
// separators separates; runs of separators and leading or trailing ones
// produce no empty tokens. limit is the largest number of tokens cut out
// normally: once more than limit tokens have started, the rest of the text
// (separators included) becomes the last token. limit <= 0 means no limit. A
// null separator set separates nothing.
template <class Visit>
void forEachToken(const std::string& text, const char* separators, Visit visit, int limit = 0) {
    const char* seps = separators != nullptr ? separators : "";
    // One separator, as most lists have: the character searches are memchr.
    const bool single = seps[0] != '\0' && seps[1] == '\0';
    const std::size_t length = text.size();
    std::size_t position = 0;
    long long count = 0;
    while (position < length) {
        const std::size_t start =
            single ? text.find_first_not_of(seps[0], position) : text.find_first_not_of(seps, position);
        if (start == std::string::npos) {
            return;
        }
        ++count;
        std::size_t end = single ? text.find(seps[0], start) : text.find_first_of(seps, start);
        if (end == std::string::npos || (limit > 0 && count > limit)) {
            end = length;
        }
        if (!visit(text.data() + start, text.data() + end)) {
            return;
        }
        position = end + 1;
    }
}

// Appends the tokens of text to container, cut as forEachToken cuts them.
template <class Container>
void stringtok(Container& container, const std::string& text, const char* separators, int limit = 0) {
    using Element = typename Container::value_type;
    forEachToken(
        text, separators,
        [&container](const char* begin, const char* end) {
            container.push_back(StringTokElement<Element>::make(std::string(begin, end)));
            return true;
        },
        limit);
}

}  // namespace Zov
