#pragma once
// Records of the round flow that the combat writes.
#include <cstdint>

#include "BaseActionCmd.h"

constexpr uint32_t ACTION_TYPE_ACTION_DEAD_INFO = 1024;

// The star board shown after an attack or a skill that killed heroes: 1 to 3.
struct stActionDeadInfo : BaseActionCmd {
    stActionDeadInfo() : BaseActionCmd(ACTION_TYPE_ACTION_DEAD_INFO, "stActionDeadInfo") {}
    uint16_t starCount = 0;
};
