/*
 * Answers questions about one item by joining the record in `info` with table rows found through
 * the ids it carries. No row is kept between calls, so a record swapped in by updateInfo counts
 * from the next question on. The base id picks the item row and decides between integer and
 * fractional columns, while the equip id picks the equipment row that supplies the values.
 */
#include "zObject.h"

#include <algorithm>
#include <cstdlib>

#include "EquipSkills.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistupgrade.pb.h"

namespace {

const pb::equipmentdata_equipment& equipRow(uint32_t equipId) {
    if (equipId == 0) {
        TRACE("zObject error");
    }
    return tbx::equipmentdata(equipId);
}

}  // namespace

bool zObject::tableDataIsInt(int baseId) {
    return tbx::equipmentdata(static_cast<unsigned int>(baseId)).main_ability_type() > 9;
}

zObject::zObject(const msg::t_Object& record, const pb::itemlistdata_data& /*row*/) : info(record) {}

// Only these five fields are filled; the others keep their message defaults, so there is no
// instance id or experience to read from such an item.
zObject::zObject(const stObjectDataInfo& entry) {
    info.set_baseid(entry.baseid);
    info.set_num(entry.num);
    info.set_ownerid(entry.ownerid);
    info.mutable_equipdata()->set_equipid(entry.equipid);
    info.mutable_equipdata()->set_equiplevel(entry.equiplevel);
}

zObject::~zObject() = default;

const pb::itemlistdata_data& zObject::base() const {
    return tbx::itemlistdata(info.baseid());
}

const pb::equipmentdata_equipment& zObject::equipData() const {
    return equipRow(info.equipdata().equipid());
}

double zObject::getEquipProperty(PROPERTY_TYPE type) const {
    const bool isInt = tableDataIsInt(static_cast<int>(info.baseid()));
    const pb::equipmentdata_equipment& row = equipData();
    const uint32_t level = info.equipdata().equiplevel();
    double growth = 0.0;
    if (isInt) {
        // The product is cut to 32 bits before it is widened, so an integer attribute grows in
        // whole steps: level 10 with a growth of 25 adds 250.
        growth = static_cast<double>(static_cast<uint32_t>(level * row.grow_int()));
    } else {
        growth = static_cast<double>(static_cast<float>(level) * row.equip_ability_grow());
    }
    double base = 0.0;
    // Life, attack and defence return the growth even over a base of 0. The other attributes count
    // as absent then: with a growth of 250, attack base 0 gives 250 but hit base 0 gives 0.
    bool zeroWhenNoBase = true;
    switch (type) {
        case PROPERTY_LIFE:
            base = isInt ? row.equip_hp_int() : row.equip_hp();
            zeroWhenNoBase = false;
            break;
        case PROPERTY_ATTACK:
            base = isInt ? row.equip_atk_int() : row.equip_atk();
            zeroWhenNoBase = false;
            break;
        case PROPERTY_DEFENCE:
            base = isInt ? row.equip_def_int() : row.equip_def();
            zeroWhenNoBase = false;
            break;
        case PROPERTY_CRITICAL:
            base = row.equip_cri();
            break;
        case PROPERTY_CRITICAL_DEFENCE:
            base = row.equip_cridef();
            break;
        case PROPERTY_HIT:
            base = row.equip_hit();
            break;
        case PROPERTY_DODGE:
            base = row.equip_dodge();
            break;
        case PROPERTY_SKILL_POINTS:
            base = row.equip_sp();
            break;
        default:
            return 0.0;
    }
    if (zeroWhenNoBase && base == 0.0) {
        return 0.0;
    }
    return base + growth;
}

// Pays the cost of one level after another out of the total experience and returns what is left
// inside the first level it cannot pay. With 250 and costs of 100, 120 and 200 the rest runs 150,
// 30, and 30 is returned. A total that pays for every level up to the maximum gives 0.
uint32_t zObject::getEquipExp() const {
    if (base().type() != kTreasureType) {
        return 0;
    }
    const uint32_t plan = equipData().equip_grow_id();
    uint32_t exp = info.equipdata().equipexp();
    // Upgrade rows are keyed plan x 10000 + level, so a level past 9999 would
    // read another plan's rows: the walk ends there, whatever the server says.
    const uint32_t maxLevel = std::min<uint32_t>(info.equipdata().equipmaxlevel(), 9999u);
    for (uint32_t level = 1; level <= maxLevel; ++level) {
        if (exp == 0) {
            return 0;  // nothing left: every later level gives 0 as well
        }
        const uint32_t id = plan * 10000u + static_cast<uint32_t>(level);
        const uint32_t cost = tbx::itemlistupgrade(id).exp();
        if (exp < cost) {
            return exp;
        }
        exp -= cost;
    }
    return 0;
}

std::vector<uint32_t> zObject::getEquipSkills(const msg::t_Object& record) {
    equipRow(record.equipdata().equipid());  // traces a record without equipment
    return tbx::equipSkills(record.equipdata().equipid(), record.equipdata().equiplevel());
}

// Takes the pointer by reference so that the caller's own variable ends up null; a null pointer is
// accepted, but other copies of the pointer are left dangling.
void zObject::destroy(zObject*& object) {
    delete object;
    object = nullptr;
}
