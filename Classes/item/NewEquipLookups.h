#pragma once
// Lookups shared by the new-equipment store's two sources: a bag item by
// unique id and the equipment row of a piece. Internal to the item area.
#include <cstdint>

#include "Package.h"
#include "TableCatalogue.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistdata.pb.h"

namespace newequip {

// The bag item of that id, or null when it is gone (id 0 is never an item).
inline const zObject* bagItem(uint64_t id) {
    return id == 0 ? nullptr : Package::instance()->getItemById(id);
}

inline const pb::itemlistNewEquip_NewEquip& row(const zObject* object) {
    return tbx::itemlistNewEquip(object->baseid());
}

inline bool worn(const zObject* object) {
    return object->info.ne_ownerid() != 0;
}

}  // namespace newequip
