#pragma once
// The battle: one battle on one map, the state the round flow, combat and AI
// work on (GameSceneData) with its per-frame timer. It is no engine node; the
// battle's view shows it by replaying its records.
//
// Construction and destruction are traced as "[data] GameScene %u built" /
// "[data] GameScene %u released".
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "ActionRecords.h"
#include "BattleSender.h"
#include "GameSceneData.h"
#include "SceneEntryAi.h"

class GameScene : public GameSceneData {
  public:
    // Reads the battle settings again and loads the map's row and areas.
    explicit GameScene(uint32_t mapId, BattleClock* clock = nullptr, BattleScripts* scripts = nullptr);
    ~GameScene() override;

    // The largest message the session carries; a longer result cannot be sent.
    static constexpr size_t kMaxMessage = 65484;
    // A won result unanswered for longer than this is sent again.
    static constexpr int64_t kResendNs = 4999999999;

    // The area load, then the slabs of the previous area counted, the heart
    // chance run once and the area's round count started.
    void initAreaData(uint32_t areaId) override;

    // Every frame: resends a won result unanswered for 5 s, then, while the
    // battle runs, ends a round whose time limit passed between moves.
    virtual int timer();

    // --- the rounds ---
    // The rest of the player's round once the player has moved (or, in auto
    // mode, the automatic skills and move): the player side's attacks, then
    // the round end of the player's side.
    void playerRoundStart();
    void playerRoundEnd();
    // force false: nothing on a stage whose NPC round waits for the view.
    void npcRoundStart(bool force);
    void npcRoundEnd();
    // Units' round ends, energy, the round count, hearts, the round's
    // snapshot and the buffs; a decided fight then offers the revive.
    void roundEnd();
    // The player's release of the unit's skill at pos, then, when it decided
    // the area's fight, the round end (no move follows). True when the fight
    // is decided. The one way the HUD, the driver and the replay release.
    bool executePlayerSkill(uint32_t unitId, const CPoint& pos);
    // Acts only while the fight is decided: fills the stored result and
    // moves on, or sends the result.
    void gameOver(bool flag);
    // Ends a reward battle as won.
    void leaveRewardGame();
    // Leaves the battle early: a fresh result (lose type 3), sent and handed
    // to the pending-request tracker; it becomes the stored result.
    void leaveGame();
    void sendReliveInfo();
    void relive(bool accept);
    uint32_t getRound() const { return getAreaRoundCount(); }
    void gmAddEnergy(int32_t n);

    // --- result and record ---
    // The round's snapshot for the battle record.
    void createBattleData();
    void fillResult(battle::ReqLeaveMap& result);
    // The Dav Ozedi score: per opponent card, the per-mille HP lost times its
    // fight points / 1000 (each product in 64 bits), summed in 32 bits.
    uint32_t getChibiScore();
    // The pickings of a reward battle against the allowance of its draws; a
    // pick up to the remaining allowance passes. Decides the fight as won.
    bool verifyRewardBattleData(const battle::ReqLeaveMap& result);
    // Replays a submitted result's round actions on this battle, set up from
    // the same map message and not yet played: the record becomes the
    // result's, then per round the skills, the move and the round. False at
    // the first refused step, with its reason in the battle log; true once an
    // area's fight is decided or every action has played. A reward battle is
    // checked by its pickings instead.
    bool verifyBattleData(const battle::ReqLeaveMap& result);
    // Uploads every recorded round log, in round order, one message each,
    // through the battle's sender; a log too long for one message is sent with
    // the text lines that fit and "cut N lines". The logs stay: a second call
    // sends them all again. Answers how many the connection took.
    size_t sendLogs() const;
    const battle::ReqLeaveMap& getStoredResult() const { return _storedResult; }
    // Where results go (null: BattleSender::current()). Not owned.
    void setSender(BattleSender* sender) { _sender = sender; }
    BattleSender& sender() const { return _sender != nullptr ? *_sender : BattleSender::current(); }

    // --- AI ---
    // 1 the fighting order, 3 stay (a PvP or Dav Ozedi NPC side not awake).
    uint32_t getAiID(uint32_t side) override;
    // Moves one unit of the side: the best of every unit's best candidate.
    void autoMove(uint32_t side);
    bool getEntryposAi(SceneUnit* unit, SceneEntryAiPosInfo& info) override;
    // Adds one target's simulated joint attack to the scores; false when the
    // target would die.
    bool calcAttackEntryData(const std::vector<SceneUnit*>& attackers, SceneUnit* target,
                             SceneEntryAiPosInfo& info, bool targetIsFriend) const;
    // lossScore + hp x w x 10000 / maxHp, every step in 32-bit float in this
    // order, truncated back.
    static uint64_t addLossScore(uint64_t lossScore, uint64_t hp, float weight, uint64_t maxHp);
    void autoReleaseSkill(SceneUnit* unit);
    bool selectAutoReleasePos(SceneUnit* unit, const SkillElement* element, CSkillManager* manager,
                              CPoint& point);
    void showWarningSkillArea();
    void bossSkillWarning(uint32_t skillId, uint32_t unitId, const CPoint& point);
    bool getAiFlag() const { return _aiFlag; }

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
    // The seconds after which the mode's time limit decides the fight (the
    // guild dungeon, the timed arena map); none for a mode without one. The
    // limit is read from the battle's clock at every check, between rounds by
    // `timer` too, so the record of a battle lost by it carries no time.
    std::optional<int64_t> timeLimit() const;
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
    virtual bool getRoundState() const { return _roundState; }
    virtual void setRoundState(bool v) { _roundState = v; }
    // The result's state: 0 running, 1 result sent and its answer awaited
    // (the scene resends it), 2 the server has answered (resending stops).
    enum CleanState : uint32_t { CleanRunning = 0, CleanSent = 1, CleanAnswered = 2 };
    virtual uint32_t getCleanState() const { return _cleanState; }
    virtual void setCleanState(uint32_t v) { _cleanState = v; }
    virtual uint32_t getReliveCount() const { return _reliveCount; }
    virtual void setReliveCount(uint32_t v) { _reliveCount = v; }
    virtual BattleClock::time_point getCleanStartTime() const { return _cleanStartTime; }
    virtual void setCleanStartTime(BattleClock::time_point v) { _cleanStartTime = v; }

  private:
    // Sends a result unless it is too long for one message; a refused result
    // ends the battle as answered (clean state 2, 1034). False when not sent.
    bool sendResult(const battle::ReqLeaveMap& result);
    // Whether a limit of the mode decides a fight both sides still hold.
    bool limitPassed() const;

    bool _roundState = false;
    uint32_t _cleanState = CleanRunning;
    uint32_t _reliveCount = 0;
    BattleClock::time_point _cleanStartTime;
    battle::ReqLeaveMap _storedResult;
    bool _aiFlag = false;
    BattleSender* _sender = nullptr;
    bool _winState = false;
    uint32_t _boardNum = 0;
    uint32_t _tmpBoardNum = 0;
    uint32_t _heartFactor = 0;
    uint32_t _combCount = 0;
    bool _revived = false;
};
