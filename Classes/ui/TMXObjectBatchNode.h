#pragma once
// The sprites of one tileset in a map object layer (`TMXObjectLayer`), drawn
// as one batch over the tileset's picture. A sprite put at a tile position
// is the child tagged `getTagByPos` of that position; a position holds one
// such sprite, whatever id is put there later, until it is removed.
//
// Tile ids keep the format's flip flags in their top three bits; pictures
// are cut by the low 29 bits (the flips are not drawn).
#include <cstdint>

#include "engine/sprites/SpriteBatchNode.h"

namespace engine {
class Sprite;
class TMXTilesetInfo;
}  // namespace engine

class TMXObjectBatchNode : public engine::SpriteBatchNode {
  public:
    // Null when the tileset's picture cannot be loaded.
    static TMXObjectBatchNode* create(engine::TMXTilesetInfo* tileset, float capacity);
    // Loads the picture through the texture cache, takes the capacity (as a
    // whole count), keeps the tileset and stores the picture's pixel size in
    // it, and reads the director's content scale factor.
    bool initWithTilesetInfo(engine::TMXTilesetInfo* tileset, float capacity);
    ~TMXObjectBatchNode() override;

    // Truncated toward zero, clamped to int (positions from a map file may be
    // anything); NaN gives 0.
    static int truncated(float value);
    // The tag of a tile position: int(x + y × 1000 + 1,000,000), in floats.
    static int getTagByPos(const engine::Vec2& tilePos);
    // Where a tile position's sprite goes on orthogonal maps: (x × tile
    // width, (map height - y - 1) × tile height) over the content scale
    // factor; (0, 0) on the others.
    static engine::Vec2 positionFor(unsigned orientation, const engine::Size& tileSize,
                                    const engine::Size& mapTileSize, float contentScale,
                                    const engine::Vec2& tilePos);

    // The tileset's rectangle for the id.
    engine::Rect rectForGID(uint32_t gid) const;
    // The sprite already at the tile position, or a new one of the id's
    // rectangle at the pixel position (anchor (0, 0)); none for id 0.
    engine::Sprite* createSpriteAtTile(const engine::Vec2& pixelPos, const engine::Vec2& tilePos,
                                       uint32_t gid);
    // Leaves a sprite already at the position as it is.
    void setTileGid(uint32_t gid, const engine::Vec2& tilePos);
    engine::Sprite* tileAt(const engine::Vec2& tilePos) const;
    void removeTileAtPos(const engine::Vec2& tilePos);
    engine::Vec2 positionAt(const engine::Vec2& tilePos) const;
    // The depth of a tile position's sprite: 0, as nothing turns the automatic
    // depth on (the stand-in draws no depth).
    int vertexZForPos(const engine::Vec2& /*tilePos*/) const { return _vertexZ; }

    const engine::Size& getTileSize() const { return _tileSize; }
    void setTileSize(const engine::Size& size) { _tileSize = size; }
    const engine::Size& getMapTileSize() const { return _mapTileSize; }
    void setMapTileSize(const engine::Size& size) { _mapTileSize = size; }
    engine::TMXTilesetInfo* getTileSet() const { return _tileset; }
    void setTileSet(engine::TMXTilesetInfo* tileset);
    unsigned getLayerOrientation() const { return _orientation; }
    void setLayerOrientation(unsigned orientation) { _orientation = orientation; }

  protected:
    TMXObjectBatchNode() = default;

  private:
    engine::Size _tileSize;
    engine::Size _mapTileSize;
    engine::TMXTilesetInfo* _tileset = nullptr;  // retained
    int _vertexZ = 0;
    unsigned _orientation = 0;
    float _contentScaleFactor = 1.0f;
};
