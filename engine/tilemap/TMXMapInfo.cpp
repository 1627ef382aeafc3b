/*
 * Parses a tile map's XML and builds a TMXMapInfo holding sizes, orientation, tilesets, tile
 * properties and object groups. Both create functions settle the folder that picture names are
 * joined to and then call read, which parses the text and lets Reader walk the tree into a new
 * map. Reader takes the map's own attributes before its children, because object positions need
 * the map's pixel height. A fault travels up as false to read, which deletes the half-built map
 * and returns null; a finished map is returned autoreleased.
 */
#include "engine/tilemap/TMXMapInfo.h"

#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "XMLParser.h"
#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/tilemap/TMXTilesetInfo.h"

namespace engine {
namespace {

bool isElement(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

bool isNamed(const xmlAttr* attr, const char* name) {
    return std::strcmp(reinterpret_cast<const char*>(attr->name), name) == 0;
}

// The text of an attribute or element from its text children only: entity
// references are not followed.
std::string textOf(const xmlNode* first) {
    // The usual single text node is turned into a string at once; the loop below serves text
    // broken up by CDATA sections or other nodes.
    if (first != nullptr && first->next == nullptr && first->type == XML_TEXT_NODE) {
        return first->content != nullptr ? std::string(reinterpret_cast<const char*>(first->content))
                                         : std::string();
    }
    std::string text;
    for (const xmlNode* n = first; n != nullptr; n = n->next) {
        if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content != nullptr) {
            text += reinterpret_cast<const char*>(n->content);
        }
    }
    return text;
}

std::string attrText(const xmlAttr* attr) {
    return textOf(attr->children);
}

const char* skipBlanks(const char* p, const char* end) {
    // from_chars takes neither leading blanks nor a plus sign, so both number readers pass over
    // them here first.
    while (p != end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) {
        ++p;
    }
    if (p != end && *p == '+') {
        ++p;
    }
    return p;
}

// The leading integer of the text (0 without one), clamped to long long.
long long readInt(const std::string& text) {
    const char* end = text.data() + text.size();
    const char* p = skipBlanks(text.data(), end);
    long long value = 0;
    const std::from_chars_result read = std::from_chars(p, end, value);
    if (read.ec == std::errc::result_out_of_range) {
        // On overflow from_chars leaves value untouched, so the sign picks the end of the range:
        // twenty nines give LLONG_MAX, with a minus in front LLONG_MIN.
        return p != end && *p == '-' ? LLONG_MIN : LLONG_MAX;
    }
    return read.ec == std::errc() ? value : 0;
}

// The leading number of the text; 0 without one or when it is not finite.
double readNumber(const std::string& text) {
    const char* end = text.data() + text.size();
    const char* p = skipBlanks(text.data(), end);
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(p, end, value);
    return read.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

uint32_t readGid(const std::string& text) {
    const long long value = readInt(text);
    // The full 32 bits are kept here, including those above GID_MASK: 2147483649 (0x80000001)
    // comes through whole, while -5 gives 0.
    return value <= 0 ? 0u : value >= 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

bool inRange(long long value, long long lo, long long hi) {
    return value >= lo && value <= hi;
}

}  // namespace

// Walks one parsed map file into a TMXMapInfo. The first fault found ends
// the walk with its reason; the notes (what was not read) are logged only
// when the map is taken.
class TMXMapInfo::Reader {
  public:
    // The map is borrowed, not owned. The folder is put directly before picture names, so it must
    // be empty or end in a slash.
    Reader(TMXMapInfo* map, const std::string& folder) : m_map(map), m_folder(folder) {}

    bool readMap(const xmlNode* root) {
        if (root == nullptr) {
            return fail("not XML");
        }
        if (!isElement(root, "map")) {
            return fail("not a tile map");
        }
        // Zero stands for a missing attribute as well, so the range tests below refuse a map that
        // leaves one out.
        long long width = 0, height = 0, tileWidth = 0, tileHeight = 0;
        for (const xmlAttr* a = root->properties; a != nullptr; a = a->next) {
            if (isNamed(a, "width")) {
                width = readInt(attrText(a));
            } else if (isNamed(a, "height")) {
                height = readInt(attrText(a));
            } else if (isNamed(a, "tilewidth")) {
                tileWidth = readInt(attrText(a));
            } else if (isNamed(a, "tileheight")) {
                tileHeight = readInt(attrText(a));
            } else if (isNamed(a, "orientation") && !readOrientation(attrText(a))) {
                // readOrientation has already stored the reason. A map without the attribute keeps
                // the orientation it was constructed with.
                return false;
            }
        }
        if (!inRange(width, 1, MAX_MAP_TILES) || !inRange(height, 1, MAX_MAP_TILES)) {
            return fail("map 0 or over 1000 tiles wide or high");
        }
        if (!inRange(tileWidth, 1, MAX_TILE_SIDE) || !inRange(tileHeight, 1, MAX_TILE_SIDE)) {
            return fail("tile side 0 or over 4096");
        }
        m_map->m_mapSize = Size(float(width), float(height));
        m_map->m_tileSize = Size(float(tileWidth), float(tileHeight));
        // Object positions are turned over with this height, so it has to be set before the
        // children are read. 40 rows of 32 pixels give 1280.
        m_pixelHeight = double(height) * double(tileHeight);

        // One pass in file order, so tilesets and groups end up in the map's lists in the order
        // the file has them. Other elements are passed over, tile layers with a note.
        for (const xmlNode* n = root->children; n != nullptr; n = n->next) {
            if (isElement(n, "tileset")) {
                if (!readTileset(n)) {
                    return false;
                }
            } else if (isElement(n, "objectgroup")) {
                readObjectGroup(n);
            } else if (isElement(n, "layer")) {
                m_notes.push_back("tile layer \"" + nameOf(n) + "\" not read");
            }
        }
        return true;
    }

    const std::string& reason() const { return m_reason; }
    const std::vector<std::string>& notes() const { return m_notes; }

  private:
    bool fail(std::string reason) {
        m_reason = std::move(reason);
        return false;
    }

    static std::string nameOf(const xmlNode* node) {
        for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
            if (isNamed(a, "name")) {
                return attrText(a);
            }
        }
        return std::string();
    }

    bool readOrientation(const std::string& text) {
        if (text == "orthogonal") {
            m_map->m_orientation = ORTHOGONAL;
        } else if (text == "hexagonal") {
            m_map->m_orientation = HEXAGONAL;
        } else if (text == "isometric") {
            m_map->m_orientation = ISOMETRIC;
        } else {
            return fail("orientation \"" + text + "\" unknown");
        }
        return true;
    }

    bool readTileset(const xmlNode* node) {
        TMXTilesetInfo* tileset = TMXTilesetInfo::create();
        // Missing spacing and margin stay at 0, which is allowed; a missing tile side also stays
        // at 0 but is refused below, unless the tileset is external.
        long long tileWidth = 0, tileHeight = 0, spacing = 0, margin = 0;
        std::string external;
        bool isExternal = false;
        for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
            if (isNamed(a, "firstgid")) {
                // Ids name tiles by 29 bits, so a larger first id could cover none.
                tileset->setFirstGid(std::min(readGid(attrText(a)), TMXTilesetInfo::GID_MASK));
            } else if (isNamed(a, "name")) {
                tileset->setName(attrText(a));
            } else if (isNamed(a, "tilewidth")) {
                tileWidth = readInt(attrText(a));
            } else if (isNamed(a, "tileheight")) {
                tileHeight = readInt(attrText(a));
            } else if (isNamed(a, "spacing")) {
                spacing = readInt(attrText(a));
            } else if (isNamed(a, "margin")) {
                margin = readInt(attrText(a));
            } else if (isNamed(a, "source")) {
                external = attrText(a);
                isExternal = true;
            }
        }
        // This has to come before the side checks: the tag of an external tileset names a file and
        // may give no sizes, and would be refused. The tileset is still kept, with its first id
        // and name, so its place in the list is not lost.
        if (isExternal) {
            m_notes.push_back("external tileset \"" + external + "\" not read");
            keep(tileset);
            return true;
        }
        if (!inRange(tileWidth, 1, MAX_TILE_SIDE) || !inRange(tileHeight, 1, MAX_TILE_SIDE)) {
            return fail("tile side 0 or over 4096");
        }
        if (!inRange(spacing, 0, MAX_TILE_SIDE) || !inRange(margin, 0, MAX_TILE_SIDE)) {
            return fail("spacing or margin negative or over 4096");
        }
        tileset->setTileSize(Size(float(tileWidth), float(tileHeight)));
        // Both values are known to lie between 0 and the limit here, so the casts to unsigned
        // cannot turn a negative into a huge number.
        tileset->setSpacing(static_cast<unsigned>(spacing));
        tileset->setMargin(static_cast<unsigned>(margin));
        // The children are read after the attribute loop, since readTile needs the first id
        // whatever the order of the attributes.
        for (const xmlNode* n = node->children; n != nullptr; n = n->next) {
            if (isElement(n, "image") && !readImage(n, tileset)) {
                return false;
            }
            if (isElement(n, "tile")) {
                readTile(n, tileset->getFirstGid());
            }
        }
        keep(tileset);
        return true;
    }

