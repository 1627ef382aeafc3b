/*
 * Builds a scrolling layer from a tile map and keeps it in step with the live stage data. A load
 * clears everything and reads backgrounds, stages and paths, but makes no chain nodes: showLink
 * builds each one when it is first drawn, so an update has to follow a load before chains appear.
 * The tables hold raw pointers to nodes and paths of the current load and are emptied together
 * with it. Dragging and the glide after it move the same layer through one clamp.
 */
#include "RedBattleScene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "RedBattleCell.h"
#include "RedBattleData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/input/Touch.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXObjectGroup.h"

namespace {

// A link is visible just when the stage it starts from has this state.
const int kClearedState = 2;

// Writes an id pair in its one plain form. Two ints of at most 11 characters, the dash and the
// terminator need 24 bytes, so the buffer cannot cut the name short.
std::string pathName(int from, int to) {
    char name[32];
    std::snprintf(name, sizeof name, "%d-%d", from, to);
    return name;
}

// The offset runs from kTopY, -2280, to 0, where the bottom of the map shows: 50 becomes 0 and
// -3000 becomes -2280.
float clampScroll(float y) {
    if (y > 0.0f) {
        y = 0.0f;
    }
    if (y < RedBattleScene::kTopY) {
        y = RedBattleScene::kTopY;
    }
    return y;
}

}  // namespace

