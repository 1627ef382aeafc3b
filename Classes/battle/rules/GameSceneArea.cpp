// The areas of a stage: the area map file and its spots, the spot pickers,
// the tile objects the load places, and the change to the next area.
#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "GameSceneData.h"
#include "MemStream.h"
#include "ResourceManager.h"
#include "SceneNpc.h"
#include "ScenePlayerCharacter.h"
#include "TableCatalogue.h"
#include "TableJson.h"
#include "VarType.h"
#include "XMLParser.h"
#include "areadata.pb.h"
#include "areaobject.pb.h"

namespace {

// The spot groups of an area map file.
struct SpotGroup {
    // Matched against the name attribute of an objectgroup in the map file.
    const char* group;
    // The name an object's first property must have; that property's value becomes the spot's
    // rate.
    const char* property;
};
constexpr SpotGroup kObstacles{"zhangaiwu", "obstacleRate"};
constexpr SpotGroup kMonsters{"guaiwu", "monsterRate"};
constexpr SpotGroup kSlabs{"shiban", "shibanRate"};
constexpr SpotGroup kHearts{"aixin", "aixinRate"};

// A member read as a whole number; 0 when absent, of another kind or out of range.
int32_t jsonInt(const Json::Value& object, const char* key) {
    return tbx::jsonNumber<int32_t>(object[key]).value_or(0);
}

uint32_t jsonUInt(const Json::Value& object, const char* key) {
    return tbx::jsonNumber<uint32_t>(object[key]).value_or(0u);
}

}  // namespace

// --- loading an area ---

