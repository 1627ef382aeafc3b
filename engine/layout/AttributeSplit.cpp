#include "engine/layout/AttributeSplit.h"

#include <cstring>
#include <vector>

namespace engine {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool reserved(const char* name, size_t length) {
    static const char* const kNames[] = {"class", "customClass", "memberName", "memberTarget", "ccbFile"};
    for (const char* n : kNames) {
        if (std::strlen(n) == length && std::memcmp(n, name, length) == 0) {
            return true;
        }
    }
    return false;
}

struct Span {
    size_t begin;
    size_t end;  // one past the closing quote
    bool keep;   // reserved: stays on the element
};

// Finds `marker` from `from`; the position after it, or npos.
size_t after(const char* data, size_t size, size_t from, const char* marker) {
    const size_t n = std::strlen(marker);
    for (size_t i = from; i + n <= size; ++i) {
        if (std::memcmp(data + i, marker, n) == 0) {
            return i + n;
        }
    }
    return std::string::npos;
}

// One start tag as read: its name, its attributes in order, whether a name
// is prefixed (or an xmlns one), whether it closes itself, and the position
// after its '>'.
struct StartTag {
    std::string name;
    std::vector<Span> spans;
    bool prefixed = false;
    bool selfClosing = false;
    size_t end = 0;
};

void skipSpaces(const char* data, size_t size, size_t& p) {
    while (p < size && isSpace(data[p])) {
        ++p;
    }
}

// One name="value" pair from `p` onto the tag; false when there is none.
bool readAttribute(const char* data, size_t size, size_t& p, StartTag& tag) {
    const size_t attrStart = p;
    while (p < size && !isSpace(data[p]) && data[p] != '=' && data[p] != '>' && data[p] != '/') {
        ++p;
    }
    const size_t nameEnd = p;
    if (nameEnd == attrStart) {
        return false;
    }
    const std::string attrName(data + attrStart, nameEnd - attrStart);
    if (attrName.find(':') != std::string::npos || attrName.compare(0, 5, "xmlns") == 0) {
        tag.prefixed = true;
    }
    skipSpaces(data, size, p);
    if (p >= size || data[p] != '=') {
        return false;
    }
    ++p;
    skipSpaces(data, size, p);
    if (p >= size || (data[p] != '"' && data[p] != '\'')) {
        return false;
    }
    const char quote = data[p++];
    while (p < size && data[p] != quote) {
        if (data[p] == '<') {
            return false;
        }
        ++p;
    }
    if (p >= size) {
        return false;
    }
    ++p;  // the closing quote
    tag.spans.push_back(Span{attrStart, p, reserved(data + attrStart, nameEnd - attrStart)});
    return true;
}

// The start tag whose '<' is at `i`: its name, then name="value" pairs;
// false when it is malformed.
bool readStartTag(const char* data, size_t size, size_t i, StartTag& tag) {
    size_t p = i + 1;
    while (p < size && !isSpace(data[p]) && data[p] != '/' && data[p] != '>') {
        ++p;
    }
    tag.name.assign(data + i + 1, p - i - 1);
    tag.spans.clear();
    tag.prefixed = tag.name.find(':') != std::string::npos;
    tag.selfClosing = false;
    for (;;) {
        skipSpaces(data, size, p);
        if (p >= size) {
            return false;
        }
        if (data[p] == '>') {
            break;
        }
        if (data[p] == '/') {
            if (p + 1 >= size || data[p + 1] != '>') {
                return false;
            }
            tag.selfClosing = true;
            ++p;
            break;
        }
        if (!readAttribute(data, size, p, tag)) {
            return false;
        }
    }
    tag.end = p + 1;  // after '>'
    return true;
}

// The tag with the reserved attributes and the first `perElement` others;
// the rest follow in child elements of `perElement` each.
void writeSplitTag(const char* data, const StartTag& tag, size_t perElement, std::string& result) {
    result += '<';
    result += tag.name;
    size_t kept = 0;
    std::vector<const Span*> moved;
    for (const Span& s : tag.spans) {
        if (s.keep || kept < perElement) {
            result += ' ';
            result.append(data + s.begin, s.end - s.begin);
            kept += s.keep ? 0 : 1;
        } else {
            moved.push_back(&s);
        }
    }
    result += '>';
    for (size_t m = 0; m < moved.size(); m += perElement) {
        result += '<';
        result += kAttributesElement;
        for (size_t k = m; k < moved.size() && k < m + perElement; ++k) {
            result += ' ';
            result.append(data + moved[k]->begin, moved[k]->end - moved[k]->begin);
        }
        result += "/>";
    }
    if (tag.selfClosing) {
        result += "</";
        result += tag.name;
        result += '>';
    }
}

}  // namespace

bool splitLongAttributeLists(const char* data, size_t size, size_t perElement, std::string* out) {
    if (data == nullptr || perElement == 0) {
        return false;
    }
    std::string result;
    size_t copied = 0;  // data[copied..] is not yet in result
    bool rewritten = false;
    StartTag tag;
    size_t i = 0;
    while (i < size) {
        if (data[i] != '<') {
            ++i;
            continue;
        }
        const char* rest = data + i;
        const size_t left = size - i;
        if (left >= 4 && std::memcmp(rest, "<!--", 4) == 0) {
            i = after(data, size, i + 4, "-->");
        } else if (left >= 9 && std::memcmp(rest, "<![CDATA[", 9) == 0) {
            i = after(data, size, i + 9, "]]>");
        } else if (left >= 2 && rest[1] == '?') {
            i = after(data, size, i + 2, "?>");
        } else if (left >= 2 && rest[1] == '!') {
            return false;  // a DOCTYPE or other declaration: not ours to judge
        } else if (left >= 2 && rest[1] == '/') {
            i = after(data, size, i + 2, ">");
        } else if (left >= 2 && isNameStart(rest[1])) {
            if (!readStartTag(data, size, i, tag)) {
                return false;
            }
            if (tag.spans.size() > perElement) {
                if (tag.prefixed) {
                    return false;
                }
                rewritten = true;
                result.append(data + copied, i - copied);
                writeSplitTag(data, tag, perElement, result);
                copied = tag.end;
            }
            i = tag.end;
        } else {
            ++i;
        }
        if (i == std::string::npos) {
            return false;  // an unterminated comment or section: libxml2 refuses it
        }
    }
    if (!rewritten) {
        return false;
    }
    result.append(data + copied, size - copied);
    *out = std::move(result);
    return true;
}

}  // namespace engine
