// A solo stage's `rewardInfo` text comes from a downloaded table: any bytes go
// into the stage row, then the store's material index and the stage panels'
// drop list read it, so no text can throw, wrap an id or fault.
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "QianLi_data.pb.h"
#include "SoloPanels.h"
#include "SoloPassData.h"
#include "TableCatalogue.h"
#include "itemlistdata.pb.h"
#include "mapdata.pb.h"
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
    ZovTest::loadWholeTable(tbx::QianLi_data(),
                            "datas { tbxid: 1 MapId: 3001 } datas { tbxid: 2 MapId: 3002 }");
    ZovTest::loadWholeTable(tbx::mapdata(), R"(
        datas { tbxid: 3001 id: 3001 rewardInfo: "[]" }
        datas { tbxid: 3002 id: 3002 rewardInfo: "[705, 706]" })");
    ZovTest::loadWholeTable(tbx::itemlistdata(),
                            "datas { tbxid: 705 level: 2 } datas { tbxid: 706 level: 5 }");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loadTables();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ZovTest::editRow(tbx::mapdata(), 3001, [&](pb::mapdata_data& row) { row.set_rewardinfo(text); });
    SoloPassData::destroy();
    const SoloPassData* store = getSoloPassData();
    for (const uint32_t item : solo::sortedDrops(1)) {
        store->getPassListInfoById(item);
    }
    store->getPassListInfoById(705);
    SoloPassData::destroy();
    return 0;
}
