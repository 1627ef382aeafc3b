#pragma once
// What the engine reads of a tile-map file (the editor's XML format, see
// FORMAT.md): the map's size in tiles, its tile size and orientation, its
// tilesets and its object groups. Tile layers and external tileset files are
// not read (each logged); an external tileset keeps its first id and has no
// picture, so its tiles show nothing rather than another tileset's.
//
// Map files arrive with updates, so a map is refused whole (no object, one
// log line) when it is not XML or not a map, when it is 0 or over
// MAX_MAP_TILES tiles wide or high, when a tile side (of the map or of a
// tileset) is 0 or over MAX_TILE_SIDE, when a spacing or margin is negative
// or over MAX_TILE_SIDE, when its orientation is none of the three, or when
// a picture's name is absolute or climbs with "..". Picture names are taken
// relative to the map's folder.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/tilemap/TMXObjectGroup.h"

namespace engine {

class TMXTilesetInfo;

class TMXMapInfo : public Ref {
  public:
    enum Orientation : unsigned {
        ORTHOGONAL = 0,  // "orthogonal"
        HEXAGONAL = 1,   // "hexagonal"
        ISOMETRIC = 2,   // "isometric"
    };
    static constexpr int MAX_MAP_TILES = 1000;
    static constexpr int MAX_TILE_SIDE = 4096;

    // The file read through FileUtils (and so the resource hook), parsed from
    // its kept bytes without a copy; null when it is missing or refused.
    static TMXMapInfo* create(const std::string& file);
    // A map from its text; picture names are taken under resourcePath (a
    // folder, "" for none).
    static TMXMapInfo* createWithXML(const std::string& text, const std::string& resourcePath);
    ~TMXMapInfo() override;

    const Size& getMapSize() const { return m_mapSize; }  // in tiles
    const Size& getTileSize() const { return m_tileSize; }
    unsigned getOrientation() const { return m_orientation; }
    // In file order, each retained by the map.
    const std::vector<TMXTilesetInfo*>& getTilesets() const { return m_tilesets; }
    const std::vector<TMXObjectGroup>& getObjectGroups() const { return m_objectGroups; }
    // The first group of that name, or null.
    const TMXObjectGroup* getObjectGroup(const std::string& name) const;
    // The properties a tileset gives its tile (first id plus the tile's own
    // id), flip flags ignored; null for a tile without any.
    const TMXDictionary* getPropertiesForGID(uint32_t gid) const;

  private:
    class Reader;
    TMXMapInfo() = default;
    static TMXMapInfo* read(const char* data, size_t size, const std::string& folder,
                            const std::string& name);

    Size m_mapSize;
    Size m_tileSize;
    unsigned m_orientation = ORTHOGONAL;
    std::vector<TMXTilesetInfo*> m_tilesets;  // retained
    std::vector<TMXObjectGroup> m_objectGroups;
    std::map<uint32_t, TMXDictionary> m_tileProperties;  // by gid without flip flags
};

}  // namespace engine
