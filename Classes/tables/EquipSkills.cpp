/*
 * Works out an equipment piece's skills by testing its level against the thresholds in its table
 * row, first the listed entries, then the additional one.
 */
#include "EquipSkills.h"

#include <cstdlib>
#include <string>

#include "TableCatalogue.h"
#include "TableLists.h"
#include "equipmentdata.pb.h"

namespace tbx {

std::vector<uint32_t> equipSkills(uint32_t equipId, uint32_t level) {
    std::vector<uint32_t> skills;
    const pb::equipmentdata_equipment& row = equipmentdata(equipId);
    for (const std::vector<std::string>& parts : listEntries(row.activate_nature(), ";", ",")) {
        if (parts.size() != 2) {
            continue;
        }
        const uint32_t skill = itemUnsigned(parts[0]);
        const uint32_t needed = itemUnsigned(parts[1]);
        // With "101,5;102,10" at level 7, 5 is reached and 10 is not, so only 101 is added.
        if (level >= needed) {
            skills.push_back(skill);
        }
    }
    if (row.add_max() != 0) {
        // At any other level nothing is added here, and add_lvneed is not consulted.
        if (level == row.equip_level_max()) {
            skills.push_back(row.add_nature());
        }
    } else if (level >= row.add_lvneed() && row.add_nature() != 0) {
        skills.push_back(row.add_nature());
    }
    return skills;
}

}  // namespace tbx
