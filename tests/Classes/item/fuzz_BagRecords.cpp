// The bag's refresh and remove records as they arrive: any bytes. Byte 0
// picks the flavour: even files the rest as a msg::RefreshObject; odd files
// it, then takes the same bytes as a msg::RemoveObject. Then every display
// list, tab, fragment and rule query runs over what was filed, and the bag is
// destroyed, so a record can neither break an index nor leak an object.
#include <cstddef>
#include <cstdint>

#include "NewEquipManager.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "support/TableLoad.h"
#include "unithandbook.pb.h"

namespace {

void loadTables() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    ZovTest::loadTable(tbx::itemlistdata(), R"(
        datas { tbxid: 900 type: 1 addMax: 99 sortValue: 3 biaoQian: 1 redPointItem: 1 }
        datas { tbxid: 901 type: 9 addMax: 1 sortValue: 5 biaoQian: 2 }
        datas { tbxid: 902 type: 25 addMax: 1 sortValue: 4 biaoQian: 999 }
        datas { tbxid: 903 type: 12 addMax: 999 sortValue: 1 biaoQian: 4 })");
    ZovTest::loadTable(tbx::equipmentdata(), R"(
        datas { tbxid: 901 equip_type: 4 equip_place: 1 equip_part: '[{"id":900,"num":2}]' })");
    ZovTest::loadTable(tbx::unithandbook(), "datas { tbxid: 903 id: 903 baseid: 501 exchange: 4 }");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    loadTables();
    Package* bag = Package::instance();
    msg::RefreshObject refresh;
    if (refresh.ParseFromArray(data + 1, static_cast<int>(size - 1))) {
        for (const msg::t_Object& object : refresh.objs()) {
            bag->updateObject(object);
        }
    }
    if (data[0] % 2 == 1) {
        msg::RemoveObject removal;
        if (removal.ParseFromArray(data + 1, static_cast<int>(size - 1))) {
            for (uint64_t id : removal.ids()) {
                bag->remove(id);
            }
        }
    }
    bag->setNeedUpdateShowItems(true);
    for (int tab : {0, 1, 2, 999}) {
        const int count = bag->getItemNumByPage(tab);
        for (int i = 0; i <= count; ++i) {
            bag->getShowItemByPageAndIndex(tab, i);
        }
    }
    bag->getShowItemNum(9);
    bag->getItemRedPoint();
    bag->getChipsNum();
    bag->sortEquipmentByOwner();
    bag->sortForShowEquip();
    bag->getOneKeyMaterials();
    for (const auto& entry : bag->getItems()) {
        bag->checkCanLevelup(entry.second);
        bag->checkItemCapacity(entry.second->baseid());
    }
    Package::destroy();
    NewEquipManager::destroy();
    return 0;
}
