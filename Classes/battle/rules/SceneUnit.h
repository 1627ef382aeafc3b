#pragma once
// One fighter on the battle grid: built from the server's enemy record and the
// `unitdata` row, with its effective statistics, HP, death, skills, star and
// equipment passives, attack scope, and the grid geometry of its moves and
// ranges. It never draws: what must be shown goes to the battle's ActionSink.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "BaseActionCmd.h"
#include "BattleTypes.h"
#include "CBufferStatusM.h"
#include "SceneEntryAi.h"
#include "message.pb.h"

class GameSceneData;
class TeamManager;

namespace pb {
class unitdata_data;
}

class SceneUnit : public SceneEntryAi {
  public:
    SceneUnit(GameSceneData* scene, const msg::t_BattleEnemyData& record, const PosList& tiles, uint32_t type,
              bool leader);
    ~SceneUnit() override;

    // The record and the row.
    void initBaseData();
    void initBaseData(const msg::t_BattleEnemyData& record);

    // Effective statistics: the base value with the temporary modifiers. The
    // rules read these; SceneUnitData::getX() gives the stored base value.
    uint64_t getAttack() const override;
    uint64_t getDef() const override;
    uint64_t getMaxHp() const override;
    int32_t getAttackTime() const override;  // at least 1
    int32_t getCriticalRate() const override;
    int32_t getMissRate() const override;
    int32_t getHitRate() const override;
    int32_t getTough() const override;

    // HP, in thousandths.
    void reduceHp(uint64_t damage, SceneUnit* attacker, bool showDeath, bool killCast);
    void addHp(uint64_t& amount, SceneUnit* healer);
    uint64_t getRecoverHpValue(uint64_t& amount, SceneUnit* healer) const;
    uint64_t getReduceHpData(uint64_t& amount, SceneUnit* attacker) const;
    uint32_t getCurrentHpPct() const;
    void resetCurrentHpByPct(uint32_t pct);
    bool isInvalid() const { return _currentHp == 0; }

    virtual void roundStart() {}
    virtual void roundEnd() {}
    virtual bool dead(SceneUnit* killer, bool show);
    void sendDeadInfo();

    bool isFriend(const SceneUnit* other) const { return other != nullptr && other->getType() == getType(); }
    TeamManager* getTeam() const;

    // Skills.
    virtual void initSkill();
    static uint32_t getSkillId(uint32_t index, uint32_t baseId);
    void setStar(uint32_t star) override;
    void initEquipSkills();
    const msg::t_Object* findEquipObject(uint32_t baseId) const;
    void addChibiBuff();
    // --- innate skills ---
    // The unit's own passives: evolution, equipment, then the third list.
    std::vector<uint32_t> getPassiveSkills() const;
    // Whether an innate effect's condition holds for unit (never for none).
    static bool checkTargetValid(int32_t condition, const SceneUnit* unit);
    // Per-mille sums and flat sums of the innate effects; each resets its
    // outputs first. Extra damage this unit deals to target (its team's
    // living units lend their team passives), damage it resists from
    // attacker (the first-hit reduction only until it is first hit), skill
    // damage, skill damage resisted, and the cure it receives.
    void getExtraDamageRatio(const SceneUnit* target, int32_t& sum, int64_t& flat) const;
    void getAntiDamageRatio(const SceneUnit* attacker, int32_t& sum, int64_t& flat) const;
    void getSkillDamageRatio(const SceneUnit* target, int32_t& sum, int64_t& flat) const;
    void getAntiSkillDamageRatio(const SceneUnit* attacker, int32_t& sum, int64_t& flat) const;
    void getExtraCureRatio(int32_t& sum, int64_t& flat) const;
    // Registers the skills the cast passives release with the side's skills.
    void initPassiveTriggerSkill();
    // Releases the skills of each own passive with effects of that type that
    // has not fired in this chain, and marks the passive fired.
    void castPassiveSkill(SceneUnit* unit, int32_t type);
    void killCast(SceneUnit* victim);
    void hurtCast(SceneUnit* attacker);
    void deadCast(SceneUnit* killer);
    // The passives fired in this chain.
    const std::vector<uint32_t>& getCastPassives() const { return _castPassives; }
    void clearPassiveEffectList() { _castPassives.clear(); }

    bool changeAttackScope(int32_t value, int32_t mode);
    void jifei() { _jifei = true; }
    void debugMsg() const;

    virtual bool getIsLeader() const { return _isLeader; }
    virtual void setIsLeader(bool v) { _isLeader = v; }
    virtual bool getJifei() const { return _jifei; }
    virtual void setJifei(bool v) { _jifei = v; }
    virtual bool getHurt() const { return _hurt; }
    virtual void setHurt(bool v) { _hurt = v; }
    virtual int32_t getScope() const { return _scope; }
    virtual void setScope(int32_t v) { _scope = v; }
    // Hits taken; nothing resets it.
    virtual uint32_t getAttackCount() const { return _attackCount; }
    virtual void setAttackCount(uint32_t v) { _attackCount = v; }

    GameSceneData* getGameScene() const { return _scene; }
    CBufferStatusM& getBufferStatus() { return _buffers; }
    // `scale` of the unit's row: it stands on scale x scale tiles.
    uint32_t getScale() const;

    // Scope codes: eight decimal digits, direction d at 10^(7-d), mirrored
    // left-right for the player's side.
    static void initScope(int32_t code, std::vector<uint32_t>& digits, uint32_t type);
    void initScope(int32_t code, std::vector<uint32_t>& digits);
    static CPoint getIndexPos(int32_t index);
    static int32_t getPosIndex(const CPoint& from, const CPoint& to);

    // Geometry (the grid is the battle data's).
    CPoint getPos() const;
    int32_t getDistance(const SceneUnit* other) const;
    bool getAttackPosList(PosList& list) override;
    bool inRange(const PosList& tiles) const;
    bool inSkillRange(const SceneUnit* other) const;
    bool getInRangePos(const SceneUnit* target, std::map<int32_t, CombPos>& out) const;
    bool getWalkablePosList(std::vector<PosList>& list) override;
    bool getDisplayPosList(PosList& tiles);
    bool getDisplayPosWithLockInfoList(std::vector<PositionCloseInfo>& infos);
    bool checkCanMove(const CPoint& tile);
    bool moveEntry(const PosList& tiles, bool display, bool collect) override;

    // The AI's choice of position: the current tiles, then every walkable
    // position, each valued on the battle as it would stand; false when the
    // unit can walk nowhere.
    bool selectWalkPos(SceneEntryAiPosInfo& result) override;
    bool getAiPosValue(SceneEntryAiPosInfo* info) override;

  protected:
    const pb::unitdata_data& row() const;
    void push(std::unique_ptr<BaseActionCmd> cmd) const;

    CBufferStatusM _buffers;
    bool _isLeader = false;
    bool _jifei = false;
    bool _hurt = false;
    int32_t _scope = 0;
    uint32_t _attackCount = 0;
    GameSceneData* _scene;  // not owned
    std::vector<uint32_t> _castPassives;
};
