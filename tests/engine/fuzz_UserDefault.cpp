// The stored settings file "UserDefault.xml" as a damaged or edited copy may
// hold it, read at start-up: every entry under the root is found by its key
// with the text it holds (hex entries decoded, a later entry of a key
// winning), as a plain reading over libxml2 gives. Written back and read
// again, every value is the same, and a second write gives the same file.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "support/TempDir.h"

namespace {

void expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

std::string attribute(xmlNodePtr e, const char* name) {
    xmlChar* value = xmlGetNoNsProp(e, BAD_CAST name);
    std::string text = value == nullptr ? std::string() : reinterpret_cast<const char*>(value);
    xmlFree(value);
    return text;
}

int nibble(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool fromHex(const std::string& hex, std::string* out) {
    if (hex.size() % 2 != 0) {
        return false;
    }
    out->clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        if (nibble(hex[i]) < 0 || nibble(hex[i + 1]) < 0) {
            return false;
        }
        out->push_back(static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
    }
    return true;
}

std::map<std::string, std::string> plainReading(const std::string& bytes) {
    std::map<std::string, std::string> values;
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        return values;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr n = root == nullptr ? nullptr : root->children; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || !xmlStrEqual(n->name, BAD_CAST "entry")) {
            continue;
        }
        std::string key = attribute(n, "key");
        std::string value;
        for (xmlNodePtr t = n->children; t != nullptr; t = t->next) {
            if ((t->type == XML_TEXT_NODE || t->type == XML_CDATA_SECTION_NODE) && t->content != nullptr) {
                value += reinterpret_cast<const char*>(t->content);
            }
        }
        if (attribute(n, "encoding") == "hex") {
            std::string rawKey;
            std::string rawValue;
            if (!fromHex(key, &rawKey) || !fromHex(value, &rawValue)) {
                continue;
            }
            key.swap(rawKey);
            value.swap(rawValue);
        }
        values[key] = value;
    }
    xmlFreeDoc(doc);
    return values;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A key is asked for as a C string, so one with a NUL in it cannot be. A
// missing key gives back the default, which two different defaults show.
void expectValues(const std::map<std::string, std::string>& want) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    for (const auto& entry : want) {
        if (entry.first.find('\0') == std::string::npos) {
            expect(settings->getStringForKey(entry.first.c_str(), "a") == entry.second);
            expect(settings->getStringForKey(entry.first.c_str(), "b") == entry.second);
        }
    }
}

// Removed with what is in it at exit.
std::string settingsDir() {
    static TempDir dir;
    return dir.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = settingsDir();
    engine::FileUtils::getInstance()->setWritablePath(dir);
    const std::string path = engine::UserDefault::getFilePath();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    const std::map<std::string, std::string> want = plainReading(bytes);
    expectValues(want);
    expect(engine::UserDefault::getInstance()->flush());
    const std::string written = contents(path);
    engine::UserDefault::destroyInstance();

    expectValues(want);
    expect(engine::UserDefault::getInstance()->flush());
    expect(contents(path) == written);
    engine::UserDefault::destroyInstance();
    return 0;
}
