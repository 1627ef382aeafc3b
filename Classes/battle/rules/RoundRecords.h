#pragma once
// Records of the round flow: the phases of a round, the star board, the
// revive offer, the area change and the end of the battle.
#include <cstdint>

#include "BaseActionCmd.h"
#include "SkillRecords.h"

constexpr uint32_t ACTION_TYPE_CHANGE_AREA = 1007;
constexpr uint32_t ACTION_TYPE_PLAYER_ROUND_END = 1008;
constexpr uint32_t ACTION_TYPE_NPC_ROUND_END = 1009;
constexpr uint32_t ACTION_TYPE_SHOW_SKILL_EFFECT = 1011;
constexpr uint32_t ACTION_TYPE_PLAYER_ATTACK_END = 1017;
constexpr uint32_t ACTION_TYPE_BUFF_REFRESH = 1018;
constexpr uint32_t ACTION_TYPE_NPC_ROUND_START = 1021;
constexpr uint32_t ACTION_TYPE_BATTLE_END = 1022;
constexpr uint32_t ACTION_TYPE_ACTION_DEAD_INFO = 1024;
constexpr uint32_t ACTION_TYPE_SKILL_WARNING = 1026;
constexpr uint32_t ACTION_TYPE_BATTLE_VERIFY_FAIL = 1034;
constexpr uint32_t ACTION_TYPE_SHOW_SKILL_AREA_WARNING = 1036;
constexpr uint32_t ACTION_TYPE_RELIVE = 1047;

// The star board shown after an attack or a skill that killed heroes: 1 to 3.
struct stActionDeadInfo : BaseActionCmd {
    stActionDeadInfo() : BaseActionCmd(ACTION_TYPE_ACTION_DEAD_INFO, "stActionDeadInfo") {}
    uint16_t starCount = 0;
};

// The fight of an area is decided: move on to the next area, or end.
struct stChangeAreaData : BaseActionCmd {
    stChangeAreaData() : BaseActionCmd(ACTION_TYPE_CHANGE_AREA, "stChangeAreaData") {}
    uint8_t nextArea = 0;  // 1: the next area's type is 0, or there is none
    uint8_t gameOver = 0;
    uint8_t win = 0;
};

struct stClientPlayerRoundEnd : BaseActionCmd {
    stClientPlayerRoundEnd() : BaseActionCmd(ACTION_TYPE_PLAYER_ROUND_END, "stClientPlayerRoundEnd") {}
};

struct stClientNpcRoundEnd : BaseActionCmd {
    stClientNpcRoundEnd() : BaseActionCmd(ACTION_TYPE_NPC_ROUND_END, "stClientNpcRoundEnd") {}
};

struct stPlayerAttackEnd : BaseActionCmd {
    stPlayerAttackEnd() : BaseActionCmd(ACTION_TYPE_PLAYER_ATTACK_END, "stPlayerAttackEnd") {}
};

// The side whose buff rounds the view counts down: 2 the player's, 1 the NPC's.
struct stClientBuffRefresh : BaseActionCmd {
    stClientBuffRefresh() : BaseActionCmd(ACTION_TYPE_BUFF_REFRESH, "stClientBuffRefresh") {}
    uint32_t side = 0;
};

struct stNpcRoundStart : BaseActionCmd {
    stNpcRoundStart() : BaseActionCmd(ACTION_TYPE_NPC_ROUND_START, "stNpcRoundStart") {}
};

struct stBattleEnd : BaseActionCmd {
    stBattleEnd() : BaseActionCmd(ACTION_TYPE_BATTLE_END, "stBattleEnd") {}
};

// The player's side is wiped out on a stage that may continue.
struct stRelive : BaseActionCmd {
    stRelive() : BaseActionCmd(ACTION_TYPE_RELIVE, "stRelive") {}
};

// The area an automatic skill is about to hit, shown before the release.
struct stClientShowSkillEffect : BaseActionCmd {
    stClientShowSkillEffect()
        : BaseActionCmd(ACTION_TYPE_SHOW_SKILL_EFFECT, "ACTION_TYPE_SHOW_SKILL_EFFECT") {}
    stClientSkillEffect effect;
};

// The area of a skill a script announces.
struct stSkillWarning : BaseActionCmd {
    stSkillWarning() : BaseActionCmd(ACTION_TYPE_SKILL_WARNING, "ACTION_TYPE_SKILL_WARNING") {}
    stClientSkillEffect effect;
};

// The area of an enemy skill that is ready.
struct stClientSkillAreaWarning : BaseActionCmd {
    stClientSkillAreaWarning()
        : BaseActionCmd(ACTION_TYPE_SHOW_SKILL_AREA_WARNING, "ACTION_TYPE_SHOW_SKILL_AREA_WARNING") {}
    stClientSkillEffect effect;
};
