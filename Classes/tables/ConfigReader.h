#pragma once
// The common reading rules of every XML configuration structure.
//
// A structure is read member by member, in declaration order, from one element:
//  - a value takes the element's attribute of its name, else the first text of
//    the first child element of its name, else keeps what it held;
//  - a nested structure reads every child element of its name, in order, into
//    the one member (later elements override what they give);
//  - a list reads the first <vector var="name"> child: it is resized to the
//    number of entry elements, and entry i is read over from the i-th;
//  - a keyed map reads the first <map var="name" key="attr"> child: each entry
//    element is read into the entry with an equal key (inserted when new).
// Loads merge into what an earlier load left; nothing is ever emptied.
#include <libxml/tree.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VarType.h"
#include "XMLParser.h"

namespace config {

using Doc = Zov::XMLParser;
using Node = xmlNodePtr;
using Value = Zov::VarType;

// One value member; see the rules above.
void load_value(const Doc& doc, Node element, const char* name, Value& value);

// Several value members at once, in the given (declaration) order.
using NamedValue = std::pair<const char*, Value*>;
void load_values(const Doc& doc, Node element, std::initializer_list<NamedValue> values);
#define CONFIG_VALUE(member) ::config::NamedValue(#member, &member)

// The first child <tag var="var"> of parent (tag is "vector" or "map"), or null.
Node find_container(const Doc& doc, Node parent, const char* tag, const char* var);

// Every child named `name` is read, in order, into the one nested member.
template <class T>
void load_struct(const Doc& doc, Node element, const char* name, T& member) {
    if (element == nullptr) {
        return;
    }
    for (Node c = doc.child(element, name); c != nullptr; c = doc.next(c, name)) {
        member.load(doc, c);
    }
}

// List member `name` whose entries are elements named `entry`.
template <class T>
void load_vector(const char* name, const char* entry, std::vector<T>& list, const Doc& doc, Node parent) {
    if (parent == nullptr) {
        return;
    }
    Node holder = find_container(doc, parent, "vector", name);
    if (holder == nullptr) {
        return;
    }
    list.resize(static_cast<size_t>(doc.child_count(holder, entry)));
    size_t i = 0;
    for (Node c = doc.child(holder, entry); c != nullptr && i < list.size(); c = doc.next(c, entry)) {
        list[i++].load(doc, c);
    }
}

// Keyed-map member `name` whose entries are elements named `entry`; the key is
// the entry's attribute named by the map element's "key" attribute.
template <class T>
void load_map(const char* name, const char* entry, std::map<Value, T>& map, const Doc& doc, Node parent) {
    if (parent == nullptr) {
        return;
    }
    Node holder = find_container(doc, parent, "map", name);
    if (holder == nullptr) {
        return;
    }
    const std::string keyName = doc.node_attribute(holder, "key").str();
    for (Node c = doc.child(holder, entry); c != nullptr; c = doc.next(c, entry)) {
        Value key = keyName.empty() ? Value() : doc.node_attribute(c, keyName.c_str());
        map[key].load(doc, c);
    }
}

// Parses a whole file's bytes into doc and returns its root, or null when the
// bytes are empty or not well-formed. Shared by the configuration readers.
Node parse_document(Doc& doc, const char* data, size_t length);

// Checked conversions for values that become ports and counts: the text must be
// a plain decimal number (surrounding blanks allowed) in range.
bool to_port(const Value& value, uint16_t& port);
bool to_count(const Value& value, int& count);

}  // namespace config
