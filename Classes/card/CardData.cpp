/*
 * Decodes and encodes one card record, field by field. read takes the values in wire order from a
 * reader that moves on by itself, while write puts each one at a fixed offset from the start it is
 * given. The two must agree on order and widths: a field moved or resized in one alone shifts what
 * the other side sees from there on.
 */
#include "CardData.h"

namespace Cmd {

bool CardData::read(Zov::RecordReader& in) {
    // Checked up front, so a short record fails the reader before any field is overwritten and the
    // card keeps its old values.
    if (in.remaining() < kSize) {
        in.fail();
        return false;
    }
    thisid = in.u64();
    baseid = in.u32();
    getTime = in.u64();
    exp = in.u64();
    level = in.u32();
    maxhp = in.u32();
    attack = in.u32();
    defend = in.u32();
    attacktimes = in.u32();
    critical = in.u32();
    dodge = in.u32();
    tough = in.u32();
    acc = in.u32();
    newflag = in.u8();
    lock = in.u8();
    state = in.u32();
    star = in.u32();
    acuexp = in.u64();
    equipLevel = in.u32();
    for (uint8_t& flag : inteam) {
        flag = in.u8();
    }
    sp = in.u32();
    // The order of this list is the wire order, 24 values of four bytes each; write repeats it in
    // its parts array.
    for (uint32_t* part :
         {&maxhpEquip,    &attackEquip, &defendEquip,      &criticalEquip, &dodgeEquip,   &toughEquip,
          &accEquip,      &maxhpBody,   &attackBody,       &defendBody,    &criticalBody, &dodgeBody,
          &toughBody,     &accBody,     &fightingCapacity, &maxhpSkill,    &attackSkill,  &defenseSkill,
          &criticalSkill, &dodgeSkill,  &toughSkill,       &accSkill,      &spSkill,      &attacktimeSkill}) {
        *part = in.u32();
    }
    for (uint32_t& worn : gearWorn) {
        worn = in.u32();
    }
    upgradeSkill = in.u32();
    newequipatk = in.u32();
    newequipdef = in.u32();
    newequiphp = in.u32();
    return in.ok();
}

void CardData::write(Zov::RecordWriter& out, size_t at) const {
    out.u64(at + 0, thisid).u32(at + 8, baseid).u64(at + 12, getTime).u64(at + 20, exp).u32(at + 28, level);
    out.u32(at + 32, maxhp).u32(at + 36, attack).u32(at + 40, defend).u32(at + 44, attacktimes);
    out.u32(at + 48, critical).u32(at + 52, dodge).u32(at + 56, tough).u32(at + 60, acc);
    out.u8(at + 64, newflag).u8(at + 65, lock).u32(at + 66, state).u32(at + 70, star).u64(at + 74, acuexp);
    out.u32(at + 82, equipLevel);
    for (size_t i = 0; i < 4; ++i) {
        out.u8(at + 86 + i, inteam[i]);
    }
    out.u32(at + 90, sp);
    const uint32_t parts[] = {maxhpEquip,   attackEquip, defendEquip,  criticalEquip,  dodgeEquip,
                              toughEquip,   accEquip,    maxhpBody,    attackBody,     defendBody,
                              criticalBody, dodgeBody,   toughBody,    accBody,        fightingCapacity,
                              maxhpSkill,   attackSkill, defenseSkill, criticalSkill,  dodgeSkill,
                              toughSkill,   accSkill,    spSkill,      attacktimeSkill};
    for (size_t i = 0; i < sizeof(parts) / sizeof(parts[0]); ++i) {
        // The parts fill offsets 94 to 189: fightingCapacity, at index 14, lands at 94 + 4 * 14 =
        // 150, and the gear slots follow at 190.
        out.u32(at + 94 + 4 * i, parts[i]);
    }
    for (size_t i = 0; i < 6; ++i) {
        out.u32(at + 190 + 4 * i, gearWorn[i]);
    }
    out.u32(at + 214, upgradeSkill).u32(at + 218, newequipatk).u32(at + 222, newequipdef);
    out.u32(at + 226, newequiphp);
}

}  // namespace Cmd
