/*
 * Holds the state of one battle: the units and the tiles they stand on, the objects on tiles, the
 * random list and the records of each round. Units are indexed twice, by id in _entryMap and by
 * tile in _entryPosMap, and the two have to change together. A removed unit is parked in
 * _removedEntries until the destructor, so pointers to it outlive its removal. Random numbers are
 * read in turn from a list, so the number and order of draws shape the fight. Logs and actions go
 * to the current round's entry, created on demand, while commands go to the sink if one is set.
 */
#include "GameSceneData.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ActionSink.h"
#include "BattleScripts.h"
#include "ScenePlayerCharacter.h"
#include "SceneUnit.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "areadata.pb.h"
#include "mapdata.pb.h"

namespace {

// The length of text[0, length) without a trailing UTF-8 sequence that the
// cut left incomplete.
size_t utf8Boundary(const char* text, size_t length) {
    // Walks back from the cut to the last lead byte and asks whether its whole character fits. If
    // a three-byte character was cut after two bytes, the lead is at length - 2, need is 3, and
    // the text ends before that lead.
    size_t start = length;
    // At most three continuation bytes precede the lead byte of a character.
    for (size_t back = 0; back < 4 && start > 0; ++back) {
        --start;
        const unsigned char c = static_cast<unsigned char>(text[start]);
        // Continuation bytes have the form 10xxxxxx; anything else starts a character.
        if ((c & 0xC0) != 0x80) {
            size_t need = 1;
            if ((c & 0xE0) == 0xC0) {
                need = 2;
            } else if ((c & 0xF0) == 0xE0) {
                need = 3;
            } else if ((c & 0xF8) == 0xF0) {
                need = 4;
            }
            return length - start >= need ? length : start;
        }
    }
    // Reached for empty text or when the last four bytes are all continuation bytes; the length is
    // then left alone.
    return length;
}

}  // namespace

BattleClock& BattleClock::system() {
    struct SystemClock : BattleClock {
        time_point now() const override { return std::chrono::system_clock::now(); }
    };
    // Built on the first call and shared by every scene that gets no clock of its own; callers
    // must not delete it.
    static SystemClock clock;
    return clock;
}

// A null clock or null scripts selects the shared instance. The scene keeps plain pointers to
// both, so objects passed in have to outlive it.
GameSceneData::GameSceneData(uint32_t mapId, BattleClock* clock, BattleScripts* scripts)
    : _mapId(mapId),
      _scripts(scripts != nullptr ? scripts : &BattleScripts::current()),
      _clock(clock != nullptr ? clock : &BattleClock::system()) {
    _playerSkills.setSide(kSceneUnitPlayer);
    _npcSkills.setSide(kSceneUnitNpc);
    // The zero point for getCostTime; the log gets the same moment in whole seconds.
    _startTime = _clock->now();
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(_startTime.time_since_epoch()).count();
    _logInfo.set_start_time(static_cast<uint32_t>(seconds));
    _gameValid = true;
    _scripts->loadFiles();
}

// Parked units are freed here. NPCs are always deleted, heroes only if they are marked for auto
// deletion and the manager doesn't hold that same object, which would otherwise be deleted twice.
GameSceneData::~GameSceneData() {
    clearAreaData();
    for (SceneUnit* unit : _removedEntries) {
        if (unit->getType() == kSceneUnitNpc) {
            delete unit;
        } else if (auto* hero = dynamic_cast<ScenePlayerCharacter*>(unit)) {
            // A hero still held by the manager is deleted with it.
            if (hero->getAutoDelete() && _playerCharacters.findPlayerCharacter(hero->getId()) != hero) {
                delete hero;
            }
        }
    }
    _removedEntries.clear();
    // The maps hold plain pointers, so clearing them frees no unit.
    _entryMap.clear();
    _entryPosMap.clear();
    _entryPosRecord.clear();
}

void GameSceneData::pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) {
    // Without a sink the command is simply destroyed when cmd goes out of scope.
    if (cmd && _sink != nullptr) {
        _sink->pushActionCmd(std::move(cmd));
    }
}

