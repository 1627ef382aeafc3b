// The dungeon tables' texts come from downloaded table files: any bytes go
// into a chapter's stage list, a stage's reward and area lists, a monster
// group's list, a boss area's group text and a drop list's entries and its
// group's items, then the progress store's indexes, its boss check and the
// stage entry's drop list read them, so no text can throw or fault.
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "EnterBattleTips.h"
#include "GamePassInfo.h"
#include "TableCatalogue.h"
#include "areadata.pb.h"
#include "droplistdata.pb.h"
#include "droplistgroup.pb.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "monsterTypedata.pb.h"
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
    // Stage 1002 keeps a fight area, so the boss check reaches group 7's list,
    // then area 12's group text; its drop list 7 names group 8.
    ZovTest::loadWholeTable(tbx::mapdata(), R"(
        datas { tbxid: 1001 id: 1001 rewardInfo: "[500]" areaId: "[11]" }
        datas { tbxid: 1002 id: 1002 pre_id: 1001 drop: 7 rewardInfo: "[500]" areaId: "[11, 12]" })");
    ZovTest::loadWholeTable(tbx::mapcopydata(),
                            R"(datas { tbxid: 501 id: 501 Type: 3 areaId: "[1001, 1002]" })");
    ZovTest::loadWholeTable(tbx::areadata(), R"(
        datas { tbxid: 11 id: 11 type: 0 monsterGroup: "[7]" }
        datas { tbxid: 12 id: 12 type: 0 monsterGroup: "[7]" })");
    ZovTest::loadWholeTable(tbx::droplistdata(), R"(datas { tbxid: 7 id: 7 dropItemId: "300,0;8,1" })");
    ZovTest::loadWholeTable(tbx::droplistgroup(), R"(datas { tbxid: 8 id: 8 groupItemId: "400;401" })");
    ZovTest::loadWholeTable(tbx::monsterTypedata(),
                            R"(datas { tbxid: 7 monsterGroupID: 7 monsterType: "[]" })");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loadTables();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ZovTest::editRow(tbx::mapcopydata(), 501, [&](pb::mapcopydata_data& row) { row.set_areaid(text); });
    ZovTest::editRow(tbx::mapdata(), 1001, [&](pb::mapdata_data& row) {
        row.set_rewardinfo(text);
        row.set_areaid(text);
    });
    ZovTest::editRow(tbx::monsterTypedata(), 7,
                     [&](pb::monsterTypedata_data& row) { row.set_monstertype(text); });
    ZovTest::editRow(tbx::areadata(), 12, [&](pb::areadata_data& row) { row.set_monstergroup(text); });
    ZovTest::editRow(tbx::droplistdata(), 7,
                     [&](pb::droplistdata_listdata& row) { row.set_dropitemid(text); });
    ZovTest::editRow(tbx::droplistgroup(), 8,
                     [&](pb::droplistgroup_groupdata& row) { row.set_groupitemid(text); });
    GamePassInfo::destroy();
    GamePassInfo* store = GamePassInfo::instance();
    for (const int32_t stage : store->getallPassWithChapter(501)) {
        store->getPassInfoWithId(static_cast<uint32_t>(stage));
    }
    for (const uint32_t item : EnterBattleTips::sortedDrops(1001)) {
        store->getPassListWithRewardCaiLiaoId(item);
    }
    for (const uint32_t item : {0u, 300u, 400u, 4294967295u}) {
        store->getPassListWithId(item);
    }
    int32_t monster = 0;
    store->isBossPassInfo(1001, monster);
    store->isBossPassInfo(1002, monster);
    GamePassInfo::destroy();
    return 0;
}
