#pragma once
// One object group of a tile map as a layer of sprites, one per object with
// a tile id, drawn through one batch per tileset (`TMXObjectBatchNode`),
// with the operations of a tile layer on it: the sprite at a tile, putting a
// tile id at a tile position, removing a tile, and tile-to-pixel positions.
//
// A tileset's batch is the layer's child tagged its first id + 10,000,000,
// at z-order 100 + the tileset's index in the map, made when first needed.
// The tileset of an id is the last one whose first id is at most the id's
// low 29 bits (the flip flags are ignored), else the map's first. Sprites
// made from the group at load are tagged -1, so tile positions do not find
// them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/tilemap/TMXDictionary.h"

namespace engine {
class Sprite;
class TMXMapInfo;
class TMXTilesetInfo;
}  // namespace engine

class TMXObjectBatchNode;

class TMXObjectLayer : public engine::Node {
  public:
    static constexpr int BATCH_TAG_BASE = 10000000;
    static constexpr int BATCH_Z_BASE = 100;

    // Null without a map.
    static TMXObjectLayer* create(const std::string& groupName, engine::TMXMapInfo* map, bool makeSprites);
    // Takes the map's sizes, orientation and tilesets and the group's
    // properties; with makeSprites, a sprite for every object with an id. A
    // map without the group gives an empty layer.
    bool initWithTilesetInfo(const std::string& groupName, engine::TMXMapInfo* map, bool makeSprites);
    ~TMXObjectLayer() override;

    // Id 0 removes the tile at the position; another id puts it there
    // through its tileset's batch (a sprite already there stays).
    void setTileGid(uint32_t gid, const engine::Vec2& tilePos);
    // The first sprite at the position, asking the batches in the order made.
    engine::Sprite* tileAt(const engine::Vec2& tilePos) const;
    void removeTileAtPos(const engine::Vec2& tilePos);
    engine::Vec2 positionAt(const engine::Vec2& tilePos) const;
    static int getTagByPos(const engine::Vec2& tilePos);
    // The tile of an object's position: (int(x / tile width), int((layer
    // pixel height - y - 1) / tile height)) on orthogonal maps, else (0, 0).
    engine::Vec2 objectPosToTilePos(const engine::Vec2& objectPos) const;

    const engine::Size& getTileSize() const { return _tileSize; }
    const engine::Size& getMapTileSize() const { return _mapTileSize; }
    const engine::Size& getMapSize() const { return _mapSize; }  // pixels
    unsigned getLayerOrientation() const { return _orientation; }
    void setLayerOrientation(unsigned orientation) { _orientation = orientation; }
    const engine::TMXDictionary& getProperties() const { return _properties; }
    void setProperties(const engine::TMXDictionary& properties) { _properties = properties; }
    float getBatchCapacity() const { return _batchCapacity; }
    const std::vector<engine::TMXTilesetInfo*>& getTilesets() const { return _tilesets; }
    const std::string& getGroupName() const { return _groupName; }
    const std::vector<int>& getBatchTags() const { return _batchTags; }

  protected:
    TMXObjectLayer() = default;

  private:
    engine::Sprite* _setupTileSprite(const engine::Vec2& pixelPos, const engine::Vec2& tilePos, uint32_t gid);
    TMXObjectBatchNode* _getBatchNodeByGid(uint32_t gid, bool make);
    void setTilesets(const std::vector<engine::TMXTilesetInfo*>& tilesets);

    engine::Size _tileSize;
    engine::Size _mapTileSize;
    engine::Size _mapSize;
    unsigned _orientation = 0;
    engine::TMXDictionary _properties;
    float _batchCapacity = 0.0f;
    std::vector<engine::TMXTilesetInfo*> _tilesets;  // retained
    std::string _groupName;
    std::vector<int> _batchTags;
};
