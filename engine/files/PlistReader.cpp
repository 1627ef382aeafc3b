/*
 * Turns property-list XML into a tree of PlistValue objects in two passes: libxml2 builds a
 * document from the bytes, then a recursive builder copies it into values that own their text.
 * Nothing in the result points into the document, so parse can free it before returning. readFile
 * hands a file's bytes to parse and logs why a parse failed, while readDictionary asks the
 * resource hook before readFile and accepts only a dictionary.
 */
#include "engine/files/PlistReader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "XMLParser.h"
#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/files/ResourceHook.h"

namespace engine {
namespace {

bool named(const xmlNode* node, const char* name) {
    return node->name != nullptr && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Text of the node's own text and CDATA children; entity references are not
// followed, so declared entities cannot blow the text up.
std::string ownText(const xmlNode* node) {
    std::string text;
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
            child->content != nullptr) {
            text += reinterpret_cast<const char*>(child->content);
        }
    }
    return text;
}

// " 12\n" has begin 1 and end 2, so substr(1, 2) gives "12". Text of nothing but blanks comes back
// empty, which the number cases refuse.
std::string trimmed(const std::string& s) {
    const size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return std::string();
    }
    const size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// An element passed in is returned as it is, so a loop must hand over the next pointer to move on.
// Blank text and comments between tags are skipped here.
const xmlNode* nextElement(const xmlNode* node) {
    while (node != nullptr && node->type != XML_ELEMENT_NODE) {
        node = node->next;
    }
    return node;
}

class Builder {
  public:
    bool build(const xmlNode* node, int depth, PlistValue* out) {
        // The top value is depth 1, so 64 levels pass and the 65th fails. This also bounds the
        // recursion of build.
        if (depth > PlistReader::MAX_DEPTH) {
            return fail("nesting deeper than allowed");
        }
        if (named(node, "dict")) {
            *out = PlistValue(PlistValue::Type::Dict);
            // One round takes two elements, a key and the value after it, so the step forward is
            // made at the end of the body, from the value.
            for (const xmlNode* key = nextElement(node->children); key != nullptr;) {
                if (!named(key, "key")) {
                    return fail("dict entry without key");
                }
                const xmlNode* value = nextElement(key->next);
                if (value == nullptr) {
                    return fail("key without value");
                }
                PlistValue child;
                // A value missing between two keys fails here: the second key is taken as the
                // value and is an unknown element.
                if (!build(value, depth + 1, &child)) {
                    return false;
                }
                // A repeated key is appended, not merged; PlistValue::find settles which one
                // answers.
                out->getEntries().emplace_back(ownText(key), std::move(child));
                key = nextElement(value->next);
            }
            return true;
        }
        if (named(node, "array")) {
            *out = PlistValue(PlistValue::Type::Array);
            for (const xmlNode* item = nextElement(node->children); item != nullptr;
                 item = nextElement(item->next)) {
                PlistValue child;
                if (!build(item, depth + 1, &child)) {
                    return false;
                }
                out->getArray().push_back(std::move(child));
            }
            return true;
        }
        if (named(node, "string")) {
            *out = PlistValue(PlistValue::Type::String);
            out->setText(ownText(node));
            return true;
        }
        if (named(node, "integer")) {
            const std::string text = trimmed(ownText(node));
            char* end = nullptr;
            // strtoll sets errno on overflow but never clears it, so an ERANGE left by an earlier
            // call would refuse a good number.
            errno = 0;
            const long long value = std::strtoll(text.c_str(), &end, 10);
            // The whole text must be a number: "12px" stops at 'p' and fails. Empty text needs its
            // own test, since end then points at the terminator just as after a complete number.
            if (text.empty() || *end != '\0' || errno == ERANGE) {
                return fail("bad integer");
            }
            *out = PlistValue(PlistValue::Type::Integer);
            out->setText(text);
            out->setInteger(value);
            return true;
        }
        if (named(node, "real")) {
            const std::string text = trimmed(ownText(node));
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // Range is not tested as it is for integers: "1e999" is accepted as infinity, which
            // PlistValue::asInteger clamps later.
            if (text.empty() || *end != '\0') {
                return fail("bad real");
            }
            *out = PlistValue(PlistValue::Type::Real);
            out->setText(text);
            out->setReal(value);
            return true;
        }
        if (named(node, "true") || named(node, "false")) {
            *out = PlistValue(PlistValue::Type::Boolean);
            out->setBool(named(node, "true"));
            out->setText(named(node, "true") ? "true" : "false");
            return true;
        }
        if (named(node, "date") || named(node, "data")) {
            *out = PlistValue(named(node, "date") ? PlistValue::Type::Date : PlistValue::Type::Data);
            out->setText(trimmed(ownText(node)));
            return true;
        }
        return fail("unknown element");
    }

    std::string error;

  private:
    bool fail(const char* why) {
        error = why;
        return false;
    }
};

}  // namespace

std::unique_ptr<PlistValue> PlistReader::parse(const char* data, size_t size, std::string* error) {
    auto setError = [error](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
    };
    // xmlReadMemory takes an int length, so a size above INT_MAX must stop before the cast.
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT_MAX)) {
        setError("empty or oversized input");
        return nullptr;
    }
    Zov::initLibxml();
    // No XML_PARSE_NOENT (entities stay unexpanded), no DTD loading, no network.
    xmlDoc* doc = xmlReadMemory(data, static_cast<int>(size), "plist", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        setError("not well-formed XML");
        return nullptr;
    }
    std::unique_ptr<PlistValue> result;
    const xmlNode* root = xmlDocGetRootElement(doc);
    if (root == nullptr || !named(root, "plist")) {
        setError("root element is not plist");
    } else if (const xmlNode* top = nextElement(root->children)) {
        Builder builder;
        // Only the first element under plist is built. On failure the half-filled value dies with
        // this block and result stays null.
        auto value = std::make_unique<PlistValue>();
        if (builder.build(top, 1, value.get())) {
            result = std::move(value);
        } else {
            setError(builder.error);
        }
    } else {
        setError("plist without value");
    }
    // Every outcome since the document was made runs through here; an early return added above
    // would leak it.
    xmlFreeDoc(doc);
    return result;
}

std::unique_ptr<PlistValue> PlistReader::readFile(const std::string& name) {
    size_t size = 0;
    unsigned char* data = FileUtils::getInstance()->getFileData(name, "rb", &size);
    if (data == nullptr) {
        return nullptr;
    }
    std::string error;
    std::unique_ptr<PlistValue> value = parse(reinterpret_cast<const char*>(data), size, &error);
    delete[] data;
    if (value == nullptr) {
        EngineLog::log("property list %s not read: %s", name.c_str(), error.c_str());
    }
    return value;
}

std::unique_ptr<PlistValue> PlistReader::readDictionary(const std::string& name) {
    std::unique_ptr<PlistValue> value;
    if (ResourceHook* hook = FileUtils::getInstance()->getResourceHook()) {
        value = hook->GetPlistDictionary(name.c_str());
    }
    if (value == nullptr) {
        value = readFile(name);
    }
    // Applies to both sources: a hook answer of another type ends in null and the file is not
    // tried.
    if (value != nullptr && !value->isDict()) {
        EngineLog::log("property list %s is not a dictionary", name.c_str());
        return nullptr;
    }
    return value;
}

}  // namespace engine
