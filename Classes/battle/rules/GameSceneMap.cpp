// The battle's set-up from the server's map message: the stage row and its
// areas, the heroes, the random list, the enemies of the areas, the special
// modes' HP, and the units added later by skills and scripts.
#include <json/json.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "BattleScripts.h"
#include "BattleSender.h"
#include "GameGlobalConfig.h"
#include "GameSceneData.h"
#include "SceneNpc.h"
#include "ScenePlayerCharacter.h"
#include "TableCatalogue.h"
#include "TableJson.h"
#include "areadata.pb.h"
#include "battle.pb.h"
#include "mapdata.pb.h"
#include "pk_All_Servers_settings.pb.h"
#include "pksettings.pb.h"
#include "unitdata.pb.h"

namespace {

// Each of these three is a pointer this code never deletes: setCurrent stores it as given, so the
// object must outlive its use or be replaced first. Null, the starting value, makes the matching
// current() answer a default-constructed static object, so callers get a usable reference before
// anything is set.
BattleScripts* g_scripts = nullptr;
BattleBonds* g_bonds = nullptr;
BattleSender* g_sender = nullptr;

// The settings row's value as the C library reads it.
int64_t configValue(uint32_t row) {
    return GameGlobalConfig::value(row);
}

// value x per mille / 1000, for a per-mille setting read as a signed number;
// a negative setting scales to 0.
uint64_t perMille(uint64_t value, int64_t pm) {
    // The sign is tested before the cast, because a negative setting cast to uint64_t would become
    // a huge factor. Multiplying before dividing keeps the fraction of the setting: 2000 at 1500
    // gives 3000, and 999 at 250 gives 249, rounded down.
    return pm <= 0 ? 0 : value * static_cast<uint64_t>(pm) / 1000u;
}

}  // namespace

void BattleScripts::setCurrent(BattleScripts* scripts) {
    g_scripts = scripts;
}

BattleScripts& BattleScripts::current() {
    static BattleScripts none;
    return g_scripts != nullptr ? *g_scripts : none;
}

void BattleSender::setCurrent(BattleSender* sender) {
    g_sender = sender;
}

BattleSender& BattleSender::current() {
    static BattleSender none;
    return g_sender != nullptr ? *g_sender : none;
}

void BattleBonds::setCurrent(BattleBonds* bonds) {
    g_bonds = bonds;
}

BattleBonds& BattleBonds::current() {
    static BattleBonds none;
    return g_bonds != nullptr ? *g_bonds : none;
}

void GameSceneData::initMapData() {
    const pb::mapdata_data& row = tbx::mapdata(_mapId);
    // A row whose tbxid is 0 counts as no row, which leaves _mapRow null and the area list
    // untouched. The later unit set-up then reads level 0.
    setMapRow(row.tbxid() != 0 ? &row : nullptr);
    if (!_mapRow) {
        return;
    }
    Json::Value areas;
    // The area list is stored in the row as JSON text: "[101,102]" gives two entries in that
    // order, and the front one is the area the set-up loads first. Text that is no array adds
    // nothing, so initWithMapData then loads no area.
    if (!tbx::parseJson(_mapRow->areaid(), &areas) || !areas.isArray()) {
        return;
    }
    for (const Json::Value& area : areas) {
        // An element that is no whole number in range reads as 0, as the
        // stage tables' other numbers do.
        _areaList.push_back(tbx::jsonNumber<uint32_t>(area).value_or(0u));
    }
}

// Must run before the message's random values are appended, since it would wipe them. The script's
// init therefore runs while the random list is empty.
void GameSceneData::init() {
    _randomList.clear();
    _scripts->init(_sceneId, 0);
}

