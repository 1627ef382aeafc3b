// The 2235 fragment record as it arrives: any bytes go to the treasure store,
// then every list and count is read back, so a record can neither read past
// its length nor leave an index that points nowhere.
#include <cstddef>
#include <cstdint>

#include "TableCatalogue.h"
#include "TreasureData.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "support/TableLoad.h"

namespace {

void loadTables() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    ZovTest::loadTable(tbx::itemlistdata(), R"(
        datas { tbxid: 500 item_id: 500 type: 9 level: 3 }
        datas { tbxid: 5001 item_id: 5001 type: 15 id: 500 }
        datas { tbxid: 5002 item_id: 5002 type: 15 id: 500 }
        datas { tbxid: 501 item_id: 501 type: 9 level: 2 }
        datas { tbxid: 5011 item_id: 5011 type: 15 id: 501 })");
    ZovTest::loadTable(tbx::equipmentdata(), R"(
        datas { tbxid: 500 equip_place: 1 } datas { tbxid: 501 equip_place: 3 alwaysShow: 1 })");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loadTables();
    TreasureData* store = getTreasureData();
    store->initTreasureData(data, size);
    long total = 0;
    for (int type = 0; type <= 4; ++type) {
        for (int i = -1; i <= store->getTreasureTypeNum(type); ++i) {
            if (const TreasureInfo* info = store->getTreasureByIndex(i, type)) {
                total += info->getComposeNum() + info->getUnEnoughKind();
            }
        }
        total += store->getAllComponeNum(type);
    }
    total += store->getTreaSherdNum(5001) + store->getTreasureNum(500);
    TreasureData::destroy();
    return total == 0x7fffffff ? 1 : 0;
}