void GameSceneData::setMapRow(const pb::mapdata_data* row) {
    // The scene keeps its own copy, so the caller's row may go away; null clears it. The copy is
    // made before the old row is freed, so passing the current row works too.
    _mapRow.reset(row != nullptr ? new pb::mapdata_data(*row) : nullptr);
}

void GameSceneData::setAreaRow(const pb::areadata_data* row) {
    _areaRow.reset(row != nullptr ? new pb::areadata_data(*row) : nullptr);
}

// --- units ---

bool GameSceneData::insertEntryData(SceneUnit* unit) {
    if (unit == nullptr) {
        return false;
    }
    // A unit with an id already in the map takes the place of the earlier one.
    _entryMap[unit->getId()] = unit;
    insertEntryPosData(unit);
    return true;
}

bool GameSceneData::insertEntryPosData(SceneUnit* unit) {
    for (const CPoint& tile : unit->getPosList()) {
        // Tags are unique only inside the grid, so an invalid tile must not be indexed: (0,100)
        // and (1,0) would both get tag 100.
        if (!checkBlockValid(tile)) {
            battleLog("试图将单位%u插入到非法位置,posx:%d,posy:%d", unit->getId(), tile.x, tile.y);
            unit->debugMsg();
            return false;
        }
        _entryPosMap[getTag(tile)] = unit;
    }
    return true;
}

bool GameSceneData::removeEntryData(uint32_t id) {
    return _entryMap.erase(id) != 0;
}

// Searches the whole index by id instead of using the unit's tile list, so entries are found even
// if that list has changed since they were made.
bool GameSceneData::removeEntryPosData(SceneUnit* unit) {
    const uint32_t id = unit->getId();
    for (auto it = _entryPosMap.begin(); it != _entryPosMap.end();) {
        it = it->second->getId() == id ? _entryPosMap.erase(it) : std::next(it);
    }
    return true;
}

// Takes the unit out of both indexes but keeps it alive for findEntryBaseByIdAll. Call it once per
// unit: the destructor frees every listing, and a second one would free the same unit again.
void GameSceneData::removeEntry(SceneUnit* unit) {
    removeEntryData(unit->getId());
    removeEntryPosData(unit);
    _removedEntries.push_back(unit);
}

SceneUnit* GameSceneData::findEntryBaseById(uint32_t id) const {
    const auto it = _entryMap.find(id);
    return it == _entryMap.end() ? nullptr : it->second;
}

// Units on the field come first, so if an id is used again the living unit wins over a removed
// one.
SceneUnit* GameSceneData::findEntryBaseByIdAll(uint32_t id) const {
    if (SceneUnit* unit = findEntryBaseById(id)) {
        return unit;
    }
    for (SceneUnit* unit : _removedEntries) {
        if (unit->getId() == id) {
            return unit;
        }
    }
    return nullptr;
}

SceneUnit* GameSceneData::findEntryBaseByPos(const CPoint& tile) const {
    if (!checkBlockValid(tile)) {
        return nullptr;
    }
    const auto it = _entryPosMap.find(getTag(tile));
    // An invalid unit may still be in the index; its tile is reported as empty.
    if (it == _entryPosMap.end() || it->second->isInvalid()) {
        return nullptr;
    }
    return it->second;
}

// With several matches the one with the lowest id is returned, since the map is ordered by id.
// Invalid units are not filtered out.
SceneUnit* GameSceneData::findEntryBaseByBaseId(uint32_t baseId, uint32_t side) const {
    for (const auto& [id, unit] : _entryMap) {
        if (unit->getBaseId() == baseId && unit->getType() == side) {
            return unit;
        }
    }
    return nullptr;
}

uint32_t GameSceneData::getPlayerCount() const {
    uint32_t n = 0;
    for (const auto& [id, unit] : _entryMap) {
        n += unit->getType() == kSceneUnitPlayer && !unit->isInvalid() ? 1 : 0;
    }
    return n;
}