    bool readImage(const xmlNode* node, TMXTilesetInfo* tileset) {
        double width = 0.0, height = 0.0;
        for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
            if (isNamed(a, "source")) {
                const std::string source = attrText(a);
                // An empty name is let through and stays empty; joined to the folder it would name
                // the folder itself. Other names have to pass the check, or the whole map is
                // refused.
                if (!source.empty() && !FileUtils::isSafeRelativeName(source)) {
                    return fail("picture name \"" + source + "\" is absolute or climbs");
                }
                tileset->setSourceImage(source.empty() ? source : m_folder + source);
            } else if (isNamed(a, "width")) {
                width = readNumber(attrText(a));
            } else if (isNamed(a, "height")) {
                height = readNumber(attrText(a));
            }
        }
        // Only a hint: the batch that loads the picture stores its real size.
        const double most = 65536.0;
        tileset->setImageSize(
            Size(float(std::min(std::max(width, 0.0), most)), float(std::min(std::max(height, 0.0), most))));
        return true;
    }

    // <tile id=".."><properties>..</properties></tile>; a tile named twice
    // keeps its first properties, an id that would leave the 29 bits is skipped.
    void readTile(const xmlNode* node, uint32_t firstGid) {
        long long id = -1;
        for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
            if (isNamed(a, "id")) {
                id = readInt(attrText(a));
            }
        }
        // The first id was capped at GID_MASK, so the subtraction cannot wrap. With a first id of
        // 536870900 the mask 536870911 leaves ids 0 to 11; id 12 would run past the 29 bits. A
        // missing id is still -1 and is skipped too.
        if (id < 0 || id > (long long)(TMXTilesetInfo::GID_MASK - firstGid)) {
            return;
        }
        const uint32_t gid = firstGid + static_cast<uint32_t>(id);
        if (m_map->m_tileProperties.count(gid) != 0) {
            return;
        }
        TMXDictionary properties;
        for (const xmlNode* n = node->children; n != nullptr; n = n->next) {
            if (isElement(n, "properties")) {
                readProperties(n, &properties);
            }
        }
        // A tile without properties gets no entry, so getPropertiesForGID answers null for it, and
        // a later tile element with the same id can still supply some.
        if (!properties.empty()) {
            m_map->m_tileProperties.emplace(gid, std::move(properties));
        }
    }

    // "x,y x,y ...": pairs split by blanks; a pair without its comma is skipped.
    static void readPoints(const std::string& text, std::vector<TMXDictionary::Point>* out) {
        // "0,0 32,-16 7" gives the points (0,0) and (32,-16); the lone 7 is dropped. A side that
        // is not a number reads as 0, so "a,5" gives (0,5).
        size_t at = 0;
        while (at < text.size()) {
            const size_t start = text.find_first_not_of(" \t\r\n", at);
            if (start == std::string::npos) {
                break;
            }
            size_t end = text.find_first_of(" \t\r\n", start);
            if (end == std::string::npos) {
                end = text.size();
            }
            const std::string pair = text.substr(start, end - start);
            const size_t comma = pair.find(',');
            if (comma != std::string::npos) {
                out->push_back(
                    {float(readNumber(pair.substr(0, comma))), float(readNumber(pair.substr(comma + 1)))});
            }
            at = end;
        }
    }

    void keep(TMXTilesetInfo* tileset) {
        // This reference belongs to the map, whose destructor releases it, also when the read
        // fails later.
        tileset->retain();
        m_map->m_tilesets.push_back(tileset);
    }

    void readObjectGroup(const xmlNode* node) {
        m_map->m_objectGroups.emplace_back();
        TMXObjectGroup& group = m_map->m_objectGroups.back();
        group.setGroupName(nameOf(node));
        for (const xmlNode* n = node->children; n != nullptr; n = n->next) {
            if (isElement(n, "properties")) {
                readProperties(n, &group.getProperties());
            } else if (isElement(n, "object")) {
                group.getObjects().push_back(readObject(n));
            }
        }
    }

    TMXDictionary readObject(const xmlNode* node) const {
        uint32_t gid = 0;
        double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
        std::string name, type;
        for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
            if (isNamed(a, "gid")) {
                gid = readGid(attrText(a));
            } else if (isNamed(a, "x")) {
                x = readNumber(attrText(a));
            } else if (isNamed(a, "y")) {
                y = readNumber(attrText(a));
            } else if (isNamed(a, "width")) {
                width = readNumber(attrText(a));
            } else if (isNamed(a, "height")) {
                height = readNumber(attrText(a));
            } else if (isNamed(a, "name")) {
                name = attrText(a);
            } else if (isNamed(a, "type")) {
                type = attrText(a);
            }
        }
        TMXDictionary object;
        object.reserve(7);
        // The seven built-in names are set before the properties are read. readProperties leaves a
        // name already there alone, so a custom property called "x" cannot replace the object's
        // position. The built-in names also exist when the file omits them, as 0 or empty text,
        // apart from y, which is turned over first.
        object.set("gid", TMXDictionary::Value::number(gid));
        object.set("x", TMXDictionary::Value::number(x));
        // The file measures y downward from the top; this measures it upward from the bottom. In a
        // map 1280 pixels high, y 200 becomes 1080. The object's own height plays no part.
        object.set("y", TMXDictionary::Value::number(m_pixelHeight - y));
        object.set("width", TMXDictionary::Value::number(width));
        object.set("height", TMXDictionary::Value::number(height));
        object.set("name", TMXDictionary::Value::text(std::move(name)));
        object.set("type", TMXDictionary::Value::text(std::move(type)));
        for (const xmlNode* n = node->children; n != nullptr; n = n->next) {
            if (isElement(n, "properties")) {
                readProperties(n, &object);
            } else if ((isElement(n, "polyline") || isElement(n, "polygon")) &&
                       object.getPolylinePoints().empty()) {
                // Reached while the object has no points yet, so the first shape that yields
                // points is kept and later ones are ignored.
                for (const xmlAttr* a = n->properties; a != nullptr; a = a->next) {
                    if (isNamed(a, "points")) {
                        readPoints(attrText(a), &object.getPolylinePoints());
                    }
                }
            }
        }
        return object;
    }

    // Each <property name=".." value=".."/> (the value may also be the
    // element's text); a name already set keeps its value.
    static void readProperties(const xmlNode* node, TMXDictionary* out) {
        for (const xmlNode* n = node->children; n != nullptr; n = n->next) {
            if (!isElement(n, "property")) {
                continue;
            }
            std::string name, value;
            bool hasName = false, hasValue = false;
            for (const xmlAttr* a = n->properties; a != nullptr; a = a->next) {
                if (isNamed(a, "name")) {
                    name = attrText(a);
                    hasName = true;
                } else if (isNamed(a, "value")) {
                    value = attrText(a);
                    hasValue = true;
                }
            }
            // A property without a name attribute is dropped; one whose name is an empty text is
            // kept.
            if (!hasName || out->has(name)) {
                continue;
            }
            // hasValue tells an empty value attribute from a missing one: the first gives empty
            // text, the second falls back to the element's text.
            out->set(name, TMXDictionary::Value::text(hasValue ? std::move(value) : textOf(n->children)));
        }
    }

    TMXMapInfo* m_map;
    std::string m_folder;
    double m_pixelHeight = 0.0;
    std::string m_reason;
    std::vector<std::string> m_notes;
};

