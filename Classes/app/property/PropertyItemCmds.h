#pragma once
// The binary records of the player-property handler's item and hero growth
// replies. Each names the least length it is read at (`kMinSize`); the
// dispatcher refuses a shorter command, so no field is read past what arrived.
#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// 2026: a hero's gear changed; only the header is read.
struct stLevelupEffect : CmdBase<234, 7> {};
static_assert(stLevelupEffect::ID == 2026, "2026 id");

// 2028: hero souls were resolved; only the header is read.
struct stDecomposeEffect : CmdBase<236, 7> {};
static_assert(stDecomposeEffect::ID == 2028, "2028 id");

// 2029: a gear advancement: the hero's 230-byte card record before it at 10,
// after it at 240.
struct stEquipLevelup : CmdBase<237, 7> {
    static constexpr uint32_t kMinSize = 470;
    static constexpr size_t kBeforeOffset = 10;
    static constexpr size_t kAfterOffset = 240;
    uint8_t before[230];
    uint8_t after[230];
};
static_assert(stEquipLevelup::ID == 2029 && sizeof(stEquipLevelup) == 470, "2029 layout");

#pragma pack(pop)

}  // namespace Cmd
