#include "EquipSkills.h"

#include <cstdlib>
#include <string>

#include "StringUtil.h"
#include "TableCatalogue.h"
#include "equipmentdata.pb.h"

namespace tbx {

std::vector<uint32_t> equipSkills(uint32_t equipId, uint32_t level) {
    std::vector<uint32_t> skills;
    const pb::equipmentdata_equipment& row = equipmentdata(equipId);
    for (const std::string& entry : StringUtil::split(row.activate_nature(), ";")) {
        const std::vector<std::string> parts = StringUtil::split(entry, ",");
        if (parts.size() != 2) {
            continue;
        }
        const uint32_t skill = static_cast<uint32_t>(std::atoi(parts[0].c_str()));
        const uint32_t needed = static_cast<uint32_t>(std::atoi(parts[1].c_str()));
        if (level >= needed) {
            skills.push_back(skill);
        }
    }
    if (row.add_max() != 0) {
        if (level == row.equip_level_max()) {
            skills.push_back(row.add_nature());
        }
    } else if (level >= row.add_lvneed() && row.add_nature() != 0) {
        skills.push_back(row.add_nature());
    }
    return skills;
}

}  // namespace tbx
