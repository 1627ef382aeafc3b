#pragma once
// The dungeon tables the campaign tests share: three chapters of stages in
// chains, one elite chapter, one chapter whose stage list is not JSON, and
// the drop lists and groups the item indexes read.
#include "TableCatalogue.h"
#include "droplistdata.pb.h"
#include "droplistgroup.pb.h"
#include "itemlistdata.pb.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "support/TableLoad.h"

namespace CampaignTest {

// Stages 1001 -> 1002 -> 1003 form a run of ids; 1004 opens from the start
// and sits between 1003 and 1005, so 1005 (opened by 1003) is not linked as
// 1003's next. 2001, elite, is opened by 1003 as well.
inline void loadDungeonTables() {
    ZovTest::loadTable(tbx::mapdata(), R"(
        datas { tbxid: 1001 id: 1001 pre_id: 0    drop: 7 rewardInfo: "[500,501]" open_level: 5 }
        datas { tbxid: 1002 id: 1002 pre_id: 1001 drop: 7 rewardInfo: "[500]" }
        datas { tbxid: 1003 id: 1003 pre_id: 1002 rewardInfo: "not json" }
        datas { tbxid: 1004 id: 1004 pre_id: 0 }
        datas { tbxid: 1005 id: 1005 pre_id: 1003 }
        datas { tbxid: 1006 id: 1001 pre_id: 1004 }
        datas { tbxid: 2001 id: 2001 pre_id: 1003 }
    )");
    ZovTest::loadTable(tbx::mapcopydata(), R"(
        datas { tbxid: 101 id: 101 Type: 1 openId: 102 areaId: "[1001,1002,1003]" }
        datas { tbxid: 102 id: 102 Type: 1 areaId: "[1004,1005]" }
        datas { tbxid: 103 id: 103 Type: 1 areaId: "[1004," }
        datas { tbxid: 501 id: 501 Type: 3 areaId: "[2001]" }
    )");
    ZovTest::loadTable(tbx::droplistdata(), R"(
        datas { tbxid: 7 id: 7 dropItemId: "300,0;8,1;300" }
    )");
    ZovTest::loadTable(tbx::droplistgroup(), R"(
        datas { tbxid: 8 id: 8 groupItemId: "400;401" }
    )");
    ZovTest::loadTable(tbx::itemlistdata(), R"(
        datas { tbxid: 300 id: 300 itemPicSPEC: "item_300.png" }
    )");
}

}  // namespace CampaignTest