void GameSceneData::initWithMapData(const msg::RefreshMapData& data) {
    setSceneid(data.sceneid());
    setOwnerid(data.ownerid());
    // The whole message is kept because getExtraUnitInfo searches its extra_team whenever a unit
    // is added during the battle.
    _mapData = data;
    for (int32_t buff : data.card_star_buff()) {
        _playerStarBuffs.push_back(static_cast<uint32_t>(buff));
    }
    battleLog("战斗版本1.0.0");
    for (const card::CardBaseInfo& card : data.team_info().assist_info()) {
        _playerAssistCards.push_back(card);
    }
    for (const msg::t_BattleEnemyData& unit : data.atkteam()) {
        // The cards are gathered from the message, not from the heroes created below, so
        // loadGameFinish can work out the bonds even when the script lets no hero be created.
        ScenePlayerCharacter::fillRelationData(_playerCards.emplace_back(), unit);
    }
    init();
    // The script's answer decides whether the message's heroes are created: 0 skips them, while
    // the areas and the rest of the set-up still go on.
    const int32_t create = _scripts->mapInitCallBack(data.mapid());
    // Filled after init() has emptied the list and before the first area is loaded, because
    // placing obstacles and picking spots there draws from it. Another order would change each
    // draw and break the replay.
    for (uint32_t value : data.random_value()) {
        _randomList.push_back(value);
    }
    if (create != 0) {
        for (const msg::t_BattleEnemyData& unit : data.atkteam()) {
            auto* hero = new ScenePlayerCharacter(this, unit.thisid(), unit.posx(), unit.posy(),
                                                  unit.leader(), unit, false, 0);
            // The player character manager takes the hero only when the insert succeeds; a refused
            // one still belongs to this loop and has to be deleted here.
            if (!_playerCharacters.insertPlayerCharacter(hero)) {
                delete hero;
            }
        }
    }
    for (const msg::t_AreaData& area : data.area()) {
        // Both maps are keyed by the area number, so a repeated area in the message replaces the
        // earlier NPC list and board flag instead of adding to them.
        _areaNpcMap[area.area()].assign(area.npcdata().begin(), area.npcdata().end());
        _areaBoardMap[area.area()] = area.haveboard() ? 1u : 0u;
    }
    if (!_areaList.empty()) {
        initAreaData(_areaList.front());
    }
    setInitPlayerCount(static_cast<uint32_t>(data.atkteam_size()));
    loadGameFinish();
}

void GameSceneData::initWithMapData(const msg::RefreshPvpMapData& data) {
    setSceneid(data.sceneid());
    setOwnerid(data.ownerid());
    for (int32_t buff : data.card_star_buff()) {
        _playerStarBuffs.push_back(static_cast<uint32_t>(buff));
    }
    for (uint32_t star : data.enemy_team_info().card_star()) {
        _enemyStarBuffs.push_back(star);
    }
    battleLog("战斗版本1.0.0");
    // The two mode flags exclude each other in this set-up. initPlayerNpc picks the HP setting by
    // them, and loadGameFinish uses them to choose between the carried-over HP and the PvP
    // starting energy.
    if (data.mapid() == kDavOzediMapId) {
        setIsChibi(true);
        setExtraBuff(data.buffid());
        setExtraBuffTarget(data.bufftarget());
    } else {
        setIsPvp(true);
    }
    _pvpType = data.type() != 0;
    if (!getIsChibi()) {
        for (const card::CardBaseInfo& card : data.team_info().assist_info()) {
            _playerAssistCards.push_back(card);
        }
        for (const card::CardBaseInfo& card : data.enemy_team_info().assist_info()) {
            _enemyAssistCards.push_back(card);
        }
    }
    for (const msg::t_BattleEnemyData& unit : data.atkteam()) {
        ScenePlayerCharacter::fillRelationData(_playerCards.emplace_back(), unit);
    }
    for (const msg::t_BattleEnemyData& unit : data.enemy()) {
        ScenePlayerCharacter::fillRelationData(_enemyCards.emplace_back(), unit);
        battleLog("npc战斗力:%u", unit.fightpoint());
    }
    init();
    for (uint32_t value : data.random_value()) {
        _randomList.push_back(value);
    }
    // The same row scales the enemies' maximum HP in initPlayerNpc when the battle is PvP, so both
    // sides grow by the same factor there.
    const int64_t scale = configValue(17);
    for (const msg::t_BattleEnemyData& unit : data.atkteam()) {
        auto* hero = new ScenePlayerCharacter(this, unit.thisid(), unit.posx(), unit.posy(), unit.leader(),
                                              unit, false, 0);
        hero->setMaxHp(perMille(hero->getMaxHp(), scale));
        // Current HP has to follow the new maximum before the area is loaded, because
        // initPlayerCharacter passes over heroes with 0 HP.
        hero->setCurrentHp(hero->getMaxHp());
        const uint32_t id = hero->getId();
        if (!_playerCharacters.insertPlayerCharacter(hero)) {
            delete hero;
            continue;
        }
        // Keyed by unit id and written only for heroes the manager accepted. loadGameFinish reads
        // lefthp and anger back from here, in the modes that carry HP over between battles.
        _chibiUnitMap[id] = ChibiUnitData{
            unit.lefthp(), static_cast<int32_t>(unit.anger()), kSceneUnitPlayer, unit.fightpoint(), 0,
            unit.baseid()};
    }
    // Stored before the first area is loaded, so that the area set-up already finds the message in
    // place.
    _pvpMapData = data;
    setInitPlayerCount(static_cast<uint32_t>(data.atkteam_size()));
    if (!_areaList.empty()) {
        initAreaData(_areaList.front());
    }
    loadGameFinish();
    battleLog("玩家总战斗力:%u,npc总战斗力:%u", getFightCapacity(kSceneUnitPlayer),
              getFightCapacity(kSceneUnitNpc));
}

