#pragma once
// The money tree's binary commands: the state request, one shake, and the
// state the server answers with.
#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// 2179: asks for the money-tree state; header only.
struct stReqMoneyTreeData : CmdBase<131, 8> {};
static_assert(stReqMoneyTreeData::ID == 2179 && sizeof(stReqMoneyTreeData) == 10, "2179 layout");

// 2180: shakes left at 10 and shakes made today at 14, both signed.
struct stRefreshMoneyTreeData : CmdBase<132, 8> {
    int32_t coolTime;
    int32_t usedTimes;
};
static_assert(stRefreshMoneyTreeData::ID == 2180 && sizeof(stRefreshMoneyTreeData) == 18, "2180 layout");

// 2181: one shake; header only.
struct stReqMoneyTree : CmdBase<133, 8> {};
static_assert(stReqMoneyTree::ID == 2181 && sizeof(stReqMoneyTree) == 10, "2181 layout");

#pragma pack(pop)

}  // namespace Cmd
