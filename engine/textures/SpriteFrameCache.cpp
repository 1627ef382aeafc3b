/*
 * Loads frame lists from plist files and keeps their sprite frames by name, holding a reference
 * for every name. A list passes from file to dictionary, to its texture, to one SpriteFrame per
 * readable entry; a name not yet known may make the resource hook point to a list to load. Three
 * tables work together: the frames by name, the list a frame was filed under, and the lists
 * counted as loaded. Forgetting a frame must update all three, or its list would be skipped when
 * asked for again.
 */
#include "engine/textures/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PlistReader.h"
#include "engine/files/ResourceHook.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {
namespace {
SpriteFrameCache* g_frames = nullptr;

// Reads the numbers of texts like "{{1,2},{3,4}}" or "{5,6}"; false unless
// exactly `count` numbers are there.
bool readNumbers(const PlistValue* value, size_t count, float* out) {
    if (value == nullptr) {
        return false;
    }
    const std::string& text = value->getText();
    size_t found = 0;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        // Braces, commas and blanks are plain separators and their nesting is not checked:
        // "{{1,2},{3,4}}" gives 1, 2, 3, 4.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* after = nullptr;
        const float number = std::strtof(p, &after);
        // Stops at text that is no number, and at one number too many before it is written past
        // the end of out. After a false return out may be partly filled.
        if (after == p || found == count) {
            return false;
        }
        out[found++] = number;
        p = after;
    }
    return found == count;
}

// A missing key reads as 0, so a format 0 frame is accepted whatever keys it lacks.
float number(const PlistValue& frame, const char* key) {
    const PlistValue* value = frame.find(key);
    return value != nullptr ? static_cast<float>(value->asReal()) : 0.0f;
}

bool flag(const PlistValue& frame, const char* key) {
    const PlistValue* value = frame.find(key);
    return value != nullptr && value->asBool();
}

// Keeps the slash, so a file name can be appended directly: "ui/icons.plist" gives "ui/", and
// "icons.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct FrameData {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
};

// Reads one entry by the list's format number, since the formats differ in key names and in how
// numbers are stored. Without a readable rectangle, formats 1 to 3 return false; an unreadable
// offset keeps its default. The array n is reused, so its values are copied out before the next
// read.
bool readFrame(const PlistValue& frame, int64_t format, FrameData* out) {
    float n[4];
    switch (format) {
        case 0:
            out->rect =
                Rect(number(frame, "x"), number(frame, "y"), number(frame, "width"), number(frame, "height"));
            out->offset = Vec2(number(frame, "offsetX"), number(frame, "offsetY"));
            out->original = Size(number(frame, "originalWidth"), number(frame, "originalHeight"));
            return true;
        case 1:
        case 2:
            if (!readNumbers(frame.find("frame"), 4, n)) {
                return false;
            }
            out->rect = Rect(n[0], n[1], n[2], n[3]);
            // The flag counts in format 2 alone; a format 1 entry is taken as upright even if it
            // carries the key.
            out->rotated = format == 2 && flag(frame, "rotated");
            if (readNumbers(frame.find("offset"), 2, n)) {
                out->offset = Vec2(n[0], n[1]);
            }
            // Without a source size the frame counts as untrimmed: a 30 by 20 rectangle gives an
            // original size of 30 by 20.
            out->original = readNumbers(frame.find("sourceSize"), 2, n) ? Size(n[0], n[1]) : out->rect.size;
            return true;
        case 3: {
            if (readNumbers(frame.find("textureRect"), 4, n)) {
                out->rect = Rect(n[0], n[1], n[2], n[3]);
            } else if (readNumbers(frame.find("spriteSize"), 2, n)) {
                // With a size but no rectangle, the picture is taken from the texture's origin.
                out->rect = Rect(0, 0, n[0], n[1]);
            } else {
                return false;
            }
            out->rotated = flag(frame, "textureRotated");
            if (readNumbers(frame.find("spriteOffset"), 2, n)) {
                out->offset = Vec2(n[0], n[1]);
            }
            out->original =
                readNumbers(frame.find("spriteSourceSize"), 2, n) ? Size(n[0], n[1]) : out->rect.size;
            return true;
        }
        default:
            return false;
    }
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (g_frames == nullptr) {
        g_frames = new SpriteFrameCache();
    }
    return g_frames;
}

