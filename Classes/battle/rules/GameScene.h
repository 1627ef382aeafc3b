#pragma once
// The battle: one battle on one map, the state the round flow, combat and AI
// work on (GameSceneData) with its per-frame timer. It is no engine node; the
// battle's view shows it by replaying its records.
//
// Construction and destruction are traced as "[data] GameScene %u built" /
// "[data] GameScene %u released".
#include <cstdint>
#include <map>
#include <vector>

#include "ActionRecords.h"
#include "GameSceneData.h"

class GameScene : public GameSceneData {
  public:
    // Reads the battle settings again and loads the map's row and areas.
    explicit GameScene(uint32_t mapId, BattleClock* clock = nullptr, BattleScripts* scripts = nullptr);
    ~GameScene() override;

    // The area load, then the slabs of the previous area counted, the heart
    // chance run once and the area's round count started.
    void initAreaData(uint32_t areaId) override;

    virtual void timer() { ++_ticks; }
    unsigned ticks() const { return _ticks; }

    // --- moves, swaps, pick-ups and hearts ---
    bool checkCanMove(uint32_t id);
    static bool isNear(int32_t a, int32_t b) { return a - b <= 1 && b - a <= 1; }
    bool isInNear(const SceneUnit* a, const SceneUnit* b) const;
    bool exchangePosCheck(uint32_t a, uint32_t b) override;
    std::vector<uint32_t> getExchangeEntryList(uint32_t a);
    bool exchangePos(uint32_t a, uint32_t b, bool record) override;
    // Resolves the tile objects under the unit; false for a missing unit.
    bool collectItem(uint32_t id) override;
    uint32_t getCollectItemByID(uint32_t itemId);
    void refreshHeart(bool push);
    void refreshHeartScript(const CPoint& tile);
    void recoverHp(SceneUnit* unit);
    bool checkHeartExist() const;

    // --- damage ---
    // One draw r of 1..1000 each: a miss when r <= dodge - hit, a critical
    // hit when r <= critical - tough.
    bool calcMiss(int32_t dodge, int32_t hit);
    bool calcCritical(int32_t critical, int32_t tough);
    // One strike's damage in thousandths: the defence formula (factor
    // `battleconfigdata` row 12, read at every call), the combo ratio, a floor
    // of 5 % of the attack, the element factor, the extra-against-resistance
    // ratio, the critical factor, then the flat extra times the attack times.
    // Never 0: the least result is 1 thousandth.
    static uint64_t calcHurtValue(bool critical, int32_t comboRatio, int32_t wuxingFactor, uint64_t attack,
                                  uint64_t defence, int32_t attackTimes, int32_t extraDamage,
                                  int32_t extraRatio, int64_t extraValue, int32_t antiRatio);
    // (1000 + max(0, x - y)) x 1000 / (1000 + max(0, y - x)), per mille, with
    // 32-bit wrapping.
    static int32_t calcDamageRatio(int32_t x, int32_t y);

    // --- attacks ---
    // The joint attack of every enemy that can strike the target; false (and
    // nothing happens) when none can.
    bool attackEntry(SceneUnit* target);
    // Builds, records, queues and applies the joint attack of attackers on
    // target.
    bool attackEntryTogether(const std::vector<SceneUnit*>& attackers, SceneUnit* target);
    // One strike into record. hp is the target's HP (thousandths) as the
    // strikes before left it; it follows the whole-point rule of
    // SceneUnit::reduceHp, so the record shows the state the strikes leave.
    bool attackEntrySingle(SceneUnit* attacker, SceneUnit* target, stAttackData& record, uint32_t& counter,
                           int32_t direction, uint32_t totalTimes, bool together, uint64_t& hp,
                           const CombPos& pos);
    // Appends every living enemy that has the target in range, in strike
    // order; false when none (or the target is dead).
    bool getEntryAttackList(const SceneUnit* target, std::vector<SceneUnit*>& out) const;
    // Strike order: by position, x then y ascending.
    static void sortAttacker(std::vector<SceneUnit*>& units);
    static int32_t getWuxingFactor(int32_t /*attackerElement*/, int32_t /*targetElement*/) { return 1000; }
    // The round log's copy of a joint attack.
    void saveAttackCommand(const stAttackData& record);
    // The combo preview of the unit moved along tiles: what each enemy would
    // take. Draws nothing and leaves every unit where it was.
    bool getCombCount(uint32_t unitId, const PosList& tiles, std::vector<stCombData>& out) override;
    bool calcCombCount(const std::vector<SceneUnit*>& attackers, const SceneUnit* target,
                       stCombData& comb) const;
    // The largest combo count of the battle.
    uint32_t getCombCount() const { return _combCount; }
    void setCombCount(uint32_t v) { _combCount = v; }

