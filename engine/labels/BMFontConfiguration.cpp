/*
 * Reads bitmap font descriptions line by line into glyph and kerning tables and keeps the loaded
 * ones in a cache. The first word of a line selects how it is read; pairs splits the rest into
 * keys and values, and number turns values into bounded floats. configurationForFile adds the file
 * reading, the check and path of the page picture, and the caching around parse. The cache owns
 * the configurations, so the pointers it hands out last until purgeCache.
 */
#include "engine/labels/BMFontConfiguration.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {
// Built on first use. The map holds unique pointers, so a configuration keeps its address while
// others are added.
std::map<std::string, std::unique_ptr<BMFontConfiguration>>& cache() {
    static std::map<std::string, std::unique_ptr<BMFontConfiguration>> configurations;
    return configurations;
}

// key=value pairs of one line after its first word; values may be quoted.
std::map<std::string, std::string> pairs(const std::string& line, size_t from) {
    std::map<std::string, std::string> out;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        const std::string key = line.substr(keyStart, i - keyStart);
        // Either the line is over or a bare word was passed; the outer loop carries on after it.
        if (i >= line.size() || line[i] != '=') {
            continue;  // a word without value
        }
        ++i;
        std::string value;
        // A quoted value may hold spaces and equals signs: face="My Font" size=32 gives My Font
        // and 32. Without a closing quote the value runs to the end of the line.
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            const size_t end = close == std::string::npos ? line.size() : close;
            value = line.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            const size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                ++i;
            }
            value = line.substr(valueStart, i - valueStart);
        }
        if (!key.empty()) {
            out[key] = value;
        }
    }
    return out;
}

// Values out of range or not numbers read 0.
float number(const std::map<std::string, std::string>& p, const char* key) {
    auto it = p.find(key);
    if (it == p.end()) {
        return 0.0f;
    }
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    // strtol stops at the first character that does not fit, so 12px reads 12, while 1000001 is
    // over the limit and reads 0. The limit also keeps every result small enough for a float to
    // hold exactly, which matters for the character ids passed through here.
    if (end == it->second.c_str() || errno != 0 || v < -1000000 || v > 1000000) {
        return 0.0f;
    }
    return static_cast<float>(v);
}
}  // namespace

std::unique_ptr<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text) {
    std::unique_ptr<BMFontConfiguration> config(new BMFontConfiguration());
    bool common = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find_first_of(" \t");
        const std::string word = line.substr(0, space);
        const size_t rest = space == std::string::npos ? line.size() : space;
        if (word == "info") {
            auto p = pairs(line, rest);
            config->m_face = p["face"];
            config->m_fontSize = number(p, "size");
        } else if (word == "common") {
            auto p = pairs(line, rest);
            config->m_lineHeight = number(p, "lineHeight");
            config->m_base = number(p, "base");
            common = config->m_lineHeight > 0.0f;
        } else if (word == "page") {
            auto p = pairs(line, rest);
            // A page line without an id reads as page 0. The first such line with a file name
            // wins.
            if (number(p, "id") == 0.0f && config->m_atlasName.empty()) {
                config->m_atlasName = p["file"];
            }
        } else if (word == "char") {
            auto p = pairs(line, rest);
            const float id = number(p, "id");
            Glyph g;
            g.rect = Rect(number(p, "x"), number(p, "y"), number(p, "width"), number(p, "height"));
            g.xOffset = number(p, "xoffset");
            g.yOffset = number(p, "yoffset");
            g.xAdvance = number(p, "xadvance");
            g.page = static_cast<int>(number(p, "page"));
            // Must come before the cast below: converting a negative float to an unsigned integer
            // is undefined. Only this glyph is skipped and the rest of the font still loads.
            if (id < 0.0f || g.rect.size.width < 0.0f || g.rect.size.height < 0.0f ||
                g.rect.origin.x < 0.0f || g.rect.origin.y < 0.0f) {
                continue;
            }
            config->m_glyphs[static_cast<uint32_t>(id)] = g;
        } else if (word == "kerning") {
            auto p = pairs(line, rest);
            const float first = number(p, "first");
            const float second = number(p, "second");
            if (first >= 0.0f && second >= 0.0f) {
                // The first character fills the upper 32 bits and the second the lower ones, so
                // order matters: 65 then 86 gives key 279172874326, and 86 then 65 gives another.
                // kerning builds its key the same way.
                config->m_kerning[(uint64_t(uint32_t(first)) << 32) | uint32_t(second)] = number(p, "amount");
            }
        }
    }
    if (!common) {
        EngineLog::log("bitmap font refused: no common line with a line height");
        return nullptr;
    }
    return config;
}

// Only successes are cached, so a file that failed is read again at the next call.
const BMFontConfiguration* BMFontConfiguration::configurationForFile(const std::string& fntFile) {
    auto it = cache().find(fntFile);
    if (it != cache().end()) {
        return it->second.get();
    }
    std::string text;
    if (!FileUtils::getInstance()->getContents(fntFile, &text)) {
        EngineLog::log("bitmap font %s not found", fntFile.c_str());
        return nullptr;
    }
    std::unique_ptr<BMFontConfiguration> config = parse(text);
    if (config == nullptr) {
        EngineLog::log("bitmap font %s not loaded", fntFile.c_str());
        return nullptr;
    }
    if (!config->m_atlasName.empty()) {
        if (!FileUtils::isSafeRelativeName(config->m_atlasName)) {
            EngineLog::log("bitmap font %s names a page outside its directory; refused", fntFile.c_str());
            return nullptr;
        }
        // The directory part keeps its slash: fonts/a.fnt with page a.png gives fonts/a.png, and a
        // font file without a slash gives a.png alone.
        const size_t slash = fntFile.rfind('/');
        config->m_atlasPath =
            (slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1)) + config->m_atlasName;
    }
    // Taken before the move, which leaves config empty.
    const BMFontConfiguration* result = config.get();
    cache()[fntFile] = std::move(config);
    return result;
}

// Destroys every cached configuration; pointers from configurationForFile, and glyph pointers
// taken from them, must not be used afterwards.
void BMFontConfiguration::purgeCache() {
    cache().clear();
}

const BMFontConfiguration::Glyph* BMFontConfiguration::glyph(uint32_t codePoint) const {
    auto it = m_glyphs.find(codePoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

// Pairs without an entry need no adjustment and give 0.
float BMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
    auto it = m_kerning.find((uint64_t(first) << 32) | second);
    return it == m_kerning.end() ? 0.0f : it->second;
}

}  // namespace engine