// A later getInstance builds a new, empty cache, so pointers to the old one must not be kept.
void SpriteFrameCache::destroyInstance() {
    delete g_frames;
    g_frames = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

// Finds the list's texture, loads the frames, then records which list they came from. The list is
// marked as loaded last, so one that failed can be tried again.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isLoaded(plist)) {
        return true;
    }
    std::unique_ptr<PlistValue> dictionary = PlistReader::readDictionary(plist);
    if (dictionary == nullptr) {
        EngineLog::log("frame list %s not loaded", plist.c_str());
        return false;
    }
    std::string textureName;
    if (const PlistValue* metadata = dictionary->find("metadata")) {
        // The first of the two keys with a non-empty text wins.
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            const PlistValue* value = metadata->find(key);
            if (value != nullptr && !value->getText().empty()) {
                textureName = value->getText();
                break;
            }
        }
    }
    std::string texturePath;
    if (textureName.empty()) {
        const size_t dot = plist.rfind('.');
        // A list that names no texture uses its own path: "ui/icons.plist" leads to
        // "ui/icons.png".
        texturePath = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    } else if (!FileUtils::isSafeRelativeName(textureName)) {
        EngineLog::log("frame list %s names a texture outside its directory; refused", plist.c_str());
        return false;
    } else {
        texturePath = directoryOf(plist) + textureName;
    }
    if (!addSpriteFramesWithDictionary(*dictionary, texturePath)) {
        return false;
    }
    // File the frames under the list, so that removing one lets it load again.
    for (const auto& entry : dictionary->find("frames")->getEntries()) {
        // Passes over entries that were skipped as unreadable. A name already filed under another
        // list moves to this one, as its frame was replaced too.
        if (m_frames.count(entry.first) != 0) {
            m_frameFile[entry.first] = plist;
        }
    }
    m_loadedFiles.insert(plist);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const PlistValue& dictionary,
                                                     const std::string& texturePath) {
    const PlistValue* frames = dictionary.find("frames");
    if (frames == nullptr || !frames->isDict()) {
        EngineLog::log("frame list for %s has no frames dictionary", texturePath.c_str());
        return false;
    }
    // A list without a format number is read as format 0.
    int64_t format = 0;
    if (const PlistValue* metadata = dictionary.find("metadata")) {
        if (const PlistValue* value = metadata->find("format")) {
            format = value->asInteger();
        }
    }
    if (format < 0 || format > 3) {
        EngineLog::log("frame list for %s has unknown format %lld", texturePath.c_str(),
                       static_cast<long long>(format));
        return false;
    }
    // Loaded once for the whole list; the frames made below each retain it.
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (texture == nullptr) {
        return false;
    }
    for (const auto& entry : frames->getEntries()) {
        FrameData data;
        if (!entry.second.isDict() || !readFrame(entry.second, format, &data)) {
            EngineLog::log("frame %s of %s skipped: unreadable", entry.first.c_str(), texturePath.c_str());
            continue;
        }
        SpriteFrame* frame =
            SpriteFrame::create(texture, data.rect, data.rotated, data.offset, data.original);
        addSpriteFrame(frame, entry.first);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) {
        return;
    }
    // Retained before the old frame is released, so adding the same frame again under its name
    // cannot destroy it.
    frame->retain();
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        m_frames.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

// Looks in the cache, then asks the hook which list holds the name and loads that list. The second
// lookup goes straight to the table, so a list that lacks the name gives null and the hook is not
// asked again.
SpriteFrame* SpriteFrameCache::spriteFrameIfKnown(const std::string& name) {
    // No frame has the empty name (a table's unset picture column): nothing
    // to ask the hook or to log.
    if (name.empty()) {
        return nullptr;
    }
    if (SpriteFrame* frame = findSpriteFrame(name)) {
        return frame;
    }
    if (ResourceHook* hook = FileUtils::getInstance()->getResourceHook()) {
        const std::string plist = hook->getPlistByFramename(name.c_str());
        if (!plist.empty() && addSpriteFramesWithFile(plist)) {
            return findSpriteFrame(name);
        }
    }
    return nullptr;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    if (SpriteFrame* frame = spriteFrameIfKnown(name)) {
        return frame;
    }
    if (name.empty()) {
        return nullptr;
    }
    EngineLog::log("sprite frame %s not found", name.c_str());
    return nullptr;
}

void SpriteFrameCache::forgetFrame(const std::string& name) {
    auto fileIt = m_frameFile.find(name);
    if (fileIt != m_frameFile.end()) {
        // Unmarks the whole list although its other frames stay, so loading it again brings this
        // one back and replaces the others. The list's name is read here before the entry holding
        // it is erased.
        m_loadedFiles.erase(fileIt->second);
        m_frameFile.erase(fileIt);
    }
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        SpriteFrame* frame = it->second;
        m_frames.erase(it);
        frame->release();
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    forgetFrame(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    // Names are gathered first because forgetFrame erases from the map being walked.
    std::vector<std::string> names;
    for (const auto& entry : m_frameFile) {
        if (entry.second == plist) {
            names.push_back(entry.first);
        }
    }
    for (const std::string& name : names) {
        forgetFrame(name);
    }
    // Also covers a list with no frames filed under it, which the loop above never reaches.
    m_loadedFiles.erase(plist);
}

size_t SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> unused;
    for (const auto& entry : m_frames) {
        // A count of 1 is the cache's own reference. A frame stored under two names has two, so it
        // stays.
        if (entry.second->getReferenceCount() == 1) {
            unused.push_back(entry.first);
        }
    }
    for (const std::string& name : unused) {
        forgetFrame(name);
    }
    return unused.size();
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> frames;
    // Swapped out first, so the cache's table is already empty while the frames are released.
    frames.swap(m_frames);
    for (auto& entry : frames) {
        entry.second->release();
    }
    m_frameFile.clear();
    m_loadedFiles.clear();
}

}  // namespace engine