void GameSceneData::initPlayerCharacter() {
    const uint32_t areaType = _areaRow ? _areaRow->type() : 0u;
    // The formation is a 4 x 4 block in the last four columns and rows.
    const int32_t dx = static_cast<int32_t>(_width) - 4;
    // The sizes are made signed before the subtraction, so a side of 3 gives -1 and not a huge
    // unsigned number. With a width of 8 the offset is 4, and a refresh x of 1 lands on column 5.
    const int32_t dy = static_cast<int32_t>(_height) - 4;
    // The walk uses a copy of the map, so moving and registering heroes cannot disturb it. It goes
    // in id order, which decides who takes a contested tile first.
    const std::map<uint32_t, ScenePlayerCharacter*> heroes = _playerCharacters.characters();
    for (const auto& [id, hero] : heroes) {
        if (hero->getCurrentHp() == 0) {
            continue;
        }
        hero->setJifei(false);
        CPoint tile;
        // Without an area row the type reads as 0, so the hero goes to the formation. In types
        // other than 0 and 3 a hero that already holds a tile is placed where it stands; one with
        // no tile still uses the formation.
        if (areaType == 0 || areaType == 3 || hero->getPosList().empty()) {
            // A refresh position far off the grid stays off it (refused by the
            // move) rather than wrapping onto it.
            const CPoint refresh = hero->getRefreshPos();
            const auto offset = [](int32_t v, int32_t d) {
                return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + d, INT32_MIN, INT32_MAX));
            };
            tile = CPoint(offset(refresh.x, dx), offset(refresh.y, dy));
        } else {
            tile = hero->getPos();
        }
        hero->moveEntry(PosList{tile}, false, true);
        insertEntryData(hero);
    }
}

