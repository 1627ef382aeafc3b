/*
 * Keeps the settings as a map of texts, filled from the XML file by the constructor and written
 * back whole by flush. Setters format their value and go through store, which marks the map dirty;
 * getters look the text up with find and parse it on each call. Keys or values that XML cannot
 * carry travel as hex, a choice made in flush and undone in load. The dirty flag falls only after
 * a successful write, so the destructor still tries to save what an earlier flush could not.
 */
#include "engine/files/UserDefault.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "XMLParser.h"
#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {
// Null until getInstance first runs and again after destroyInstance, which invalidates pointers
// handed out before; the next getInstance reads the file anew.
UserDefault* g_settings = nullptr;

// XML 1.0 can carry only valid UTF-8 without most control characters; any
// other text is stored as hex so that every value reads back byte for byte.
bool isXmlSafe(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                return false;
            }
            if (c == '\r') {
                return false;  // parsers turn CR into LF
            }
            ++i;
            continue;
        }
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4
        // is 0xe, so three. A stray continuation byte such as 0x80 gives 0 and is refused.
        size_t len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        // The length test keeps the loop below from reading past a sequence cut off at the end.
        if (len == 0 || i + len > n) {
            return false;
        }
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xc0) != 0x80) {
                return false;
            }
        }
        i += len;
    }
    return true;
}

std::string toHex(const std::string& s) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: a negative char would index before the digit table. Byte 0x0d
    // becomes "0d".
    for (unsigned char c : s) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0xf]);
    }
    return out;
}

