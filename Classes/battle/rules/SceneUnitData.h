#pragma once
// The record of one battle unit: its base values from the server and the
// tables, the temporary modifiers buffs write, its tiles, scopes and passive
// lists. Plain reads and writes; the rules on top of them are SceneUnit's.
//
// HP, attack and defence are thousandths of a point; rates are per mille.
#include <cstdint>
#include <vector>

#include "BattleTypes.h"
#include "message.pb.h"

class SceneUnitData {
  public:
    SceneUnitData() = default;
    virtual ~SceneUnitData() = default;
    SceneUnitData(const SceneUnitData&) = delete;
    SceneUnitData& operator=(const SceneUnitData&) = delete;

    uint32_t getId() const { return _id; }
    void setId(uint32_t id) { _id = id; }
    uint32_t getBaseId() const { return _baseId; }
    void setBaseId(uint32_t baseId) { _baseId = baseId; }
    const PosList& getPosList() const { return _posList; }
    PosList& posList() { return _posList; }
    const std::vector<uint32_t>& getAttackScope() const { return _attackScope; }
    const std::vector<uint32_t>& getWalkScope() const { return _walkScope; }
    const std::vector<uint32_t>& getStarSkills() const { return _starSkills; }
    const std::vector<uint32_t>& getEquipSkillList() const { return _equipSkills; }
    // Read with the other two passive lists; star buffs of the side go here.
    std::vector<uint32_t>& thirdSkills() { return _thirdSkills; }
    const std::vector<uint32_t>& getThirdSkills() const { return _thirdSkills; }
    const std::vector<uint32_t>& getActiveBonds() const { return _activeBonds; }
    const std::vector<msg::t_Object>& getEquipment() const { return _equipment; }

    virtual uint32_t getType() const { return _type; }
    virtual void setType(uint32_t v) { _type = v; }
    virtual uint64_t getMaxHp() const { return _maxHp; }
    virtual void setMaxHp(uint64_t v) { _maxHp = v; }
    virtual uint64_t getAttack() const { return _attack; }
    virtual void setAttack(uint64_t v) { _attack = v; }
    virtual int32_t getMissRate() const { return _missRate; }
    virtual void setMissRate(int32_t v) { _missRate = v; }
    virtual int32_t getCriticalRate() const { return _criticalRate; }
    virtual void setCriticalRate(int32_t v) { _criticalRate = v; }
    virtual int32_t getWuxingId() const { return _wuxingId; }
    virtual void setWuxingId(int32_t v) { _wuxingId = v; }
    virtual uint64_t getDef() const { return _def; }
    virtual void setDef(uint64_t v) { _def = v; }
    virtual int32_t getAttackTime() const { return _attackTime; }
    virtual void setAttackTime(int32_t v) { _attackTime = v; }
    virtual uint64_t getCurrentHp() const { return _currentHp; }
    virtual void setCurrentHp(uint64_t v) { _currentHp = v; }
    virtual int32_t getHitRate() const { return _hitRate; }
    virtual void setHitRate(int32_t v) { _hitRate = v; }
    virtual int32_t getTough() const { return _tough; }
    virtual void setTough(int32_t v) { _tough = v; }
    virtual uint32_t getFeature() const { return _feature; }
    virtual void setFeature(uint32_t v) { _feature = v; }
    virtual int32_t getEnergyPoint() const { return _energyPoint; }
    virtual void setEnergyPoint(int32_t v) { _energyPoint = v; }
    virtual int32_t getInitEnergyPoint() const { return _initEnergyPoint; }
    virtual void setInitEnergyPoint(int32_t v) { _initEnergyPoint = v; }
    virtual bool getIsBoss() const { return _isBoss; }
    virtual void setIsBoss(bool v) { _isBoss = v; }
    virtual int64_t getExtraDamage() const { return _extraDamage; }
    virtual void setExtraDamage(int64_t v) { _extraDamage = v; }
    virtual int32_t getTmpAttackPct() const { return _tmpAttackPct; }
    virtual void setTmpAttackPct(int32_t v) { _tmpAttackPct = v; }
    virtual int64_t getTmpAttack() const { return _tmpAttack; }
    virtual void setTmpAttack(int64_t v) { _tmpAttack = v; }
    virtual int32_t getTmpHitRate() const { return _tmpHitRate; }
    virtual void setTmpHitRate(int32_t v) { _tmpHitRate = v; }
    virtual int32_t getTmpTough() const { return _tmpTough; }
    virtual void setTmpTough(int32_t v) { _tmpTough = v; }
    virtual int32_t getTmpDefPct() const { return _tmpDefPct; }
    virtual void setTmpDefPct(int32_t v) { _tmpDefPct = v; }
    virtual int64_t getTmpDef() const { return _tmpDef; }
    virtual void setTmpDef(int64_t v) { _tmpDef = v; }
    virtual int32_t getTmpCrit() const { return _tmpCrit; }
    virtual void setTmpCrit(int32_t v) { _tmpCrit = v; }
    virtual int32_t getTmpMiss() const { return _tmpMiss; }
    virtual void setTmpMiss(int32_t v) { _tmpMiss = v; }
    virtual int32_t getTmpMaxHpPct() const { return _tmpMaxHpPct; }
    virtual void setTmpMaxHpPct(int32_t v) { _tmpMaxHpPct = v; }
    virtual int64_t getTmpMaxHp() const { return _tmpMaxHp; }
    virtual void setTmpMaxHp(int64_t v) { _tmpMaxHp = v; }
    virtual int32_t getTmpAttackTime() const { return _tmpAttackTime; }
    virtual void setTmpAttackTime(int32_t v) { _tmpAttackTime = v; }
    virtual uint32_t getLevel() const { return _level; }
    virtual void setLevel(uint32_t v) { _level = v; }
    virtual uint32_t getStar() const { return _star; }
    virtual void setStar(uint32_t v) { _star = v; }
    virtual uint32_t getCountry() const { return _country; }
    virtual void setCountry(uint32_t v) { _country = v; }
    virtual uint32_t getSex() const { return _sex; }
    virtual void setSex(uint32_t v) { _sex = v; }
    virtual uint32_t getSkillIndex() const { return _skillIndex; }
    virtual void setSkillIndex(uint32_t v) { _skillIndex = v; }
    virtual int32_t getBuffMaxHpPct() const { return _buffMaxHpPct; }
    virtual void setBuffMaxHpPct(int32_t v) { _buffMaxHpPct = v; }
    virtual int32_t getCombExtraRatio() const { return _combExtraRatio; }
    virtual void setCombExtraRatio(int32_t v) { _combExtraRatio = v; }
    virtual uint32_t getFightCapacity() const { return _fightCapacity; }
    virtual void setFightCapacity(uint32_t v) { _fightCapacity = v; }