void GameSceneData::loopUnits(const std::function<bool(SceneUnit*)>& fn) const {
    // Works on a copy so that fn may add or remove units without breaking the iteration. Units
    // added meanwhile are not visited, and ones taken out through removeEntry still are.
    const std::map<uint32_t, SceneUnit*> units = _entryMap;
    for (const auto& [id, unit] : units) {
        if (!fn(unit)) {
            return;
        }
    }
}

void GameSceneData::clearPassiveEffectList() {
    for (const auto& [id, unit] : _entryMap) {
        unit->clearPassiveEffectList();
    }
}

// --- tiles and tile objects ---

uint32_t GameSceneData::getTag(const CPoint& tile) {
    // Column times 100 plus row: (3,7) gives 307. It can be reversed only for rows 0 to 99 and
    // columns from 0; a row of -1 would land on another tile's tag, as (1,-1) and (0,99) both give
    // 99.
    return static_cast<uint32_t>(tile.x) * 100u + static_cast<uint32_t>(tile.y);
}

CPoint GameSceneData::getPosByTag(uint32_t tag) {
    return CPoint(static_cast<int32_t>(tag / 100u), static_cast<int32_t>(tag % 100u));
}

CPoint GameSceneData::changeTilePos(uint32_t pixelX, uint32_t pixelY) const {
    // A map file without tile sizes has no tiles: everything is on (0, -1).
    const uint32_t x = _tileWidth != 0 ? pixelX / _tileWidth : 0;
    const uint32_t y = _tileHeight != 0 ? pixelY / _tileHeight : 0;
    // The row is one less than the division gives. With tiles 64 pixels high, pixel 200 is 200 /
    // 64 = 3 and so row 2, while pixels 0 to 63 give row -1, which checkBlockValid rejects.
    return CPoint(static_cast<int32_t>(x), static_cast<int32_t>(y) - 1);
}

bool GameSceneData::checkBlockValid(const CPoint& tile) const {
    return tile.x >= 0 && tile.y >= 0 && static_cast<uint32_t>(tile.x) < _width &&
           static_cast<uint32_t>(tile.y) < _height;
}

// True means the tile is free for the kinds named in flags. kBlockObstacle stops at obstacles
// only, kBlockObject at any object on the tile, and kBlockUnit at any valid unit other than self.
bool GameSceneData::checkBlock(const CPoint& tile, uint32_t flags, const SceneUnit* self) const {
    // Tiles outside the grid are refused only once loading has finished; until then they go on to
    // the flag tests.
    if (!checkBlockValid(tile) && _loadFinish) {
        return false;
    }
    const GameBlockData* block = findBlockData(tile);
    if ((flags & kBlockObstacle) != 0 && block != nullptr && block->type == GameBlockData::kObstacle) {
        return false;
    }
    if ((flags & kBlockObject) != 0 && block != nullptr) {
        return false;
    }
    if ((flags & kBlockUnit) != 0) {
        const SceneUnit* unit = findEntryBaseByPos(tile);
        if (unit != nullptr && unit != self && !unit->isInvalid()) {
            return false;
        }
    }
    return true;
}

// Shifts each of the unit's tiles by offset. A unit on (3,4) and (4,4) shifted by (1,0) tests
// (4,4) and (5,4); the first is its own tile and passes because the unit is given as self. Objects
// that are not obstacles don't prevent a stop.
bool GameSceneData::canEntryStop(const CPoint& offset, const SceneUnit* unit) const {
    for (const CPoint& t : unit->getPosList()) {
        if (!checkBlock(CPoint(t.x + offset.x, t.y + offset.y), kBlockObstacle | kBlockUnit, unit)) {
            return false;
        }
    }
    return true;
}

CPoint GameSceneData::getFreePos() const {
    for (uint32_t x = 0; x < _width; ++x) {
        for (uint32_t y = 0; y < _height; ++y) {
            const CPoint tile(static_cast<int32_t>(x), static_cast<int32_t>(y));
            if (checkBlock(tile, kBlockUnit | kBlockObject, nullptr)) {
                return tile;
            }
        }
    }
    // Also the answer when no tile is free, so (0,0) alone doesn't prove that the tile is empty.
    return CPoint(0, 0);
}

