/*
 * Keeps one tileset's sprites as tagged children of a sprite batch. create loads the picture and
 * ties the batch to the tileset; the owner then sets the tile size, map size and orientation,
 * which positionAt reads. From there a tile position is turned into a tag, and adding, finding and
 * removing a sprite all go through that tag.
 */
#include "TMXObjectBatchNode.h"

#include <climits>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine/tilemap/TMXTilesetInfo.h"

namespace {

// Turns a float capacity into a count of at least 1. The negated comparison also catches NaN, and
// 4294967040 is the largest float below 2^32, so the cast stays within the unsigned range.
unsigned wholeCount(float capacity) {
    if (!(capacity >= 1.0f)) {
        return 1;
    }
    return capacity >= 4294967040.0f ? UINT_MAX : static_cast<unsigned>(capacity);
}

}  // namespace

TMXObjectBatchNode* TMXObjectBatchNode::create(engine::TMXTilesetInfo* tileset, float capacity) {
    auto* batch = new TMXObjectBatchNode();
    if (!batch->initWithTilesetInfo(tileset, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool TMXObjectBatchNode::initWithTilesetInfo(engine::TMXTilesetInfo* tileset, float capacity) {
    // A tileset without a picture (an external one) was logged when the map was read.
    if (tileset == nullptr || tileset->getSourceImage().empty()) {
        return false;
    }
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(tileset->getSourceImage());
    if (texture == nullptr || !initWithTexture(texture, wholeCount(capacity))) {
        return false;
    }
    setTileSet(tileset);
    tileset->setImageSize(engine::Size(float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    _contentScaleFactor = engine::Director::getInstance()->getContentScaleFactor();
    return true;
}

TMXObjectBatchNode::~TMXObjectBatchNode() {
    if (_tileset != nullptr) {
        _tileset->release();
    }
}

void TMXObjectBatchNode::setTileSet(engine::TMXTilesetInfo* tileset) {
    if (tileset != nullptr) {
        // The new tileset is retained before the old one is released, so setting the tileset
        // already held cannot free it in between.
        tileset->retain();
    }
    if (_tileset != nullptr) {
        _tileset->release();
    }
    _tileset = tileset;
}

int TMXObjectBatchNode::truncated(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // INT_MAX has no exact float, so the limit is tested at 2^31 itself; casting a float outside
    // the int range is undefined.
    if (value >= 2147483648.0f) {  // 2^31
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Tile (3, 2) gives 3 + 2000 + 1000000 = 1002003. Rows keep separate tags while x stays within 0
// to 999.
int TMXObjectBatchNode::getTagByPos(const engine::Vec2& tilePos) {
    return truncated(tilePos.x + tilePos.y * 1000.0f + 1000000.0f);
}

// Map rows count from the top while the result's y grows upward. With 32 x 32 tiles, a map 10
// tiles high and scale 1, tile (2, 3) lands at (64, (10 - 3 - 1) x 32) = (64, 192).
engine::Vec2 TMXObjectBatchNode::positionFor(unsigned orientation, const engine::Size& tileSize,
                                             const engine::Size& mapTileSize, float contentScale,
                                             const engine::Vec2& tilePos) {
    if (orientation != 0) {
        return engine::Vec2();
    }
    return engine::Vec2(tilePos.x * tileSize.width / contentScale,
                        (mapTileSize.height - tilePos.y - 1.0f) * tileSize.height / contentScale);
}

engine::Rect TMXObjectBatchNode::rectForGID(uint32_t gid) const {
    return _tileset != nullptr ? _tileset->rectForGID(gid) : engine::Rect();
}

engine::Sprite* TMXObjectBatchNode::createSpriteAtTile(const engine::Vec2& pixelPos,
                                                       const engine::Vec2& tilePos, uint32_t gid) {
    if (gid == 0) {
        return nullptr;
    }
    if (engine::Sprite* existing = tileAt(tilePos)) {
        return existing;
    }
    const engine::Rect cut = rectForGID(gid);
    const float scale = _contentScaleFactor;
    // The tileset's rectangle is divided by the content scale factor: at factor 2, a cut 64 wide
    // becomes 32.
    engine::Sprite* sprite = engine::Sprite::createWithTexture(
        getTexture(), engine::Rect(cut.origin.x / scale, cut.origin.y / scale, cut.size.width / scale,
                                   cut.size.height / scale));
    if (sprite == nullptr) {
        return nullptr;
    }
    sprite->setPosition(pixelPos);
    sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(sprite, 0, getTagByPos(tilePos));
    return sprite;
}

void TMXObjectBatchNode::setTileGid(uint32_t gid, const engine::Vec2& tilePos) {
    if (tileAt(tilePos) != nullptr) {
        return;
    }
    // Id 0 adds nothing here; removing is a separate call.
    createSpriteAtTile(positionAt(tilePos), tilePos, gid);
}

engine::Sprite* TMXObjectBatchNode::tileAt(const engine::Vec2& tilePos) const {
    return static_cast<engine::Sprite*>(getChildByTag(getTagByPos(tilePos)));
}

void TMXObjectBatchNode::removeTileAtPos(const engine::Vec2& tilePos) {
    if (engine::Node* sprite = getChildByTag(getTagByPos(tilePos))) {
        removeChild(sprite, true);
    }
}

engine::Vec2 TMXObjectBatchNode::positionAt(const engine::Vec2& tilePos) const {
    return positionFor(_orientation, _tileSize, _mapTileSize, _contentScaleFactor, tilePos);
}
