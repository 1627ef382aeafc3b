#include "Package.h"

#include "TableCatalogue.h"
#include "equipmentdata.pb.h"

bool Package::tableDataIsInt(int baseId) {
    return tbx::equipmentdata(static_cast<unsigned int>(baseId)).main_ability_type() > 9;
}
