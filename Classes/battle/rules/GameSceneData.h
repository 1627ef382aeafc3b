#pragma once
// The state of one running battle: the stage and its current area, the tile
// grid with the units on it by id and by tile, the tile objects, the server's
// random list (the only source of chance of the rules), the per-side skills,
// teams and player characters, and the records of the rounds played.
//
// The battle is deterministic: the server replays it from the same random
// list and map data, so every draw happens in program order and every walk
// over units or tiles goes in key order.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ActionRecords.h"
#include "BattleBonds.h"
#include "BattleClock.h"
#include "BattleTypes.h"
#include "CSkillManager.h"
#include "ScenePlayerCharacterManager.h"
#include "TeamManager.h"
#include "ZovUtil.h"
#include "battle.pb.h"
#include "card.pb.h"
#include "message.pb.h"

namespace Json {
class Value;
}

class ActionSink;
class BattleScripts;
class SceneNpc;
class SceneUnit;
struct SceneEntryAiPosInfo;

namespace pb {
class mapdata_data;
class areadata_data;
}  // namespace pb

class GameSceneData {
  public:
    // The longest battle log line, in bytes.
    static constexpr size_t kLogLineMax = 1022;

    // Dav Ozedi's map id; any other map of a PvP message is an arena battle.
    static constexpr uint32_t kDavOzediMapId = 999997;
    // The arena map that has a time limit besides its round limit.
    static constexpr uint32_t kTimedPvpMapId = 999999;
    // Grid sizes an area map file may give: tile tags hold x and y below 100.
    static constexpr uint32_t kMaxGridSide = 100;
    // The most attempts one obstacle kind of an area makes. Each attempt draws
    // from the battle's random list whether it places a tile or not, so the
    // bound is no grid's size; no real table comes near it, and a larger count
    // is a broken download, cut here (and logged) so the load still ends.
    static constexpr uint32_t kMaxObstacleAttempts = 10000;

    // scripts null: BattleScripts::current(). The constructor loads the
    // map's row and runs the scripts' file.
    explicit GameSceneData(uint32_t mapId, BattleClock* clock = nullptr, BattleScripts* scripts = nullptr);
    virtual ~GameSceneData();
    GameSceneData(const GameSceneData&) = delete;
    GameSceneData& operator=(const GameSceneData&) = delete;

    // --- set-up from the server's map message ---
    // The stage row and its area list.
    void initMapData();
    // Empties the random list (its index stays) and calls the script "init".
    void init();
    void initWithMapData(const msg::RefreshMapData& data);
    void initWithMapData(const msg::RefreshPvpMapData& data);
    // Places the living heroes on the current area.
    void initPlayerCharacter();
    // One enemy-side unit; null when it found no tile.
    SceneNpc* initPlayerNpc(const msg::t_BattleEnemyData& record);
    SceneNpc* initNpc(uint32_t npcId, const msg::t_NpcData& data, uint32_t money);
    // Units added during the battle from `extra_team`; 0 when the tiles
    // cannot hold them (nothing is created then).
    uint32_t summonNpc(uint32_t baseId, PosList tiles);
    uint32_t addUnit(uint32_t baseId, const CPoint& tile, bool npc);
    msg::t_BattleEnemyData getExtraUnitInfo(uint32_t baseId);
    // Every enemy back on its spawn tiles (after a revive).
    void resetNpcPos();
    void loadGameFinish();
    // Asks the server to skip the battle: a `battle::SkipBattle` carrying a
    // copy of the rounds played, through BattleSender::current(). Nothing else
    // changes; the answer is handled elsewhere. True when it was sent.
    bool clientSkipBattle();
    // Where the bonds are asked for (null: BattleBonds::current()). Not owned.
    void setBonds(BattleBonds* bonds) { _bonds = bonds; }
    const std::vector<RelationEffect>& playerRelationEffects() const { return _playerRelationEffects; }
    const std::vector<RelationEffect>& enemyRelationEffects() const { return _enemyRelationEffects; }
    const std::vector<card::CardBaseInfo>& playerCards() const { return _playerCards; }
    const std::vector<card::CardBaseInfo>& playerAssistCards() const { return _playerAssistCards; }
    const std::vector<card::CardBaseInfo>& enemyCards() const { return _enemyCards; }
    const std::vector<card::CardBaseInfo>& enemyAssistCards() const { return _enemyAssistCards; }
    bool getPvpType() const { return _pvpType; }