  protected:
    uint32_t _id = 0;      // battle-wide, from GameSceneData::dispatchId
    uint32_t _baseId = 0;  // the `unitdata` row
    PosList _posList;      // ascending (x, y) after every move
    std::vector<uint32_t> _attackScope = std::vector<uint32_t>(8, 0);  // per direction
    std::vector<uint32_t> _walkScope = std::vector<uint32_t>(8, 0);    // steps per direction
    uint32_t _type = 0;                                                // SceneUnitType
    uint64_t _maxHp = 0;                                               // base maximum HP, thousandths
    uint64_t _attack = 0;                                              // base attack, thousandths
    int32_t _missRate = 0;                                             // base dodge rate, per mille
    int32_t _criticalRate = 0;                                         // base critical rate, per mille
    int32_t _wuxingId = 0;                                             // element for the damage rules
    uint64_t _def = 0;                                                 // base defence, thousandths
    int32_t _attackTime = 0;                                           // attacks per attack action
    uint64_t _currentHp = 0;                                           // 0 means dead
    int32_t _hitRate = 0;                                              // per mille
    int32_t _tough = 0;            // per mille, lowers the attacker's critical chance
    uint32_t _feature = 0;         // movement feature 0-3
    int32_t _energyPoint = 0;      // current rage
    int32_t _initEnergyPoint = 0;  // rage at the start
    bool _isBoss = false;
    int64_t _extraDamage = 0;    // flat damage added by the damage rules
    int32_t _tmpAttackPct = 0;   // buffs, per mille
    int64_t _tmpAttack = 0;      // buffs, thousandths
    int32_t _tmpHitRate = 0;     // buffs
    int32_t _tmpTough = 0;       // buffs
    int32_t _tmpDefPct = 0;      // buffs, per mille
    int64_t _tmpDef = 0;         // buffs, thousandths
    int32_t _tmpCrit = 0;        // buffs
    int32_t _tmpMiss = 0;        // buffs
    int32_t _tmpMaxHpPct = 0;    // buffs, per mille
    int64_t _tmpMaxHp = 0;       // buffs, thousandths
    int32_t _tmpAttackTime = 0;  // buffs
    uint32_t _level = 0;
    uint32_t _star = 0;                  // star level
    uint32_t _country = 0;               // 0 qun, 1 wei, 2 wu, 3 shu
    uint32_t _sex = 0;                   // 1 man, 0 woman
    uint32_t _skillIndex = 0;            // the active entry of `updateSkill`
    int32_t _buffMaxHpPct = 0;           // second max-HP multiplier, per mille
    int32_t _combExtraRatio = 0;         // per mille added to the combined-attack bonus
    uint32_t _fightCapacity = 0;         // the record's fight point
    std::vector<uint32_t> _starSkills;   // evolution passives
    std::vector<uint32_t> _equipSkills;  // equipment, bond and Dav Ozedi passives
    std::vector<uint32_t> _thirdSkills;
    std::vector<uint32_t> _activeBonds;  // completed `jiBanTreasure_data` bonds
    std::vector<msg::t_Object> _equipment;
};