bool GameSceneData::loadAreaMap(const std::string& name) {
    // No member is written until the file has opened, has a root and has passed the size check, so
    // a false answer leaves the grid and the spot lists as they were.
    std::unique_ptr<Zov::MemStream> file =
        Zov::ResourceManager::instance()->open(name, "rb", 0, Zov::ResourceManager::WHOLE_FILE);
    if (!file) {
        battleLog("区域地图无法打开:%s", name.c_str());
        return false;
    }
    Zov::XMLParser doc;
    doc.load_from_memory(reinterpret_cast<const char*>(file->data()), file->size());
    xmlNodePtr root = doc.root();
    if (root == nullptr) {
        return false;
    }
    const uint32_t width = doc.node_attribute(root, "width");
    const uint32_t height = doc.node_attribute(root, "height");
    if (width == 0 || height == 0 || width > kMaxGridSide || height > kMaxGridSide) {
        battleLog("区域地图尺寸非法:%s,%u,%u", name.c_str(), width, height);
        return false;
    }
    // Stored before the spots are read, so changeTilePos runs with this map's sizes already in
    // place.
    _tileWidth = doc.node_attribute(root, "tilewidth");
    _tileHeight = doc.node_attribute(root, "tileheight");
    _width = width;
    _height = height;
    // Ties each group to the list it fills. A group whose name is not in this table is ignored, so
    // a new kind of spot needs a row here.
    const std::pair<SpotGroup, std::vector<PosRate>*> lists[] = {{kObstacles, &_obstacleSpots},
                                                                 {kMonsters, &_monsterSpots},
                                                                 {kSlabs, &_shibanSpots},
                                                                 {kHearts, &_heartSpots}};
    for (xmlNodePtr group = doc.child(root, "objectgroup"); group != nullptr;
         group = doc.next(group, "objectgroup")) {
        if (!doc.has_attribute(group, "name")) {
            continue;
        }
        const Zov::VarType groupName = doc.node_attribute(group, "name");
        for (const auto& [kind, spots] : lists) {
            if (groupName != kind.group) {
                continue;
            }
            for (xmlNodePtr object = doc.child(group, "object"); object != nullptr;
                 object = doc.next(object, "object")) {
                // Only the first property of an object is looked at. An object whose first
                // property has another name gives no spot, even if the rate follows later.
                xmlNodePtr property = doc.child(doc.child(object, "properties"), "property");
                if (property == nullptr || doc.node_attribute(property, "name") != kind.property) {
                    continue;
                }
                const int32_t x = doc.node_attribute(object, "x");
                const int32_t y = doc.node_attribute(object, "y");
                PosRate spot;
                spot.pos = changeTilePos(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                spot.rate = doc.node_attribute(property, "value");
                // Appends without clearing, so whatever a list already holds stays in front of the
                // new spots.
                spots->push_back(spot);
            }
        }
    }
    return true;
}

// The order of the steps matters: units, obstacles, enemies, slab and rewards are placed in turn,
// and later spot checks see the tiles already occupied. Draws and ids are also handed out in this
// sequence, so moving a step changes what a replay of the same battle gets.
void GameSceneData::initAreaData(uint32_t areaId) {
    _areaRow.reset();
    _areaOver = false;
    _areaId = areaId;
    const pb::areadata_data& row = tbx::areadata(areaId);
    // A row id of 0 stands for a missing row and is handed on as null, which the later steps test
    // through _areaRow.
    setAreaRow(row.tbxid() != 0 ? &row : nullptr);
    // Without a usable map nothing is placed and loadAreaEnd does not run.
    if (!loadAreaMap(_areaRow ? _areaRow->tmx() : std::string())) {
        return;
    }
    initPlayerCharacter();
    Json::Value obstacles;
    // Text that does not parse, or is no array, simply means no obstacles; elements that are not
    // objects are skipped one by one.
    if (_areaRow && tbx::parseJson(_areaRow->obstacleid(), &obstacles) && obstacles.isArray()) {
        for (const Json::Value& element : obstacles) {
            if (element.isObject()) {
                initBlockData(element);
            }
        }
    }
    // In these modes the enemies come from the PvP map data whatever the area id; otherwise they
    // are looked up by area, and an area without an entry gets none.
    if (getIsPvp() || getIsChibi()) {
        for (const msg::t_BattleEnemyData& enemy : _pvpMapData.enemy()) {
            initPlayerNpc(enemy);
        }
    } else {
        const auto it = _areaNpcMap.find(areaId);
        if (it != _areaNpcMap.end()) {
            for (const msg::t_NpcData& npc : it->second) {
                initNpc(npc.npcid(), npc, npc.money());
            }
        }
    }
    initBoard();
    if (getGameType() == kGameTypeRewardBattle) {
        _rewardIndex = 0;
        initReward();
    }
    loadAreaEnd();
}

void GameSceneData::clearAreaData() {
    _areaRow.reset();
    _blockMap.clear();
    // The NPCs are gathered first so that none is deleted while the loop still walks _entryMap.
    std::vector<SceneUnit*> npcs;
    for (const auto& [id, unit] : _entryMap) {
        if (unit->getType() == kSceneUnitNpc) {
            npcs.push_back(unit);
        }
    }
    for (SceneUnit* npc : npcs) {
        delete npc;
    }
    // Clearing after the deletes leaves no pointer to a deleted NPC behind. Units of other types
    // are not deleted here; they only lose their entry in the map.
    _entryMap.clear();
    _obstacleSpots.clear();
    _monsterSpots.clear();
    _shibanSpots.clear();
    _entryPosMap.clear();
}

bool GameSceneData::changeMapArea(uint32_t areaId) {
    // Must come before the load, which appends to the spot lists and places new units. The load
    // call is virtual, so in a GameScene it also starts the new area's round count.
    clearAreaData();
    initAreaData(areaId);
    return true;
}

// Moves on only once the current area is over. With areas 11, 12, 13 in the list, 12 leads to 13,
// while 13, being last, answers false.
bool GameSceneData::nextMapArea() {
    if (!_areaOver) {
        return false;
    }
    const auto it = std::find(_areaList.begin(), _areaList.end(), _areaId);
    // The end test has to come first, since stepping past end() is undefined.
    if (it == _areaList.end() || std::next(it) == _areaList.end()) {
        return false;
    }
    return changeMapArea(*std::next(it));
}

void GameSceneData::loadAreaEnd() {
    // Runs as the last step of the load, so the passive trigger skills start with the units,
    // obstacles and rewards already in place.
    for (const auto& [id, unit] : _entryMap) {
        if (unit->getType() == kSceneUnitNpc) {
            unit->debugMsg();
            unit->initPassiveTriggerSkill();
        }
    }
    for (const auto& [tag, block] : _blockMap) {
        if (!block) {
            battleLog("NULL场景物件");
            continue;
        }
        battleLog("场景物件,tag:%u,id:%u,x:%d,y:%d,obstacleid:%u,type:%u", tag, block->id, block->x, block->y,
                  block->objectId, block->type);
    }
}

// --- spot pickers ---

bool GameSceneData::_getPosRate(CPoint& tile, std::vector<PosRate>& spots) {
    std::vector<int32_t> weights;
    weights.reserve(spots.size());
    bool anyLeft = false;
    for (const PosRate& spot : spots) {
        // A used spot keeps its place with weight 0, so the drawn index still fits spots. Rates
        // 30, 50, 20 with the second used give 30, 0, 20, and index 2 still means the third spot.
        weights.push_back(spot.used ? 0 : spot.rate);
        anyLeft = anyLeft || !spot.used;
    }
    // Returns before randList, so a list that is empty or used up makes no draw.
    if (!anyLeft) {
        return false;
    }
    // Weights summing below 1 have no draw to make.
    const int32_t index = randList(weights);
    if (index < 0) {
        return false;
    }
    tile = spots[static_cast<size_t>(index)].pos;
    // Each spot can be drawn once. This also ends the loop in pickSpot, which would otherwise go
    // on drawing blocked tiles.
    spots[static_cast<size_t>(index)].used = true;
    return true;
}

// Draws spots until one is free of units and objects, and falls back to the first free tile of the
// grid. A blocked spot that was drawn stays used up for later calls.
CPoint GameSceneData::pickSpot(std::vector<PosRate>& spots, const PosList& taken) {
    CPoint tile(0, 0);
    bool drawn = _getPosRate(tile, spots);
    while (!checkBlock(tile, kBlockUnit | kBlockObject, nullptr)) {
        if (!_getPosRate(tile, spots)) {
            break;
        }
        drawn = true;
    }
    // With nothing drawn the tile is still the default (0, 0), which an earlier pick may have
    // received too. For two picks from an empty list on an open grid, the first gets (0, 0), the
    // second finds it in taken and gets (0, 1).
    const bool fallback = !drawn && std::find(taken.begin(), taken.end(), tile) != taken.end();
    if (fallback || !checkBlock(tile, kBlockUnit | kBlockObject, nullptr)) {
        tile = getFreePos(taken);
    }
    return tile;
}

bool GameSceneData::getRefreshObstaclePos(CPoint& tile) {
    // No taken list is passed, so the caller has to insert its object before asking for the next
    // tile, as initBlockData does.
    tile = pickSpot(_obstacleSpots, PosList());
    return true;
}

bool GameSceneData::getRefreshStonePos(CPoint& tile) {
    tile = pickSpot(_shibanSpots, PosList());
    return true;
}

bool GameSceneData::getRefreshHeartPos(CPoint& tile) {
    tile = pickSpot(_heartSpots, PosList());
    return true;
}

bool GameSceneData::getRefreshNpcPosList(PosList& tiles, uint32_t n) {
    PosList picked;
    for (uint32_t i = 0; i < n; ++i) {
        // These tiles hold no unit yet, so checkBlock cannot see them; the growing picked list
        // stands in for that. Tiles the caller already had in the output list are not considered.
        picked.push_back(pickSpot(_monsterSpots, picked));
    }
    tiles.insert(tiles.end(), picked.begin(), picked.end());
    return true;
}

CPoint GameSceneData::getFreePos(const PosList& taken) const {
    for (uint32_t x = 0; x < _width; ++x) {
        for (uint32_t y = 0; y < _height; ++y) {
            const CPoint tile(static_cast<int32_t>(x), static_cast<int32_t>(y));
            if (checkBlock(tile, kBlockUnit | kBlockObject, nullptr) &&
                std::find(taken.begin(), taken.end(), tile) == taken.end()) {
                return tile;
            }
        }
    }
    // Also the answer when no tile is free, so a caller cannot tell a full grid from a free
    // corner.
    return CPoint(0, 0);
}

// --- tile objects of the load ---

void GameSceneData::initBlockData(const Json::Value& element) {
    // Every attempt draws its roll, a failed one too, whether or not a tile is
    // left: the server replays the same draws, so the count is not cut at the
    // area's size.
    const Json::Value& num = element["num"];
    const std::optional<int32_t> read = tbx::jsonNumber<int32_t>(num);
    if (!read && !num.isNull()) {
        // A "num" that is no whole int32 (past it, a fraction, another kind)
        // makes no attempt, as a missing one does, but not silently.
        Json::StreamWriterBuilder writer;
        // An empty indentation makes the writer put the value on a single line, which suits the
        // log.
        writer["indentation"] = "";
        battleLog("障碍物尝试次数无效:%s", Json::writeString(writer, num).c_str());
    }
    const int32_t count = read.value_or(0);
    // A negative count makes no attempt, where a plain cast would turn it into a huge one.
    uint32_t attempts = count > 0 ? static_cast<uint32_t>(count) : 0u;
    if (attempts > kMaxObstacleAttempts) {
        battleLog("障碍物尝试次数过多:%u,上限:%u", attempts, kMaxObstacleAttempts);
        attempts = kMaxObstacleAttempts;
    }
    for (uint32_t attempt = 0; attempt < attempts; ++attempt) {
        const uint32_t r = random(1000);
        // A roll up to the rate places an obstacle: with rate 300, a roll of 300 passes and 301
        // fails. A missing rate reads as 0, so a roll of 1 already fails.
        if (static_cast<int64_t>(r) > jsonInt(element, "rate")) {
            continue;
        }
        CPoint tile;
        getRefreshObstaclePos(tile);
        auto* block = new GameBlockData();
        block->id = dispatchId();
        block->x = tile.x;
        block->y = tile.y;
        block->objectId = jsonUInt(element, "id");
        block->type = GameBlockData::kObstacle;
        insertBlockData(block);
    }
}

void GameSceneData::initBoard() {
    if (!_areaRow) {
        return;
    }
    const auto it = _areaBoardMap.find(_areaId);
    // The stored number only switches the slab on; any value above 0 places exactly one.
    if (it == _areaBoardMap.end() || it->second == 0) {
        return;
    }
    CPoint tile;
    getRefreshStonePos(tile);
    auto* block = new GameBlockData();
    block->id = dispatchId();
    block->x = tile.x;
    block->y = tile.y;
    block->type = GameBlockData::kBoard;
    insertBlockData(block);
}

void GameSceneData::initReward() {
    if (!_areaRow) {
        return;
    }
    const pb::areaobject_object& row = tbx::areaobject(_areaRow->objectid());
    // Ids and amounts are parallel comma-separated lists: "7,8" with "5,1" gives 5 of item 7 and 1
    // of item 8. Lists of different length place no reward at all.
    const Zov::VarType idText(row.itemid(), ",");
    const Zov::VarType countText(row.num(), ",");
    const std::vector<Zov::VarType>& ids = idText.list();
    const std::vector<Zov::VarType>& counts = countText.list();
    if (ids.size() != counts.size()) {
        return;
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        _rewardItems.push_back(SceneItem{static_cast<uint32_t>(ids[i]), static_cast<uint32_t>(counts[i])});
    }
    // Four rewards are placed at the start, repeating the list if it is shorter: two items A and B
    // give A, B, A, B. False keeps these placements out of the action queue.
    for (int i = 0; i < 4; ++i) {
        refreshReward(false);
    }
}

void GameSceneData::refreshReward(bool notify) {
    // Asked for before the list is checked. Moving it below the check would skip the call for an
    // empty list, and with it any draw it makes.
    const CPoint tile = getRandomFreePos();
    if (_rewardItems.empty() || _rewardIndex >= _rewardItems.size()) {
        return;
    }
    const SceneItem item = _rewardItems[_rewardIndex];
    auto* block = new GameBlockData();
    block->id = dispatchId();
    block->x = tile.x;
    block->y = tile.y;
    block->objectId = item.id;
    block->type = GameBlockData::kReward;
    block->count = item.count;
    insertBlockData(block);
    // Cycles through the list: with three items the index goes 0, 1, 2, 0. The guard above has
    // already ruled out an empty list, so the modulo never divides by 0.
    _rewardIndex = (_rewardIndex + 1) % static_cast<uint32_t>(_rewardItems.size());
    if (notify) {
        auto placed = std::make_unique<stCollectByEntry>();
        placed->type = GameBlockData::kReward;
        placed->posx = tile.x;
        placed->posy = tile.y;
        placed->mode = stCollectByEntry::kPlaced;
        placed->objectId = item.id;
        placed->setSceneType(kGameTypeRewardBattle);
        pushActionCmd(std::move(placed));
    }
}