CPoint GameSceneData::getRandomFreePos() {
    for (int tries = 0; tries < 100; ++tries) {
        // random(n) gives 1 to n, hence the minus one. The two draws are separate statements to
        // fix their order, column before row; as arguments of a single call their order would be
        // unspecified and the tile could differ between compilers.
        const int32_t x = static_cast<int32_t>(random(_width)) - 1;
        const int32_t y = static_cast<int32_t>(random(_height)) - 1;
        const CPoint tile(x, y);
        if (checkBlock(tile, kBlockUnit | kBlockObject, nullptr)) {
            return tile;
        }
    }
    // After 100 failed tries the grid is scanned in order, so a nearly full grid still yields its
    // free tile.
    return getFreePos();
}

GameBlockData* GameSceneData::findBlockData(const CPoint& tile) const {
    const auto it = _blockMap.find(getTag(tile));
    return it == _blockMap.end() ? nullptr : it->second.get();
}

void GameSceneData::insertBlockData(GameBlockData* block) {
    if (block == nullptr) {
        return;
    }
    // The map takes ownership, and an object already on the tile is deleted when another replaces
    // it.
    std::unique_ptr<GameBlockData>& slot = _blockMap[getTag(CPoint(block->x, block->y))];
    // Resetting the slot to the pointer it already holds would delete the object and leave the
    // slot dangling.
    if (slot.get() != block) {
        slot.reset(block);
    }
}

void GameSceneData::removeBlockData(const CPoint& tile) {
    // Deletes the object, so pointers from findBlockData to it are dead afterwards.
    _blockMap.erase(getTag(tile));
}

void GameSceneData::pickupItem(const GameBlockData& block) {
    for (SceneItem& item : _pickedItems) {
        if (item.id == block.objectId) {
            item.count += block.count;
            return;
        }
    }
    _pickedItems.push_back(SceneItem{block.objectId, block.count});
}

// --- the random list ---

uint32_t GameSceneData::random() {
    // An empty list gives 0 without advancing the index or logging.
    if (_randomList.empty()) {
        return 0;
    }
    // The list is used in a circle: with 5 values, index 7 reads entry 2.
    const uint32_t index = _randomIndex % static_cast<uint32_t>(_randomList.size());
    ++_randomIndex;
    const uint32_t value = _randomList[index];
    battleLog("random:%u,%u", index, value);
    return value;
}

uint32_t GameSceneData::random(uint32_t n) {
    // Guards the modulo below. No value is taken from the list, so later draws don't shift.
    if (n == 0) {
        battleLog("random(0)");
        return 0;
    }
    // Gives 1 to n: a drawn 17 with n = 5 gives 17 % 5 + 1 = 3. With an empty list the result is
    // 1.
    const uint32_t r = random() % n + 1u;
    return std::min(r, n);
}

// Picks an index with a chance proportional to its weight, using one draw. A sum below 1, as for
// an empty list, gives -1 and draws nothing.
int32_t GameSceneData::randList(const std::vector<int32_t>& weights) {
    int64_t sum = 0;
    for (int32_t w : weights) {
        sum += w;
    }
    if (sum < 1) {
        return -1;
    }
    const uint32_t bound = static_cast<uint32_t>(std::min<int64_t>(sum, UINT32_MAX));
    int64_t r = std::min<int64_t>(random(bound), sum);
    for (size_t i = 0; i < weights.size(); ++i) {
        // With weights 20, 30 and 50 and a draw of 35, 15 is left after the first and -15 after
        // the second, so index 1 is picked. A draw of 20 still belongs to index 0. A weight of 0
        // is never picked, because r stays at 1 or more.
        r -= weights[i];
        if (r < 1) {
            return static_cast<int32_t>(i);
        }
    }
    return static_cast<int32_t>(weights.size()) - 1;
}

// --- snapshot and record ---

void GameSceneData::recordData() {
    // Only the tile index is saved, not HP or other unit state, and a second call overwrites the
    // first snapshot.
    _entryPosRecord = _entryPosMap;
}