// Returns null before any unit is created, counted or listed when no tile is found. On success the
// unit is in the unit map, has its carried-over record and appears in the battle log info.
SceneNpc* GameSceneData::initPlayerNpc(const msg::t_BattleEnemyData& record) {
    battleLog("init playernpc %u", record.baseid());
    const pb::unitdata_data& row = tbx::unitdata(record.baseid());
    const uint32_t scale = row.scale();
    PosList tiles;
    // Clamped before the cast, so a large unsigned coordinate stays far off the grid and fails
    // checkBlockValid instead of turning negative.
    const CPoint server(static_cast<int32_t>(std::min<uint32_t>(record.posx(), INT32_MAX)),
                        static_cast<int32_t>(std::min<uint32_t>(record.posy(), INT32_MAX)));
    if (checkBlockValid(server) && checkBlock(server, kBlockUnit | kBlockObject, nullptr)) {
        tiles.push_back(server);
    }
    // The server names one tile only, so it can satisfy just a scale of 1. A unit of scale 2 needs
    // 4 tiles and takes them from the refresh spots, even when the server's tile is free. The
    // product is 64-bit so that a large scale cannot wrap to a matching count.
    if (tiles.size() != uint64_t{scale} * scale) {
        tiles.clear();
        getRefreshNpcPosList(tiles, scale * scale);
    }
    if (tiles.empty()) {
        return nullptr;
    }
    auto* npc = new SceneNpc(this, record, tiles, _mapRow ? _mapRow->level() : 0u,
                             _areaRow ? _areaRow->factor() : 0u, record.leader());
    if (getIsChibi()) {
        npc->setMaxHp(perMille(record.maxhp(), configValue(18)));
    } else if (getIsPvp()) {
        npc->setMaxHp(perMille(record.maxhp(), configValue(17)));
        npc->setCurrentHp(npc->getMaxHp());
    }
    insertEntryData(npc);
    _chibiUnitMap[npc->getId()] = ChibiUnitData{
        record.lefthp(), static_cast<int32_t>(record.anger()), kSceneUnitNpc, record.fightpoint(), 0,
        record.baseid()};
    if (row.isboss() == 0) {
        _logInfo.set_monster_count(_logInfo.monster_count() + 1);
    } else {
        _logInfo.set_boss_count(_logInfo.boss_count() + 1);
    }
    // The list is comma-separated in order of creation, and a base id appears once per unit: two
    // units of 1001 and one of 1002 give "1001,1001,1002".
    std::string list = _logInfo.enemyid_list();
    if (!list.empty()) {
        list += ",";
    }
    list += std::to_string(record.baseid());
    _logInfo.set_enemyid_list(list);
    return npc;
}

SceneNpc* GameSceneData::initNpc(uint32_t /*npcId*/, const msg::t_NpcData& data, uint32_t money) {
    SceneNpc* npc = initPlayerNpc(data.npcinfo());
    if (npc == nullptr) {
        return nullptr;
    }
    // Drops and money are added only after the unit exists, so a unit that found no tile leaves
    // nothing behind.
    for (const msg::t_NpcDropData& drop : data.drop()) {
        npc->drops().push_back(drop);
    }
    npc->setMoney(money);
    return npc;
}

bool GameSceneData::usableTiles(const PosList& tiles, uint32_t scale) const {
    // The size test alone would let an empty list pass for scale 0, since 0 x 0 is 0; the second
    // test refuses it.
    if (tiles.size() != uint64_t{scale} * scale || tiles.empty()) {
        return false;
    }
    // Sorting a copy brings equal tiles side by side for adjacent_find and leaves the caller's
    // order alone.
    PosList sorted = tiles;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        return false;
    }
    for (const CPoint& tile : tiles) {
        if (!checkBlockValid(tile) || !checkBlock(tile, kBlockObstacle | kBlockUnit, nullptr)) {
            return false;
        }
    }
    return true;
}