RedBattleScene* RedBattleScene::create() {
    auto* scene = new RedBattleScene();
    // The object is not yet in the autorelease pool here, so a failed init has to delete it
    // directly.
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

RedBattleScene::~RedBattleScene() {
    // loadCopyInfo releases the map and nulls the pointer when it is done, so this acts just when
    // a map is still held.
    if (_tileMap != nullptr) {
        _tileMap->release();
    }
}

bool RedBattleScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

// Stage 3 to 12 gives 30012. Different pairs can meet in one tag: 1 to 10002 and 2 to 2 both give
// 20002, which is why chains are kept by tag and links by id pair.
int RedBattleScene::linkTag(int64_t from, int64_t to) {
    // Stage ids above 214748 overflow an int product: such a pair has no chain.
    const int64_t tag = from * 10000 + to;
    return tag >= 0 && tag <= INT_MAX ? static_cast<int>(tag) : -1;
}

RedBattleCell* RedBattleScene::getCell(int id) const {
    const auto found = _cells.find(id);
    return found != _cells.end() ? found->second : nullptr;
}

void RedBattleScene::showRedBattleScene() {
    loadCopyInfo();
    // Has to follow the load, which fills the positions searched here and puts the scroll back to
    // 0.
    scrollToPassMid(getRedBattleData()->getFightNodeID());
}

// Unlike showRedBattleScene, this leaves the scroll at the 0 set by the load.
void RedBattleScene::reloadScene() {
    loadCopyInfo();
}

void RedBattleScene::loadCopyInfo() {
    // A glide still running would carry the new layer on with the old speed.
    unschedule(&RedBattleScene::deaccelerateScrolling);
    // This may free the ships and chains, so the tables pointing at them are emptied before
    // anything looks them up. The links also point into _paths and _chains and are invalid once
    // those are cleared.
    removeAllChildrenWithCleanup(true);
    _cellPositions.clear();
    _paths.clear();
    _cells.clear();
    _links.clear();
    _chains.clear();
    _scrollLayer = engine::Layer::create();
    addChild(_scrollLayer);
    _cellLayer = engine::Layer::create();
    _scrollLayer->addChild(_cellLayer, kCellLayerZ);
    // Chains live in the ships' layer, so one z rule by map height orders both.
    _linkLayer = _cellLayer;

    if (_tileMap != nullptr) {
        _tileMap->release();
    }
    // A missing or refused file gives a map without ships, links or background.
    _tileMap = engine::TMXMapInfo::create(kMapFile);
    if (_tileMap != nullptr) {
        // Holds the map over the three loaders; what they keep, positions and paths, is copied out
        // of it, so it can go afterwards.
        _tileMap->retain();
    }
    loadMapBkg();
    loadCellInfo();
    loadPathInfo();
    if (_tileMap != nullptr) {
        _tileMap->release();
        _tileMap = nullptr;
    }
    _scrollLayer->setPosition(engine::Vec2(0, 0));
    setContentSize(engine::Size(kMapWidth, kViewHeight));
}

std::string RedBattleScene::getImagePathWithGid(uint32_t gid) const {
    const engine::TMXDictionary* properties =
        _tileMap != nullptr ? _tileMap->getPropertiesForGID(gid) : nullptr;
    if (properties == nullptr) {
        // loadMapBkg takes the empty name as no picture and skips the piece.
        return std::string();
    }
    return properties->getString("picture") + ".png";
}

void RedBattleScene::loadMapBkg() {
    const engine::TMXObjectGroup* group = _tileMap != nullptr ? _tileMap->getObjectGroup("map") : nullptr;
    if (group == nullptr) {
        return;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    int z = kFirstBackgroundZ;
    for (const engine::TMXDictionary& object : group->getObjects()) {
        const uint32_t gid = object.getUnsigned("gid");
        const float x = object.getFloat("x");
        float y = object.getFloat("y");
        // Neighbouring pieces overlap by one unit.
        y = y > 0.0f ? y - 1.0f : 0.0f;
        const std::string picture = getImagePathWithGid(gid);
        engine::SpriteFrame* frame = picture.empty() ? nullptr : frames->spriteFrameByName(picture);
        if (frame == nullptr) {
            continue;
        }
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrame(frame);
        piece->setAnchorPoint(engine::Vec2(0, 0));
        piece->setPosition(engine::Vec2(x, y));
        _scrollLayer->addChild(piece, z);
        // Pieces get z 5, 4, 3, 2, 1 and then stay at 1, so an early piece covers the next one
        // where they overlap, and all lie below the cell layer at 999. Skipped objects use up no
        // z.
        z = z > 1 ? z - 1 : 1;
        if (piece->getTexture() != nullptr) {
            piece->getTexture()->setAntiAliasTexParameters();
        }
        engine::EngineLog::log("Bkg x:%f y:%f", x, y);
    }
}

void RedBattleScene::loadCellInfo() {
    const engine::TMXObjectGroup* group = _tileMap != nullptr ? _tileMap->getObjectGroup("level") : nullptr;
    if (group == nullptr) {
        return;
    }
    for (const engine::TMXDictionary& object : group->getObjects()) {
        const int id = object.getInt("name");
        const engine::Vec2 at(object.getFloat("x"), object.getFloat("y"));
        const bool mirrored = object.has("bflip") && object.getInt("bflip") == 1;
        // A repeated id keeps its first place and its one ship.
        if (!_cellPositions.emplace(id, at).second) {
            continue;
        }
        RedBattleCell* cell = RedBattleCell::createRedBattleCell(id);
        // The position is already stored, so scrollToPassMid can find a stage that has no ship.
        if (cell == nullptr) {
            continue;
        }
        cell->setPosition(at);
        _cellLayer->addChild(cell, 0, id);
        _cells.emplace(id, cell);
        cell->updateCell(id);
        cell->setFlipX(mirrored);
        // Ships lower on the map cover those further up: y 240 gives z 3000, y 3000 gives z 240.
        cell->setZOrder(static_cast<int>(kMapHeight - at.y));
    }
}

void RedBattleScene::loadPathInfo() {
    const engine::TMXObjectGroup* group = _tileMap != nullptr ? _tileMap->getObjectGroup("line") : nullptr;
    if (group == nullptr) {
        return;
    }
    for (const engine::TMXDictionary& object : group->getObjects()) {
        RedBattlePathInfo path;
        const std::string name = object.getString("name");
        const float x = object.getFloat("x");
        const float y = object.getFloat("y");
        path.flip = object.has("bflip") && object.getInt("bflip") == 1;
        if (object.has("artIcon")) {
            path.artIcon = object.getString("artIcon");
        }
        engine::EngineLog::log("name:%s %f %f", name.c_str(), x, y);
        for (const engine::TMXDictionary::Point& point : object.getPolylinePoints()) {
            // Polyline points are relative to their object and count y downwards, hence the minus:
            // an object at 100,500 with a point 20,30 gives 120,470.
            path.points.emplace_back(x + point.x, y - point.y);
        }
        const auto stored = _paths.emplace(name, std::move(path));
        int from = 0;
        int to = 0;
        // Every path is stored by name, but a link needs a new name that is exactly two ints.
        // sscanf alone would take "3-12b" as 3 and 12; writing the pair back as "3-12" and
        // comparing rejects it.
        if (!stored.second || std::sscanf(name.c_str(), "%d-%d", &from, &to) != 2 ||
            pathName(from, to) != name) {
            continue;
        }
        // A path of fewer than two points or a pair without a tag draws no chain.
        const RedBattlePathInfo& kept = stored.first->second;
        const int tag = linkTag(from, to);
        if (kept.points.size() < 2 || tag < 0) {
            continue;
        }
        const engine::Vec2 a = kept.points[0];
        const engine::Vec2 b = kept.points[1];
        // atan2 counts counterclockwise from the x axis, while node rotation is clockwise in
        // degrees. The 90 minus angle below gives 0 for a path straight up, 90 for one to the
        // right and 180 for one straight down.
        const float angle = std::atan2(b.y - a.y, b.x - a.x);
        // The index operator makes an empty chain when the tag is new. Both map kinds keep their
        // elements in place as they grow, so the pointers to path and chain hold until
        // loadCopyInfo clears the tables.
        _links.emplace(linkKey(from, to), Link{&kept, tag, 90.0f - angle * 57.29578f, &_chains[tag]});
    }
}

void RedBattleScene::setScrollY(float y) {
    if (_scrollLayer != nullptr) {
        _scrollLayer->setPosition(engine::Vec2(_scrollLayer->getPosition().x, clampScroll(y)));
    }
}

void RedBattleScene::scrollToPassMid(int id) {
    const auto found = _cellPositions.find(id);
    const engine::Vec2 at = found != _cellPositions.end() ? found->second : engine::Vec2(0, 0);
    // Brings the stage to height 320 in the view as far as the clamp allows: y 1500 gives -1180.
    // An unknown id counts as y 0, and the resulting 320 is clamped to 0, the bottom of the map.
    setScrollY(640.0f * 0.5f - at.y);
}

bool RedBattleScene::ccTouchBegan(engine::Touch* touch) {
    _lastTouch = touch->getLocation();
    // A touch halts a running glide: with speed 0 the next deaccelerateScrolling step moves
    // nothing and unschedules itself.
    _speed = 0.0f;
    return true;
}

void RedBattleScene::ccTouchMoved(engine::Touch* touch) {
    _moved = true;
    const engine::Vec2 at = touch->getLocation();
    const float dy = at.y - _lastTouch.y;
    if (_scrollLayer != nullptr) {
        setScrollY(_scrollLayer->getPosition().y + dy);
    }
    // The distance of the last move becomes the glide's speed, in units per step.
    _speed = dy;
    _lastTouch = at;
}

void RedBattleScene::ccTouchEnded(engine::Touch* /*touch*/) {
    // A tap without a move starts no glide.
    if (_moved) {
        schedule(&RedBattleScene::deaccelerateScrolling);
    }
    _moved = false;
}

void RedBattleScene::deaccelerateScrolling(float /*dt*/) {
    if (_scrollLayer == nullptr) {
        unschedule(&RedBattleScene::deaccelerateScrolling);
        return;
    }
    // Each step moves by the speed and then cuts it by 5 percent: 20, 19, 18.05 and so on. The
    // glide ends once the speed is at most 1 or either end of the range is reached.
    const float y = clampScroll(_scrollLayer->getPosition().y + _speed);
    setScrollY(y);
    _speed *= 0.95f;
    if (std::fabs(_speed) <= 1.0f || y >= 0.0f || y <= kTopY) {
        unschedule(&RedBattleScene::deaccelerateScrolling);
    }
}

// The order matters: showNewPassAnimate needs the chain nodes that updatePreState creates, and
// updateRedInfo compares lastState with state, so stateSave has to wait until both are done.
void RedBattleScene::updateSceneLayer() {
    updatePreState();
    showNewPassAnimate();
    getRedBattleData()->stateSave();
}

void RedBattleScene::updatePreState() {
    RedBattleData* data = getRedBattleData();
    for (const auto& [id, info] : data->getAllRedInfo()) {
        updateRedInfo(info);
    }
    const BaseRedInfo* start = data->getBaseInfoById(RedBattleData::kStartNode);
    if (start == nullptr) {
        return;
    }
    for (uint32_t to : start->way) {
        if (const RedInfo* stage = data->getRedInfoById(to)) {
            // Links from the start node count as coming from a cleared stage and as unchanged, so
            // they play loops and no one-time animation.
            showLink(static_cast<int>(RedBattleData::kStartNode), kClearedState, static_cast<int>(to),
                     stage->state, false);
        }
    }
    if (RedBattleCell* entrance = getCell(static_cast<int>(RedBattleData::kStartNode))) {
        entrance->updateCell(static_cast<int>(RedBattleData::kStartNode));
    }
}

void RedBattleScene::updateRedInfo(const RedInfo& info) {
    if (info.baseInfo == nullptr) {
        return;
    }
    RedBattleData* data = getRedBattleData();
    const int id = static_cast<int>(info.id);
    RedBattleCell* cell = getCell(id);
    // The ship draws the stored stage of its id (the one given, when it is
    // stored), found once for all its links.
    const RedInfo* stored = cell != nullptr ? data->getRedInfoById(info.id) : nullptr;
    // This is the change of the stage the links start from; a change of the target alone does not
    // count for the link.
    const bool changed = info.lastState != info.state;
    // The ship is refreshed once per link, so a stage without links (the last
    // one) keeps the look it was loaded with.
    for (uint32_t to : info.baseInfo->way) {
        if (const RedInfo* next = data->getRedInfoById(to)) {
            showLink(id, info.state, static_cast<int>(to), next->state, changed);
        }
        if (cell != nullptr) {
            cell->updateCell(id, stored);
        }
    }
}

void RedBattleScene::showLink(int from, int fromState, int to, int toState, bool changed) {
    const auto found = _links.find(linkKey(from, to));
    if (found == _links.end() || _linkLayer == nullptr) {
        return;
    }
    const Link& link = found->second;
    Chain& chain = *link.chain;
    // Pairs sharing a tag share this node, which keeps the art, place and flip of the path drawn
    // first, while rotation is set anew on each call. If the node cannot be made, the entry stays
    // empty and the next call tries again.
    if (chain.node == nullptr) {
        const RedBattlePathInfo& path = *link.path;
        AnimateNode* node = AnimateActionManager::instance()->createAnimateNode(path.artIcon.c_str());
        if (node == nullptr) {
            return;
        }
        node->setTag(link.tag);
        const engine::Vec2 a = path.points[0];
        const engine::Vec2 b = path.points[1];
        const engine::Vec2 middle((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
        node->setPosition(middle);
        node->setAnimateAutoRemove(false);
        if (path.flip) {
            node->setFlipX(true);
        }
        _linkLayer->addChild(node, static_cast<int>(kMapHeight - middle.y), link.tag);
        chain.node = node;
        chain.manager = node->getCCBAnimationManager();
    }
    AnimateNode* node = chain.node;
    node->setRotation(link.rotation);
    // Target states 0 and 5 hide the chain even behind a cleared stage.
    node->setVisible(toState != 0 && toState != 5 && fromState == kClearedState);
    // The first match wins. A source that has just become cleared plays chainlock whatever the
    // target's state; an unchanged cleared source with target state 1 loops chainnormal. Target
    // states outside 1, 2 and 4 start nothing without that change.
    if (fromState == kClearedState && changed) {
        node->runAnimate("chainlock", 0.0f);
    } else if (toState == 2 || toState == 4) {
        if (changed) {
            node->runAnimate("chaindestory", 0.0f);
        } else {
            RedBattleCell::runLoop(node, chain.manager, "chaindestory_loop");
        }
    } else if (toState == 1) {
        RedBattleCell::runLoop(node, chain.manager, "chainnormal");
    }
}

void RedBattleScene::showNewPassAnimate() {
    RedBattleData* data = getRedBattleData();
    const int passed = data->getNewPassNode();
    RedBattleCell* cell = passed != 0 ? getCell(passed) : nullptr;
    const RedInfo* stage = cell != nullptr ? data->getRedInfoById(static_cast<uint32_t>(passed)) : nullptr;
    if (stage == nullptr) {
        return;
    }
    // Stays 0 when no explosion can be made, so the chains then lock without delay.
    float bombTime = 0.0f;
    AnimateNode* bomb = AnimateActionManager::instance()->createAnimateNode(
        passed == 21 ? "UI_chibi_shipbossbomb" : "UI_chibi_shipbomb");
    if (bomb != nullptr) {
        bombTime = bomb->getDefaultRunTime();
        const engine::Size size = cell->getContentSize();
        bomb->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        cell->addChild(bomb, kExplosionZ);
    }
    // An empty list that outlives the reference below, so way can be bound without a copy when the
    // stage has no base info.
    const std::vector<uint32_t> noWay;
    const std::vector<uint32_t>& way = stage->baseInfo != nullptr ? stage->baseInfo->way : noWay;
    float lockTime = 0.0f;
    for (uint32_t next : way) {
        // A pair without a tag looks up -1, under which loadPathInfo stores nothing, so it is
        // skipped like a chain not yet drawn.
        const auto known = _chains.find(linkTag(passed, static_cast<int64_t>(next)));
        if (known == _chains.end() || known->second.node == nullptr) {
            continue;
        }
        AnimateNode* chain = known->second.node;
        // The action belongs to the chain it captures, and removal with cleanup stops a node's
        // actions, so the callback does not reach a chain removed by a reload.
        chain->runAction(engine::Sequence::create(
            {engine::DelayTime::create(bombTime),
             engine::CallFunc::create([chain] { chain->runAnimate("chainlock", 0.0f); })}));
        // The longest lock counts, so the previews wait for all chains: 0.5 and 0.8 give 0.8.
        lockTime = std::max(lockTime, chain->getRunTimeByName("chainlock"));
    }
    for (uint32_t next : way) {
        const RedInfo* middle = data->getRedInfoById(next);
        if (middle == nullptr || middle->baseInfo == nullptr) {
            continue;
        }
        // Goes from the cleared stage over each next one to the stages behind it. With an
        // explosion of 1.0 and a lock of 0.5 they are given 1.5; a stage reached over two middle
        // ones is called twice with the same time.
        for (uint32_t ahead : middle->baseInfo->way) {
            if (RedBattleCell* far = getCell(static_cast<int>(ahead))) {
                far->showBuffAnimate(bombTime + lockTime);
            }
        }
    }
}
