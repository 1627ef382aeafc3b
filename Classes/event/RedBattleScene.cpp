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

const int kClearedState = 2;

std::string pathName(int from, int to) {
    char name[32];
    std::snprintf(name, sizeof name, "%d-%d", from, to);
    return name;
}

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
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

RedBattleScene::~RedBattleScene() {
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
    scrollToPassMid(getRedBattleData()->getFightNodeID());
}

void RedBattleScene::reloadScene() {
    loadCopyInfo();
}

void RedBattleScene::loadCopyInfo() {
    unschedule(&RedBattleScene::deaccelerateScrolling);
    removeAllChildrenWithCleanup(true);
    _cellPositions.clear();
    _paths.clear();
    _cells.clear();
    _chains.clear();
    _pathsByPair.clear();
    _scrollLayer = engine::Layer::create();
    addChild(_scrollLayer);
    _cellLayer = engine::Layer::create();
    _scrollLayer->addChild(_cellLayer, kCellLayerZ);
    _linkLayer = _cellLayer;

    if (_tileMap != nullptr) {
        _tileMap->release();
    }
    // A missing or refused file gives a map without ships, links or background.
    _tileMap = engine::TMXMapInfo::create(kMapFile);
    if (_tileMap != nullptr) {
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
        engine::SpriteFrame* frame = picture.empty() ? nullptr : frames->findSpriteFrame(picture);
        if (frame == nullptr) {
            continue;
        }
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrame(frame);
        piece->setAnchorPoint(engine::Vec2(0, 0));
        piece->setPosition(engine::Vec2(x, y));
        _scrollLayer->addChild(piece, z);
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
        if (cell == nullptr) {
            continue;
        }
        cell->setPosition(at);
        _cellLayer->addChild(cell, 0, id);
        _cells.emplace(id, cell);
        cell->updateCell(id);
        cell->setFlipX(mirrored);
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
            path.points.emplace_back(x + point.x, y - point.y);
        }
        const auto stored = _paths.emplace(name, std::move(path));
        int from = 0;
        int to = 0;
        if (stored.second && std::sscanf(name.c_str(), "%d-%d", &from, &to) == 2 &&
            pathName(from, to) == name) {
            _pathsByPair.emplace(std::make_pair(from, to), &stored.first->second);
        }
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
    setScrollY(640.0f * 0.5f - at.y);
}

bool RedBattleScene::ccTouchBegan(engine::Touch* touch) {
    _lastTouch = touch->getLocation();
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
    _speed = dy;
    _lastTouch = at;
}

void RedBattleScene::ccTouchEnded(engine::Touch* /*touch*/) {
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
    const float y = clampScroll(_scrollLayer->getPosition().y + _speed);
    setScrollY(y);
    _speed *= 0.95f;
    if (std::fabs(_speed) <= 1.0f || y >= 0.0f || y <= kTopY) {
        unschedule(&RedBattleScene::deaccelerateScrolling);
    }
}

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
    // The ship is refreshed once per link, so a stage without links (the last
    // one) keeps the look it was loaded with.
    for (uint32_t to : info.baseInfo->way) {
        if (const RedInfo* next = data->getRedInfoById(to)) {
            showLink(id, info.state, static_cast<int>(to), next->state, info.lastState != info.state);
        }
        if (RedBattleCell* cell = getCell(id)) {
            cell->updateCell(id);
        }
    }
}

void RedBattleScene::showLink(int from, int fromState, int to, int toState, bool changed) {
    const auto found = _pathsByPair.find(std::make_pair(from, to));
    if (found == _pathsByPair.end() || _linkLayer == nullptr) {
        return;
    }
    const RedBattlePathInfo& path = *found->second;
    if (path.points.size() < 2) {
        return;
    }
    const int tag = linkTag(from, to);
    if (tag < 0) {
        return;
    }
    const engine::Vec2 a = path.points[0];
    const engine::Vec2 b = path.points[1];
    const float angle = std::atan2(b.y - a.y, b.x - a.x);
    const auto known = _chains.find(tag);
    AnimateNode* chain = known != _chains.end() ? known->second : nullptr;
    if (chain == nullptr) {
        chain = AnimateActionManager::instance()->createAnimateNode(path.artIcon.c_str());
        if (chain == nullptr) {
            return;
        }
        chain->setTag(tag);
        const engine::Vec2 middle((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
        chain->setPosition(middle);
        chain->setAnimateAutoRemove(false);
        if (path.flip) {
            chain->setFlipX(true);
        }
        _linkLayer->addChild(chain, static_cast<int>(kMapHeight - middle.y), tag);
        _chains.emplace(tag, chain);
    }
    chain->setRotation(90.0f - angle * 57.29578f);
    chain->setVisible(toState != 0 && toState != 5 && fromState == kClearedState);
    if (fromState == kClearedState && changed) {
        chain->runAnimate("chainlock", 0.0f);
    } else if (toState == 2 || toState == 4) {
        if (changed) {
            chain->runAnimate("chaindestory", 0.0f);
        } else {
            RedBattleCell::runLoop(chain, "chaindestory_loop");
        }
    } else if (toState == 1) {
        RedBattleCell::runLoop(chain, "chainnormal");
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
    float bombTime = 0.0f;
    AnimateNode* bomb = AnimateActionManager::instance()->createAnimateNode(
        passed == 21 ? "UI_chibi_shipbossbomb" : "UI_chibi_shipbomb");
    if (bomb != nullptr) {
        bombTime = bomb->getDefaultRunTime();
        const engine::Size size = cell->getContentSize();
        bomb->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        cell->addChild(bomb, kExplosionZ);
    }
    const std::vector<uint32_t> noWay;
    const std::vector<uint32_t>& way = stage->baseInfo != nullptr ? stage->baseInfo->way : noWay;
    float lockTime = 0.0f;
    for (uint32_t next : way) {
        const int tag = linkTag(passed, next);
        const auto known = _chains.find(tag);
        if (known == _chains.end()) {
            continue;
        }
        AnimateNode* chain = known->second;
        chain->runAction(engine::Sequence::create(
            {engine::DelayTime::create(bombTime),
             engine::CallFunc::create([chain] { chain->runAnimate("chainlock", 0.0f); })}));
        lockTime = std::max(lockTime, chain->getRunTimeByName("chainlock"));
    }
    for (uint32_t next : way) {
        const RedInfo* middle = data->getRedInfoById(next);
        if (middle == nullptr || middle->baseInfo == nullptr) {
            continue;
        }
        for (uint32_t ahead : middle->baseInfo->way) {
            if (RedBattleCell* far = getCell(static_cast<int>(ahead))) {
                far->showBuffAnimate(bombTime + lockTime);
            }
        }
    }
}
