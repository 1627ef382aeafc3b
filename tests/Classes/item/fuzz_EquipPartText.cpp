// A treasure's `equip_part` text comes from a downloaded table: any bytes go
// into the equipment row, then the bag's forging check, the combine panel's
// fragment ring and the forging panel's material list read it, so no text can
// throw or fault.
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "ArtifactsCombine.h"
#include "EquipPromote.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "support/TableLoad.h"

namespace {

void loadTables() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    // Fuzzed texts are seldom UTF-8, which protobuf reports at every reload.
    google::protobuf::SetLogHandler(nullptr);
    ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
        datas { tbxid: 900 type: 1 addMax: 99 sortValue: 1 biaoQian: 1 }
        datas { tbxid: 950 type: 9 addMax: 1 level: 3 sortValue: 9 biaoQian: 1 })");
    ZovTest::loadWholeTable(tbx::equipmentdata(), R"(
        datas { tbxid: 950 equip_type: 1 equip_place: 1 equip_part: '[{"id":900,"num":2}]' })");
}

msg::t_Object record(uint64_t thisid, uint32_t baseid, uint32_t num) {
    msg::t_Object r;
    r.set_thisid(thisid);
    r.set_baseid(baseid);
    r.set_num(num);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loadTables();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ZovTest::editRow(tbx::equipmentdata(), 950,
                     [&](pb::equipmentdata_equipment& row) { row.set_equip_part(text); });
    Package* bag = Package::instance();
    msg::t_Object treasure = record(60, 950, 1);
    treasure.mutable_equipdata()->set_equipid(950);
    bag->updateObject(treasure);
    bag->updateObject(record(61, 900, 5));
    bag->checkCanLevelup(bag->getItemById(60));
    for (const uint32_t fragment : ArtifactsCombine::fragmentsOf(950)) {
        bag->checkItemCapacity(fragment);
    }
    for (const DaoJuInfo& material : EquipPromote::materialsOf(text)) {
        bag->checkItemNum(material.id);
    }
    Package::destroy();
    return 0;
}
