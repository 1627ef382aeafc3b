#pragma once
// One hero card of the player: every field of its card record (Cmd::CardData)
// with the record's widths, plus the client's own marks (selling,
// development, evolution, the Dav Ozedi event). Records set the record fields
// only; the client fields are the client's.
#include <cstdint>

#include "CardData.h"

namespace pb {
class unitdata_data;
}

// One virtual getter/setter pair per field, getter first.
#define ZOV_CARD_FIELD(Type, Name, member) \
  public:                                  \
    virtual Type get##Name() const {       \
        return member;                     \
    }                                      \
    virtual void set##Name(Type value) {   \
        member = value;                    \
    }                                      \
                                           \
  private:                                 \
    Type member = Type()

class MonsterCard {
  public:
    // Every record field 0, every flag false, 1000 hit points carried.
    MonsterCard() { _currentHp = 1000; }
    virtual ~MonsterCard() = default;
    MonsterCard(const MonsterCard&) = delete;
    MonsterCard& operator=(const MonsterCard&) = delete;

    ZOV_CARD_FIELD(uint64_t, ThisId, _thisId);
    ZOV_CARD_FIELD(uint32_t, BaseId, _baseId);
    ZOV_CARD_FIELD(uint64_t, GetTime, _getTime);
    ZOV_CARD_FIELD(uint64_t, Exp, _exp);
    ZOV_CARD_FIELD(uint32_t, Level, _level);
    ZOV_CARD_FIELD(uint32_t, MaxHp, _maxHp);
    ZOV_CARD_FIELD(uint32_t, Attack, _attack);
    ZOV_CARD_FIELD(uint32_t, Defend, _defend);
    ZOV_CARD_FIELD(bool, Newflag, _newflag);
    ZOV_CARD_FIELD(bool, Lock, _lock);
    ZOV_CARD_FIELD(bool, IsGoingSell, _isGoingSell);
    ZOV_CARD_FIELD(bool, IsUsedDeve, _isUsedDeve);
    ZOV_CARD_FIELD(uint32_t, Attacktimes, _attacktimes);
    ZOV_CARD_FIELD(uint32_t, Critical, _critical);
    ZOV_CARD_FIELD(uint32_t, Dodge, _dodge);
    ZOV_CARD_FIELD(uint32_t, Tough, _tough);
    ZOV_CARD_FIELD(uint32_t, Acc, _acc);
    ZOV_CARD_FIELD(uint32_t, State, _state);
    ZOV_CARD_FIELD(uint32_t, Star, _star);
    ZOV_CARD_FIELD(bool, IsUsedEvo, _isUsedEvo);
    ZOV_CARD_FIELD(uint64_t, Acuexp, _acuexp);
    ZOV_CARD_FIELD(uint32_t, Sp, _sp);
    ZOV_CARD_FIELD(uint32_t, EquipLevel, _equipLevel);
    ZOV_CARD_FIELD(uint32_t, maxhpEquip, _maxhpEquip);
    ZOV_CARD_FIELD(uint32_t, attackEquip, _attackEquip);
    ZOV_CARD_FIELD(uint32_t, defendEquip, _defendEquip);
    ZOV_CARD_FIELD(uint32_t, criticalEquip, _criticalEquip);
    ZOV_CARD_FIELD(uint32_t, dodgeEquip, _dodgeEquip);
    ZOV_CARD_FIELD(uint32_t, toughEquip, _toughEquip);
    ZOV_CARD_FIELD(uint32_t, accEquip, _accEquip);
    ZOV_CARD_FIELD(uint32_t, maxhpBody, _maxhpBody);
    ZOV_CARD_FIELD(uint32_t, attackBody, _attackBody);
    ZOV_CARD_FIELD(uint32_t, defendBody, _defendBody);
    ZOV_CARD_FIELD(uint32_t, criticalBody, _criticalBody);
    ZOV_CARD_FIELD(uint32_t, dodgeBody, _dodgeBody);
    ZOV_CARD_FIELD(uint32_t, toughBody, _toughBody);
    ZOV_CARD_FIELD(uint32_t, accBody, _accBody);
    ZOV_CARD_FIELD(uint32_t, FightingCapacity, _fightingCapacity);
    ZOV_CARD_FIELD(uint32_t, MaxhpSkill, _maxhpSkill);
    ZOV_CARD_FIELD(uint32_t, AttackSkill, _attackSkill);
    ZOV_CARD_FIELD(uint32_t, DefenseSkill, _defenseSkill);
    ZOV_CARD_FIELD(uint32_t, CriticalSkill, _criticalSkill);
    ZOV_CARD_FIELD(uint32_t, DodgeSkill, _dodgeSkill);
    ZOV_CARD_FIELD(uint32_t, ToughSkill, _toughSkill);
    ZOV_CARD_FIELD(uint32_t, AccSkill, _accSkill);
    ZOV_CARD_FIELD(uint32_t, SpSkill, _spSkill);
    ZOV_CARD_FIELD(uint32_t, AttacktimeSkill, _attacktimeSkill);
    ZOV_CARD_FIELD(uint32_t, UpgradeSkill, _upgradeSkill);
    ZOV_CARD_FIELD(int, CurrentHp, _currentHp);
    ZOV_CARD_FIELD(int, CurrentAnger, _currentAnger);
    ZOV_CARD_FIELD(bool, OnChiBi, _onChiBi);
    ZOV_CARD_FIELD(bool, CanChiBi, _canChiBi);
    ZOV_CARD_FIELD(bool, IsZhuzhen, _isZhuzhen);
    ZOV_CARD_FIELD(uint32_t, newequipatk, _newequipatk);
    ZOV_CARD_FIELD(uint32_t, newequipdef, _newequipdef);
    ZOV_CARD_FIELD(uint32_t, newequiphp, _newequiphp);

  public:
    // The per-line-up flags, four bytes.
    void setInteam(const uint8_t* flags);
    const uint8_t* getInteam() const { return _inteam; }
    void setGearWorn(const uint32_t* worn);
    const uint32_t* getGearWorn() const { return _gearWorn; }

    // Values derived from the card's `unitdata` row.
    uint32_t getQuality() const;
    uint32_t getCommandNum() const;
    // The selling price: half the upgrade plan's total money at this level.
    uint32_t getPrice() const;
    // The experience the card gives as development material: its row's
    // baseExp plus three quarters of its acuexp, a fifth more when it shares
    // the element of the card being developed.
    uint32_t getDeveContriExp() const;
    // The stats without the card's own new-equipment part (0 when that part
    // is not smaller than the total).
    uint32_t getMainAtk() const;
    uint32_t getMainDef() const;
    uint32_t getMainHp() const;
    // Fight points of the new-equipment part, summed in single precision.
    uint32_t getEquipFighting() const;
    uint32_t getFightingCapacityWithNE() const;
    // The rage cost of the hero's active skill; also cached.
    uint32_t getHeroSkillAnger();

  private:
    const pb::unitdata_data& row() const;

    uint32_t _heroSkillAnger = 0;
    uint32_t _gearWorn[6] = {};
    uint8_t _inteam[4] = {};
};

#undef ZOV_CARD_FIELD
