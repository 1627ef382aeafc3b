#pragma once
// The 230-byte card record of the binary protocol (`Cmd::CardData`), decoded
// field by field from its little-endian bytes: the wire is packed and
// unaligned, so the record is never cast onto the bytes. See FORMAT.md.
#include <cstddef>
#include <cstdint>

#include "RecordReader.h"

namespace Cmd {

struct CardData {
    static constexpr size_t kSize = 230;

    uint64_t thisid = 0;
    uint32_t baseid = 0;
    uint64_t getTime = 0;
    uint64_t exp = 0;
    uint32_t level = 0;
    uint32_t maxhp = 0;
    uint32_t attack = 0;
    uint32_t defend = 0;
    uint32_t attacktimes = 0;
    uint32_t critical = 0;
    uint32_t dodge = 0;
    uint32_t tough = 0;
    uint32_t acc = 0;
    uint8_t newflag = 0;
    uint8_t lock = 0;
    uint32_t state = 0;  // 1 while deployed in a line-up
    uint32_t star = 0;
    uint64_t acuexp = 0;
    uint32_t equipLevel = 0;
    uint8_t inteam[4] = {};  // per line-up 0 to 3: nonzero when the card stands in it
    uint32_t sp = 0;
    uint32_t maxhpEquip = 0, attackEquip = 0, defendEquip = 0, criticalEquip = 0, dodgeEquip = 0,
             toughEquip = 0, accEquip = 0;
    uint32_t maxhpBody = 0, attackBody = 0, defendBody = 0, criticalBody = 0, dodgeBody = 0, toughBody = 0,
             accBody = 0;
    uint32_t fightingCapacity = 0;
    uint32_t maxhpSkill = 0, attackSkill = 0, defenseSkill = 0, criticalSkill = 0, dodgeSkill = 0,
             toughSkill = 0, accSkill = 0, spSkill = 0, attacktimeSkill = 0;
    uint32_t gearWorn[6] = {};  // per gear slot: nonzero when the slot holds its item
    uint32_t upgradeSkill = 0;
    uint32_t newequipatk = 0;  // the parts of attack, defend and maxhp from new equipment
    uint32_t newequipdef = 0;
    uint32_t newequiphp = 0;

    // Reads one record at the reader's position; false (the reader failed)
    // when fewer than kSize bytes are left.
    bool read(Zov::RecordReader& in);
    // The record's bytes, for tests and the loopback servers.
    void write(Zov::RecordWriter& out, size_t at) const;
};

}  // namespace Cmd
