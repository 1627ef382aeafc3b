/*
 * Turns an object group into sprites and offers tile operations over them. Loading copies the
 * map's measures and tilesets, then sends each object through the same batch lookup that later
 * calls to setTileGid use. That lookup picks the tileset for an id and makes its batch on demand,
 * recording the batch's tag. Finding and removing a tile walk those recorded tags, since a
 * position alone does not tell which tileset its sprite came from.
 */
#include "TMXObjectLayer.h"

#include "TMXObjectBatchNode.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXTilesetInfo.h"

TMXObjectLayer* TMXObjectLayer::create(const std::string& groupName, engine::TMXMapInfo* map,
                                       bool makeSprites) {
    auto* layer = new TMXObjectLayer();
    if (!layer->initWithTilesetInfo(groupName, map, makeSprites)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool TMXObjectLayer::initWithTilesetInfo(const std::string& groupName, engine::TMXMapInfo* map,
                                         bool makeSprites) {
    if (map == nullptr || !init()) {
        return false;
    }
    _tileSize = map->getTileSize();
    _mapTileSize = map->getMapSize();
    _mapSize = engine::Size(_tileSize.width * _mapTileSize.width, _tileSize.height * _mapTileSize.height);
    _groupName = groupName;
    // Room for about a third of the map's tiles: a 10 x 10 map gives 1 + 100 x 0.35 = 36.
    _batchCapacity = 1.0f + _mapTileSize.width * _mapTileSize.height * 0.35f;
    setTilesets(map->getTilesets());
    _orientation = map->getOrientation();
    const engine::TMXObjectGroup* group = map->getObjectGroup(groupName);
    _properties = group != nullptr ? group->getProperties() : engine::TMXDictionary();
    // A missing group still counts as success: the tilesets are in place, so setTileGid can fill
    // the layer later.
    if (group == nullptr || !makeSprites) {
        return true;
    }
    for (const engine::TMXDictionary& object : group->getObjects()) {
        const uint32_t gid = object.getUnsigned("gid");
        const engine::Vec2 pixel(object.getFloat("x"), object.getFloat("y"));
        if (engine::Sprite* sprite = _setupTileSprite(pixel, objectPosToTilePos(pixel), gid)) {
            // Retagging at once frees the tile's tag. Otherwise a second object on the same tile
            // would get the first one's sprite back from createSpriteAtTile instead of its own.
            sprite->setTag(-1);
        }
    }
    return true;
}

TMXObjectLayer::~TMXObjectLayer() {
    setTilesets({});
}

// Retains the new list before releasing the old, so tilesets in both lists survive the swap.
// Entries must not be null. The destructor passes an empty list to drop the references.
void TMXObjectLayer::setTilesets(const std::vector<engine::TMXTilesetInfo*>& tilesets) {
    for (engine::TMXTilesetInfo* tileset : tilesets) {
        tileset->retain();
    }
    for (engine::TMXTilesetInfo* tileset : _tilesets) {
        tileset->release();
    }
    _tilesets = tilesets;
}

int TMXObjectLayer::getTagByPos(const engine::Vec2& tilePos) {
    return TMXObjectBatchNode::getTagByPos(tilePos);
}

// With 32 x 32 tiles and a map 10 tiles high (320 pixels), object (70, 100) gives x 70 / 32 = 2
// and y (320 - 100 - 1) / 32 = 6. The extra 1 keeps an object at y = 0 in the bottom row: 319 / 32
// = 9, where 320 / 32 would be 10, one past the last.
engine::Vec2 TMXObjectLayer::objectPosToTilePos(const engine::Vec2& objectPos) const {
    if (_orientation != engine::TMXMapInfo::ORTHOGONAL) {
        return engine::Vec2();
    }
    return engine::Vec2(
        float(TMXObjectBatchNode::truncated(objectPos.x / _tileSize.width)),
        float(TMXObjectBatchNode::truncated((_mapSize.height - objectPos.y - 1.0f) / _tileSize.height)));
}

engine::Vec2 TMXObjectLayer::positionAt(const engine::Vec2& tilePos) const {
    return TMXObjectBatchNode::positionFor(_orientation, _tileSize, _mapTileSize,
                                           engine::Director::getInstance()->getContentScaleFactor(), tilePos);
}

void TMXObjectLayer::setTileGid(uint32_t gid, const engine::Vec2& tilePos) {
    if (gid == 0) {
        removeTileAtPos(tilePos);
        return;
    }
    if (TMXObjectBatchNode* batch = _getBatchNodeByGid(gid, true)) {
        batch->setTileGid(gid, tilePos);
    }
}

engine::Sprite* TMXObjectLayer::tileAt(const engine::Vec2& tilePos) const {
    for (int tag : _batchTags) {
        if (auto* batch = static_cast<TMXObjectBatchNode*>(getChildByTag(tag))) {
            if (engine::Sprite* sprite = batch->tileAt(tilePos)) {
                return sprite;
            }
        }
    }
    return nullptr;
}

void TMXObjectLayer::removeTileAtPos(const engine::Vec2& tilePos) {
    // Each batch knows just its own sprites, so all of them are asked to clear the position.
    for (int tag : _batchTags) {
        if (auto* batch = static_cast<TMXObjectBatchNode*>(getChildByTag(tag))) {
            batch->removeTileAtPos(tilePos);
        }
    }
}

engine::Sprite* TMXObjectLayer::_setupTileSprite(const engine::Vec2& pixelPos, const engine::Vec2& tilePos,
                                                 uint32_t gid) {
    if (gid == 0) {
        return nullptr;
    }
    TMXObjectBatchNode* batch = _getBatchNodeByGid(gid, true);
    return batch != nullptr ? batch->createSpriteAtTile(pixelPos, tilePos, gid) : nullptr;
}

// With first ids 1, 101 and 201, id 150 scans from the end and stops at index 1, giving tag
// 10000101 and z-order 101. The scan relies on the list rising by first id.
TMXObjectBatchNode* TMXObjectLayer::_getBatchNodeByGid(uint32_t gid, bool make) {
    if (_tilesets.empty()) {
        return nullptr;
    }
    const uint32_t id = gid & engine::TMXTilesetInfo::GID_MASK;
    // Stays 0 when no first id is low enough, which selects the map's first tileset.
    size_t index = 0;
    for (size_t i = _tilesets.size(); i-- > 0;) {
        if (_tilesets[i]->getFirstGid() <= id) {
            index = i;
            break;
        }
    }
    engine::TMXTilesetInfo* tileset = _tilesets[index];
    const int tag = static_cast<int>(tileset->getFirstGid()) + BATCH_TAG_BASE;
    auto* batch = static_cast<TMXObjectBatchNode*>(getChildByTag(tag));
    if (batch != nullptr || !make) {
        return batch;
    }
    batch = TMXObjectBatchNode::create(tileset, _batchCapacity);
    // No tag is recorded on failure, so the next request for this tileset tries again.
    if (batch == nullptr) {
        return nullptr;
    }
    // The batch works out positions from its own copies of these values, so they are set before it
    // takes sprites.
    batch->setTileSize(_tileSize);
    batch->setMapTileSize(_mapTileSize);
    batch->setLayerOrientation(_orientation);
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    batch->setContentSize(engine::Size(_tileSize.width * _mapTileSize.width / scale,
                                       _tileSize.height * _mapTileSize.height / scale));
    addChild(batch, BATCH_Z_BASE + static_cast<int>(index), tag);
    _batchTags.push_back(tag);
    return batch;
}
