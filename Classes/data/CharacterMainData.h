#pragma once
// The player's main record as the gateway sends it after login: 105 packed
// little-endian bytes at offset 10 of command 2142 (`Cmd::stDataCharacterMain`),
// right after the 10-byte command header.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)
struct CharacterMainData {
    uint64_t charid;            // player id; its decimal text keys the per-player settings
    char name[33];              // UTF-8, NUL-terminated
    uint32_t level;             // player level
    uint32_t exp;               // experience inside the current level
    uint32_t spare1;            // not read
    uint32_t money;             // coin balance
    uint32_t spare2;            // not read; diamonds come through massive::RetGoldInfo
    uint32_t strength;          // current stamina
    uint32_t spare3;            // not read
    uint32_t spare4;            // not read
    uint64_t exploit;           // merit
    uint32_t recruitNum;        // recruit tokens
    uint32_t isTestVersion;     // 1 marks a test account
    uint32_t buyStrengthTimes;  // stamina purchases still available today
    uint32_t vipLevel;          // VIP level
    uint32_t buQuanEquipLv;     // level up to which the one-key equipment fill may raise gear
    uint32_t mirraVipState;     // 16 no membership information; 1 super member; 2 member

    // The name, never read past its 33 bytes.
    std::string nameText() const { return std::string(name, strnlen(name, sizeof(name))); }
};
#pragma pack(pop)
static_assert(sizeof(CharacterMainData) == 105, "the main record is 105 bytes on the wire");

#pragma pack(push, 1)
// Command 2142: the header and the record; its name at 18, isTestVersion at 95.
struct stDataCharacterMain : CmdBase<94, 8> {
    static constexpr size_t kDataOffset = 10;
    static constexpr uint32_t kMainDataSize = sizeof(CharacterMainData);
    static constexpr size_t kSize = kDataOffset + kMainDataSize;
    static constexpr uint32_t kMinSize = kSize;
    uint8_t mainData[kMainDataSize];

    // Copies the record out of a received command; false (nothing copied) when
    // the command is shorter than header and record.
    static bool read(const void* bytes, size_t length, CharacterMainData& out) {
        if (bytes == nullptr || length < kSize) {
            return false;
        }
        std::memcpy(&out, static_cast<const uint8_t*>(bytes) + kDataOffset, sizeof(out));
        return true;
    }
};
#pragma pack(pop)
static_assert(stDataCharacterMain::ID == 2142 && sizeof(stDataCharacterMain) == 115, "2142 layout");
static_assert(stDataCharacterMain::kDataOffset + offsetof(CharacterMainData, name) == 18 &&
                  stDataCharacterMain::kDataOffset + offsetof(CharacterMainData, isTestVersion) == 95,
              "the name at 18, isTestVersion at 95");

}  // namespace Cmd
