#pragma once
// The skills an equipment piece grants at its level, read from its
// `equipmentdata` row. Shared by the item bag and the battle rules, so the
// battle reads the rule without the item objects.
#include <cstdint>
#include <vector>

namespace tbx {

// The skills of `equipmentdata` row equipId at the item level, in order: every
// "skill,level" entry of `activate_nature` (";"-separated) whose level is
// reached, then `add_nature`: with `add_max` set only at `equip_level_max`,
// otherwise from `add_lvneed` on when it is not 0. A missing row grants none.
std::vector<uint32_t> equipSkills(uint32_t equipId, uint32_t level);

}  // namespace tbx