uint32_t GameSceneData::summonNpc(uint32_t baseId, PosList tiles) {
    const uint32_t scale = tbx::unitdata(baseId).scale();
    if (scale == 2 && tiles.size() == 1) {
        // A copy and not a reference, because the push_back calls below may move the list's
        // storage. From (3, 5) the block becomes (3, 5), (3, 4), (4, 5) and (4, 4).
        const CPoint t = tiles.front();
        // Off the grid at least two of the four tiles would become the same
        // free tile.
        if (!checkBlockValid(t)) {
            return 0;
        }
        tiles.push_back(CPoint(t.x, t.y - 1));
        tiles.push_back(CPoint(t.x + 1, t.y));
        tiles.push_back(CPoint(t.x + 1, t.y - 1));
    }
    for (CPoint& tile : tiles) {
        if (!checkBlock(tile, kBlockObstacle | kBlockUnit, nullptr)) {
            // No unit is placed between these calls, so getFreePos answers the same tile each
            // time: one blocked tile can be replaced, but two would coincide and usableTiles then
            // refuses the summon.
            tile = getFreePos();
        }
    }
    // Two blocked tiles replaced by the same free tile, or the full grid's
    // (0, 0), would stack units on one tile.
    if (!usableTiles(tiles, scale)) {
        return 0;
    }
    auto* npc = new SceneNpc(this, getExtraUnitInfo(baseId), tiles, _mapRow ? _mapRow->level() : 0u,
                             _areaRow ? _areaRow->factor() : 0u, false);
    insertEntryData(npc);
    return npc->getId();
}

uint32_t GameSceneData::addUnit(uint32_t baseId, const CPoint& tile, bool npc) {
    // Unlike summonNpc, a blocked tile is not replaced by a free one; the call fails with 0 for
    // either side.
    if (!checkBlock(tile, kBlockObstacle | kBlockUnit, nullptr)) {
        return 0;
    }
    if (!npc) {
        auto* hero =
            new ScenePlayerCharacter(this, 0, static_cast<uint32_t>(tile.x), static_cast<uint32_t>(tile.y),
                                     false, getExtraUnitInfo(baseId), true, baseId);
        hero->setAutoDelete(false);
        if (!_playerCharacters.insertPlayerCharacter(hero)) {
            delete hero;
            return 0;
        }
        // Until loading has finished the hero is only handed to the manager, and
        // initPlayerCharacter puts the manager's living heroes on the grid. Afterwards nothing
        // else would place it, so it is moved and registered here.
        if (getLoadFinish()) {
            hero->moveEntry(PosList{tile}, false, true);
            insertEntryData(hero);
        }
        setSummonPlayerCount(getSummonPlayerCount() + 1);
        return hero->getId();
    }
    const uint32_t scale = tbx::unitdata(baseId).scale();
    PosList tiles{tile};
    if (scale > 1) {
        if (!checkBlockValid(tile)) {
            return 0;
        }
        // Covers the same four tiles as summonNpc's block, to x + 1 and y - 1. Every scale above 1
        // gets these four, so a scale of 3, which needs 9, is refused by usableTiles below.
        tiles = PosList{tile, CPoint(tile.x + 1, tile.y), CPoint(tile.x + 1, tile.y - 1),
                        CPoint(tile.x, tile.y - 1)};
        for (const CPoint& t : tiles) {
            if (!checkBlockValid(t)) {
                return 0;
            }
        }
    }
    // The unit's own move refuses any other number of tiles, which would leave
    // a living unit on no tile; a block over another unit would stack them.
    if (!usableTiles(tiles, scale)) {
        return 0;
    }
    auto* unit = new SceneNpc(this, getExtraUnitInfo(baseId), tiles, _mapRow ? _mapRow->level() : 0u,
                              _areaRow ? _areaRow->factor() : 0u, false);
    insertEntryData(unit);
    return unit->getId();
}

// The first match in extra_team wins and is returned as a copy. An unknown base id is logged and
// answered with an empty record, so callers still create a unit, with default values.
msg::t_BattleEnemyData GameSceneData::getExtraUnitInfo(uint32_t baseId) {
    for (const msg::t_BattleEnemyData& unit : _mapData.extra_team()) {
        if (unit.baseid() == baseId) {
            return unit;
        }
    }
    battleLog("没有找到对应的unit数据unit:%u,mapid:%u", baseId, _mapId);
    return msg::t_BattleEnemyData();
}

