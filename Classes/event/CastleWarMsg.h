#pragma once
// The events of a siege that each want a full-screen popup, as the popup
// queue (CastleWarControl) keeps them until their turn. The queue owns every
// message handed to it.
#include <cstdint>

#include "battle.pb.h"

class BaseCastleMsg {
  public:
    enum Type : uint32_t {
        Fight = 1,     // a fight result
        Dead = 2,      // the player's troops were destroyed
        Wait = 3,      // the attack cooldown
        FarmDead = 4,  // the lumber yard was lost while cutting wood
    };

    explicit BaseCastleMsg(uint32_t type) : _type(type) {}
    virtual ~BaseCastleMsg() = default;
    BaseCastleMsg(const BaseCastleMsg&) = delete;
    BaseCastleMsg& operator=(const BaseCastleMsg&) = delete;

    virtual uint32_t getType() const { return _type; }
    virtual void setType(uint32_t type) { _type = type; }

  private:
    uint32_t _type;
};

class CastleFightMsg : public BaseCastleMsg {
  public:
    explicit CastleFightMsg(const battle::CityBattleAttackRet& attackRet) : BaseCastleMsg(Fight) {
        _attackRet.CopyFrom(attackRet);
    }
    const battle::CityBattleAttackRet& getAttackRet() const { return _attackRet; }

  private:
    battle::CityBattleAttackRet _attackRet;  // a whole copy
};

class CastleDeadMsg : public BaseCastleMsg {
  public:
    CastleDeadMsg() : BaseCastleMsg(Dead) {}
    // A skipped death opens nothing: the player was revived meanwhile.
    bool isSkipped() const { return _skipped; }
    void setSkipped(bool skipped) { _skipped = skipped; }

  private:
    bool _skipped = false;
};

class CastleWaitMsg : public BaseCastleMsg {
  public:
    explicit CastleWaitMsg(uint32_t leftAttackTime) : BaseCastleMsg(Wait), _leftAttackTime(leftAttackTime) {}
    uint32_t getLeftAttackTime() const { return _leftAttackTime; }

  private:
    uint32_t _leftAttackTime;  // kept; the popup counts from the design table
};

class CastleFarmDeadMsg : public BaseCastleMsg {
  public:
    explicit CastleFarmDeadMsg(uint32_t woodNum) : BaseCastleMsg(FarmDead), _woodNum(woodNum) {}
    uint32_t getWoodNum() const { return _woodNum; }

  private:
    uint32_t _woodNum;
};
