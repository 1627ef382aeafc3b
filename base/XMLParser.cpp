#include "XMLParser.h"

#include <iconv.h>
#include <libxml/parser.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

namespace Zov {

void initLibxml() {
    // libxml2's global state must be set up once before any thread parses.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

namespace {

// No network, no entity substitution, no DTD loading, the default size and
// depth limits (XML_PARSE_HUGE stays off), and no messages on standard error.
// CDATA sections read as plain text.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;

bool matches(xmlNodePtr node, const char* name) {
    if (name == nullptr) {
        return node->type != XML_TEXT_NODE;
    }
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name);
}

// Only elements have children in the document's tree. libxml2 hangs an entity
// reference's declaration below the reference, and the DTD's declarations
// below the DTD node, and those declarations are siblings of one another; a
// walk that went in there would run through the whole DTD once per reference
// and, with entities that refer to each other, never end.
bool hasTreeChildren(xmlNodePtr node) {
    return node != nullptr && node->type == XML_ELEMENT_NODE;
}

xmlNodePtr firstText(xmlNodePtr element) {
    if (element == nullptr) {
        return nullptr;
    }
    for (xmlNodePtr n = element->children; n != nullptr; n = n->next) {
        if (n->type == XML_TEXT_NODE) {
            return n;
        }
    }
    return nullptr;
}

void ignoreError(void*, xmlErrorPtr) {}

// Runs one parse on a fresh context. libxml2 hands back a truncated tree when
// it stops early on a limit (a text node over the size limit, entity
// amplification, memory); such a document counts as failed.
template <class Parse>
xmlDocPtr parseWith(Parse parse) {
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (ctxt == nullptr) {
        return nullptr;
    }
    // NOERROR/NOWARNING leave some loader messages on libxml2's generic
    // channel; a structured handler of our own catches every report.
    ctxt->sax->serror = ignoreError;
    xmlDocPtr doc = parse(ctxt);
    if (doc != nullptr && (!ctxt->wellFormed || ctxt->disableSAX != 0 || ctxt->errNo == XML_ERR_NO_MEMORY)) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return doc;
}

const char* encodingOf(xmlDocPtr doc) {
    return doc != nullptr && doc->encoding != nullptr ? reinterpret_cast<const char*>(doc->encoding)
                                                      : nullptr;
}

}  // namespace

XMLParser::XMLParser() {
    initLibxml();
}

XMLParser::~XMLParser() {
    final();
}

void XMLParser::adopt(xmlDocPtr doc) {
    final();
    _doc = doc;
}

void XMLParser::load_from_file(const char* path) {
    if (path == nullptr) {
        return;
    }
    adopt(parseWith(
        [path](xmlParserCtxtPtr ctxt) { return xmlCtxtReadFile(ctxt, path, nullptr, kParseOptions); }));
}

void XMLParser::load_from_string(const char* text) {
    if (text == nullptr) {
        return;
    }
    load_from_memory(text, std::strlen(text));
}

void XMLParser::load_from_memory(const char* buffer, size_t length) {
    final();
    if (buffer == nullptr || length > static_cast<size_t>(INT_MAX)) {
        return;
    }
    adopt(parseWith([buffer, length](xmlParserCtxtPtr ctxt) {
        return xmlCtxtReadMemory(ctxt, buffer, static_cast<int>(length), nullptr, nullptr, kParseOptions);
    }));
}

void XMLParser::final() {
    if (_doc != nullptr) {
        xmlFreeDoc(_doc);
        _doc = nullptr;
    }
}

xmlNodePtr XMLParser::root() const {
    return _doc != nullptr ? xmlDocGetRootElement(_doc) : nullptr;
}

xmlNodePtr XMLParser::child(xmlNodePtr element, const char* name) const {
    if (!hasTreeChildren(element)) {
        return nullptr;
    }
    for (xmlNodePtr n = element->children; n != nullptr; n = n->next) {
        if (matches(n, name)) {
            return n;
        }
    }
    return nullptr;
}

xmlNodePtr XMLParser::next(xmlNodePtr element, const char* name) const {
    if (element == nullptr) {
        return nullptr;
    }
    for (xmlNodePtr n = element->next; n != nullptr; n = n->next) {
        if (matches(n, name)) {
            return n;
        }
    }
    return nullptr;
}

xmlNodePtr XMLParser::pre(xmlNodePtr element, const char* name) const {
    if (element == nullptr) {
        return nullptr;
    }
    for (xmlNodePtr n = element->prev; n != nullptr; n = n->prev) {
        if (matches(n, name)) {
            return n;
        }
    }
    return nullptr;
}

xmlNodePtr XMLParser::lastChild(xmlNodePtr element, const char* name) const {
    if (!hasTreeChildren(element)) {
        return nullptr;
    }
    for (xmlNodePtr n = element->last; n != nullptr; n = n->prev) {
        if (matches(n, name)) {
            return n;
        }
    }
    return nullptr;
}

int XMLParser::child_count(xmlNodePtr element, const char* name) const {
    if (!hasTreeChildren(element)) {
        return 0;
    }
    int count = 0;
    for (xmlNodePtr n = element->children; n != nullptr; n = n->next) {
        if (matches(n, name) && count < INT_MAX) {
            ++count;
        }
    }
    return count;
}

bool XMLParser::has_attribute(xmlNodePtr element, const char* name) const {
    return element != nullptr && name != nullptr && xmlHasProp(element, BAD_CAST name) != nullptr;
}

VarType XMLParser::node_attribute(xmlNodePtr element, const char* name) const {
    if (element == nullptr || name == nullptr) {
        return VarType();
    }
    xmlChar* value = xmlGetProp(element, BAD_CAST name);
    if (value == nullptr) {
        return VarType();
    }
    VarType result(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return result;
}

VarType XMLParser::node_value(xmlNodePtr element) const {
    xmlNodePtr text = firstText(element);
    if (text == nullptr || text->content == nullptr) {
        return VarType();
    }
    return VarType(reinterpret_cast<const char*>(text->content));
}

bool XMLParser::getNodeContentStr(xmlNodePtr element, char* buffer, size_t size) const {
    if (buffer == nullptr || size == 0) {
        return false;
    }
    std::string converted;
    if (!getNodeContentStr(element, converted)) {
        return false;
    }
    std::memset(buffer, 0, size);
    std::memcpy(buffer, converted.data(), std::min(converted.size(), size - 1));
    return true;
}

bool XMLParser::getNodeContentStr(xmlNodePtr element, std::string& out) const {
    xmlNodePtr text = firstText(element);
    if (text == nullptr || text->content == nullptr) {
        return false;
    }
    char* converted =
        charConv(reinterpret_cast<const char*>(text->content), "UTF-8", encodingOf(element->doc));
    if (converted == nullptr) {
        return false;
    }
    out = converted;
    delete[] converted;
    return true;
}

void XMLParser::set_node_attribute(xmlNodePtr element, const char* name, const char* value) {
    if (element == nullptr || name == nullptr || value == nullptr) {
        return;
    }
    xmlSetProp(element, BAD_CAST name, BAD_CAST value);
}

void XMLParser::set_node_value(xmlNodePtr element, const char* text) {
    if (element == nullptr || text == nullptr) {
        return;
    }
    xmlNodeSetContent(element, nullptr);
    // AddContent stores the text as it is; SetContent would read entity references.
    xmlNodeAddContent(element, BAD_CAST text);
}

xmlNodePtr XMLParser::new_node(xmlNodePtr element, const char* name) {
    if (element == nullptr || name == nullptr) {
        return nullptr;
    }
    return xmlNewNode(nullptr, BAD_CAST name);
}

void XMLParser::add_child(xmlNodePtr parent, xmlNodePtr child) {
    if (parent == nullptr || child == nullptr) {
        return;
    }
    // Adding a node below itself would make the tree a cycle.
    for (xmlNodePtr n = parent; n != nullptr; n = n->parent) {
        if (n == child) {
            return;
        }
    }
    xmlAddChild(parent, child);
}

void XMLParser::remove_child(xmlNodePtr parent, xmlNodePtr child) {
    if (parent == nullptr || child == nullptr || child->parent != parent) {
        return;
    }
    xmlUnlinkNode(child);
    xmlFreeNode(child);
}

void XMLParser::dump(std::string& out, bool format) const {
    if (_doc == nullptr) {
        return;
    }
    xmlChar* memory = nullptr;
    int size = 0;
    xmlDocDumpFormatMemory(_doc, &memory, &size, format ? 1 : 0);
    if (memory != nullptr) {
        out.assign(reinterpret_cast<const char*>(memory), size > 0 ? static_cast<size_t>(size) : 0);
        xmlFree(memory);
    }
}

void XMLParser::dump(xmlNodePtr element, std::string& out, bool declaration) const {
    if (element == nullptr) {
        return;
    }
    xmlBufferPtr buffer = xmlBufferCreate();
    if (buffer == nullptr) {
        return;
    }
    if (xmlNodeDump(buffer, element->doc, element, 1, 1) >= 0) {
        const char* encoding = encodingOf(element->doc);
        char* converted =
            charConv(reinterpret_cast<const char*>(xmlBufferContent(buffer)), "UTF-8", encoding);
        if (converted != nullptr) {
            if (declaration) {
                out = "<?xml version=\"1.0\"";
                if (encoding != nullptr) {
                    out += " encoding=\"";
                    out += encoding;
                    out += "\"";
                }
                out += "?>\n";
                out += converted;
            } else {
                out = converted;
            }
            delete[] converted;
        }
    }
    xmlBufferFree(buffer);
}

char* XMLParser::charConv(const char* text, const char* fromCode, const char* toCode) {
    if (text == nullptr) {
        return nullptr;
    }
    const size_t length = std::strlen(text);
    char* result = new char[length * 2 + 1]();
    if (fromCode == nullptr || toCode == nullptr) {
        std::memcpy(result, text, length);
        return result;
    }
    iconv_t cd = iconv_open(toCode, fromCode);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        delete[] result;
        return nullptr;
    }
    char* in = const_cast<char*>(text);
    size_t inLeft = length;
    char* out = result;
    // The last byte stays zero, so the result is always terminated.
    size_t outLeft = length * 2;
    bool ok = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    // Stateful targets may still owe a closing shift sequence.
    ok = ok && iconv(cd, nullptr, nullptr, &out, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) {
        delete[] result;
        return nullptr;
    }
    return result;
}

}  // namespace Zov