    // --- areas ---
    // Loads an area: its row, its map file, the heroes, obstacles, enemies,
    // slab and reward items.
    virtual void initAreaData(uint32_t areaId);
    // Removes the current area's row, tile objects, enemies and spots (the
    // heart spots of every area stay).
    void clearAreaData();
    bool changeMapArea(uint32_t areaId);
    // The next area of the list once the current one is over.
    bool nextMapArea();
    bool getRefreshObstaclePos(CPoint& tile);
    bool getRefreshStonePos(CPoint& tile);
    bool getRefreshHeartPos(CPoint& tile);
    bool getRefreshNpcPosList(PosList& tiles, uint32_t n);
    // One weighted draw among the unused spots; false (no draw) when none is
    // left or the remaining weights sum below 1.
    bool _getPosRate(CPoint& tile, std::vector<PosRate>& spots);
    // "num" attempts (at most kMaxObstacleAttempts), each drawing its roll;
    // a roll within "rate" places one obstacle. A "num" that is no whole
    // int32 makes none, with a line in the battle log.
    void initBlockData(const Json::Value& element);
    void initBoard();
    void initReward();
    void refreshReward(bool notify);
    void loadAreaEnd();
    const std::vector<PosRate>& obstacleSpots() const { return _obstacleSpots; }
    const std::vector<PosRate>& monsterSpots() const { return _monsterSpots; }
    const std::vector<PosRate>& shibanSpots() const { return _shibanSpots; }
    const std::vector<PosRate>& heartSpots() const { return _heartSpots; }
    const std::map<uint32_t, std::unique_ptr<GameBlockData>>& getBlockMap() const { return _blockMap; }
    const std::vector<SceneItem>& rewardItems() const { return _rewardItems; }
    void setRewardItems(std::vector<SceneItem> items) { _rewardItems = std::move(items); }

