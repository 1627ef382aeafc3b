#pragma once
// The team-wide passive skills of one side: for every unit, the passives its
// stars grant and those its equipment grants.
#include <cstdint>
#include <map>
#include <vector>

class TeamManager {
  public:
    using SkillMap = std::map<uint32_t, std::vector<uint32_t>>;  // unit id -> skill ids

    void setStarSkills(uint32_t unitId, std::vector<uint32_t> skills) {
        _starSkills[unitId] = std::move(skills);
    }
    void setEquipSkills(uint32_t unitId, std::vector<uint32_t> skills) {
        _equipSkills[unitId] = std::move(skills);
    }
    const SkillMap& getStarSkills() const { return _starSkills; }
    const SkillMap& getEquipSkills() const { return _equipSkills; }
    // The side's team passives: each unit's evolution passives, then its
    // equipment passives, by unit id.
    SkillMap getPassiveSkills() const {
        SkillMap all = _starSkills;
        for (const auto& [unitId, skills] : _equipSkills) {
            std::vector<uint32_t>& list = all[unitId];
            list.insert(list.end(), skills.begin(), skills.end());
        }
        return all;
    }
    void clear() {
        _starSkills.clear();
        _equipSkills.clear();
    }

  private:
    SkillMap _starSkills;
    SkillMap _equipSkills;
};