TMXMapInfo::~TMXMapInfo() {
    for (TMXTilesetInfo* tileset : m_tilesets) {
        tileset->release();
    }
}

TMXMapInfo* TMXMapInfo::read(const char* data, size_t size, const std::string& folder,
                             const std::string& name) {
    Zov::XMLParser doc;
    doc.load_from_memory(data, size);
    auto* map = new TMXMapInfo();
    Reader reader(map, folder);
    if (!reader.readMap(doc.root())) {
        EngineLog::log("tile map %s refused: %s", name.c_str(), reader.reason().c_str());
        // Nobody else has seen the map yet, so a refused one can be deleted outright instead of
        // released; its destructor gives back the tilesets kept so far.
        delete map;
        return nullptr;
    }
    for (const std::string& note : reader.notes()) {
        EngineLog::log("tile map %s: %s", name.c_str(), note.c_str());
    }
    map->autorelease();
    return map;
}

TMXMapInfo* TMXMapInfo::create(const std::string& file) {
    // Parsed from the file's kept bytes themselves: copying them out cost a
    // large allocation per read. They never change; a rewritten file gives new ones.
    const std::shared_ptr<const std::string> text = FileUtils::getInstance()->getSharedContents(file);
    if (text == nullptr) {
        EngineLog::log("tile map %s not found", file.c_str());
        return nullptr;
    }
    // The slash stays on the folder, since picture names are joined to it as they are:
    // "maps/cave/a.tmx" gives "maps/cave/", and a bare "a.tmx" gives an empty folder.
    const size_t slash = file.find_last_of('/');
    return read(text->data(), text->size(),
                slash == std::string::npos ? std::string() : file.substr(0, slash + 1), file);
}

TMXMapInfo* TMXMapInfo::createWithXML(const std::string& text, const std::string& resourcePath) {
    std::string folder = resourcePath;
    // An empty path stays empty; a slash added to it would make picture names absolute.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return read(text.data(), text.size(), folder, "(text)");
}

const TMXObjectGroup* TMXMapInfo::getObjectGroup(const std::string& name) const {
    // With two groups of one name the first in the file is found. The pointer leads into the map
    // and is good while the map lives.
    for (const TMXObjectGroup& group : m_objectGroups) {
        if (group.getGroupName() == name) {
            return &group;
        }
    }
    return nullptr;
}

const TMXDictionary* TMXMapInfo::getPropertiesForGID(uint32_t gid) const {
    // The bits above the mask are cleared, so 0x80000005 finds the properties of tile 5. Null
    // covers unknown ids and tiles without properties alike.
    const auto found = m_tileProperties.find(gid & TMXTilesetInfo::GID_MASK);
    return found == m_tileProperties.end() ? nullptr : &found->second;
}

}  // namespace engine
