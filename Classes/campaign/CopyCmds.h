#pragma once
// The binary records of the dungeon replies. Each names the least length it is
// read at (`kMinSize`); the dispatcher refuses a shorter command. Fields are
// read with the bounded record reader at the offsets below, and a count is
// clamped to the whole entries that arrived.
#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// 2039: u16 count at 10, then count entries of 21 bytes (stage, rounds, stars,
// 9 unread bytes).
struct stPassMapList : CmdBase<247, 7> {
    static constexpr uint32_t kMinSize = 12;
    static constexpr uint32_t kEntrySize = 21;
};
// 2040: stage, rounds, stars, attempts left, purchases left (u32 each from 10).
struct stPassMapOne : CmdBase<248, 7> {
    static constexpr uint32_t kMinSize = 30;
};
// 2041: u16 count at 10, then entries of 13 bytes (stage, left, buys, bought).
struct stEliteMapCount : CmdBase<249, 7> {
    static constexpr uint32_t kMinSize = 12;
    static constexpr uint32_t kEntrySize = 13;
};
// 2042: the reward of a stage battle; u16 item count at 100, pairs from 102.
struct stPassMapReward : CmdBase<250, 7> {
    static constexpr uint32_t kMinSize = 102;
};
// 2043: u16 count at 10, then 13-byte event-stage records.
struct stNotifyActivityMap : CmdBase<251, 7> {
    static constexpr uint32_t kMinSize = 12;
    static constexpr uint32_t kEntrySize = 13;
};
// 2044: u16 count at 10, then u32 stage ids.
struct stNotifyActivityEnd : CmdBase<252, 7> {
    static constexpr uint32_t kMinSize = 12;
};
// 2046: nothing is read.
struct stRaidNextTime : CmdBase<254, 7> {};
// 2047: the reward of a sweep; u16 item count at 95, pairs from 97.
struct stRaidMapReward : CmdBase<255, 7> {
    static constexpr uint32_t kMinSize = 97;
};
// 2048: a chapter chest: item id at 20, count at 24.
struct stMapPhaseReward : CmdBase<0, 8> {
    static constexpr uint32_t kMinSize = 28;
};

#pragma pack(pop)

static_assert(stPassMapList::ID == 2039 && stPassMapOne::ID == 2040 && stEliteMapCount::ID == 2041, "ids");
static_assert(stPassMapReward::ID == 2042 && stNotifyActivityMap::ID == 2043 &&
                  stNotifyActivityEnd::ID == 2044,
              "ids");
static_assert(stRaidNextTime::ID == 2046 && stRaidMapReward::ID == 2047 && stMapPhaseReward::ID == 2048,
              "ids");

}  // namespace Cmd