void GameSceneData::resetNpcPos() {
    // Moving units changes the tile maps, so the walk runs over a copy. Its id order matters,
    // because the fallback below draws from the random list.
    const std::map<uint32_t, SceneUnit*> units = _entryMap;
    for (const auto& [id, unit] : units) {
        auto* npc = dynamic_cast<SceneNpc*>(unit);
        if (npc == nullptr || npc->getType() != kSceneUnitNpc) {
            continue;
        }
        PosList tiles = npc->getSpawnPos();
        // The empty test is needed because all_of answers true for an empty list, which would move
        // the unit onto no tiles at all.
        const bool free = !tiles.empty() && std::all_of(tiles.begin(), tiles.end(), [this](const CPoint& t) {
            return checkBlockValid(t) && checkBlock(t, kBlockUnit | kBlockObject, nullptr);
        });
        if (!free) {
            tiles.clear();
            getRefreshNpcPosList(tiles, npc->getScale() * npc->getScale());
        }
        npc->moveEntry(tiles, false, true);
    }
}

// Must come last in the set-up, as it works on the units the first area registered. The order
// inside matters: HP is filled before the carried-over share is taken, and the flag is set at the
// end. The loops walk the live unit map, so nothing they call may remove the current unit.
void GameSceneData::loadGameFinish() {
    BattleBonds& bonds = _bonds != nullptr ? *_bonds : BattleBonds::current();
    bonds.getRelationEffect(_playerCards, _playerAssistCards, _playerRelationEffects);
    bonds.getRelationEffect(_enemyCards, _enemyAssistCards, _enemyRelationEffects);
    for (const auto& [id, unit] : _entryMap) {
        // Each unit gets its own copy of its side's star buffs, so a later change to one unit's
        // list does not reach the others.
        unit->thirdSkills() = unit->getType() == kSceneUnitPlayer ? _playerStarBuffs : _enemyStarBuffs;
    }
    for (const auto& [id, unit] : _entryMap) {
        unit->setCurrentHp(unit->getMaxHp());
    }
    const GameType gameType = getGameType();
    if (getIsChibi() || gameType == kGameTypeCastleWar || gameType == kGameTypeGuildDungeon) {
        for (const auto& [id, unit] : _entryMap) {
            const auto it = _chibiUnitMap.find(id);
            if (it == _chibiUnitMap.end()) {
                continue;
            }
            // lefthp is in thousandths of the maximum: 5000 HP with a lefthp of 250 starts at
            // 1250. Units without a record keep the full HP set above.
            unit->setCurrentHp(unit->getMaxHp() * it->second.lefthp / 1000u);
            unit->setEnergyPoint(unit->getEnergyPoint() + it->second.anger);
        }
    }
    for (const auto& [id, unit] : _entryMap) {
        if (unit->getType() == kSceneUnitPlayer) {
            unit->debugMsg();
            unit->initPassiveTriggerSkill();
        }
    }
    int32_t energy = 0;
    // The cross-server setting takes precedence, so such a battle never also gets the PvP energy,
    // even with the PvP flag set. A setting of 0 leaves the energy as it is; otherwise it is added
    // for both sides, on top of what the units have.
    if (gameType == kGameTypeCrossServer) {
        energy = static_cast<int32_t>(tbx::pk_All_Servers_settings(9).value1());
    } else if (getIsPvp()) {
        energy = static_cast<int32_t>(tbx::pksettings(11).value1());
    }
    if (energy != 0) {
        for (const auto& [id, unit] : _entryMap) {
            unit->setEnergyPoint(unit->getEnergyPoint() + energy);
        }
    }
    setLoadFinish(true);
}

bool GameSceneData::clientSkipBattle() {
    // The request holds its own copy of the battle data, so sending it leaves the recorded rounds
    // unchanged and the battle can go on if the send fails.
    battle::SkipBattle request;
    *request.mutable_battleinfo() = _battleData;
    return BattleSender::current().send(request);
}
