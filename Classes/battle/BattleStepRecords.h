#pragma once
// The records the battle's action queue makes itself: the steps an attack
// (1002) is split into when it is pushed (1037-1044) and the script call
// before a death (1050), and the action types that only name a lock (1045,
// 1046). Each is created with its type and class name; the queue fills it.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ActionRecords.h"
#include "BaseActionCmd.h"

constexpr uint32_t ACTION_TYPE_ATTACK_PREPARE = 1037;
constexpr uint32_t ACTION_TYPE_ATTACK_RUSH = 1038;
constexpr uint32_t ACTION_TYPE_BATTLE_DEMAGE = 1039;
constexpr uint32_t ACTION_TYPE_UNIT_ATTACK_FINISH = 1040;
constexpr uint32_t ACTION_TYPE_ATTACK_RATIO = 1041;
constexpr uint32_t ACTION_TYPE_BATTLE_MULTIPLE_ATTACK = 1042;
constexpr uint32_t ACTION_TYPE_HIT_UNIT = 1043;    // no name: its lock is "unknow 1043"
constexpr uint32_t ACTION_TYPE_RESET_UNIT = 1044;  // no name
constexpr uint32_t ACTION_TYPE_LUA_CALL = 1045;    // a lock only: scripts and the heroes they place
constexpr uint32_t ACTION_TYPE_GAMELOST = 1046;    // a lock only: the defeat animation
constexpr uint32_t ACTION_TYPE_DEAD_LUA_CALL = 1050;

// One attacker jumps before its strike, with its attack shown or not.
struct stBattleAttackPrepare : BaseActionCmd {
    stBattleAttackPrepare() : BaseActionCmd(ACTION_TYPE_ATTACK_PREPARE, "stBattleAttackPrepare") {}
    static std::unique_ptr<stBattleAttackPrepare> create() {
        return std::make_unique<stBattleAttackPrepare>();
    }
    uint32_t unitId = 0;
    uint32_t attack = 0;
    uint8_t showNumber = 0;
};

// The attackers rush at the target, each in its direction (1-8).
struct stRushUnit : BaseActionCmd {
    stRushUnit() : BaseActionCmd(ACTION_TYPE_ATTACK_RUSH, "stRushUnit") {}
    static std::unique_ptr<stRushUnit> create() { return std::make_unique<stRushUnit>(); }
    std::map<uint32_t, uint32_t> units;  // attacker id -> direction
    uint32_t targetId = 0;
};

// The strikes land: damage numbers and the target's HP bar.
struct stBattleDemage : BaseActionCmd {
    stBattleDemage() : BaseActionCmd(ACTION_TYPE_BATTLE_DEMAGE, "stBattleDemage") {}
    static std::unique_ptr<stBattleDemage> create() { return std::make_unique<stBattleDemage>(); }
    std::vector<stAttackSingleData> strikes;
};

// The pause that ends an attack.
struct stUnitAttackFinish : BaseActionCmd {
    stUnitAttackFinish() : BaseActionCmd(ACTION_TYPE_UNIT_ATTACK_FINISH, "stUnitAttackFinish") {}
    static std::unique_ptr<stUnitAttackFinish> create() { return std::make_unique<stUnitAttackFinish>(); }
    float delay = 0.0f;  // seconds of queue time
    uint32_t unitId = 0;
};

// One hit of a combined attack: its combo ratio on the target and each
// attacker's attack growing from the last hit's ratio to this one's.
struct stAttackRatio : BaseActionCmd {
    struct Item {
        uint32_t attackerId = 0;
        uint32_t oldValue = 0;
        uint32_t newValue = 0;
    };
    stAttackRatio() : BaseActionCmd(ACTION_TYPE_ATTACK_RATIO, "stAttackRatio") {}
    static std::unique_ptr<stAttackRatio> create() { return std::make_unique<stAttackRatio>(); }
    float ratio = 1.0f;
    uint32_t unitId = 0;  // the target
    std::vector<Item> items;
};

// The end of a combined attack: the combo count and, when knocked flying,
// the target's flight.
struct stBattleMultipleAttack : BaseActionCmd {
    stBattleMultipleAttack() : BaseActionCmd(ACTION_TYPE_BATTLE_MULTIPLE_ATTACK, "stBattleMultipleAttack") {}
    static std::unique_ptr<stBattleMultipleAttack> create() {
        return std::make_unique<stBattleMultipleAttack>();
    }
    uint32_t hitCount = 0;
    uint32_t totalTimes = 0;
    uint32_t targetId = 0;
    int32_t knockX = 0;  // the strikes' direction offsets summed
    int32_t knockY = 0;
    uint8_t knockFlying = 0;
    std::vector<uint32_t> attackers;
};

// The target's hurt animation.
struct stHitUnit : BaseActionCmd {
    stHitUnit() : BaseActionCmd(ACTION_TYPE_HIT_UNIT, "stHitUnit") {}
    static std::unique_ptr<stHitUnit> create() { return std::make_unique<stHitUnit>(); }
    uint32_t unitId = 0;
};

// The attackers back to rest: fire ring and attack numbers off, normal size.
struct stResetUnit : BaseActionCmd {
    stResetUnit() : BaseActionCmd(ACTION_TYPE_RESET_UNIT, "stResetUnit") {}
    static std::unique_ptr<stResetUnit> create() { return std::make_unique<stResetUnit>(); }
    std::vector<uint32_t> units;
};

// The scripts hear of a death before it is shown.
struct stDeadLuaCall : BaseActionCmd {
    stDeadLuaCall() : BaseActionCmd(ACTION_TYPE_DEAD_LUA_CALL, "stDeadLuaCall") {}
    static std::unique_ptr<stDeadLuaCall> create() { return std::make_unique<stDeadLuaCall>(); }
    uint32_t baseUnitId = 0;  // the dead unit's `unitdata` id
};