void GameSceneData::reloadData() {
    _entryPosMap = _entryPosRecord;
    // All lists are cleared before any is filled. A unit on several tiles appears several times
    // here, so clearing and filling in one loop would lose all but its last tile. The tiles come
    // back in tag order.
    for (const auto& [tag, unit] : _entryPosMap) {
        unit->posList().clear();
    }
    for (const auto& [tag, unit] : _entryPosMap) {
        unit->posList().push_back(getPosByTag(tag));
    }
}

bool GameSceneData::treatBattleData(const battle::BattleRoundData& round) {
    *_battleData.add_data() = round;
    return true;
}

// Takes the newest command first and gives null when the list is empty.
BaseActionCmd* GameSceneData::popCmd() {
    if (_cmdList.empty()) {
        return nullptr;
    }
    BaseActionCmd* cmd = _cmdList.back();
    _cmdList.pop_back();
    return cmd;
}

// --- queries ---

uint32_t GameSceneData::getNowAreaNo() const {
    const auto it = std::find(_areaList.begin(), _areaList.end(), _areaId);
    // Numbered from 1; 0 means the current area is not in the list.
    return it == _areaList.end() ? 0 : static_cast<uint32_t>(it - _areaList.begin()) + 1;
}

GameType GameSceneData::getGameType() const {
    // Without a map row the scene counts as a stage.
    return _mapRow ? static_cast<GameType>(_mapRow->fuben_type()) : kGameTypeStage;
}

bool GameSceneData::checkCanRelive() const {
    return _mapRow && _mapRow->battlecontinue() != 0;
}

int64_t GameSceneData::getCostTime() const {
    const int64_t ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(_clock->now() - _startTime).count();
    // The system clock can be set back during a fight, and a negative span then counts as 0.
    // Fractions are dropped, so 2.9 seconds give 2.
    return ns < 0 ? 0 : ns / 1000000000;
}

uint32_t GameSceneData::getFightCapacity(uint32_t side) const {
    uint32_t sum = 0;
    // Any side other than player gives the enemy team's sum.
    const auto& team = side == kSceneUnitPlayer ? _pvpMapData.atkteam() : _pvpMapData.enemy();
    for (const msg::t_BattleEnemyData& unit : team) {
        sum += unit.fightpoint();
    }
    return sum;
}

// --- the records ---

void GameSceneData::battleLog(const char* format, ...) {
    // Zeroed so that strlen below finds an end even if formatting fails.
    char buffer[kLogLineMax + 2] = {};
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, kLogLineMax + 1, format, args);
    va_end(args);
    size_t length = std::strlen(buffer);
    // vsnprintf returns the length the full text would have had, so a value above the limit means
    // the line was cut, possibly in the middle of a character.
    if (written > static_cast<int>(kLogLineMax)) {
        // Cut: keep whole characters only.
        length = utf8Boundary(buffer, length);
        buffer[length] = '\0';
    }
    TRACE("%s", buffer);
    logGame(std::string(buffer, length));
}

void GameSceneData::logGame(const std::string& text) {
    getLogData().add_infos(text);
}

battle::BattleRoundLog& GameSceneData::getLogData() {
    // Round 0, before the fight starts, shares the entry of round 1.
    const uint32_t n = _roundCount == 0 ? 1 : _roundCount;
    while (_roundLogs.size() < n) {
        _roundLogs.emplace_back();
        _roundLogs.back().set_round(n);
    }
    return _roundLogs[n - 1];
}

battle::BattleRoundAction& GameSceneData::getActionData() {
    // Before the first round starts the first round's entry is the current one.
    const int n = static_cast<int>(_roundCount == 0 ? 1 : _roundCount);
    while (_battleData.actiondata_size() < n) {
        battle::BattleRoundAction* action = _battleData.add_actiondata();
        // The size already includes the new entry, so the entries are numbered 1, 2, 3 even if
        // several are added at once.
        action->set_round(static_cast<uint32_t>(_battleData.actiondata_size()));
    }
    return *_battleData.mutable_actiondata(n - 1);
}