    // Where the records go; null drops them. Not owned.
    void setActionSink(ActionSink* sink) { _sink = sink; }
    ActionSink* getActionSink() const { return _sink; }
    void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd);
    const BattleClock& clock() const { return *_clock; }
    BattleScripts& scripts() const { return *_scripts; }

    // Units.
    bool insertEntryData(SceneUnit* unit);
    bool insertEntryPosData(SceneUnit* unit);
    bool removeEntryData(uint32_t id);
    bool removeEntryPosData(SceneUnit* unit);
    void clearEntryPosMap() { _entryPosMap.clear(); }
    void removeEntry(SceneUnit* unit);
    SceneUnit* findEntryBaseById(uint32_t id) const;
    SceneUnit* findEntryBaseByIdAll(uint32_t id) const;
    SceneUnit* findEntryBaseByPos(const CPoint& tile) const;
    SceneUnit* findEntryBaseByBaseId(uint32_t baseId, uint32_t side) const;
    uint32_t getPlayerCount() const;
    // Calls fn with each unit of a copy of the unit map, in id order, until it
    // returns false; fn may add or remove units.
    void loopUnits(const std::function<bool(SceneUnit*)>& fn) const;
    void clearPassiveEffectList();
    const std::map<uint32_t, SceneUnit*>& getEntryMap() const { return _entryMap; }
    const std::map<uint32_t, SceneUnit*>& getEntryPosMap() const { return _entryPosMap; }

    // Tiles and tile objects.
    static uint32_t getTag(const CPoint& tile);
    static CPoint getPosByTag(uint32_t tag);
    CPoint changeTilePos(uint32_t pixelX, uint32_t pixelY) const;
    bool checkBlockValid(const CPoint& tile) const;
    enum BlockFlag : uint32_t {
        kBlockObstacle = 1,  // obstacles block
        kBlockUnit = 2,      // other living units block
        kBlockObject = 4,    // every tile object blocks
    };
    bool checkBlock(const CPoint& tile, uint32_t flags, const SceneUnit* self) const;
    bool canEntryStop(const CPoint& offset, const SceneUnit* unit) const;
    CPoint getFreePos() const;
    // The first free tile in scan order that is not in taken; (0, 0) when none.
    CPoint getFreePos(const PosList& taken) const;
    CPoint getRandomFreePos();
    GameBlockData* findBlockData(const CPoint& tile) const;
    // Takes the block; the object it replaces on that tile is deleted.
    void insertBlockData(GameBlockData* block);
    void removeBlockData(const CPoint& tile);
    void pickupItem(const GameBlockData& block);
    uint32_t dispatchId() { return ++_idCounter; }

    // The server's random list.
    void setRandomList(std::vector<uint32_t> values) { _randomList = std::move(values); }
    const std::vector<uint32_t>& getRandomList() const { return _randomList; }
    uint32_t getRandomIndex() const { return _randomIndex; }
    uint32_t random();
    // 1..n; n = 0 draws nothing and answers 0.
    uint32_t random(uint32_t n);
    // An index drawn in proportion to the weights; weights summing below 1
    // draw nothing and answer -1.
    int32_t randList(const std::vector<int32_t>& weights);

    // Snapshot of the tile map, for trial moves.
    void recordData();
    void reloadData();
    bool treatBattleData(const battle::BattleRoundData& round);

    // The command stack (no rule pushes to it). popCmd on an empty stack
    // answers null.
    void pushCmd(BaseActionCmd* cmd) { _cmdList.push_back(cmd); }
    BaseActionCmd* popCmd();
    bool isEmpty() const { return _cmdList.empty(); }

    uint32_t getAreaNum() const { return static_cast<uint32_t>(_areaList.size()); }
    uint32_t getNowAreaNo() const;
    GameType getGameType() const;
    bool checkCanRelive() const;
    int64_t getCostTime() const;
    uint32_t getFightCapacity(uint32_t side) const;

    // The records: the battle log line (the base trace and the current round
    // log), the current round's log and action entry.
    void battleLog(const char* format, ...) ZOV_PRINTF(2, 3);
    void logGame(const std::string& text);
    void log(const std::string& text) { battleLog("%s", text.c_str()); }
    battle::BattleRoundLog& getLogData();
    const std::deque<battle::BattleRoundLog>& getRoundLogs() const { return _roundLogs; }
    battle::BattleRoundAction& getActionData();
    const battle::BattleData& getBattleData() const { return _battleData; }
    void setBattleData(const battle::BattleData& data) { _battleData = data; }

    // A unit's energy changed by delta (never below 0) and shown with an
    // stEnergyUpdate; the new energy, or 0 for a missing unit.
    int32_t changeEntryPoint(uint32_t id, int32_t delta);
    // The round log's copy of a live skill release.
    void saveSkillCommand(const stClientSkillEffect& record);

    // The hooks the battle (GameScene) fills; here a swap is refused, a
    // pick-up and the combo count do nothing, and nothing reports deaths or
    // decides the fight.
    virtual bool exchangePosCheck(uint32_t /*unitId*/, uint32_t /*otherId*/) { return false; }
    virtual bool exchangePos(uint32_t /*unitId*/, uint32_t /*otherId*/, bool /*collect*/) { return false; }
    virtual bool collectItem(uint32_t /*unitId*/) { return false; }
    virtual bool getCombCount(uint32_t /*unitId*/, const PosList& /*tiles*/,
                              std::vector<stCombData>& /*out*/) {
        return false;
    }
    virtual void sendActionDeadInfo() {}
    virtual void checkGameOver(bool /*ignored*/) {}
    // The AI's order for a side and the attack scores of a candidate (the
    // battle's); here the fighting order and no scores.
    virtual uint32_t getAiID(uint32_t /*side*/) { return 1; }
    virtual bool getEntryposAi(SceneUnit* /*unit*/, SceneEntryAiPosInfo& /*info*/) { return true; }

    // Members the round flow and the set-up write.
    uint32_t getRoundCount() const { return _roundCount; }
    void setRoundCount(uint32_t v) { _roundCount = v; }
    uint32_t getPlayerAutoMode() const { return _playerAutoMode; }
    void setPlayerAutoMode(uint32_t v) { _playerAutoMode = v; }
    bool getAreaOver() const { return _areaOver; }
    void setAreaOver(bool v) { _areaOver = v; }
    bool getNpcSpAdd() const { return _npcSpAdd; }
    void setNpcSpAdd(bool v) { _npcSpAdd = v; }
    bool getPlayerSpAdd() const { return _playerSpAdd; }
    void setPlayerSpAdd(bool v) { _playerSpAdd = v; }
    uint32_t getActionDead() const { return _actionDead; }
    void setActionDead(uint32_t v) { _actionDead = v; }

    const pb::mapdata_data* getMapRow() const { return _mapRow.get(); }
    const pb::areadata_data* getAreaRow() const { return _areaRow.get(); }
    void setMapRow(const pb::mapdata_data* row);
    void setAreaRow(const pb::areadata_data* row);

    CSkillManager& getSkillManager(uint32_t side) {
        return side == kSceneUnitPlayer ? _playerSkills : _npcSkills;
    }
    TeamManager& getTeamManager(uint32_t side) { return side == kSceneUnitPlayer ? _playerTeam : _npcTeam; }
    ScenePlayerCharacterManager& getPlayerCharacters() { return _playerCharacters; }
    std::map<uint32_t, uint32_t>& dropItemMap() { return _dropItemMap; }
    const std::vector<SceneItem>& getPickedItems() const { return _pickedItems; }
    std::vector<uint32_t>& areaList() { return _areaList; }
    std::vector<uint32_t>& playerStarBuffs() { return _playerStarBuffs; }
    std::vector<uint32_t>& enemyStarBuffs() { return _enemyStarBuffs; }
    msg::RefreshPvpMapData& pvpMapData() { return _pvpMapData; }
    std::map<uint32_t, ChibiUnitData>& chibiUnitMap() { return _chibiUnitMap; }
    const battle::OstraBattleInfo& getLogInfo() const { return _logInfo; }
    battle::OstraBattleInfo& logInfo() { return _logInfo; }

    // Accessor-backed members.
    virtual bool getLoadFinish() const { return _loadFinish; }
    virtual void setLoadFinish(bool v) { _loadFinish = v; }
    virtual uint32_t getMapId() const { return _mapId; }
    virtual void setMapId(uint32_t v) { _mapId = v; }
    virtual uint32_t getAreaId() const { return _areaId; }
    virtual void setAreaId(uint32_t v) { _areaId = v; }
    virtual uint32_t getMoney() const { return _money; }
    virtual void setMoney(uint32_t v) { _money = v; }
    virtual uint32_t getInitPlayerCount() const { return _initPlayerCount; }
    virtual void setInitPlayerCount(uint32_t v) { _initPlayerCount = v; }
    virtual uint32_t getSummonPlayerCount() const { return _summonPlayerCount; }
    virtual void setSummonPlayerCount(uint32_t v) { _summonPlayerCount = v; }
    virtual uint32_t getAreaRoundCount() const { return _areaRoundCount; }
    virtual void setAreaRoundCount(uint32_t v) { _areaRoundCount = v; }
    virtual bool getIsPvp() const { return _isPvp; }
    virtual void setIsPvp(bool v) { _isPvp = v; }
    virtual bool getIsChibi() const { return _isChibi; }
    virtual void setIsChibi(bool v) { _isChibi = v; }
    virtual uint32_t getExtraBuff() const { return _extraBuff; }
    virtual void setExtraBuff(uint32_t v) { _extraBuff = v; }
    virtual uint32_t getExtraBuffTarget() const { return _extraBuffTarget; }
    virtual void setExtraBuffTarget(uint32_t v) { _extraBuffTarget = v; }
    virtual BattleClock::time_point getStartTime() const { return _startTime; }
    virtual void setStartTime(BattleClock::time_point v) { _startTime = v; }
    virtual uint32_t getHeight() const { return _height; }
    virtual void setHeight(uint32_t v) { _height = v; }
    virtual uint32_t getWidth() const { return _width; }
    virtual void setWidth(uint32_t v) { _width = v; }
    virtual uint32_t getTileHeight() const { return _tileHeight; }
    virtual void setTileHeight(uint32_t v) { _tileHeight = v; }
    virtual uint32_t getTileWidth() const { return _tileWidth; }
    virtual void setTileWidth(uint32_t v) { _tileWidth = v; }
    virtual uint32_t getSceneid() const { return _sceneId; }
    virtual void setSceneid(uint32_t v) { _sceneId = v; }
    virtual uint64_t getOwnerid() const { return _ownerId; }
    virtual void setOwnerid(uint64_t v) { _ownerId = v; }
    virtual bool getGameValid() const { return _gameValid; }
    virtual void setGameValid(bool v) { _gameValid = v; }
    virtual uint32_t getGameLoseType() const { return _gameLoseType; }
    virtual void setGameLoseType(uint32_t v) { _gameLoseType = v; }

  private:
    std::map<uint32_t, SceneUnit*> _entryMap;  // NPC-side units owned here, the player's by _playerCharacters
    std::map<uint32_t, ChibiUnitData> _chibiUnitMap;
    std::map<uint32_t, SceneUnit*> _entryPosMap;  // tile tag -> unit, each tile of a large unit
    std::map<uint32_t, SceneUnit*> _entryPosRecord;
    std::vector<SceneUnit*> _removedEntries;  // oldest first
    std::map<uint32_t, uint32_t> _dropItemMap;
    std::map<uint32_t, std::unique_ptr<GameBlockData>> _blockMap;
    std::unique_ptr<pb::mapdata_data> _mapRow;
    std::unique_ptr<pb::areadata_data> _areaRow;
    bool _areaOver = false;
    bool _loadFinish = false;
    uint32_t _mapId = 0;
    uint32_t _areaId = 0;
    uint32_t _money = 0;
    uint32_t _initPlayerCount = 0;
    uint32_t _summonPlayerCount = 0;
    uint32_t _areaRoundCount = 0;
    bool _isPvp = false;
    bool _isChibi = false;
    uint32_t _extraBuff = 0;
    uint32_t _extraBuffTarget = 0;
    BattleClock::time_point _startTime;
    std::vector<uint32_t> _areaList;
    std::vector<PosRate> _obstacleSpots, _monsterSpots, _shibanSpots, _heartSpots;
    std::map<uint32_t, std::vector<msg::t_NpcData>> _areaNpcMap;
    std::map<uint32_t, uint32_t> _areaBoardMap;
    CSkillManager _playerSkills{*this};
    CSkillManager _npcSkills{*this};
    TeamManager _playerTeam;
    TeamManager _npcTeam;
    msg::RefreshPvpMapData _pvpMapData;
    msg::RefreshMapData _mapData;
    uint32_t _height = 0;
    uint32_t _width = 0;
    uint32_t _tileHeight = 0;
    uint32_t _tileWidth = 0;
    ScenePlayerCharacterManager _playerCharacters;
    std::vector<uint32_t> _randomList;
    uint32_t _randomIndex = 0;
    uint32_t _sceneId = 0;
    uint64_t _ownerId = 0;
    bool _gameValid = true;
    uint32_t _gameLoseType = kGameLoseNone;
    battle::BattleData _battleData;
    uint32_t _idCounter = 0;
    bool _pvpType = false;
    std::vector<BaseActionCmd*> _cmdList;  // not owned
    std::vector<card::CardBaseInfo> _playerCards, _playerAssistCards, _enemyCards, _enemyAssistCards;
    std::vector<uint32_t> _playerStarBuffs, _enemyStarBuffs;
    std::vector<SceneItem> _rewardItems;
    uint32_t _rewardIndex = 0;
    std::vector<SceneItem> _pickedItems;
    battle::OstraBattleInfo _logInfo;
    std::vector<RelationEffect> _playerRelationEffects, _enemyRelationEffects;
    BattleScripts* _scripts;        // not owned
    BattleBonds* _bonds = nullptr;  // not owned

    // One pick over a spot list with the fallbacks; taken: the tiles already
    // picked by the same call, which a fallback passes over.
    CPoint pickSpot(std::vector<PosRate>& spots, const PosList& taken);
    // Reads the area map file into the grid and spot lists; false when the
    // area has no usable map.
    bool loadAreaMap(const std::string& name);
    // tiles: scale x scale distinct tiles on the grid that neither a living
    // unit nor an obstacle holds.
    bool usableTiles(const PosList& tiles, uint32_t scale) const;

    // The round flow's state that the units read.
    uint32_t _roundCount = 0;
    uint32_t _playerAutoMode = 0;
    bool _npcSpAdd = false;
    bool _playerSpAdd = false;
    uint32_t _actionDead = 0;
    std::deque<battle::BattleRoundLog> _roundLogs;  // one per round, in order

    BattleClock* _clock;
    ActionSink* _sink = nullptr;
};
