#pragma once
// The action records the battle state, the units and the buffs write. Each is
// created with its type and class name; the writer fills the fields and hands
// it to the battle's ActionSink.
#include <cstdint>
#include <map>
#include <vector>

#include "BaseActionCmd.h"
#include "BattleTypes.h"

enum ActionType : uint32_t {
    ACTION_TYPE_MOVE = 1001,
    ACTION_TYPE_ATTACK = 1002,
    ACTION_TYPE_DEAD = 1003,
    ACTION_TYPE_DISPLAY_MOVE_DATA = 1004,
    ACTION_TYPE_DISPLAY_COMB_COUNT = 1005,
    ACTION_TYPE_DELAY = 1006,
    ACTION_TYPE_SHIBAN_EFFECT = 1012,
    ACTION_TYPE_ITEM_COLLECT = 1013,
    ACTION_TYPE_MONEY_UPDATE = 1014,
    ACTION_TYPE_HP_RECOVER = 1015,
    ACTION_TYPE_CHANGE_SCOPE = 1016,
    ACTION_TYPE_ENERGY_UPDATE = 1019,
    ACTION_TYPE_EXCHANGE_POS = 1025,
    ACTION_TYPE_REMOVE_BUFF = 1031,
    ACTION_TYPE_CHANGE_SCOPE_ANI = 1033,
};

// A unit walks to its new tiles.
struct stMoveData : BaseActionCmd {
    stMoveData() : BaseActionCmd(ACTION_TYPE_MOVE, "stMoveData") {}
    uint32_t unitId = 0;
    PosList posList;  // the destination tiles
};

struct stDeadData : BaseActionCmd {
    stDeadData() : BaseActionCmd(ACTION_TYPE_DEAD, "stDeadData") {}
    uint32_t unitId = 0;
    uint32_t unitType = 0;  // SceneUnitType
};

// The move area of an enemy before it moves.
struct stDisplayMoveData : BaseActionCmd {
    stDisplayMoveData() : BaseActionCmd(ACTION_TYPE_DISPLAY_MOVE_DATA, "stDisplayMoveData") {}
    uint32_t unitId = 0;
    std::vector<PositionCloseInfo> infos;
};

// One combination shown by the combo display: the strikes one target would
// take.
struct stCombData {
    uint32_t unitId = 0;                                // the target
    uint32_t attackTimes = 0;                           // the attack times of all strikes on it
    std::map<uint32_t, std::vector<CombPos>> partners;  // attacker id -> its strikes, by direction
};

// One strike of a joint attack. HP and damage in whole points.
struct stAttackSingleData {
    uint32_t m_selfID = 0;
    uint32_t m_enemyID = 0;
    uint32_t m_attackTimes = 0;
    uint32_t m_attack = 0;
    uint32_t m_direction = 0;
    uint32_t m_hurtValue = 0;  // 0 on a miss
    uint32_t m_leftHp = 0;     // after the strike
    uint32_t m_wuxing = 0;
    float m_wuxingRatio = 1.0f;
    float m_combRatio = 1.0f;  // the running combo shown with this strike
    bool m_critical = false;
    bool m_miss = false;
    uint32_t posx = 0;  // the target tile struck
    uint32_t posy = 0;
};

// A joint attack: every strike on one target in one action.
struct stAttackData : BaseActionCmd {
    stAttackData() : BaseActionCmd(ACTION_TYPE_ATTACK, "stAttackData") {}
    uint32_t m_combCount = 0;         // the attack times of all strikes
    uint32_t m_attackRatioCount = 0;  // the strikes
    bool m_jifei = false;             // knocked flying
    int32_t m_offsetx = 0;            // the strikes' direction offsets summed, when knocked flying
    int32_t m_offsety = 0;
    uint32_t m_id = 0;  // the target
    std::vector<stAttackSingleData> m_dataArray;
};

struct stDisplayCombData : BaseActionCmd {
    stDisplayCombData() : BaseActionCmd(ACTION_TYPE_DISPLAY_COMB_COUNT, "stDisplayCombData") {}
    std::vector<stCombData> combs;
};

struct stDelayData : BaseActionCmd {
    stDelayData() : BaseActionCmd(ACTION_TYPE_DELAY, "stDelayData") {}
    uint32_t unitId = 0;
    float delay = 0.2f;  // seconds
};

// The drops of a dead enemy, shown as an item box at its tile.
struct stItemCollect : BaseActionCmd {
    stItemCollect() : BaseActionCmd(ACTION_TYPE_ITEM_COLLECT, "stItemCollect") {}
    int32_t x = 0;
    int32_t y = 0;
    std::multimap<uint32_t, uint32_t> items;  // item id -> count, one entry per drop
};

struct stMoneyUpdate : BaseActionCmd {
    stMoneyUpdate() : BaseActionCmd(ACTION_TYPE_MONEY_UPDATE, "stMoneyUpdate") {}
};

struct stChangeScope : BaseActionCmd {
    stChangeScope() : BaseActionCmd(ACTION_TYPE_CHANGE_SCOPE, "stChangeScope") {}
    uint32_t unitId = 0;
    int32_t scope = 0;  // the new attack scope code
    int32_t mode = 0;   // 0 absolute, 1 added, -1 subtracted
};

struct stExchangeInfo : BaseActionCmd {
    stExchangeInfo() : BaseActionCmd(ACTION_TYPE_EXCHANGE_POS, "stExchangeInfo") {}
    uint32_t unitId = 0;
    uint32_t otherId = 0;
};

struct stRemoveBuff : BaseActionCmd {
    stRemoveBuff() : BaseActionCmd(ACTION_TYPE_REMOVE_BUFF, "stRemoveBuff") {}
    uint32_t buffId = 0;
    uint32_t unitId = 0;
};

// The boss transformation before an absolute scope change.
struct stChangeScopeAni : BaseActionCmd {
    stChangeScopeAni() : BaseActionCmd(ACTION_TYPE_CHANGE_SCOPE_ANI, "stChangeScopeAni") {}
    uint32_t unitId = 0;
};

// A tile object placed, collected or broken.
struct stCollectByEntry : BaseActionCmd {
    enum Mode : uint32_t {
        kBroken = 0,     // an enemy stepped on it
        kCollected = 1,  // a hero picked it up
        kPlaced = 2,
    };
    stCollectByEntry() : BaseActionCmd(ACTION_TYPE_SHIBAN_EFFECT, "stCollectByEntry") {}
    uint32_t type = 0;  // GameBlockData::Type
    int32_t posx = 0;
    int32_t posy = 0;
    uint32_t mode = 0;
    uint32_t objectId = 0;
};

struct stHpChangeData {
    uint32_t unitId = 0;
    uint32_t amount = 0;  // healed, in whole HP
    uint32_t hp = 0;      // after the heal, in whole HP
};

struct stRecoverHp : BaseActionCmd {
    stRecoverHp() : BaseActionCmd(ACTION_TYPE_HP_RECOVER, "stRecoverHp") {}
    std::vector<stHpChangeData> changes;
};

struct stEnergyPoint {
    uint32_t unitId = 0;
    int32_t energy = 0;
};

struct stEnergyUpdate : BaseActionCmd {
    stEnergyUpdate() : BaseActionCmd(ACTION_TYPE_ENERGY_UPDATE, "stEnergyUpdate") {}
    std::vector<stEnergyPoint> points;
};
