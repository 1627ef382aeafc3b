#pragma once
// One item instance: a copy of the item's server record together with its
// `itemlistdata` row, with the table-driven answers about equipment and
// treasures (an attribute at the item's level, the experience inside its
// level, the skills it grants). Held by the item bag; main thread only.
#include <cstdint>
#include <vector>

#include "message.pb.h"

namespace pb {
class itemlistdata_data;
class equipmentdata_equipment;
}  // namespace pb

// The 24-byte item entry of another player's card details.
#pragma pack(push, 1)
struct stObjectDataInfo {
    uint32_t baseid;      // `itemlistdata` id; 0 marks an empty entry
    uint32_t num;         // item count
    uint64_t ownerid;     // the card that wears the item
    uint32_t equipid;     // `equipmentdata` id
    uint32_t equiplevel;  // item level
};
#pragma pack(pop)
static_assert(sizeof(stObjectDataInfo) == 24, "an item entry is 24 bytes on the wire");

// An int underneath: a number from a table or a script that names no property
// is still a value of the type (and reads as none).
enum PROPERTY_TYPE : int {
    PROPERTY_LIFE = 0,
    PROPERTY_ATTACK = 1,
    PROPERTY_DEFENCE = 2,
    PROPERTY_CRITICAL = 3,
    PROPERTY_CRITICAL_DEFENCE = 4,
    PROPERTY_HIT = 5,
    PROPERTY_DODGE = 6,
    PROPERTY_SKILL_POINTS = 7,
};

class zObject {
  public:
    static constexpr uint32_t kTreasureType = 9;

    // The row is the record's own `itemlistdata` row; base() looks it up again
    // on each call, since a later record may carry another base id.
    zObject(const msg::t_Object& info, const pb::itemlistdata_data& row);
    explicit zObject(const stObjectDataInfo& entry);
    virtual ~zObject();

    uint32_t baseid() const { return info.baseid(); }
    uint64_t thisid() const { return info.thisid(); }
    // The `itemlistdata` row of the base id, looked up on each call.
    const pb::itemlistdata_data& base() const;
    void updateInfo(const msg::t_Object& record) { info = record; }

    // The `equipmentdata` row of the record's equip id; the all-zero row (and
    // "zObject error" in the log) for id 0.
    const pb::equipmentdata_equipment& equipData() const;
    double getEquipProperty(PROPERTY_TYPE type) const;
    uint32_t getEquipExp() const;
    static std::vector<uint32_t> getEquipSkills(const msg::t_Object& record);
    std::vector<uint32_t> getEquipSkills() const { return getEquipSkills(info); }

    static void destroy(zObject*& object);
    // True when the `equipmentdata` row with that id has a `main_ability_type`
    // above 9: its attributes are integer columns (the bag asks the same).
    static bool tableDataIsInt(int baseId);

    msg::t_Object info;
};