int32_t GameSceneData::changeEntryPoint(uint32_t id, int32_t delta) {
    SceneUnit* unit = findEntryBaseById(id);
    if (unit == nullptr) {
        return 0;
    }
    // Added in 64 bits so that the sum can't overflow before it is clamped: 30 with a delta of -50
    // gives 0.
    const int64_t sum = int64_t{unit->getEnergyPoint()} + delta;
    const int32_t energy = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
    unit->setEnergyPoint(energy);
    auto cmd = std::make_unique<stEnergyUpdate>();
    // Sends the new total, not the change, even when the clamp left it as it was. A returned 0 can
    // also mean that the id is unknown, in which case nothing is sent.
    cmd->points.push_back(stEnergyPoint{id, energy});
    pushActionCmd(std::move(cmd));
    return energy;
}

// Copies the skill's tree level by level into the current round's log: effects, their targets, and
// the results on each target.
void GameSceneData::saveSkillCommand(const stClientSkillEffect& record) {
    battle::VerifySkillEffect* out = getLogData().add_skill_infos();
    out->set_m_attid(record.casterId);
    out->set_m_skillid(record.skillId);
    // Tiles travel as the unsigned words of their coordinates.
    const auto setPos = [](battle::EntryPos* pos, const CPoint& tile) {
        pos->set_posx(static_cast<uint32_t>(tile.x));
        pos->set_posy(static_cast<uint32_t>(tile.y));
    };
    setPos(out->mutable_center(), record.targetPoint);
    for (const stEffectData& effect : record.effects) {
        battle::VerifyEffectData* e = out->add_m_effectdata();
        e->set_m_neffectid(effect.effectId);
        e->set_m_nattackid(effect.casterId);
        for (const CPoint& tile : effect.casterTiles) {
            setPos(e->add_poslist(), tile);
        }
        for (const stEffectSingleData& target : effect.targets) {
            battle::VerifyEffectSingleData* t = e->add_m_effects();
            setPos(t->mutable_m_pos(), target.pos);
            t->set_m_enemyid(target.unitId);
            t->set_m_bisactive(target.valid != 0);
            for (const stSkillEffectData& result : target.results) {
                battle::VerifySkillEffectData* r = t->add_m_effect();
                r->set_m_effecttype(result.type);
                const uint32_t* slot = result.slots;
                // The slots are untyped words whose meaning depends on the type, so each case has
                // to match the layout the result was filled with. Signed values are cast back from
                // the unsigned words.
                switch (result.type) {
                    case SkillEffectData::kDamage:
                        r->set_m_hurtvalue(result.amount());
                        r->set_m_lefthp(result.hpAfter());
                        r->set_m_wuxing(slot[5]);
                        r->set_m_wuxingratio(static_cast<int32_t>(slot[6]));
                        break;
                    case SkillEffectData::kRecover:
                        r->set_m_recovervalue(result.amount());
                        r->set_m_lefthp(result.hpAfter());
                        break;
                    case SkillEffectData::kBuff:
                        r->set_m_buffid(slot[1]);
                        r->set_m_round(slot[2]);
                        r->set_m_value(static_cast<int32_t>(slot[3]));
                        break;
                    case SkillEffectData::kPush:
                        // Only the lowest byte of the slot is the flag; the upper bytes are masked
                        // off.
                        r->set_repelflag((slot[1] & 0xFFu) != 0);
                        r->set_m_posx(slot[2]);
                        r->set_m_posy(slot[3]);
                        break;
                    case SkillEffectData::kClean:
                        // These results carry a list of groups instead of slots.
                        for (uint32_t group : result.buffGroups) {
                            r->add_m_extradata(group);
                        }
                        break;
                    case SkillEffectData::kGetAnger:
                    // Both types share one layout; the effect type stored above tells gain from
                    // loss.
                    case SkillEffectData::kLoseAnger:
                        r->set_m_value(static_cast<int32_t>(slot[1]));
                        break;
                    case SkillEffectData::kSummon:
                        r->set_m_id(slot[1]);
                        r->set_baseid(slot[2]);
                        r->set_m_posx(slot[3]);
                        r->set_m_posy(slot[4]);
                        r->set_scale(slot[5]);
                        break;
                    // Results of any other type are logged with their type alone.
                    default:
                        break;
                }
            }
        }
    }
}