    // Script queries; 0 for a missing unit.
    uint32_t getBeAttackedNum(uint32_t id) const;
    uint32_t getAttackUnitNum(uint32_t id) const;
    // The `actionType` of the unit's `unitdata` row.
    uint32_t getAttackScope(uint32_t id) const;
    // Sets the unit's attack and action digits from an eight-digit scope
    // code (queues 1033 and 1016); 1 when done.
    uint32_t changeAttackScope(uint32_t id, int32_t scope);

    // --- skill releases ---
    // A live release of the unit's skill by its side's skills, starting a
    // new chain; false for a missing unit or a refused release.
    bool releaseSkill(uint32_t unitId, uint32_t skillId, const CPoint& pos);
    bool releaseSkill(uint32_t unitId, uint32_t skillId) {
        return releaseSkill(unitId, skillId, CPoint(-1, -1));
    }
    // The player's release of the unit's active skill at pos, kept in the
    // round's action for the replay.
    bool releasePlayerSkill(uint32_t unitId, uint32_t ignored, const CPoint& pos);

    // --- deaths and the end of the fight ---
    // The star board of the heroes lost in the last attack or skill.
    void sendActionDeadInfo() override;
    // Decides the area's fight by who is left: no enemy wins, no hero loses
    // (lose type 2); the slab-clearing area (`battleconfigdata` row 11) is won
    // once no slab is left, a reward battle goes on. The round and time
    // limits of the special modes belong to the round flow.
    void checkGameOver(bool ignored) override;
    // Heroes lost: 3 once revived.
    int32_t getDeadNum() const;
    virtual bool getRevived() const { return _revived; }
    virtual void setRevived(bool v) { _revived = v; }

    virtual bool getWinState() const { return _winState; }
    virtual void setWinState(bool v) { _winState = v; }
    virtual uint32_t getBoardNum() const { return _boardNum; }
    virtual void setBoardNum(uint32_t v) { _boardNum = v; }
    virtual uint32_t getTmpBoardNum() const { return _tmpBoardNum; }
    virtual void setTmpBoardNum(uint32_t v) { _tmpBoardNum = v; }
    virtual uint32_t getHeartFactor() const { return _heartFactor; }
    virtual void setHeartFactor(uint32_t v) { _heartFactor = v; }

    // The result's state: 0 running, 1 result sent and its answer awaited
    // (the scene resends it), 2 the server has answered (resending stops).
    enum CleanState : int32_t { CleanRunning = 0, CleanSent = 1, CleanAnswered = 2 };
    virtual int32_t getCleanState() const { return _cleanState; }
    virtual void setCleanState(int32_t state) { _cleanState = state; }

    // Uploads every recorded round log, in round order, one message each,
    // through the battle's sender. The logs stay: a second call sends them all
    // again. Answers how many were handed to the connection.
    size_t sendLogs() const;
    // A paid revive was answered: false ends the battle without the revive.
    void relive(bool revived);

  private:
    int32_t _cleanState = CleanRunning;
    unsigned _ticks = 0;
    bool _winState = false;
    uint32_t _boardNum = 0;
    uint32_t _tmpBoardNum = 0;
    uint32_t _heartFactor = 0;
    uint32_t _combCount = 0;
    bool _revived = false;
};