// Undoes toHex and also takes capital digits. After a bad digit *out holds the pairs read so far,
// so use it only when true is returned.
bool fromHex(const std::string& s, std::string* out) {
    if (s.size() % 2 != 0) {
        return false;
    }
    out->clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        const int hi = nibble(s[i]);
        const int lo = nibble(s[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        out->push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

std::string textOf(const xmlNode* node) {
    std::string text;
    for (const xmlNode* c = node->children; c != nullptr; c = c->next) {
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content != nullptr) {
            text += reinterpret_cast<const char*>(c->content);
        }
    }
    return text;
}

std::string attribute(const xmlNode* node, const char* name) {
    // libxml2 allocates this value, so it is copied and then given back through xmlFree. An absent
    // and an empty attribute both read as an empty string.
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) {
        return std::string();
    }
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    if (g_settings == nullptr) {
        g_settings = new UserDefault();
    }
    return g_settings;
}

void UserDefault::destroyInstance() {
    delete g_settings;
    g_settings = nullptr;
}

std::string UserDefault::getFilePath() {
    return FileUtils::getInstance()->getWritablePath() + FILE_NAME;
}

UserDefault::UserDefault() : m_path(getFilePath()) {
    // Needs m_path set. g_settings is not yet assigned while the first instance is built, so code
    // reached from load must not call getInstance, or it would construct another object.
    load();
}

UserDefault::~UserDefault() {
    if (m_dirty) {
        flush();
    }
}

void UserDefault::load() {
    // A file that cannot be opened counts as a first start and is passed over in silence; one that
    // opens but does not parse is logged.
    std::FILE* probe = std::fopen(m_path.c_str(), "rb");
    if (probe == nullptr) {
        return;  // first start: no settings yet
    }
    std::fclose(probe);
    Zov::initLibxml();
    xmlDoc* doc =
        xmlReadFile(m_path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        EngineLog::log("settings file %s is not readable XML; starting with no settings", m_path.c_str());
        return;
    }
    const xmlNode* root = xmlDocGetRootElement(doc);
    for (const xmlNode* node = root != nullptr ? root->children : nullptr; node != nullptr;
         node = node->next) {
        if (node->type != XML_ELEMENT_NODE ||
            std::strcmp(reinterpret_cast<const char*>(node->name), "entry") != 0) {
            continue;
        }
        std::string key = attribute(node, "key");
        std::string value = textOf(node);
        // One mark covers key and value together, as flush encodes both when either needs it. An
        // entry that fails to decode is skipped and the others still load.
        if (attribute(node, "encoding") == "hex") {
            std::string rawKey;
            std::string rawValue;
            if (!fromHex(key, &rawKey) || !fromHex(value, &rawValue)) {
                continue;
            }
            key.swap(rawKey);
            value.swap(rawValue);
        }
        // Written straight to the map, not through store, since values just read are not unsaved
        // changes. A repeated key keeps its last value.
        m_values[key] = value;
    }
    xmlFreeDoc(doc);
}

const std::string* UserDefault::find(const char* key) const {
    if (key == nullptr) {
        return nullptr;
    }
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void UserDefault::store(const char* key, std::string value) {
    if (key == nullptr) {
        return;
    }
    m_values[key] = std::move(value);
    m_dirty = true;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    const std::string* text = find(key);
    if (text == nullptr) {
        return defaultValue;
    }
    if (*text == "true") {
        return true;
    }
    if (*text == "false") {
        return false;
    }
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    const std::string* text = find(key);
    if (text == nullptr || text->empty()) {
        return defaultValue;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text->c_str(), &end, 10);
    // Where long has 64 bits, "3000000000" raises no ERANGE and the INT_MAX test catches it; where
    // it has 32, ERANGE does. Trailing text is allowed: "12abc" reads as 12.
    if (end == text->c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
    const std::string* text = find(key);
    if (text == nullptr || text->empty()) {
        return defaultValue;
    }
    char* end = nullptr;
    const float value = std::strtof(text->c_str(), &end);
    return end == text->c_str() ? defaultValue : value;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const {
    const std::string* text = find(key);
    if (text == nullptr || text->empty()) {
        return defaultValue;
    }
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    return end == text->c_str() ? defaultValue : value;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    const std::string* text = find(key);
    // A stored empty string is a value here, whereas the number getters treat it as absent.
    return text == nullptr ? defaultValue : *text;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    store(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    store(key, std::to_string(value));
}

void UserDefault::setFloatForKey(const char* key, float value) {
    char text[64];
    // Nine significant digits tell any two floats apart: 0.1f is written as 0.100000001 and reads
    // back the same. A double needs the seventeen used in setDoubleForKey.
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    store(key, text);
}

void UserDefault::setDoubleForKey(const char* key, double value) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.17g", value);
    store(key, text);
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    store(key, value);
}

// Writes even when nothing is dirty; a caller that wants to avoid needless writes can ask isDirty
// first.
bool UserDefault::flush() {
    xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNode* root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("settings"));
    xmlDocSetRootElement(doc, root);
    for (const auto& [key, value] : m_values) {
        const bool plain = isXmlSafe(key) && isXmlSafe(value);
        xmlNode* entry = xmlNewChild(root, nullptr, reinterpret_cast<const xmlChar*>("entry"), nullptr);
        xmlNewProp(entry, reinterpret_cast<const xmlChar*>("key"),
                   reinterpret_cast<const xmlChar*>((plain ? key : toHex(key)).c_str()));
        if (!plain) {
            xmlNewProp(entry, reinterpret_cast<const xmlChar*>("encoding"),
                       reinterpret_cast<const xmlChar*>("hex"));
        }
        // A text node escapes what needs escaping.
        xmlAddChild(entry,
                    xmlNewText(reinterpret_cast<const xmlChar*>((plain ? value : toHex(value)).c_str())));
    }
    FileUtils::getInstance()->getWritablePath();  // creates the directory when missing
    // The text is made in memory and written here, so that a path that
    // cannot be written gives our one log line and no I/O lines of libxml2.
    xmlChar* text = nullptr;
    int length = 0;
    xmlDocDumpFormatMemoryEnc(doc, &text, &length, "UTF-8", 1);
    xmlFreeDoc(doc);
    // The temporary lies beside the target, so the rename stays within one directory and replaces
    // the old file in one step.
    const std::string temp = temporaryOf(m_path);
    bool written = false;
    int error = 0;
    if (text != nullptr && length >= 0) {
        // The settings hold the device id and account keys: its owner's alone,
        // and a temporary file left from before is narrowed too.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        std::FILE* out = fd >= 0 && ::fchmod(fd, 0600) == 0 ? ::fdopen(fd, "wb") : nullptr;
        if (out != nullptr) {
            written = std::fwrite(text, 1, static_cast<size_t>(length), out) == static_cast<size_t>(length);
            // fclose comes first in the condition so that the stream is closed even after a short
            // write. It also pushes out buffered bytes, so a full disk may show only here.
            written = std::fclose(out) == 0 && written;
        } else if (fd >= 0) {
            // Reached when fchmod or fdopen failed: no stream owns the descriptor, so it is closed
            // by hand, with errno saved first because close may change it.
            error = errno;
            ::close(fd);
        }
        if (error == 0) {
            error = errno;
        }
    }
    xmlFree(text);
    // An incomplete write never reaches rename, which leaves the previous settings file in place.
    if (!written || std::rename(temp.c_str(), m_path.c_str()) != 0) {
        if (error == 0) {
            error = errno;
        }
        std::remove(temp.c_str());
        // Said once until a write succeeds again: a path that cannot be
        // written is one line, not one per flush.
        if (!m_failureReported) {
            m_failureReported = true;
            EngineLog::log("settings not written to %s: %s", m_path.c_str(),
                           error != 0 ? std::strerror(error) : "no text");
        }
        return false;
    }
    m_failureReported = false;
    m_dirty = false;
    return true;
}

}  // namespace engine
