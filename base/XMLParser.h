#pragma once
// The document wrapper through which every XML input is read: one parsed
// libxml2 document, navigation by element name, values as VarType, a few
// edits, serialisation and code-page conversion.
#include <libxml/tree.h>

#include <cstddef>
#include <string>

#include "VarType.h"

namespace Zov {

// Sets up libxml2's global state, once, from whichever thread comes first.
// Every reader of XML in the project calls it before its first parse.
void initLibxml();

class XMLParser {
  public:
    XMLParser();
    virtual ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Each load frees the current document first (its nodes become invalid);
    // callers test root() for null to learn whether the parse succeeded. The
    // parser never touches the network, substitutes no entities, loads no DTD
    // and refuses oversized or amplifying input.
    void load_from_file(const char* path);    // nothing when path is null
    void load_from_string(const char* text);  // NUL-terminated; nothing when null
    void load_from_memory(const char* buffer, size_t length);
    void final();

    xmlNodePtr root() const;

    // Navigation. With a name, only elements of exactly that name match; without
    // one, every node but text matches (elements and comments). Only elements
    // have children: an entity reference, a comment or the DTD has none.
    xmlNodePtr child(xmlNodePtr element, const char* name = nullptr) const;
    xmlNodePtr next(xmlNodePtr element, const char* name = nullptr) const;
    xmlNodePtr pre(xmlNodePtr element, const char* name = nullptr) const;
    xmlNodePtr lastChild(xmlNodePtr element, const char* name = nullptr) const;
    int child_count(xmlNodePtr element, const char* name = nullptr) const;

    bool has_attribute(xmlNodePtr element, const char* name) const;
    // Empty when the element or name is null or the attribute is missing.
    VarType node_attribute(xmlNodePtr element, const char* name) const;
    // The first text child's content as stored (UTF-8, white space kept).
    VarType node_value(xmlNodePtr element) const;

    // The first text child converted to the document's declared encoding.
    // Fails (false, buffer untouched) without text, when the conversion fails
    // or when there is no room; otherwise the buffer is zeroed and receives at
    // most size - 1 bytes.
    bool getNodeContentStr(xmlNodePtr element, char* buffer, size_t size) const;
    bool getNodeContentStr(xmlNodePtr element, std::string& out) const;

    void set_node_attribute(xmlNodePtr element, const char* name, const char* value);
    // Replaces the element's content with one text child holding text as is.
    void set_node_value(xmlNodePtr element, const char* text);
    // A new element attached nowhere; null unless both are given.
    xmlNodePtr new_node(xmlNodePtr element, const char* name);
    void add_child(xmlNodePtr parent, xmlNodePtr child);
    // Unlinks and frees child, but only when it is a child of parent.
    void remove_child(xmlNodePtr parent, xmlNodePtr child);

    // The whole document with its declaration; indented when format is set.
    void dump(std::string& out, bool format) const;
    // One element and its subtree in the document's declared encoding, with an
    // XML declaration in front when declaration is set.
    void dump(xmlNodePtr element, std::string& out, bool declaration) const;

    // Converts text between code pages. Returns a new[] buffer of twice the
    // input length plus one, zero-filled after the result, which the caller
    // frees with delete[]; null when the converter cannot be opened or the text
    // does not convert (or does not fit). A null code page copies the text.
    static char* charConv(const char* text, const char* fromCode, const char* toCode);

  private:
    void adopt(xmlDocPtr doc);
    const char* declaredEncoding() const;

    xmlDocPtr _doc = nullptr;
};

}  // namespace Zov
