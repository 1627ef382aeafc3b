/*
 * Turns XML elements into stored text values, and text into checked numbers. load_values applies
 * load_value to each named member, find_container locates the element behind a list or map, and
 * both conversions go through parse_long before their own range test. A value that is absent or
 * refused leaves the caller's variable unchanged.
 */
#include "ConfigReader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace config {

void load_value(const Doc& doc, Node element, const char* name, Value& value) {
    if (element == nullptr) {
        return;
    }
    // The attribute wins: with x="5" on the element and a child x holding 7, the value becomes 5.
    if (doc.has_attribute(element, name)) {
        value = doc.node_attribute(element, name);
        return;
    }
    if (Node c = doc.child(element, name)) {
        value = doc.node_value(c);
    }
}

void load_values(const Doc& doc, Node element, std::initializer_list<NamedValue> values) {
    if (element == nullptr) {
        return;
    }
    for (const NamedValue& v : values) {
        load_value(doc, element, v.first, *v.second);
    }
}

Node find_container(const Doc& doc, Node parent, const char* tag, const char* var) {
    for (Node c = doc.child(parent, tag); c != nullptr; c = doc.next(c, tag)) {
        // The first match ends the search, so a later container with the same var is not read.
        if (doc.has_attribute(c, "var") && doc.node_attribute(c, "var").str() == var) {
            return c;
        }
    }
    return nullptr;
}

Node parse_document(Doc& doc, const char* data, size_t length) {
    doc.final();
    if (data == nullptr || length == 0) {
        return nullptr;
    }
    doc.load_from_memory(data, length);
    return doc.root();
}

namespace {
bool parse_long(const Value& value, long long& out) {
    const char* text = value.c_str();
    // strtoll sets errno only on failure, so a leftover ERANGE would reject a good number.
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE) {
        return false;
    }
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') {
        ++end;
    }
    // "8080 " passes, while "80a" stops at the a and is refused.
    if (*end != '\0') {
        return false;
    }
    out = n;
    return true;
}
}  // namespace

bool to_port(const Value& value, uint16_t& port) {
    long long n = 0;
    if (!parse_long(value, n) || n < 1 || n > 65535) {
        return false;
    }
    port = static_cast<uint16_t>(n);
    return true;
}

bool to_count(const Value& value, int& count) {
    long long n = 0;
    if (!parse_long(value, n) || n < 0 || n > INT_MAX) {
        return false;
    }
    count = static_cast<int>(n);
    return true;
}

}  // namespace config
